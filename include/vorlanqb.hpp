// VorlanqB for C++ hosts (C++17, header only, over vorlanqb.h).
//
// vqb::plotStraight(...) and the others: one function per export. It sizes the
// output by the export's counting helper of vorlanqb.h (vqbSamplerPointCount
// and so on, the same rules a C host uses), calls the export and returns the
// points as std::vector<PointD> (std::vector<int32_t> for getPointsStar), or an
// Error that names the call and the cause that applied. An accepted call that
// writes no point gives an empty vector; a refusal is never an empty vector.
// Ignored parameters are dropped (0 is passed), flags are bool and profiles
// are vqb::Profile. Biases, when given, go into the x of the first slots;
// the other slots start at 0.
//
// getQuadPoints is sized by calcQuadPoints, the library's own count, over the
// chain points the call reads, so it is exact for every chain.
//
// Link VorlanqB::cxx (CMake), which carries the C++17 requirement.
#ifndef VORLANQB_HPP
#define VORLANQB_HPP

#if !defined(__cplusplus) || \
    (__cplusplus < 201703L && (!defined(_MSVC_LANG) || _MSVC_LANG < 201703L))
#  error "vorlanqb.hpp needs C++17 (use vorlanqb.h from C or older C++)"
#endif

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vorlanqb.h"

namespace vqb {

// The spacing profiles of vorlanqb.h, as a type a plain int does not convert to.
// Every int32 value can be held (a profile above 3 is refused by the call).
enum class Profile : int32_t {
    uniform = SpacingUniform,
    accelerating = SpacingAccelerating,
    slowMiddle = SpacingSlowMiddle,
    fastMiddle = SpacingFastMiddle,
};

// ---- Results ----------------------------------------------------------------

enum class Errc {
    refused,      // the export returned 0 (and wrote nothing), or would have
    badArgument,  // refused here, before the call: it would read or write out of bounds
    outOfMemory,  // the output vector could not be allocated
    tooMany,      // more points than an int32 capacity can describe
};

struct Error {
    Errc code;
    const char* call;  // the export, a static string
    const char* what;  // the cause that applied, a static string
    std::string message() const { return std::string(call) + " refused: " + what; }
};

class BadResultAccess : public std::logic_error {
public:
    explicit BadResultAccess(const std::string& what) : std::logic_error(what) {}
};

// Either the points or an Error. value() on an Error throws BadResultAccess
// with the Error's message, so a refusal cannot pass for an empty result.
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
        if (!ok()) throw BadResultAccess(std::get<1>(v_).message());
        return v_;
    }
    const std::variant<T, Error>& checked() const {
        if (!ok()) throw BadResultAccess(std::get<1>(v_).message());
        return v_;
    }
    std::variant<T, Error> v_;
};

using Points = std::vector<PointD>;
using Biases = std::vector<double>;  // bias of point i, percent; missing ones are 0

namespace detail {

template <class T>
Result<std::vector<T>> allocate(const char* call, int64_t n) {
    if (n < 0 || static_cast<uint64_t>(n) > std::numeric_limits<size_t>::max() / sizeof(T))
        return Error{Errc::tooMany, call, "more points than this process can address"};
    try {
        return std::vector<T>(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return Error{Errc::outOfMemory, call, "no memory for the output points"};
    } catch (const std::length_error&) {
        return Error{Errc::outOfMemory, call, "no memory for the output points"};
    }
}

// The export's refusal, when its arguments have one (cause non-null), comes
// first; then n slots carrying the biases in x are handed to call. A 0 result
// no argument rule explains is the library's own: no scratch memory.
template <class Call>
Result<Points> fill(const char* name, const char* cause, int64_t n, const Biases& biases,
                    Call call) {
    if (cause != nullptr) return Error{Errc::refused, name, cause};
    if (biases.size() > static_cast<uint64_t>(n))
        return Error{Errc::badArgument, name, "more biases than points the call writes"};
    auto out = allocate<PointD>(name, n);
    if (!out) return out;
    Points& slots = *out;
    for (size_t i = 0; i < biases.size(); ++i) slots[i].x = biases[i];
    if (call(slots.data()) == 0) return Error{Errc::refused, name, VQB_CAUSE_NO_MEMORY};
    return out;
}

template <class Container>
bool fitsInt32(const Container& c) {
    return c.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max());
}

inline int32_t flag(bool b) { return b ? 1 : 0; }
inline int32_t value(Profile profile) { return static_cast<int32_t>(profile); }

}  // namespace detail

// ---- Segment samplers ---------------------------------------------------------

inline Result<Points> plotStraight(int32_t count, int32_t startX, int32_t startY, int32_t endX,
                                   int32_t endY, Profile profile = Profile::uniform,
                                   const Biases& biases = {}) {
    return detail::fill(
        "plotStraight", vqbSamplerRefusal(count, detail::value(profile)),
        vqbSamplerPointCount(count, detail::value(profile)), biases, [&](SampleSlot* s) {
            return ::plotStraight(s, count, startX, startY, endX, endY, 0, detail::value(profile));
        });
}

inline Result<Points> plotQuad(int32_t count, int32_t startX, int32_t startY, int32_t controlX,
                               int32_t controlY, int32_t endX, int32_t endY,
                               Profile profile = Profile::uniform, const Biases& biases = {}) {
    return detail::fill("plotQuad", vqbSamplerRefusal(count, detail::value(profile)),
                        vqbSamplerPointCount(count, detail::value(profile)), biases,
                        [&](SampleSlot* s) {
                            return ::plotQuad(s, count, startX, startY, controlX, controlY, endX,
                                              endY, 0, detail::value(profile));
                        });
}

inline Result<Points> plotCubic(int32_t count, int32_t startX, int32_t startY, int32_t control1X,
                                int32_t control1Y, int32_t control2X, int32_t control2Y,
                                int32_t endX, int32_t endY, Profile profile = Profile::uniform,
                                const Biases& biases = {}) {
    return detail::fill(
        "plotCubic", vqbSamplerRefusal(count, detail::value(profile)),
        vqbSamplerPointCount(count, detail::value(profile)), biases, [&](SampleSlot* s) {
            return ::plotCubic(s, count, startX, startY, control1X, control1Y, control2X, control2Y,
                               endX, endY, 0, detail::value(profile));
        });
}

// The ellipse about (radiusX, radiusY), in the box (0, 0) to (2 radiusX, 2 radiusY).
inline Result<Points> plotEllipse(int32_t count, int32_t radiusX, int32_t radiusY,
                                  int32_t startAngle, int32_t endAngle,
                                  Profile profile = Profile::uniform, const Biases& biases = {}) {
    return detail::fill("plotEllipse", vqbSamplerRefusal(count, detail::value(profile)),
                        vqbSamplerPointCount(count, detail::value(profile)), biases,
                        [&](SampleSlot* s) {
                            return ::plotEllipse(s, count, radiusX, radiusY, startAngle, endAngle,
                                                 0, 0, detail::value(profile));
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

namespace detail {

template <class Call>
Result<Points> samplePath(const char* name, const Points& path, int32_t count, Profile profile,
                          const Biases& biases, Call call) {
    if (!fitsInt32(path)) return Error{Errc::badArgument, name, "the path has 2^31 points or more"};
    const auto n = static_cast<int32_t>(path.size());
    const int32_t pr = value(profile);
    return fill(name, vqbPathRefusal(n, count, pr), vqbPathPointCount(n, count, pr), biases,
                [&](SampleSlot* s) { return call(path.data(), n, s); });
}

}  // namespace detail

inline Result<Points> plotList(const Points& path, int32_t count,
                               Profile profile = Profile::uniform, const Biases& biases = {}) {
    return detail::samplePath(
        "plotList", path, count, profile, biases, [&](const PointD* p, int32_t n, SampleSlot* s) {
            return ::plotList(p, n, s, count, 0, 0, 0, 0, 0, detail::value(profile));
        });
}

inline Result<Points> plotQuads(const Points& path, int32_t count,
                                Profile profile = Profile::uniform, const Biases& biases = {}) {
    return detail::samplePath(
        "plotQuads", path, count, profile, biases, [&](const PointD* p, int32_t n, SampleSlot* s) {
            return ::plotQuads(p, n, s, count, 0, 0, 0, 0, 0, 0, 0, detail::value(profile));
        });
}

inline Result<Points> plotCurves(const Points& path, int32_t count,
                                 Profile profile = Profile::uniform, const Biases& biases = {}) {
    return detail::samplePath(
        "plotCurves", path, count, profile, biases, [&](const PointD* p, int32_t n, SampleSlot* s) {
            return ::plotCurves(p, n, s, count, 0, 0, 0, 0, 0, 0, 0, 0, 0, detail::value(profile));
        });
}

// ---- Quadratic chain subdivision ----------------------------------------------

inline int32_t calcQuadPoints(const std::vector<PointI>& chain) {
    if (!detail::fitsInt32(chain)) return std::numeric_limits<int32_t>::max();
    return ::calcQuadPoints(chain.data(), static_cast<int32_t>(chain.size()));
}

// The segments starting at the even indices below lastIndex (the index of the
// last chain point, not the count). Sized by calcQuadPoints over the points
// those segments read.
inline Result<Points> getQuadPoints(const std::vector<PointI>& chain, int32_t lastIndex) {
    const int64_t reads = vqbQuadChainReads(lastIndex);
    if (static_cast<uint64_t>(reads) > chain.size())
        return Error{Errc::badArgument, "getQuadPoints",
                     "lastIndex reads points past the end of the chain"};
    const int32_t due = ::calcQuadPoints(chain.data(), static_cast<int32_t>(reads));
    if (due == std::numeric_limits<int32_t>::max())
        return Error{Errc::tooMany, "getQuadPoints", "the chain has 2^31 - 1 points or more due"};
    auto out = detail::allocate<PointD>("getQuadPoints", due);
    if (!out) return out;
    if (::getQuadPoints(out->data(), due, chain.data(), lastIndex) == 0)
        return Error{Errc::refused, "getQuadPoints", VQB_CAUSE_CAPACITY};
    return out;
}

// The whole chain: lastIndex is the index of its last point, chain.size() - 1,
// as every binding takes it. A chain of an even number of points then reads
// one point past its end (its last point starts no complete segment) and is a
// badArgument, never cut to its complete segments; pass lastIndex for those.
inline Result<Points> getQuadPoints(const std::vector<PointI>& chain) {
    if (!detail::fitsInt32(chain))
        return Error{Errc::badArgument, "getQuadPoints", "the chain has 2^31 points or more"};
    return getQuadPoints(chain, static_cast<int32_t>(chain.size()) - 1);
}

// ---- Stepped curve plotters -------------------------------------------------

// includeLast adds the point of step count - 1; the line's end is never written.
inline Result<Points> plotStraightPoints(int32_t startX, int32_t startY, int32_t endX, int32_t endY,
                                         int32_t count, bool accelerate = false,
                                         bool includeFirst = false, bool includeLast = false) {
    const int32_t acc = detail::flag(accelerate), first = detail::flag(includeFirst),
                  last = detail::flag(includeLast);
    return detail::fill("plotStraightPoints", vqbStraightRefusal(count, acc),
                        vqbStraightPointCount(count, acc, first, last), {}, [&](PointD* p) {
                            return ::plotStraightPoints(p, 0, startX, startY, endX, endY, count,
                                                        acc, first, last);
                        });
}

inline Result<Points> plotQuadPoints(int32_t startX, int32_t startY, int32_t controlX,
                                     int32_t controlY, int32_t endX, int32_t endY, int32_t count,
                                     bool accelerate = false, const Biases& biases = {}) {
    const int32_t acc = detail::flag(accelerate);
    return detail::fill("plotQuadPoints", vqbSteppedRefusal(count, acc),
                        vqbSteppedPointCount(count, acc), biases, [&](SampleSlot* s) {
                            return ::plotQuadPoints(s, 0, startX, startY, controlX, controlY, endX,
                                                    endY, count, acc);
                        });
}

inline Result<Points> plotCubicPoints(int32_t startX, int32_t startY, int32_t control1X,
                                      int32_t control1Y, int32_t control2X, int32_t control2Y,
                                      int32_t endX, int32_t endY, int32_t count,
                                      bool accelerate = false, const Biases& biases = {}) {
    const int32_t acc = detail::flag(accelerate);
    return detail::fill("plotCubicPoints", vqbSteppedRefusal(count, acc),
                        vqbSteppedPointCount(count, acc), biases, [&](SampleSlot* s) {
                            return ::plotCubicPoints(s, 0, startX, startY, control1X, control1Y,
                                                     control2X, control2Y, endX, endY, count, acc);
                        });
}

// Equal steps of stepAngle degrees (biases shift by a fraction of a step), or
// accelerated steps covering sweep degrees, on the ellipse about (radiusX, radiusY).
inline Result<Points> plotEllipsePoints(int32_t radiusX, int32_t radiusY, int32_t startAngle,
                                        int32_t count, bool accelerate = false,
                                        bool reverse = false, float stepAngle = 0,
                                        int32_t sweep = 0, const Biases& biases = {}) {
    const int32_t acc = detail::flag(accelerate), rev = detail::flag(reverse);
    return detail::fill("plotEllipsePoints", vqbSteppedRefusal(count, acc),
                        vqbSteppedPointCount(count, acc), biases, [&](SampleSlot* s) {
                            return ::plotEllipsePoints(s, 0, radiusX, radiusY, startAngle, 0, count,
                                                       0, acc, rev, stepAngle, sweep);
                        });
}

// ---- Rectangle perimeter plotter ----------------------------------------------

inline Result<Points> plotRectanglePoints(int32_t width, int32_t height, int32_t step,
                                          int32_t startAngle, int32_t endAngle,
                                          bool clockwise = false) {
    const int32_t cw = detail::flag(clockwise);
    return detail::fill("plotRectanglePoints", vqbRectangleRefusal(step),
                        vqbRectanglePointCount(step, startAngle, endAngle), {}, [&](PointD* p) {
                            return ::plotRectanglePoints(p, 0, 0, 0, width, height, step,
                                                         startAngle, endAngle, 0, 0, cw);
                        });
}

// ---- Radial outlines, burst, cut-corner rectangle ------------------------------

inline Result<Points> getPolyPoints(int32_t cx, int32_t cy, int32_t corners, int32_t startAngle,
                                    int32_t radius) {
    return detail::fill(
        "getPolyPoints", vqbCornersRefusal(corners), vqbPolyPointCount(corners), {},
        [&](PointD* p) { return ::getPolyPoints(p, cx, cy, corners, startAngle, radius); });
}

inline Result<Points> getStarPoints(int32_t cx, int32_t cy, int32_t tips, int32_t startAngle,
                                    int32_t innerRadius, int32_t outerRadius) {
    return detail::fill(
        "getStarPoints", vqbCornersRefusal(tips), vqbStarPointCount(tips), {}, [&](PointD* p) {
            return ::getStarPoints(p, cx, cy, tips, startAngle, innerRadius, outerRadius);
        });
}

// The outer ring of 4 teeth + 1 points, followed by the hub ring of
// hubCount + 1 points when hubCount >= 3.
inline Result<Points> getGearPoints(int32_t cx, int32_t cy, int32_t teeth, int32_t startAngle,
                                    int32_t innerRadius, int32_t outerRadius, int32_t hubCount = 0,
                                    int32_t hubRadius = 0) {
    return detail::fill("getGearPoints", vqbCornersRefusal(teeth),
                        vqbGearPointCount(teeth, hubCount), {}, [&](PointD* p) {
                            return ::getGearPoints(p, cx, cy, teeth, startAngle, innerRadius,
                                                   outerRadius, hubCount, hubRadius);
                        });
}

inline Result<Points> getBurstPoints(int32_t cx, int32_t cy, int32_t spikes, int32_t startAngle,
                                     int32_t innerRadius, int32_t outerRadius) {
    return detail::fill("getBurstPoints", vqbCornersRefusal(spikes), vqbBurstPointCount(spikes), {},
                        [&](PointD* p) {
                            return ::getBurstPoints(p, cx, cy, spikes, startAngle, innerRadius,
                                                    outerRadius);
                        });
}

// A length, not a point count: size getBurstPoints' output with vqbBurstPointCount.
inline int32_t calcBurstPoints(int32_t spikes, int32_t innerRadius, int32_t outerRadius) {
    return ::calcBurstPoints(spikes, innerRadius, outerRadius);
}

inline Result<Points> getRoundRectPoints(int32_t left, int32_t top, int32_t width, int32_t height) {
    return detail::fill("getRoundRectPoints", vqbRoundRectRefusal(width, height),
                        vqbRoundRectPointCount(width, height), {}, [&](PointD* p) {
                            return ::getRoundRectPoints(p, left, top, 0, width, height);
                        });
}

inline Result<std::vector<int32_t>> getPointsStar(int32_t indexCount) {
    auto out = detail::allocate<int32_t>("getPointsStar", vqbIndexCount(indexCount));
    if (!out) return out;
    if (::getPointsStar(out->data(), indexCount) != 1)
        return Error{Errc::refused, "getPointsStar", "the export returned something other than 1"};
    return out;
}

inline int32_t reorientLast(int32_t direction) { return ::reorientLast(direction); }

}  // namespace vqb

#endif  // VORLANQB_HPP
