// plotList, plotQuads and plotCurves written the plain way, for tests and
// fuzz harnesses to compare the library's bytes with: the path copied and
// measured, the spacing table built, and then every slot, in slot order,
// reads its bias, forms its target and scans the segment lengths from
// segment 0 until the running sum passes the target. Quadratic in count x
// segments, so only for small inputs; nothing here is fast on purpose.
//
// Header-only. It shares two things with the library, and only these: the
// trigonometry (src/core/trig.hpp, compiled into the program that includes
// this; see below), so that a polyline's directions are the library's bits,
// and the segment measures, which it calls through the exports (getCom1Quad,
// getCom1Cubic, getQPoint, getCPoint, as the chain samplers themselves do).
// The path copy, the spacing table, the targets and the scan are its own, so
// a fault there in the library shows as a difference; a fault in the shared
// trigonometry or measures does not, and is left to their own tests.
#ifndef VQB_PATH_SCAN_REFERENCE_HPP
#define VQB_PATH_SCAN_REFERENCE_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "trig.hpp"
#include "vorlanqb.h"

namespace vqbref {

// ---- The trigonometry ---------------------------------------------------------
//
// Every sine, cosine and arc tangent of the reference goes through these three,
// so that they compute what the library computes: its own correctly rounded
// functions (src/core/trig.cpp, compiled into the program that includes this),
// or with VQB_PLATFORM_TRIG the platform's std::sin, std::cos and std::atan.
//
// On 32-bit x86 the platform's functions run on the x87 and their last bits
// follow the thread's x87 control word; the library pins 53-bit precision and
// rounding to nearest around them, so the reference does the same.
#if defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG && (defined(__GNUC__) || defined(__clang__)) && \
    defined(__i386__)
class PinnedX87 {
public:
    PinnedX87() {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
        const uint16_t pinned = static_cast<uint16_t>((saved_ & 0xf0ffu) | 0x0200u);
        __asm__ __volatile__("fldcw %0" : : "m"(pinned) : "memory");
    }
    ~PinnedX87() { __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory"); }
    PinnedX87(const PinnedX87&) = delete;
    PinnedX87& operator=(const PinnedX87&) = delete;

private:
    uint16_t saved_;
};
#else
struct PinnedX87 {
    PinnedX87() {}
};
#endif

inline double refSin(double r) {
    const PinnedX87 pin;
    return vqb::sin(r);
}
inline double refCos(double r) {
    const PinnedX87 pin;
    return vqb::cos(r);
}
inline double refAtan(double v) {
    const PinnedX87 pin;
    return vqb::atan(v);
}

// ---- Spacing table and bias ---------------------------------------------------

// Whole numbers accumulate in doubles; the one rounding is the scaling to
// percent by a scale formed once.
inline void scaleToPercent(std::vector<double>& e, double divisor) {
    const double scale = 100 / divisor;
    for (double& v : e) v = v * scale;
}

inline bool odd(int32_t n) { return (n / 2) * 2 != n; }

// count positions in percent for the profile: every profile below 1 is
// uniform, 1 accelerating, 2 slow in the middle, 3 fast in the middle. The
// caller has refused every other profile.
inline std::vector<double> spacingTable(int32_t profile, int32_t n) {
    std::vector<double> e(static_cast<size_t>(n));
    if (n == 0) return e;
    if (profile <= 0) {
        const double step = 100 / static_cast<double>(n);
        for (int32_t i = 0; i < n; ++i) e[static_cast<size_t>(i)] = i * step;
        return e;
    }
    if (profile == 1) {
        double s = 0;
        for (int32_t i = 0; i < n; ++i) {
            s = i + s;
            e[static_cast<size_t>(i)] = s;
        }
        scaleToPercent(e, n + e[static_cast<size_t>(n - 1)]);
        return e;
    }
    e[0] = 0;
    if (profile == 2) {
        double acc = 0;
        if (odd(n)) {
            const int32_t k = n / 2 + 2;
            for (int32_t i = 1; i < n; ++i) {
                if (i < k) {
                    acc = acc + (k - i);
                } else {
                    acc = acc + (i - k + 1);
                }
                e[static_cast<size_t>(i)] = acc;
                if (i >= k - 1) acc = acc + 1;
            }
            scaleToPercent(e, ((n + e[static_cast<size_t>(n - 1)]) - k) + 2);
        } else {
            const int32_t m = n / 2 + 1;
            for (int32_t i = 1; i < n; ++i) {
                if (i <= m) {
                    acc = acc + (m - i);
                } else {
                    acc = acc + (i - m + 1);
                }
                if (i == m) acc = acc + 1;
                e[static_cast<size_t>(i)] = acc;
            }
            scaleToPercent(e, ((n + e[static_cast<size_t>(n - 1)]) - m) + 1);
        }
        return e;
    }
    double d = 0;
    const int32_t m = odd(n) ? n / 2 : n / 2 + 1;
    for (int32_t i = 1; i < n; ++i) {
        const bool rising = odd(n) ? i < m : i <= m;
        if (rising) {
            d = d + i;
        } else {
            d = d + (n - i + 1);
        }
        if (i == m) d = d - 1;
        e[static_cast<size_t>(i)] = d;
    }
    scaleToPercent(e, e[static_cast<size_t>(n - 1)] + 1);
    return e;
}

inline double applyBias(double p, double e) {
    if (e < 0) return ((e * p) / 100) + p;
    if (e > 0) return (((100 - p) * e) / 100) + p;
    return p;
}

// ---- Polyline points ----------------------------------------------------------

inline double directionAngle(double dx, double dy) {
    if (dx == 0) return dy > 0 ? 270 : 90;
    const double a = -refAtan(dy / dx) * 57.29577951308232;
    return dx < 0 ? a + 180 : a;
}

inline PointD polarPoint(double angle, double rx, double ry, double cx, double cy) {
    const double r = angle / 57.29577951308232;
    return {refCos(r) * rx + cx, cy - refSin(r) * ry};
}

// ---- Comparing ----------------------------------------------------------------

// The library's value got is the reference's want to the bit. Which NaN the
// reference's own arithmetic gives (its sign and payload) is not fixed: x86
// hands on the first operand's, and compilers swap the operands of a product
// or fold -(a) * c into a * -c, which flips a NaN's sign. Where it gives any
// NaN, the library must have written the canonical one, 0x7ff8000000000000.
inline bool sameValue(double got, double want) {
    uint64_t ua, ub;
    std::memcpy(&ua, &got, sizeof ua);
    if (want != want) return ua == 0x7ff8000000000000ULL;
    std::memcpy(&ub, &want, sizeof ub);
    return ua == ub;
}
inline bool samePoint(PointD got, PointD want) {
    return sameValue(got.x, want.x) && sameValue(got.y, want.y);
}

// ---- The samplers -------------------------------------------------------------

enum class PathKind { List, Quads, Curves };

// What plotList (List), plotQuads or plotCurves writes for these arguments.
// Returns false, writing nothing, where the call is refused: pathCount < 0 or
// >= 2^28, count < 0 or >= 2^29, profile > 3. path and slots may be one array:
// the path is copied before the first slot is written.
inline bool scanSample(PathKind kind, const PointD* path, int32_t pathCount, SampleSlot* slots,
                       int32_t count, int32_t profile) {
    if (pathCount < 0 || pathCount >= (1 << 28) || count < 0 || count >= (1 << 29) ||
        profile > 3) {
        return false;
    }
    const int32_t stride = kind == PathKind::List ? 1 : kind == PathKind::Quads ? 2 : 3;
    const size_t n = static_cast<size_t>(pathCount);

    // The path copy and the length table; each segment adds its further
    // points, and its length joins the total in segment order.
    std::vector<PointD> copy(n);
    std::vector<double> length(n);
    double total = 0;
    int32_t segments = 0;
    if (pathCount >= 1) copy[0] = path[0];
    for (int32_t j = 1; j + stride - 1 <= pathCount - 1; j += stride) {
        const size_t a = static_cast<size_t>(j - 1);
        double L;
        if (kind == PathKind::List) {
            const double dx = path[a + 1].x - path[a].x;
            const double dy = path[a + 1].y - path[a].y;
            L = std::sqrt(dx * dx + dy * dy);
        } else if (kind == PathKind::Quads) {
            L = getCom1Quad(path[a], path[a + 1], path[a + 2]);
        } else {
            L = getCom1Cubic(path[a], path[a + 1], path[a + 2], path[a + 3]);
        }
        length[static_cast<size_t>(segments)] = L;
        total = total + L;
        for (size_t q = 1; q <= static_cast<size_t>(stride); ++q) copy[a + q] = path[a + q];
        ++segments;
    }

    const std::vector<double> table = spacingTable(profile, count);
    for (int32_t i = 0; i < count; ++i) {
        const double p = applyBias(table[static_cast<size_t>(i)], slots[i].x);
        const double target = total / 100 * p;
        if (segments < 1) {
            slots[i] = {0, 0};
            continue;
        }
        // From segment 0 for every slot; the first running sum strictly
        // above the target, else the last segment with the total.
        // Past the loop s has added every length in order: it is the total.
        double s = 0;
        int32_t k = 0;
        for (; k < segments; ++k) {
            s = s + length[static_cast<size_t>(k)];
            if (target < s) break;
        }
        if (k == segments) k = segments - 1;
        const double L = length[static_cast<size_t>(k)];
        const PointD* q = copy.data() + static_cast<size_t>(k) * static_cast<size_t>(stride);
        if (kind == PathKind::List) {
            // A segment of length 0 has no direction: its start point.
            if (L == 0) {
                slots[i] = q[0];
                continue;
            }
            const double fraction = (target - (s - L)) / L;
            const double angle = directionAngle(q[1].x - q[0].x, q[1].y - q[0].y);
            const double distance = L * fraction;
            slots[i] = polarPoint(angle, distance, distance, q[0].x, q[0].y);
        } else if (L == 0) {
            slots[i] = q[0];
        } else if (kind == PathKind::Quads) {
            slots[i] = getQPoint(target, s, L, q[0], q[1], q[2]);
        } else {
            slots[i] = getCPoint(target, s, L, q[0], q[1], q[2], q[3]);
        }
    }
    return true;
}

}  // namespace vqbref

#endif
