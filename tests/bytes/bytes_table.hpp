// One table of calls of all 26 exports, the same on every platform: arguments
// drawn from a fixed seed (coordinates within +-1e4, biases within +-100,
// angles within +-720, and now and then an edge value: 0, -0, the int
// extremes, infinities, NaN, 1e308, the smallest denormal), most of them to
// the nine exports that take sine, cosine or arc tangent. The last rows give
// the exports that take doubles hostile NaNs instead of the edge values: NaNs
// with a payload, negative and signalling NaNs, and infinities (which make
// NaNs). Each call's output (result, every entry of its arrays, the untouched
// ones too) is reduced to a 64-bit digest of its bits, a NaN's sign and
// payload included: every NaN the library writes is the one quiet NaN
// 0x7ff8000000000000.
//
// The digests of a native Linux build are checked in as
// tests/fixtures/bytes_table.txt; the suite compares its own with them on
// every platform it runs on, the 32-bit DLL under Wine included. To write
// the fixture again: cmake --build build/dev --target bytes_fixture
#ifndef VQB_TEST_BYTES_TABLE_HPP
#define VQB_TEST_BYTES_TABLE_HPP

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "c_calls.hpp"
#include "vqb_fixtures.hpp"
#include "vorlanqb.h"

namespace vqbbytes {

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr uint64_t kCanonicalNaN = 0x7ff8000000000000ULL;
using vqbtest::bitsOf;
using vqbtest::fromBits;
using vqbtest::kNaN;

inline float floatFromBits(uint32_t b) {
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// splitmix64: the same numbers on every platform and standard library.
class Draw {
public:
    explicit Draw(uint64_t seed) : state_(seed) {}
    uint64_t bits() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // lo .. hi inclusive.
    int32_t between(int32_t lo, int32_t hi) {
        const uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo) + 1;
        return static_cast<int32_t>(int64_t{lo} + static_cast<int64_t>(bits() % span));
    }
    // A multiple of 2^-20 in lo .. hi: exact, whatever the platform.
    double real(double lo, double hi) {
        const double k = static_cast<double>(bits() >> 44);  // 0 .. 2^20 - 1
        return lo + (hi - lo) * (k / 1048576.0);
    }
    bool oneIn(uint32_t n) { return bits() % n == 0; }
    template <class T, size_t N>
    T pick(const T (&v)[N]) {
        return v[bits() % N];
    }
    int32_t pick(std::initializer_list<int32_t> v) { return v.begin()[bits() % v.size()]; }

    // The hostile rows: one double in three is a NaN of another sign or
    // payload, a signalling NaN or an infinity.
    bool nanInputs = false;
    double hostileNaN() {
        static const uint64_t edge[] = {
            0x7ff8000000012345ULL,  // a payload
            0xfff8000000000000ULL,  // x86's default NaN, negative
            0xfff80000deadbeefULL,  // negative, a payload
            0x7ff0000000000001ULL,  // signalling
            0xfff4000000000badULL,  // negative, signalling
            0x7ff0000000000000ULL,  // +inf
            0xfff0000000000000ULL,  // -inf
        };
        return fromBits(pick(edge));
    }

    // Arguments, written down as they are drawn.
    std::string text;
    int32_t note(int32_t v) {
        text += std::to_string(v) + ' ';
        return v;
    }
    double note(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.17g ", v);
        text += b;
        return v;
    }

    // Ints: coordinates, angles, counts; one draw in eight an edge value.
    int32_t coord() {
        static const int32_t edge[] = {0, 1, -1, 10000, -10000, kMax, kMin, 46341};
        return note(oneIn(8) ? pick(edge) : between(-10000, 10000));
    }
    int32_t angle() {
        static const int32_t edge[] = {0, 90, 180, 270, 360, -360, 720, -720, 45, kMin, kMax};
        return note(oneIn(8) ? pick(edge) : between(-720, 720));
    }
    int32_t count(int32_t most) {
        static const int32_t edge[] = {-1, 0, 1, 2, 3, kMin};
        return note(oneIn(8) ? pick(edge) : between(0, most));
    }
    int32_t flag() { return note(oneIn(4) ? pick({0, 1, -1, kMin, kMax}) : between(0, 1)); }
    int32_t profile() { return note(oneIn(8) ? pick({-1, 4, kMin, kMax}) : between(0, 3)); }
    // Doubles: coordinates and positions.
    double coordD() { return pointCoord(8); }
    double bias() {
        static const double edge[] = {0, -0.0, 100, -100, 1e308, kInf, -kInf, kNaN, 50.5};
        if (nanInputs) return oneIn(3) ? hostileNaN() : real(-100, 100);
        return oneIn(8) ? pick(edge) : real(-100, 100);
    }
    // Points take an edge value in one coordinate in 32: a box of four
    // points then still comes out finite most of the time.
    PointD point() {
        const double x = pointCoord(32);
        return {x, pointCoord(32)};
    }
    double pointCoord(uint32_t edgeOneIn) {
        static const double edge[] = {0, -0.0, kInf, -kInf, kNaN, 1e308, -1e308, 5e-324, 0.5};
        if (nanInputs) return note(oneIn(3) ? hostileNaN() : real(-1e4, 1e4));
        return note(oneIn(edgeOneIn) ? pick(edge) : real(-1e4, 1e4));
    }

private:
    uint64_t state_;
};

// What one call leaves: its result and the arrays it was given, with the
// entries it did not write still holding the fill.
struct CallOutput {
    uint64_t result = 0;
    std::vector<PointD> points;
    std::vector<int32_t> ints;
    bool realResult = false;  // result holds a double's bits
    bool biasesIn = false;    // points came in holding the caller's biases
};

constexpr double kFill = -7.25e77;  // no call writes it, and it is not a NaN

// count slots, x drawn as the biases, y the fill.
inline void slotsWithBiases(Draw& d, CallOutput& out, int32_t count) {
    out.points.assign(count > 0 ? static_cast<size_t>(count) : 0, PointD{kFill, kFill});
    for (auto& s : out.points) s.x = d.bias();
    out.biasesIn = true;
}
inline void room(CallOutput& out, int64_t n) {
    out.points.assign(static_cast<size_t>(n > 0 ? n : 0), PointD{kFill, kFill});
}
inline std::vector<PointD> path(Draw& d, int32_t n) {
    std::vector<PointD> p(static_cast<size_t>(n > 0 ? n : 0));
    for (auto& q : p) {
        const bool edge = d.oneIn(16);
        q.x = edge ? d.coordD() : d.real(-1e4, 1e4);
        q.y = edge ? d.coordD() : d.real(-1e4, 1e4);
    }
    return p;
}
inline const PointD* dataOf(const std::vector<PointD>& v) { return v.empty() ? nullptr : v.data(); }
inline SampleSlot* dataOf(std::vector<PointD>& v) { return v.empty() ? nullptr : v.data(); }

// What the call returned, as the digest takes it.
inline void keep(CallOutput& out, const vqbc::Result& r) {
    if (r.kind == vqbc::Kind::Bool) out.result = static_cast<uint64_t>(r.i);
    if (r.kind == vqbc::Kind::Int) out.result = static_cast<uint32_t>(r.i);
    if (r.kind == vqbc::Kind::Real) {
        out.result = bitsOf(r.d);
        out.realResult = true;
    }
    if (r.kind == vqbc::Kind::Point) out.points.assign(1, r.p);
}
inline void keep(CallOutput& out, const vqbc::Call& c) { keep(out, c()); }

struct Family {
    const char* name;
    bool trig;  // takes sine, cosine or arc tangent
    int rows;
    void (*call)(Draw& d, CallOutput& out);
    bool nanInputs = false;  // draws hostile NaNs for its doubles
};

// The four segment samplers: count slots, biases in x. Eight coordinates are
// drawn for each; an export takes as many as it has, in order.
inline void segmentSampler(Draw& d, CallOutput& out, const char* fn) {
    const int32_t count = d.count(300);
    slotsWithBiases(d, out, count);
    vqbc::Call c(fn, {{"slots", dataOf(out.points)}, {"count", count}});
    const int32_t a = d.coord(), b = d.coord(), e = d.coord(), f = d.coord();
    if (std::strcmp(fn, "plotEllipse") == 0) {
        const int32_t from = d.angle(), to = d.angle(), profile = d.profile();
        // e and f are drawn but not taken: the rows stay as they were drawn.
        keep(out, c.set("radiusX", a)
                      .set("radiusY", b)
                      .set("startAngle", from)
                      .set("endAngle", to)
                      .set("profile", profile));
        return;
    }
    const int32_t g = d.coord(), h = d.coord(), k = d.coord(), m = d.coord();
    const int32_t profile = d.profile();
    static const char* const straight[] = {"startX", "startY", "endX", "endY"};
    static const char* const quad[] = {"startX", "startY", "controlX", "controlY", "endX", "endY"};
    static const char* const cubic[] = {"startX",    "startY",    "control1X", "control1Y",
                                        "control2X", "control2Y", "endX",      "endY"};
    const int32_t xy[] = {a, b, e, f, g, h, k, m};
    const bool isQuad = std::strcmp(fn, "plotQuad") == 0,
               isCubic = std::strcmp(fn, "plotCubic") == 0;
    const char* const* names = isCubic ? cubic : isQuad ? quad : straight;
    const int n = isCubic ? 8 : isQuad ? 6 : 4;
    for (int i = 0; i < n; ++i) c.set(names[i], xy[i]);
    keep(out, c.set("profile", profile));
}

inline void pathSampler(Draw& d, CallOutput& out, const char* fn) {
    const int32_t pathCount = d.note(d.oneIn(8) ? d.between(0, 3) : d.between(2, 60));
    const std::vector<PointD> p = path(d, pathCount);
    const int32_t count = d.count(300);
    slotsWithBiases(d, out, count);
    const int32_t profile = d.profile();
    keep(out, vqbc::Call(fn, {{"path", dataOf(p)},
                              {"pathCount", pathCount},
                              {"slots", dataOf(out.points)},
                              {"count", count},
                              {"profile", profile}}));
}

inline std::vector<PointI> chain(Draw& d, int32_t n, int32_t reach) {
    std::vector<PointI> c(static_cast<size_t>(n));
    for (auto& q : c) {
        q.x = d.oneIn(16) ? d.coord() : d.note(d.between(-reach, reach));
        q.y = d.oneIn(16) ? d.coord() : d.note(d.between(-reach, reach));
    }
    return c;
}
inline const PointI* dataOf(const std::vector<PointI>& v) { return v.empty() ? nullptr : v.data(); }

inline void curveWalk(Draw& d, CallOutput& out, const char* fn) {
    const int32_t count = d.count(300);
    slotsWithBiases(d, out, count);
    vqbc::Call c(fn, {{"slots", dataOf(out.points)}, {"count", count}});
    const int32_t a = d.coord(), b = d.coord(), e = d.coord(), f = d.coord(), g = d.coord(),
                  h = d.coord();
    const int32_t accelerate = d.flag();
    c.set("startX", a).set("startY", b).set("accelerate", accelerate);
    if (std::strcmp(fn, "plotQuadPoints") == 0) {
        keep(out, c.set("controlX", e).set("controlY", f).set("endX", g).set("endY", h));
    } else {
        const int32_t k = d.coord(), m = d.coord();
        keep(out, c.set("control1X", e)
                      .set("control1Y", f)
                      .set("control2X", g)
                      .set("control2Y", h)
                      .set("endX", k)
                      .set("endY", m));
    }
}

inline const Family kFamilies[] = {
    {"plotStraight", false, 20,
     [](Draw& d, CallOutput& o) { segmentSampler(d, o, "plotStraight"); }},
    {"plotQuad", false, 20, [](Draw& d, CallOutput& o) { segmentSampler(d, o, "plotQuad"); }},
    {"plotCubic", false, 20, [](Draw& d, CallOutput& o) { segmentSampler(d, o, "plotCubic"); }},
    {"plotEllipse", true, 60, [](Draw& d, CallOutput& o) { segmentSampler(d, o, "plotEllipse"); }},
    {"getCom1Quad", false, 20,
     [](Draw& d, CallOutput& o) {
         const PointD a = d.point(), b = d.point(), c = d.point();
         keep(o, vqbc::Call("getCom1Quad", {{"p0", a}, {"p1", b}, {"p2", c}}));
     }},
    {"getCom1Cubic", false, 20,
     [](Draw& d, CallOutput& o) {
         const PointD a = d.point(), b = d.point(), c = d.point(), e = d.point();
         keep(o, vqbc::Call("getCom1Cubic", {{"p0", a}, {"p1", b}, {"p2", c}, {"p3", e}}));
     }},
    {"getQPoint", false, 20,
     [](Draw& d, CallOutput& o) {
         const double pos = d.coordD(), end = d.coordD(), len = d.coordD();
         const PointD a = d.point(), b = d.point(), c = d.point();
         keep(o, vqbc::Call("getQPoint", {{"position", pos},
                                          {"segmentEnd", end},
                                          {"segmentLength", len},
                                          {"p0", a},
                                          {"p1", b},
                                          {"p2", c}}));
     }},
    {"getCPoint", false, 20,
     [](Draw& d, CallOutput& o) {
         const double pos = d.coordD(), end = d.coordD(), len = d.coordD();
         const PointD a = d.point(), b = d.point(), c = d.point(), e = d.point();
         keep(o, vqbc::Call("getCPoint", {{"position", pos},
                                          {"segmentEnd", end},
                                          {"segmentLength", len},
                                          {"p0", a},
                                          {"p1", b},
                                          {"p2", c},
                                          {"p3", e}}));
     }},
    {"plotList", true, 60, [](Draw& d, CallOutput& o) { pathSampler(d, o, "plotList"); }},
    {"plotQuads", false, 20, [](Draw& d, CallOutput& o) { pathSampler(d, o, "plotQuads"); }},
    {"plotCurves", false, 20, [](Draw& d, CallOutput& o) { pathSampler(d, o, "plotCurves"); }},
    {"getQuadPoints", false, 20,
     [](Draw& d, CallOutput& o) {
         // Segments start at the even indices below lastIndex, each reading three points.
         const int32_t lastIndex = d.note(d.oneIn(8) ? d.pick({kMin, -1, 0}) : d.between(1, 6));
         const int32_t n = lastIndex <= 0 ? 0 : (lastIndex - 1) / 2 * 2 + 3;
         const std::vector<PointI> c = chain(d, n, 300);
         const int32_t capacity = d.note(d.oneIn(8) ? d.between(-2, 3) : d.between(0, 2000));
         room(o, capacity);
         keep(o, vqbc::Call("getQuadPoints", {{"points", dataOf(o.points)},
                                              {"capacity", capacity},
                                              {"chain", dataOf(c)},
                                              {"lastIndex", lastIndex}}));
     }},
    {"calcQuadPoints", false, 20,
     [](Draw& d, CallOutput& o) {
         const int32_t n = d.note(d.between(0, 12));
         const std::vector<PointI> c = chain(d, n, 10000);
         const int32_t chainCount = d.note(d.oneIn(8) ? d.between(-1, 0) : n);
         keep(o, vqbc::Call("calcQuadPoints", {{"chain", dataOf(c)}, {"chainCount", chainCount}}));
     }},
    {"plotStraightPoints", false, 20,
     [](Draw& d, CallOutput& o) {
         const int32_t a = d.coord(), b = d.coord(), c = d.coord(), e = d.coord();
         const int32_t count = d.count(300);
         const int32_t accelerate = d.flag(), first = d.flag(), last = d.flag();
         room(o, count);
         keep(o, vqbc::Call("plotStraightPoints", {{"points", dataOf(o.points)},
                                                   {"startX", a},
                                                   {"startY", b},
                                                   {"endX", c},
                                                   {"endY", e},
                                                   {"count", count},
                                                   {"accelerate", accelerate},
                                                   {"includeFirst", first},
                                                   {"includeLast", last}}));
     }},
    {"plotQuadPoints", false, 20,
     [](Draw& d, CallOutput& o) { curveWalk(d, o, "plotQuadPoints"); }},
    {"plotCubicPoints", false, 20,
     [](Draw& d, CallOutput& o) { curveWalk(d, o, "plotCubicPoints"); }},
    {"plotEllipsePoints", true, 60,
     [](Draw& d, CallOutput& o) {
         const int32_t count = d.count(300);
         slotsWithBiases(d, o, count);
         const int32_t rx = d.coord(), ry = d.coord(), start = d.angle();
         const int32_t accelerate = d.flag(), reverse = d.flag();
         static const float edge[] = {0.0f,
                                      -0.0f,
                                      std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN(),
                                      3.0e38f,
                                      1e-45f};
         static const uint32_t hostile[] = {0x7fc01234u, 0xffc00000u, 0x7f800001u, 0xff800000u};
         const float step = d.nanInputs && d.oneIn(3) ? floatFromBits(d.pick(hostile))
                            : d.oneIn(8)              ? edge[d.bits() % 6]
                                                      : static_cast<float>(d.real(-30, 30));
         d.note(static_cast<double>(step));
         const int32_t sweep = d.angle();
         keep(o, vqbc::Call("plotEllipsePoints", {{"slots", dataOf(o.points)},
                                                  {"radiusX", rx},
                                                  {"radiusY", ry},
                                                  {"startAngle", start},
                                                  {"count", count},
                                                  {"accelerate", accelerate},
                                                  {"reverse", reverse},
                                                  {"stepAngle", step},
                                                  {"sweep", sweep}}));
     }},
    {"plotRectanglePoints", true, 60,
     [](Draw& d, CallOutput& o) {
         static const int32_t sides[] = {0, -1, 1, 10000, kMin, kMax};
         const int32_t w = d.note(d.oneIn(6) ? sides[d.bits() % 6] : d.between(0, 10000));
         const int32_t h = d.note(d.oneIn(6) ? sides[d.bits() % 6] : d.between(0, 10000));
         const int32_t step = d.note(d.oneIn(8) ? d.between(-1, 0) : d.between(1, 90));
         // Mostly an end within a turn below to two turns above the start.
         const int32_t from = d.note(d.between(-720, 720));
         const int32_t to = d.note(d.oneIn(8) ? d.between(-720, 720) : from + d.between(-380, 720));
         const int32_t clockwise = d.flag();
         room(o, 2200);
         keep(o, vqbc::Call("plotRectanglePoints", {{"points", dataOf(o.points)},
                                                    {"width", w},
                                                    {"height", h},
                                                    {"step", step},
                                                    {"startAngle", from},
                                                    {"endAngle", to},
                                                    {"clockwise", clockwise}}));
     }},
    {"getPolyPoints", true, 60,
     [](Draw& d, CallOutput& o) {
         const int32_t cx = d.coord(), cy = d.coord(), n = d.count(200), a = d.angle(),
                       r = d.coord();
         room(o, 202);
         keep(o, vqbc::Call("getPolyPoints", {{"points", dataOf(o.points)},
                                              {"cx", cx},
                                              {"cy", cy},
                                              {"corners", n},
                                              {"startAngle", a},
                                              {"radius", r}}));
     }},
    {"getStarPoints", true, 60,
     [](Draw& d, CallOutput& o) {
         const int32_t cx = d.coord(), cy = d.coord(), n = d.count(200), a = d.angle(),
                       inner = d.coord(), outer = d.coord();
         room(o, 402);
         keep(o, vqbc::Call("getStarPoints", {{"points", dataOf(o.points)},
                                              {"cx", cx},
                                              {"cy", cy},
                                              {"tips", n},
                                              {"startAngle", a},
                                              {"innerRadius", inner},
                                              {"outerRadius", outer}}));
     }},
    {"getGearPoints", true, 60,
     [](Draw& d, CallOutput& o) {
         const int32_t cx = d.coord(), cy = d.coord(), n = d.count(100), a = d.angle(),
                       inner = d.coord(), outer = d.coord(), hubs = d.count(100),
                       hubRadius = d.coord();
         room(o, 4 * 100 + 1 + 101 + 2);
         keep(o, vqbc::Call("getGearPoints", {{"points", dataOf(o.points)},
                                              {"cx", cx},
                                              {"cy", cy},
                                              {"teeth", n},
                                              {"startAngle", a},
                                              {"innerRadius", inner},
                                              {"outerRadius", outer},
                                              {"hubCount", hubs},
                                              {"hubRadius", hubRadius}}));
     }},
    {"getBurstPoints", true, 60,
     [](Draw& d, CallOutput& o) {
         const int32_t cx = d.coord(), cy = d.coord(), n = d.count(100), a = d.angle(),
                       inner = d.coord(), outer = d.coord();
         room(o, 4 * 100 + 2);
         keep(o, vqbc::Call("getBurstPoints", {{"points", dataOf(o.points)},
                                               {"cx", cx},
                                               {"cy", cy},
                                               {"spikes", n},
                                               {"startAngle", a},
                                               {"innerRadius", inner},
                                               {"outerRadius", outer}}));
     }},
    {"calcBurstPoints", true, 60,
     [](Draw& d, CallOutput& o) {
         const int32_t n = d.oneIn(8) ? d.coord() : d.count(200);
         const int32_t inner = d.coord(), outer = d.coord();
         keep(o, vqbc::Call("calcBurstPoints",
                            {{"spikes", n}, {"innerRadius", inner}, {"outerRadius", outer}}));
     }},
    {"getRoundRectPoints", false, 20,
     [](Draw& d, CallOutput& o) {
         const int32_t l = d.coord(), t = d.coord();
         const int32_t w = d.oneIn(4) ? d.coord() : d.note(d.between(0, 10000));
         const int32_t h = d.oneIn(4) ? d.coord() : d.note(d.between(0, 10000));
         room(o, 18);
         keep(o, vqbc::Call("getRoundRectPoints", {{"points", dataOf(o.points)},
                                                   {"left", l},
                                                   {"top", t},
                                                   {"width", w},
                                                   {"height", h}}));
     }},
    {"getPointsStar", false, 20,
     [](Draw& d, CallOutput& o) {
         const int32_t n = d.count(64);
         o.ints.assign(65, -7);
         keep(o, vqbc::Call("getPointsStar", {{"indices", o.ints.data()}, {"indexCount", n}}));
     }},
    {"reorientLast", false, 20,
     [](Draw& d, CallOutput& o) {
         const int32_t direction = d.oneIn(4) ? d.coord() : d.note(d.between(-2, 9));
         keep(o, vqbc::Call("reorientLast", {{"direction", direction}}));
     }},
};

// The table's families in order: the ones above, then again each that takes
// doubles (biases, points, positions, a step angle), with hostile NaNs.
inline const std::vector<Family>& tableFamilies() {
    static const std::vector<Family> all = [] {
        static const char* const takeDoubles[] = {
            "plotStraight", "plotQuad",       "plotCubic",       "plotEllipse",      "getCom1Quad",
            "getCom1Cubic", "getQPoint",      "getCPoint",       "plotList",         "plotQuads",
            "plotCurves",   "plotQuadPoints", "plotCubicPoints", "plotEllipsePoints"};
        std::vector<Family> v(std::begin(kFamilies), std::end(kFamilies));
        for (const char* name : takeDoubles) {
            for (const Family& f : kFamilies) {
                if (std::strcmp(f.name, name) != 0) continue;
                Family h = f;
                h.rows = 20;
                h.nanInputs = true;
                v.push_back(h);
            }
        }
        return v;
    }();
    return all;
}

// What a call wrote that is a NaN: how many, and how many of them are not the
// canonical NaN. Entries a refused call left are the caller's (biases keep
// their NaNs) and are not counted.
struct NaNCount {
    uint32_t nans = 0, other = 0;
};
inline NaNCount nansWritten(const CallOutput& out) {
    NaNCount c;
    auto real = [&c](uint64_t b) {
        if ((b & 0x7fffffffffffffffULL) <= 0x7ff0000000000000ULL) return;
        ++c.nans;
        if (b != kCanonicalNaN) ++c.other;
    };
    if (out.realResult) real(out.result);
    if (out.biasesIn && out.result == 0) return c;
    for (const PointD& p : out.points) {
        real(bitsOf(p.x));
        real(bitsOf(p.y));
    }
    return c;
}

// FNV-1a over 64-bit words, doubles by their bits.
inline uint64_t digestOf(const CallOutput& out) {
    uint64_t h = 0xcbf29ce484222325ULL;
    auto word = [&h](uint64_t w) {
        for (int i = 0; i < 8; ++i) {
            h ^= (w >> (8 * i)) & 0xff;
            h *= 0x100000001b3ULL;
        }
    };
    auto real = [&word](double v) { word(bitsOf(v)); };
    word(out.points.size());
    word(out.result);
    for (const PointD& p : out.points) {
        real(p.x);
        real(p.y);
    }
    word(out.ints.size());
    for (int32_t i : out.ints) word(static_cast<uint32_t>(i));
    return h;
}

// One line per call: index, export, digest; and the arguments drawn.
struct Line {
    std::string text;  // "0001 plotStraight 0123456789abcdef"
    std::string args;
    const Family* family;
    NaNCount nans;
};

inline std::vector<Line> tableLines() {
    std::vector<Line> lines;
    Draw d(0x5eed0f5a11b17e5ULL);
    int index = 0;
    for (const Family& f : tableFamilies()) {
        d.nanInputs = f.nanInputs;
        for (int r = 0; r < f.rows; ++r) {
            d.text.clear();
            CallOutput out;
            f.call(d, out);
            char b[96];
            std::snprintf(b, sizeof b, "%04d %s %016" PRIx64, index++, f.name, digestOf(out));
            lines.push_back({b, d.text, &f, nansWritten(out)});
        }
    }
    return lines;
}

}  // namespace vqbbytes

#endif
