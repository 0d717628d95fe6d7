// The calling thread's floating-point state as a host leaves it, and every
// export called on inputs that divide by zero, overflow or are invalid. Shared
// by the suite and by small hosts that run the same calls.
#ifndef VQB_TEST_FP_STATE_HPP
#define VQB_TEST_FP_STATE_HPP

#include <cstdint>
#include <cstring>
#include <limits>

#include "vorlanqb.h"

namespace vqbtest {

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
#define VQB_TEST_FP_STATE 1

// MXCSR, and the x87 control and status words, read and written directly.
inline uint32_t readMxcsr() {
    uint32_t m;
    __asm__ __volatile__("stmxcsr %0" : "=m"(m) : : "memory");
    return m;
}
inline void writeMxcsr(uint32_t m) { __asm__ __volatile__("ldmxcsr %0" : : "m"(m) : "memory"); }
inline uint16_t readX87Control() {
    uint16_t w;
    __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
    return w;
}
inline uint16_t readX87Status() {
    uint16_t w;
    __asm__ __volatile__("fnstsw %0" : "=m"(w) : : "memory");
    return w;
}
// The x87 environment, 28 bytes in 32-bit form (the form a 64-bit processor
// stores too without a REX prefix).
struct X87Env {
    uint16_t control, reserved0, status, reserved1, tags, reserved2;
    uint32_t rest[4];
};
// Control word cw, and the status word's flags (bits 0-5) set to flags.
inline void writeX87(uint16_t cw, uint16_t flags) {
    X87Env e;
    __asm__ __volatile__("fnstenv %0" : "=m"(e) : : "memory");
    e.control = cw;
    e.status = static_cast<uint16_t>((e.status & ~0x80ffu) | flags);
    __asm__ __volatile__("fldenv %0" : : "m"(e) : "memory");
}

// Status bits a call must leave as they were: the six flags, stack fault,
// error summary.
constexpr uint16_t kX87StatusFlags = 0x00ff;

struct FpState {
    uint32_t mxcsr;
    uint16_t x87Control;
    uint16_t x87Flags;  // flags already raised, in bits 0-5 of the status word
};

// Every test leaves the thread as it found it.
class SavedFpState {
public:
    SavedFpState() : mxcsr_(readMxcsr()), cw_(readX87Control()), sw_(readX87Status()) {}
    ~SavedFpState() { restore(); }
    void restore() const {
        writeX87(cw_, static_cast<uint16_t>(sw_ & 0x3f));
        writeMxcsr(mxcsr_);
    }

private:
    uint32_t mxcsr_;
    uint16_t cw_, sw_;
};

inline void enter(const FpState& s) {
    writeX87(s.x87Control, s.x87Flags);
    writeMxcsr(s.mxcsr);
}

// The state as the thread holds it now: what was written, as read back.
struct SeenFpState {
    uint32_t mxcsr;
    uint16_t x87Control, x87Status;
};
inline SeenFpState seen() { return {readMxcsr(), readX87Control(), readX87Status()}; }
#else
#define VQB_TEST_FP_STATE 0
#endif

// What one call leaves behind: its result and every array it may write.
struct CallOutput {
    uint64_t result;
    PointD points[1024];
    int32_t ints[64];
};

// One call of one export. run does no arithmetic of its own: between the
// caller's state going in and coming out only the export computes.
struct HostileCall {
    const char* name;
    void (*run)(CallOutput& out);
};

namespace hostile {
constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();
constexpr double kSNaN = std::numeric_limits<double>::signaling_NaN();

inline void keep(CallOutput& out, double v) { std::memcpy(&out.result, &v, sizeof v); }
inline void keep(CallOutput& out, PointD p) {
    std::memcpy(&out.result, &p.x, sizeof p.x);
    out.points[1023] = p;
}
inline void keep(CallOutput& out, int32_t v) { out.result = static_cast<uint32_t>(v); }
inline void keep(CallOutput& out, VqbBool v) { out.result = v; }
// Biases 1e308, -inf, NaN, inf, -1e308, 0, ... in the first slots.
inline void hostileBiases(CallOutput& out, int n) {
    const double b[] = {1e308, -kInf, kNaN, kInf, -1e308, 0};
    for (int i = 0; i < n; ++i) out.points[i].x = b[i % 6];
}
// Inputs that raise each exception inside the library: a count, a side, a
// corner count or a leg of 0 divides by 0; infinite and NaN angles make sin,
// cos and atan invalid; int extremes and 1e308 biases overflow.
inline const HostileCall kHostileCalls[] = {
    {"plotStraight, count 0",
     [](CallOutput& o) { keep(o, plotStraight(o.points, 0, 0, 0, 100, 100, 0, 0)); }},
    {"plotStraight, hostile biases, every profile",
     [](CallOutput& o) {
         hostileBiases(o, 24);
         for (int32_t p = 0; p < 4; ++p)
             keep(o, plotStraight(o.points + 6 * p, 6, kMin, kMax, kMax, kMin, 0, p));
     }},
    {"plotQuad, count 0",
     [](CallOutput& o) { keep(o, plotQuad(o.points, 0, 0, 0, 5, 5, 10, 0, 0, 2)); }},
    {"plotQuad, hostile biases",
     [](CallOutput& o) {
         hostileBiases(o, 12);
         keep(o, plotQuad(o.points, 12, kMin, kMin, kMax, kMax, kMin, kMax, 0, 3));
     }},
    {"plotCubic, count 0",
     [](CallOutput& o) { keep(o, plotCubic(o.points, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0, 3)); }},
    {"plotCubic, hostile biases",
     [](CallOutput& o) {
         hostileBiases(o, 12);
         keep(o, plotCubic(o.points, 12, kMin, kMax, kMax, kMin, kMin, kMin, kMax, kMax, 0, 1));
     }},
    {"plotEllipse, count 0",
     [](CallOutput& o) { keep(o, plotEllipse(o.points, 0, 100, 50, 0, 360, 0, 0, 0)); }},
    {"plotEllipse, infinite and NaN angles from the biases",
     [](CallOutput& o) {
         hostileBiases(o, 12);
         keep(o, plotEllipse(o.points, 12, 100, 50, kMin, kMax, 0, 0, 0));
     }},
    {"plotEllipse, extreme radii and angles",
     [](CallOutput& o) { keep(o, plotEllipse(o.points, 9, kMax, kMin, kMax, kMin, 0, 0, 2)); }},
    {"getCom1Quad, infinite box (inf - inf)",
     [](CallOutput& o) {
         keep(o, getCom1Quad({kInf, 0}, {-kInf, kNaN}, {kInf, 1e308}));
     }},
    {"getCom1Quad, squares overflowing",
     [](CallOutput& o) {
         keep(o, getCom1Quad({1e300, -1e300}, {-1e300, 1e300}, {0, 0}));
     }},
    // On 32-bit x86 a double result leaves in st(0), loaded by the export's
    // epilogue under the caller's control word: a signalling NaN there would
    // raise invalid in the caller's hands.
    {"getCom1Quad, a signalling NaN coordinate",
     [](CallOutput& o) {
         keep(o, getCom1Quad({kSNaN, 0}, {1, 1}, {2, kSNaN}));
     }},
    {"getCom1Cubic, NaN and infinite points",
     [](CallOutput& o) {
         keep(o, getCom1Cubic({kNaN, kInf}, {-kInf, 0}, {kInf, -kInf}, {0, kNaN}));
     }},
    {"getQPoint, segmentLength 0",
     [](CallOutput& o) {
         keep(o, getQPoint(5, 5, 0, {kInf, kNaN}, {1, 1}, {2, 2}));
     }},
    {"getQPoint, segmentLength 0 with a signalling NaN in p0",
     [](CallOutput& o) {
         keep(o, getQPoint(1, 1, 0, {kSNaN, -kSNaN}, {1, 1}, {2, 2}));
     }},
    {"getQPoint, infinite and overflowing positions",
     [](CallOutput& o) {
         keep(o, getQPoint(kInf, kInf, 1e-300, {1e308, -1e308}, {-1e308, 1e308}, {1e308, 1e308}));
     }},
    {"getQPoint, NaN position",
     [](CallOutput& o) {
         keep(o, getQPoint(kNaN, 1, 1, {0, 0}, {kInf, 0}, {0, -kInf}));
     }},
    {"getCPoint, position over a length of 1e-300",
     [](CallOutput& o) {
         keep(o, getCPoint(1e308, 0, 1e-300, {0, 0}, {1, 1}, {2, 2}, {3, 3}));
     }},
    {"getCPoint, infinite control points",
     [](CallOutput& o) {
         keep(o, getCPoint(50, 100, 100, {kInf, -kInf}, {-kInf, kInf}, {kNaN, 0}, {kInf, kInf}));
     }},
    {"plotList, a path of one point (no segment)",
     [](CallOutput& o) {
         const PointD path[] = {{kInf, kNaN}};
         keep(o, plotList(path, 1, o.points, 7, 0, 0, 0, 0, 0, 1));
     }},
    {"plotList, a path of length 0",
     [](CallOutput& o) {
         const PointD path[] = {{3, 3}, {3, 3}, {3, 3}};
         keep(o, plotList(path, 3, o.points, 9, 0, 0, 0, 0, 0, 2));
     }},
    {"plotList, infinite and NaN points, hostile biases",
     [](CallOutput& o) {
         const PointD path[] = {{0, 0},    {kInf, 0},       {kInf, kInf},
                                {kNaN, 1}, {-1e308, 1e308}, {1e308, -1e308}};
         hostileBiases(o, 30);
         keep(o, plotList(path, 6, o.points, 30, 0, 0, 0, 0, 0, 3));
     }},
    {"plotList, count 0",
     [](CallOutput& o) {
         const PointD path[] = {{0, 0}, {10, 10}};
         keep(o, plotList(path, 2, o.points, 0, 0, 0, 0, 0, 0, 0));
     }},
    {"plotQuads, a path of length 0",
     [](CallOutput& o) {
         const PointD path[] = {{7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}};
         keep(o, plotQuads(path, 5, o.points, 9, 0, 0, 0, 0, 0, 0, 0, 1));
     }},
    {"plotQuads, infinite points, hostile biases",
     [](CallOutput& o) {
         const PointD path[] = {{0, 0}, {kInf, -kInf}, {1e308, 1e308}, {-1e308, kNaN}, {5, 5}};
         hostileBiases(o, 18);
         keep(o, plotQuads(path, 5, o.points, 18, 0, 0, 0, 0, 0, 0, 0, 0));
     }},
    {"plotCurves, a path of length 0",
     [](CallOutput& o) {
         const PointD path[] = {{1, 2}, {1, 2}, {1, 2}, {1, 2}};
         keep(o, plotCurves(path, 4, o.points, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3));
     }},
    {"plotCurves, infinite points, hostile biases",
     [](CallOutput& o) {
         const PointD path[] = {{0, 0},     {kInf, 1},   {-kInf, 2}, {kNaN, 3},
                                {1e308, 0}, {-1e308, 0}, {0, 1e308}};
         hostileBiases(o, 18);
         keep(o, plotCurves(path, 7, o.points, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2));
     }},
    {"getQuadPoints, legs of length 0 and a wide chain",
     [](CallOutput& o) {
         const PointI chain[] = {{2, 2}, {2, 2}, {2, 2}, {kMax, kMax}, {kMin, kMin}};
         keep(o, getQuadPoints(o.points, 1000, chain, 4));
     }},
    {"calcQuadPoints, a wide chain",
     [](CallOutput& o) {
         const PointI chain[] = {{kMin, kMin}, {kMax, kMax}, {kMin, kMax}, {kMin, kMax}};
         keep(o, calcQuadPoints(chain, 4));
     }},
    {"plotStraightPoints, count 0",
     [](CallOutput& o) { keep(o, plotStraightPoints(o.points, 0, 0, 0, 9, 9, 0, 0, 1, 1)); }},
    {"plotStraightPoints, accelerated counts 0 and 1",
     [](CallOutput& o) {
         keep(o, plotStraightPoints(o.points, 0, kMin, kMax, kMax, kMin, 0, 1, 1, 1));
         keep(o, plotStraightPoints(o.points, 0, kMin, kMax, kMax, kMin, 1, 1, 1, 1));
     }},
    {"plotQuadPoints, count 0",
     [](CallOutput& o) { keep(o, plotQuadPoints(o.points, 0, 0, 0, 5, 5, 9, 0, 0, 0)); }},
    {"plotQuadPoints, hostile biases",
     [](CallOutput& o) {
         hostileBiases(o, 12);
         keep(o, plotQuadPoints(o.points, 0, kMin, kMax, kMax, kMin, kMax, kMax, 12, 0));
     }},
    {"plotQuadPoints, accelerated count 1 (NaN table)",
     [](CallOutput& o) { keep(o, plotQuadPoints(o.points, 0, 0, 0, 5, 5, 9, 0, 1, 1)); }},
    {"plotCubicPoints, count 0",
     [](CallOutput& o) { keep(o, plotCubicPoints(o.points, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0)); }},
    {"plotCubicPoints, hostile biases and accelerated count 1",
     [](CallOutput& o) {
         hostileBiases(o, 12);
         keep(o,
              plotCubicPoints(o.points, 0, kMin, kMin, kMax, kMax, kMin, kMax, kMax, kMin, 12, 0));
         keep(o, plotCubicPoints(o.points + 12, 0, kMin, kMin, kMax, kMax, kMin, kMax, kMax, kMin,
                                 1, 1));
     }},
    {"plotEllipsePoints, infinite step angle",
     [](CallOutput& o) {
         keep(o, plotEllipsePoints(o.points, 0, 100, 50, 0, 0, 6, 0, 0, 0, kInfF, 0));
     }},
    {"plotEllipsePoints, NaN step angle, reversed",
     [](CallOutput& o) {
         keep(o, plotEllipsePoints(o.points, 0, 100, 50, 30, 0, 6, 0, 0, 1, kNaNF, 0));
     }},
    {"plotEllipsePoints, hostile biases",
     [](CallOutput& o) {
         hostileBiases(o, 12);
         keep(o, plotEllipsePoints(o.points, 0, kMax, kMin, kMin, 0, 12, 0, 0, 0, 3.0e38f, 0));
     }},
    {"plotEllipsePoints, accelerated: sweep 0, count 1, extreme sweep",
     [](CallOutput& o) {
         keep(o, plotEllipsePoints(o.points, 0, 100, 50, 10, 0, 5, 0, 1, 0, 1, 0));
         keep(o, plotEllipsePoints(o.points + 5, 0, 100, 50, 10, 0, 1, 0, 1, 1, 1, 90));
         keep(o, plotEllipsePoints(o.points + 6, 0, kMax, kMax, kMax, 0, 7, 0, 1, 0, 1, kMin));
     }},
    {"plotRectanglePoints, height 0",
     [](CallOutput& o) {
         keep(o, plotRectanglePoints(o.points, 0, 0, 0, 200, 0, 30, 0, 360, 0, 0, 1));
     }},
    {"plotRectanglePoints, width 0",
     [](CallOutput& o) {
         keep(o, plotRectanglePoints(o.points, 0, 0, 0, 0, 200, 30, 0, 360, 0, 0, 0));
     }},
    {"plotRectanglePoints, no rectangle",
     [](CallOutput& o) {
         keep(o, plotRectanglePoints(o.points, 0, 0, 0, 0, 0, 45, 0, 360, 0, 0, 1));
     }},
    {"plotRectanglePoints, extreme sides and angles",
     [](CallOutput& o) {
         keep(o, plotRectanglePoints(o.points, 0, 0, 0, kMin, kMax, kMax, kMin, kMax, 0, 0, 0));
     }},
    {"getPolyPoints, extreme centre, angle and radius",
     [](CallOutput& o) { keep(o, getPolyPoints(o.points, kMax, kMin, 7, kMin, kMin)); }},
    {"getPolyPoints, refused corner counts",
     [](CallOutput& o) {
         keep(o,
              getPolyPoints(o.points, 0, 0, 0, 0, 10) + getPolyPoints(o.points, 0, 0, kMin, 0, 10));
     }},
    {"getStarPoints, extreme radii",
     [](CallOutput& o) { keep(o, getStarPoints(o.points, kMin, kMax, 5, kMax, kMin, kMax)); }},
    {"getGearPoints, hub radius 0, extreme radii",
     [](CallOutput& o) {
         keep(o, getGearPoints(o.points, kMin, kMax, 4, kMax, kMin, kMax, 7, 0));
     }},
    {"getGearPoints, hub of INT32_MIN",
     [](CallOutput& o) { keep(o, getGearPoints(o.points, 0, 0, 3, 0, 0, 0, 9, kMin)); }},
    {"getBurstPoints, radii 0 and extreme",
     [](CallOutput& o) {
         keep(o, getBurstPoints(o.points, 0, 0, 3, 0, 0, 0));
         keep(o, getBurstPoints(o.points + 13, kMax, kMin, 5, kMin, kMax, kMin));
     }},
    {"calcBurstPoints, spikes 0", [](CallOutput& o) { keep(o, calcBurstPoints(0, 50, 100)); }},
    {"calcBurstPoints, extreme radii and spikes",
     [](CallOutput& o) {
         o.ints[0] = calcBurstPoints(kMin, kMax, kMin);
         o.ints[1] = calcBurstPoints(kMax, kMin, kMax);
         keep(o, calcBurstPoints(1, kMax, kMax));
     }},
    {"getRoundRectPoints, sides at the int limit",
     [](CallOutput& o) { keep(o, getRoundRectPoints(o.points, kMax, kMin, 0, kMax, kMax)); }},
    {"getRoundRectPoints, refused",
     [](CallOutput& o) { keep(o, getRoundRectPoints(o.points, 0, 0, 0, 9, kMin)); }},
    {"getPointsStar", [](CallOutput& o) { keep(o, getPointsStar(o.ints, 64)); }},
    {"reorientLast, every code and the extremes",
     [](CallOutput& o) {
         for (int32_t d = -1; d < 9; ++d) o.ints[d + 1] = reorientLast(d);
         keep(o, reorientLast(kMin) + reorientLast(kMax));
     }},
};
}  // namespace hostile

using hostile::kHostileCalls;

}  // namespace vqbtest

#endif
