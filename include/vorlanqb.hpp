// VorlanqB for C++ hosts (C++17, header only, over vorlanqb.h).
//
// Two layers:
//
//  * vqb::written: the counting rules, constexpr. vqb::written::getGearPoints
//    (teeth, hubCount) and so on, one named after each export that fills an
//    array, give the number of entries that export writes for the given
//    arguments, so a host can size the array it passes. An argument the export
//    refuses gives 0 (a refused call writes nothing). Only the arguments the
//    count depends on are taken, in the export's own order. Every result fits
//    in int64_t.
//
//  * vqb::plotStraight(...) and the others: one function per export. It sizes
//    the output from the export's own rule, calls the export and returns the
//    points as std::vector<PointD> (std::vector<int32_t> for getPointsStar), or
//    an Error that says which call was refused and why. An accepted call that
//    writes no point gives an empty vector; a refusal is never an empty vector.
//    Ignored positions are dropped from the parameter lists (0 is passed).
//    getQuadPoints is sized by calcQuadPoints, the library's own count, so it
//    is exact for every chain.
//
// Which rules are exact:
//
//   export                       entries written                       rule is
//   plotStraight, plotQuad,      count                                 exact
//   plotCubic, plotEllipse       (0: count < 0, count >= 2^29, profile > 3)
//   plotList, plotQuads,         count                                 exact
//   plotCurves                   (0: as above, or pathCount < 0 or >= 2^28)
//   getQuadPoints                min(capacity, due); due = the whole   exact while every
//                                units of both legs of each segment    leg is below 2^26
//                                starting at an even index below       units, an upper
//                                lastIndex. That is calcQuadPoints     bound beyond
//                                over the points those segments read,
//                                and for a whole chain calcQuadPoints
//                                over the chain, exactly (it saturates
//                                at INT32_MAX).
//   plotStraightPoints           count - 2, + 1 per include flag;      exact
//                                count 1: includeFirst; count <= 0: 0
//                                (0: accelerated, count <= -2 or >= 2^29 - 1)
//   plotQuadPoints,              count, none for count <= 0            exact
//   plotCubicPoints,             (0: accelerated, count <= -1 or >= 2^29)
//   plotEllipsePoints
//   plotRectanglePoints          1 + ceil(span / step); span =         exact
//                                endAngle - startAngle, + 360 once
//                                when negative; still negative: 1 when
//                                step > -span, else 0 (0: step <= 0)
//   getPolyPoints                corners + 1      (0: corners < 3)     exact
//   getStarPoints                2 tips + 1       (0: tips < 3)        exact
//   getGearPoints                4 teeth + 1, + hubCount + 1 when      exact
//                                hubCount >= 3    (0: teeth < 3)
//   getBurstPoints               4 spikes + 1     (0: spikes < 3)      exact
//   getRoundRectPoints           17     (0: width < 10 or height < 10) exact
//   getPointsStar                indexCount ints, none when <= 0       exact
//
// getCom1Quad, getCom1Cubic, getQPoint, getCPoint, calcQuadPoints,
// calcBurstPoints and reorientLast write no array; they return one value.
//
// "Exact" is for a call that gets the scratch memory it asks for. The samplers,
// path samplers and accelerated stepped walks allocate before their first
// write; when that allocation fails they write nothing and return 0, so for
// them every rule is an upper bound as well as the count of a successful call.
#ifndef VORLANQB_HPP
#define VORLANQB_HPP

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "vorlanqb.h"

namespace vqb {

// ---- Counting rules ---------------------------------------------------------

namespace written {

// The largest count whose table of doubles fits the library's 2^32 - 1 bytes
// of scratch memory, and the largest path whose copy does.
inline constexpr int32_t kMaxSamples = 536870911;   // 2^29 - 1
inline constexpr int32_t kMaxPathPoints = 268435455; // 2^28 - 1
inline constexpr int32_t kLastProfile = 3;

constexpr bool samplerRefuses(int32_t count, int32_t profile) noexcept {
    return count < 0 || count > kMaxSamples || profile > kLastProfile;
}

// Segment samplers.
constexpr int64_t plotStraight(int32_t count, int32_t profile) noexcept {
    return samplerRefuses(count, profile) ? 0 : count;
}
constexpr int64_t plotQuad(int32_t count, int32_t profile) noexcept {
    return plotStraight(count, profile);
}
constexpr int64_t plotCubic(int32_t count, int32_t profile) noexcept {
    return plotStraight(count, profile);
}
constexpr int64_t plotEllipse(int32_t count, int32_t profile) noexcept {
    return plotStraight(count, profile);
}

// Length-proportional path samplers: every slot gets a point, (0, 0) when the
// path has no segment.
constexpr int64_t plotList(int32_t pathCount, int32_t count, int32_t profile) noexcept {
    if (pathCount < 0 || pathCount > kMaxPathPoints) return 0;
    return plotStraight(count, profile);
}
constexpr int64_t plotQuads(int32_t pathCount, int32_t count, int32_t profile) noexcept {
    return plotList(pathCount, count, profile);
}
constexpr int64_t plotCurves(int32_t pathCount, int32_t count, int32_t profile) noexcept {
    return plotList(pathCount, count, profile);
}

namespace detail {

constexpr uint64_t isqrt(uint64_t n) noexcept {
    uint64_t lo = 0, hi = 4294967295u;  // isqrt(2^64 - 1) = 2^32 - 1
    while (lo < hi) {
        const uint64_t mid = lo + (hi - lo + 1) / 2;
        if (mid <= n / mid) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

constexpr int64_t addSaturated(int64_t a, int64_t b) noexcept {
    return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max()
                                                       : a + b;
}

}  // namespace detail

// The whole units of one leg a..b as the quadratic chain counts them: the
// square root of dx^2 + dy^2, truncated, and at most INT32_MAX, where the
// library's leg saturates. The library takes that root in double arithmetic.
// Below 2^52 (a leg under 2^26 units) the squared length is exact there and its
// root can never round up to the next whole number, so this is the exact
// integer root. Longer legs may round up by one: this gives one more, never
// fewer.
constexpr int64_t legUnits(PointI a, PointI b) noexcept {
    constexpr int64_t kSaturated = std::numeric_limits<int32_t>::max();
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    const uint64_t ax = static_cast<uint64_t>(dx < 0 ? -dx : dx);
    const uint64_t ay = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    const uint64_t kLong = uint64_t{1} << 31;  // below it the squares cannot overflow
    if (ax >= kLong || ay >= kLong) return kSaturated;
    const uint64_t n = ax * ax + ay * ay;
    const uint64_t root = detail::isqrt(n);
    const auto units = static_cast<int64_t>(n < (uint64_t{1} << 52) ? root : root + 1);
    return units < kSaturated ? units : kSaturated;
}

// The points getQuadPoints has due for chain and lastIndex, with no capacity
// limit: the units of both legs of every segment that starts at an even index
// below lastIndex. Reads chain[0 .. i + 2] for the last such i, exactly the
// points the export reads. Exact while every leg is below 2^26 units.
constexpr int64_t quadChain(const PointI* chain, int32_t lastIndex) noexcept {
    int64_t due = 0;
    for (int64_t i = 0; i < lastIndex; i += 2) {
        due = detail::addSaturated(due, legUnits(chain[i], chain[i + 1]));
        due = detail::addSaturated(due, legUnits(chain[i + 1], chain[i + 2]));
    }
    return due;
}

// The points in chain that getQuadPoints reads for lastIndex (0 for none).
constexpr int64_t quadChainReads(int32_t lastIndex) noexcept {
    if (lastIndex <= 0) return 0;
    const int64_t lastStart = (int64_t{lastIndex} - 1) / 2 * 2;
    return lastStart + 3;
}

// getQuadPoints stops at capacity (and returns 0 when a point was still due).
constexpr int64_t getQuadPoints(int32_t capacity, const PointI* chain,
                                int32_t lastIndex) noexcept {
    const int64_t due = quadChain(chain, lastIndex);
    const int64_t room = capacity < 0 ? 0 : capacity;
    return due < room ? due : room;
}

// Stepped curve plotters. An accelerated walk builds a table of count + 1
// (line) or count (curves, arc) doubles first; a table that cannot exist is a
// refusal.
constexpr int64_t plotStraightPoints(int32_t count, int32_t accelerate, int32_t includeFirst,
                                     int32_t includeLast) noexcept {
    if (accelerate != 0 && (count <= -2 || count >= kMaxSamples)) return 0;
    if (count <= 0) return 0;
    if (count == 1) return includeFirst != 0 ? 1 : 0;
    return int64_t{count} - 2 + (includeFirst != 0 ? 1 : 0) + (includeLast != 0 ? 1 : 0);
}
constexpr int64_t plotQuadPoints(int32_t count, int32_t accelerate) noexcept {
    if (accelerate != 0 && (count <= -1 || count > kMaxSamples)) return 0;
    return count <= 0 ? 0 : count;
}
constexpr int64_t plotCubicPoints(int32_t count, int32_t accelerate) noexcept {
    return plotQuadPoints(count, accelerate);
}
constexpr int64_t plotEllipsePoints(int32_t count, int32_t accelerate) noexcept {
    return plotQuadPoints(count, accelerate);
}

// Rectangle perimeter plotter: the angles startAngle + k step up to the first
// that reaches or passes startAngle + span.
constexpr int64_t plotRectanglePoints(int32_t step, int32_t startAngle,
                                      int32_t endAngle) noexcept {
    if (step <= 0) return 0;
    int64_t span = int64_t{endAngle} - startAngle;
    if (span < 0) span += 360;  // once: an end far below the start stays below
    if (span < 0) return step > -span ? 1 : 0;
    return 1 + (span + step - 1) / step;
}

// Radial outlines: closed rings, the last point a full turn after the first.
constexpr int64_t getPolyPoints(int32_t corners) noexcept {
    return corners < 3 ? 0 : int64_t{corners} + 1;
}
constexpr int64_t getStarPoints(int32_t tips) noexcept {
    return tips < 3 ? 0 : 2 * int64_t{tips} + 1;
}
constexpr int64_t getGearPoints(int32_t teeth, int32_t hubCount) noexcept {
    if (teeth < 3) return 0;
    return 4 * int64_t{teeth} + 1 + (hubCount >= 3 ? int64_t{hubCount} + 1 : 0);
}
constexpr int64_t getBurstPoints(int32_t spikes) noexcept {
    return spikes < 3 ? 0 : 4 * int64_t{spikes} + 1;
}
constexpr int64_t getRoundRectPoints(int32_t width, int32_t height) noexcept {
    return width < 10 || height < 10 ? 0 : 17;
}
constexpr int64_t getPointsStar(int32_t indexCount) noexcept {
    return indexCount <= 0 ? 0 : indexCount;
}

}  // namespace written

// ---- Results ----------------------------------------------------------------

enum class Errc {
    refused,      // the export returned 0 and wrote nothing
    badArgument,  // refused here, before the call: it would read or write out of bounds
    outOfMemory,  // the output vector could not be allocated
    tooMany,      // more points than an int32 capacity can describe
};

struct Error {
    Errc code;
    const char* what;  // a static string naming the call and the reason
};

class BadResultAccess : public std::logic_error {
public:
    explicit BadResultAccess(const char* what) : std::logic_error(what) {}
};

// Either the points or an Error. value() on an Error throws BadResultAccess
// with the Error's text, so a refusal cannot pass for an empty result.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : v_(std::in_place_index<1>, error) {}

    bool ok() const noexcept { return v_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    T& value() & { return std::get<0>(checked()); }
    const T& value() const& { return std::get<0>(checked()); }
    T&& value() && { return std::get<0>(std::move(checked())); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const {
        if (ok()) throw BadResultAccess("vqb::Result holds a value, not an error");
        return std::get<1>(v_);
    }

private:
    std::variant<T, Error>& checked() {
        if (!ok()) throw BadResultAccess(std::get<1>(v_).what);
        return v_;
    }
    const std::variant<T, Error>& checked() const {
        if (!ok()) throw BadResultAccess(std::get<1>(v_).what);
        return v_;
    }
    std::variant<T, Error> v_;
};

using Points = std::vector<PointD>;
using Biases = std::vector<double>;  // bias of point i, percent; missing ones are 0

namespace detail {

template <class T>
Result<std::vector<T>> allocate(int64_t n) {
    if (n < 0 || static_cast<uint64_t>(n) > std::numeric_limits<size_t>::max() / sizeof(T))
        return Error{Errc::tooMany, "vqb: more points than this process can address"};
    try {
        return std::vector<T>(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return Error{Errc::outOfMemory, "vqb: no memory for the output points"};
    } catch (const std::length_error&) {
        return Error{Errc::outOfMemory, "vqb: no memory for the output points"};
    }
}

// n slots carrying the biases in x, handed to call; the slots come back as the
// points when call returns nonzero.
template <class Call>
Result<Points> fill(int64_t n, const Biases& biases, const char* refused, Call call) {
    if (biases.size() > static_cast<uint64_t>(n))
        return Error{Errc::badArgument, "vqb: more biases than points the call writes"};
    auto out = allocate<PointD>(n);
    if (!out) return out;
    Points& slots = *out;
    for (size_t i = 0; i < biases.size(); ++i) slots[i].x = biases[i];
    if (call(slots.data()) == 0) return Error{Errc::refused, refused};
    return out;
}

template <class Container>
bool fitsInt32(const Container& c) {
    return c.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max());
}

}  // namespace detail

// ---- Segment samplers ---------------------------------------------------------

inline Result<Points> plotStraight(int32_t count, int32_t startX, int32_t startY, int32_t endX,
                                   int32_t endY, int32_t profile = SpacingUniform,
                                   const Biases& biases = {}) {
    return detail::fill(written::plotStraight(count, profile), biases,
                        "plotStraight refused: count < 0, count >= 2^29, profile > 3 or no "
                        "scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotStraight(s, count, startX, startY, endX, endY, 0,
                                                  profile);
                        });
}

inline Result<Points> plotQuad(int32_t count, int32_t startX, int32_t startY, int32_t controlX,
                               int32_t controlY, int32_t endX, int32_t endY,
                               int32_t profile = SpacingUniform, const Biases& biases = {}) {
    return detail::fill(written::plotQuad(count, profile), biases,
                        "plotQuad refused: count < 0, count >= 2^29, profile > 3 or no scratch "
                        "memory",
                        [&](SampleSlot* s) {
                            return ::plotQuad(s, count, startX, startY, controlX, controlY, endX,
                                              endY, 0, profile);
                        });
}

inline Result<Points> plotCubic(int32_t count, int32_t startX, int32_t startY, int32_t control1X,
                                int32_t control1Y, int32_t control2X, int32_t control2Y,
                                int32_t endX, int32_t endY, int32_t profile = SpacingUniform,
                                const Biases& biases = {}) {
    return detail::fill(written::plotCubic(count, profile), biases,
                        "plotCubic refused: count < 0, count >= 2^29, profile > 3 or no "
                        "scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotCubic(s, count, startX, startY, control1X, control1Y,
                                               control2X, control2Y, endX, endY, 0, profile);
                        });
}

inline Result<Points> plotEllipse(int32_t count, int32_t radiusX, int32_t radiusY,
                                  int32_t startAngle, int32_t endAngle,
                                  int32_t profile = SpacingUniform, const Biases& biases = {}) {
    return detail::fill(written::plotEllipse(count, profile), biases,
                        "plotEllipse refused: count < 0, count >= 2^29, profile > 3 or no "
                        "scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotEllipse(s, count, radiusX, radiusY, startAngle,
                                                 endAngle, 0, 0, profile);
                        });
}

// ---- Segment measures and point-at-position -----------------------------------

inline double getCom1Quad(PointD p0, PointD p1, PointD p2) { return ::getCom1Quad(p0, p1, p2); }
inline double getCom1Cubic(PointD p0, PointD p1, PointD p2, PointD p3) {
    return ::getCom1Cubic(p0, p1, p2, p3);
}
inline PointD getQPoint(double position, double segmentEnd, double segmentLength, PointD p0,
                        PointD p1, PointD p2) {
    return ::getQPoint(position, segmentEnd, segmentLength, p0, p1, p2);
}
inline PointD getCPoint(double position, double segmentEnd, double segmentLength, PointD p0,
                        PointD p1, PointD p2, PointD p3) {
    return ::getCPoint(position, segmentEnd, segmentLength, p0, p1, p2, p3);
}

// ---- Length-proportional path samplers ------------------------------------------

inline Result<Points> plotList(const Points& path, int32_t count,
                               int32_t profile = SpacingUniform, const Biases& biases = {}) {
    if (!detail::fitsInt32(path)) return Error{Errc::badArgument, "plotList: path too long"};
    const auto n = static_cast<int32_t>(path.size());
    return detail::fill(written::plotList(n, count, profile), biases,
                        "plotList refused: a path of 2^28 points or more, count < 0, count >= "
                        "2^29, profile > 3 or no scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotList(path.data(), n, s, count, 0, 0, 0, 0, 0, profile);
                        });
}

inline Result<Points> plotQuads(const Points& path, int32_t count,
                                int32_t profile = SpacingUniform, const Biases& biases = {}) {
    if (!detail::fitsInt32(path)) return Error{Errc::badArgument, "plotQuads: path too long"};
    const auto n = static_cast<int32_t>(path.size());
    return detail::fill(written::plotQuads(n, count, profile), biases,
                        "plotQuads refused: a path of 2^28 points or more, count < 0, count >= "
                        "2^29, profile > 3 or no scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotQuads(path.data(), n, s, count, 0, 0, 0, 0, 0, 0, 0,
                                               profile);
                        });
}

inline Result<Points> plotCurves(const Points& path, int32_t count,
                                 int32_t profile = SpacingUniform, const Biases& biases = {}) {
    if (!detail::fitsInt32(path)) return Error{Errc::badArgument, "plotCurves: path too long"};
    const auto n = static_cast<int32_t>(path.size());
    return detail::fill(written::plotCurves(n, count, profile), biases,
                        "plotCurves refused: a path of 2^28 points or more, count < 0, count >= "
                        "2^29, profile > 3 or no scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotCurves(path.data(), n, s, count, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, profile);
                        });
}

// ---- Quadratic chain subdivision ----------------------------------------------

inline int32_t calcQuadPoints(const std::vector<PointI>& chain) {
    if (!detail::fitsInt32(chain)) return std::numeric_limits<int32_t>::max();
    return ::calcQuadPoints(chain.data(), static_cast<int32_t>(chain.size()));
}

// The segments starting at the even indices below lastIndex. Sized by the
// library's own count, calcQuadPoints over the points those segments read.
inline Result<Points> getQuadPoints(const std::vector<PointI>& chain, int32_t lastIndex) {
    const int64_t reads = written::quadChainReads(lastIndex);
    if (static_cast<uint64_t>(reads) > chain.size() ||
        reads > std::numeric_limits<int32_t>::max())
        return Error{Errc::badArgument,
                     "getQuadPoints: lastIndex reads points past the end of the chain"};
    const int32_t due = ::calcQuadPoints(chain.data(), static_cast<int32_t>(reads));
    if (due == std::numeric_limits<int32_t>::max())
        return Error{Errc::tooMany, "getQuadPoints: the chain has 2^31 - 1 points or more due"};
    auto out = detail::allocate<PointD>(due);
    if (!out) return out;
    if (::getQuadPoints(out->data(), due, chain.data(), lastIndex) == 0)
        return Error{Errc::refused, "getQuadPoints: more points were due than calcQuadPoints "
                                    "counted"};
    return out;
}

// The whole chain: every complete segment (2k + 1 points make k; a last point
// that starts no complete segment is left out).
inline Result<Points> getQuadPoints(const std::vector<PointI>& chain) {
    if (!detail::fitsInt32(chain)) return Error{Errc::badArgument, "getQuadPoints: chain too long"};
    const auto n = static_cast<int32_t>(chain.size());
    return getQuadPoints(chain, n < 3 ? 0 : (n - 1) / 2 * 2);
}

// ---- Stepped curve plotters -------------------------------------------------

inline Result<Points> plotStraightPoints(int32_t startX, int32_t startY, int32_t endX,
                                         int32_t endY, int32_t count, bool accelerate = false,
                                         bool includeFirst = true, bool includeLast = true) {
    const int32_t acc = accelerate ? 1 : 0, first = includeFirst ? 1 : 0,
                  last = includeLast ? 1 : 0;
    return detail::fill(written::plotStraightPoints(count, acc, first, last), {},
                        "plotStraightPoints refused: an accelerated walk with count <= -2, "
                        "count >= 2^29 - 1 or no scratch memory",
                        [&](PointD* p) {
                            return ::plotStraightPoints(p, 0, startX, startY, endX, endY, count,
                                                        acc, first, last);
                        });
}

inline Result<Points> plotQuadPoints(int32_t startX, int32_t startY, int32_t controlX,
                                     int32_t controlY, int32_t endX, int32_t endY, int32_t count,
                                     bool accelerate = false, const Biases& biases = {}) {
    const int32_t acc = accelerate ? 1 : 0;
    return detail::fill(written::plotQuadPoints(count, acc), biases,
                        "plotQuadPoints refused: an accelerated walk with count <= -1, count >= "
                        "2^29 or no scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotQuadPoints(s, 0, startX, startY, controlX, controlY,
                                                    endX, endY, count, acc);
                        });
}

inline Result<Points> plotCubicPoints(int32_t startX, int32_t startY, int32_t control1X,
                                      int32_t control1Y, int32_t control2X, int32_t control2Y,
                                      int32_t endX, int32_t endY, int32_t count,
                                      bool accelerate = false, const Biases& biases = {}) {
    const int32_t acc = accelerate ? 1 : 0;
    return detail::fill(written::plotCubicPoints(count, acc), biases,
                        "plotCubicPoints refused: an accelerated walk with count <= -1, count "
                        ">= 2^29 or no scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotCubicPoints(s, 0, startX, startY, control1X, control1Y,
                                                     control2X, control2Y, endX, endY, count,
                                                     acc);
                        });
}

// Equal steps of stepAngle degrees (biases shift by a fraction of a step), or
// accelerated steps covering sweep degrees.
inline Result<Points> plotEllipsePoints(int32_t radiusX, int32_t radiusY, int32_t startAngle,
                                        int32_t count, bool accelerate, bool reverse,
                                        float stepAngle, int32_t sweep,
                                        const Biases& biases = {}) {
    const int32_t acc = accelerate ? 1 : 0, rev = reverse ? 1 : 0;
    return detail::fill(written::plotEllipsePoints(count, acc), biases,
                        "plotEllipsePoints refused: an accelerated walk with count <= -1, count "
                        ">= 2^29 or no scratch memory",
                        [&](SampleSlot* s) {
                            return ::plotEllipsePoints(s, 0, radiusX, radiusY, startAngle, 0,
                                                       count, 0, acc, rev, stepAngle, sweep);
                        });
}

// ---- Rectangle perimeter plotter ----------------------------------------------

inline Result<Points> plotRectanglePoints(int32_t width, int32_t height, int32_t step,
                                          int32_t startAngle, int32_t endAngle,
                                          bool clockwise) {
    const int32_t cw = clockwise ? 1 : 0;
    return detail::fill(written::plotRectanglePoints(step, startAngle, endAngle), {},
                        "plotRectanglePoints refused: step <= 0", [&](PointD* p) {
                            return ::plotRectanglePoints(p, 0, 0, 0, width, height, step,
                                                         startAngle, endAngle, 0, 0, cw);
                        });
}

// ---- Radial outlines, burst, cut-corner rectangle ------------------------------

inline Result<Points> getPolyPoints(int32_t cx, int32_t cy, int32_t corners, int32_t startAngle,
                                    int32_t radius) {
    return detail::fill(written::getPolyPoints(corners), {},
                        "getPolyPoints refused: fewer than 3 corners", [&](PointD* p) {
                            return ::getPolyPoints(p, cx, cy, corners, startAngle, radius);
                        });
}

inline Result<Points> getStarPoints(int32_t cx, int32_t cy, int32_t tips, int32_t startAngle,
                                    int32_t innerRadius, int32_t outerRadius) {
    return detail::fill(written::getStarPoints(tips), {},
                        "getStarPoints refused: fewer than 3 tips", [&](PointD* p) {
                            return ::getStarPoints(p, cx, cy, tips, startAngle, innerRadius,
                                                   outerRadius);
                        });
}

// The outer ring of 4 teeth + 1 points, followed by the hub ring of
// hubCount + 1 points when hubCount >= 3.
inline Result<Points> getGearPoints(int32_t cx, int32_t cy, int32_t teeth, int32_t startAngle,
                                    int32_t innerRadius, int32_t outerRadius,
                                    int32_t hubCount = 0, int32_t hubRadius = 0) {
    return detail::fill(written::getGearPoints(teeth, hubCount), {},
                        "getGearPoints refused: fewer than 3 teeth", [&](PointD* p) {
                            return ::getGearPoints(p, cx, cy, teeth, startAngle, innerRadius,
                                                   outerRadius, hubCount, hubRadius);
                        });
}

inline Result<Points> getBurstPoints(int32_t cx, int32_t cy, int32_t spikes, int32_t startAngle,
                                     int32_t innerRadius, int32_t outerRadius) {
    return detail::fill(written::getBurstPoints(spikes), {},
                        "getBurstPoints refused: fewer than 3 spikes", [&](PointD* p) {
                            return ::getBurstPoints(p, cx, cy, spikes, startAngle, innerRadius,
                                                    outerRadius);
                        });
}

inline int32_t calcBurstPoints(int32_t spikes, int32_t innerRadius, int32_t outerRadius) {
    return ::calcBurstPoints(spikes, innerRadius, outerRadius);
}

inline Result<Points> getRoundRectPoints(int32_t left, int32_t top, int32_t width,
                                         int32_t height) {
    return detail::fill(written::getRoundRectPoints(width, height), {},
                        "getRoundRectPoints refused: width or height below 10", [&](PointD* p) {
                            return ::getRoundRectPoints(p, left, top, 0, width, height);
                        });
}

inline Result<std::vector<int32_t>> getPointsStar(int32_t indexCount) {
    auto out = detail::allocate<int32_t>(written::getPointsStar(indexCount));
    if (!out) return out;
    if (::getPointsStar(out->data(), indexCount) != 1)
        return Error{Errc::refused, "getPointsStar returned something other than 1"};
    return out;
}

inline int32_t reorientLast(int32_t direction) { return ::reorientLast(direction); }

}  // namespace vqb

#endif  // VORLANQB_HPP
