// Path samplers: ns per slot against path length, with and without biases,
// beside four references in the same run:
//  - ScanReference: the locate step as first written, every slot scanning the
//    running sums from segment 0 (count x segments); long inputs are measured
//    on every stride-th slot and reported per slot measured;
//  - BoostLineInterpolate: Boost.Geometry placing all points at one fixed
//    distance along a linestring in one call, where it is available;
//  - AtanCosSin: one arc tangent, one cosine and one sine per point, the work a
//    polyline point needs when every slot lands on a new segment.
//  - AtanCosSinDirections: the same with the cosine and sine of the direction
//    over the whole circle, as the polyline point has them.
//  - PrefixSearch: a straightforward design of the three samplers for short
//    paths, for reference: the running sums of the lengths, then for every
//    slot in order a binary search (std::upper_bound) and the point formed
//    on its segment from scratch (for a polyline its arc tangent, cosine and
//    sine); uniform spacing with random biases.
#include "bench_support.hpp"
#include "path_scan_reference.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "evaluators.hpp"

#if defined(VQB_BENCH_BOOST) && __has_include(<boost/geometry.hpp>)
#  define VQB_HAVE_BOOST_GEOMETRY 1
#  define BOOST_ALLOW_DEPRECATED_HEADERS 1  // 1.74 notes its own internal includes
#  include <boost/geometry.hpp>
#endif

namespace {

using vqbbench::randomBiases;
using vqbbench::runOnSlots;
using vqbbench::walkPath;
using vqbbench::zeroBiases;

const std::vector<double>& biasesFor(int64_t biased) {
    return biased != 0 ? randomBiases() : zeroBiases();
}

bool callPlotList(const PointD* path, int32_t pathCount, SampleSlot* s, int32_t n) {
    return plotList(path, pathCount, s, n, 0, 0, 0, 0, 0, SpacingUniform) != 0;
}

// Args: pathCount, count, biased (0: all zero; 1: random in -100 .. 100).
void BM_plotList(benchmark::State& state) {
    const auto pathCount = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const PointD* path = walkPath().data();
    runOnSlots(
        state, count, biasesFor(state.range(2)), count,
        [=](SampleSlot* s, int32_t n) { return callPlotList(path, pathCount, s, n); }, "per_slot");
}

void BM_plotQuads(benchmark::State& state) {
    const auto pathCount = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const PointD* path = walkPath().data();
    runOnSlots(
        state, count, biasesFor(state.range(2)), count,
        [=](SampleSlot* s, int32_t n) {
            return plotQuads(path, pathCount, s, n, 0, 0, 0, 0, 0, 0, 0, SpacingUniform) != 0;
        },
        "per_slot");
}

void BM_plotCurves(benchmark::State& state) {
    const auto pathCount = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const PointD* path = walkPath().data();
    runOnSlots(
        state, count, biasesFor(state.range(2)), count,
        [=](SampleSlot* s, int32_t n) {
            return plotCurves(path, pathCount, s, n, 0, 0, 0, 0, 0, 0, 0, 0, 0, SpacingUniform) !=
                   0;
        },
        "per_slot");
}

#define VQB_PATH_ARGS                                                        \
  ->ArgNames({"path", "count", "bias"})                                      \
      ->ArgsProduct({{100, 1000, 100000, 1000000}, {10000, 100000}, {0, 1}}) \
      ->Args({1000, 1000000, 0})                                             \
      ->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_plotList) VQB_PATH_ARGS->Args({10000, 10000, 0});
BENCHMARK(BM_plotQuads) VQB_PATH_ARGS;
BENCHMARK(BM_plotCurves) VQB_PATH_ARGS;
#undef VQB_PATH_ARGS

// ---- Prefix sums and a binary search per slot ---------------------------------

// The control-box diagonal of a chain segment (the samplers' length).
double boxDiagonal(const PointD* p, int n) {
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < n; ++i) {
        if (p[i].x < minX) minX = p[i].x;
        if (p[i].x > maxX) maxX = p[i].x;
        if (p[i].y < minY) minY = p[i].y;
        if (p[i].y > maxY) maxY = p[i].y;
    }
    const double w = maxX - minX, h = maxY - minY;
    return std::sqrt(w * w + h * h);
}

int32_t localPercent(double position, double end, double length) {
    const double local = ((position - (end - length)) / length) * 100;
    if (local != local) return 0;
    if (local >= 2147483647.0) return INT32_MAX;
    if (local <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(local);
}

// stride: 1 polyline, 2 quadratic chain, 3 cubic chain. Uniform spacing.
bool prefixSearch(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                  int stride) {
    const int32_t segments = (pathCount - 1) / stride;
    std::vector<double> sum(static_cast<size_t>(segments)), length(sum.size());
    double total = 0;
    for (int32_t k = 0; k < segments; ++k) {
        const PointD* p = path + static_cast<size_t>(k) * static_cast<size_t>(stride);
        double L;
        if (stride == 1) {
            const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y;
            L = std::sqrt(dx * dx + dy * dy);
        } else {
            L = boxDiagonal(p, stride + 1);
        }
        length[static_cast<size_t>(k)] = L;
        total = total + L;
        sum[static_cast<size_t>(k)] = total;
    }
    const double step = 100.0 / count;
    for (int32_t i = 0; i < count; ++i) {
        const double target = total / 100 * vqbref::applyBias(i * step, slots[i].x);
        auto it = std::upper_bound(sum.begin(), sum.end(), target);
        if (it == sum.end()) --it;
        const auto k = static_cast<size_t>(it - sum.begin());
        const double L = length[k], s = *it;
        const PointD* p = path + k * static_cast<size_t>(stride);
        if (L == 0) {
            slots[i] = p[0];
        } else if (stride == 1) {
            const double fraction = (target - (s - L)) / L;
            const double angle = vqbref::directionAngle(p[1].x - p[0].x, p[1].y - p[0].y);
            const double distance = L * fraction;
            slots[i] = vqbref::polarPoint(angle, distance, distance, p[0].x, p[0].y);
        } else if (stride == 2) {
            slots[i] = vqb::quadPointAt(localPercent(target, s, L), p[0], p[1], p[2]);
        } else {
            slots[i] = vqb::cubicPointAt(localPercent(target, s, L), p[0], p[1], p[2], p[3]);
        }
    }
    return true;
}

// Args: pathCount, count, stride (1 plotList, 2 plotQuads, 3 plotCurves).
// Random biases. same_bits is 1 when every slot holds the sampler's bits.
void BM_PrefixSearch(benchmark::State& state) {
    const auto pathCount = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const auto stride = static_cast<int>(state.range(2));
    const PointD* path = walkPath().data();
    const std::vector<double>& biases = randomBiases();
    const std::vector<SampleSlot> ref = runOnSlots(
        state, count, biases, count,
        [=](SampleSlot* s, int32_t n) { return prefixSearch(path, pathCount, s, n, stride); },
        "per_slot");
    if (ref.size() < static_cast<size_t>(count)) return;
    std::vector<SampleSlot> lib(static_cast<size_t>(count));
    for (size_t i = 0; i < lib.size(); ++i) lib[i] = {biases[i], 0.0};
    bool same = false;
    if (stride == 1) {
        same = callPlotList(path, pathCount, lib.data(), count);
    } else if (stride == 2) {
        same = plotQuads(path, pathCount, lib.data(), count, 0, 0, 0, 0, 0, 0, 0,
                         SpacingUniform) != 0;
    } else {
        same = plotCurves(path, pathCount, lib.data(), count, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          SpacingUniform) != 0;
    }
    for (int32_t i = 0; i < count; ++i)
        same = same && std::memcmp(&ref[static_cast<size_t>(i)], &lib[static_cast<size_t>(i)],
                                   sizeof(PointD)) == 0;
    state.counters["same_bits"] = same ? 1 : 0;
}
// Also the polyline at 10^3 and 10^6 path points: the per-slot cost of a
// random-bias slot on a long path against the straightforward design's on a
// short one, a reference that changes with neither sampler's code.
BENCHMARK(BM_PrefixSearch)
    ->ArgNames({"path", "count", "stride"})
    ->ArgsProduct({{100}, {100000}, {1, 2, 3}})
    ->Args({1000, 100000, 1})
    ->Args({1000000, 100000, 1})
    ->Unit(benchmark::kMicrosecond);

// ---- The per-slot scan ------------------------------------------------------

// plotList as first written, uniform spacing: measure every segment once, then
// let every slot scan the running sums from segment 0. Only slots 0, stride,
// 2 * stride, ... are located; the others keep their biases.
bool scanPlotList(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                  int32_t stride) {
    const size_t n = pathCount > 0 ? static_cast<size_t>(pathCount) : 0;
    std::vector<PointD> copy(n);
    std::vector<double> lengths(n);
    double total = 0;
    int32_t segments = 0;
    if (pathCount >= 1) copy[0] = path[0];
    for (int32_t j = 1; j < pathCount; ++j) {
        const double dx = path[j].x - path[j - 1].x;
        const double dy = path[j].y - path[j - 1].y;
        const double length = std::sqrt(dx * dx + dy * dy);
        lengths[static_cast<size_t>(j - 1)] = length;
        total = total + length;
        copy[static_cast<size_t>(j)] = path[j];
        ++segments;
    }
    std::vector<double> table(static_cast<size_t>(count));
    const double step = 100.0 / count;
    for (int32_t i = 0; i < count; ++i) table[static_cast<size_t>(i)] = i * step;

    for (int32_t i = 0; i < count; i += stride) {
        const double p = vqbref::applyBias(table[static_cast<size_t>(i)], slots[i].x);
        const double target = total / 100 * p;
        if (segments < 1) {
            slots[i] = {0, 0};
            continue;
        }
        double s = 0;
        int32_t k = 0;
        for (; k < segments; ++k) {
            s = s + lengths[static_cast<size_t>(k)];
            if (target < s) break;
        }
        if (k == segments) k = segments - 1;
        const double length = lengths[static_cast<size_t>(k)];
        const PointD a = copy[static_cast<size_t>(k)];
        const PointD b = copy[static_cast<size_t>(k) + 1];
        const double fraction = (target - (s - length)) / length;
        const double angle = vqbref::directionAngle(b.x - a.x, b.y - a.y);
        const double distance = length * fraction;
        slots[i] = vqbref::polarPoint(angle, distance, distance, a.x, a.y);
    }
    return true;
}

bool sameBits(PointD a, PointD b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Args: pathCount, count, stride. The counter same_bits is 1 when every slot
// the scan located holds the bits plotList writes for it.
void BM_ScanReference(benchmark::State& state) {
    const auto pathCount = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const auto stride = static_cast<int32_t>(state.range(2));
    const PointD* path = walkPath().data();
    const int64_t located = (count + stride - 1) / stride;
    const std::vector<double>& biases = zeroBiases();
    const std::vector<SampleSlot> scanned = runOnSlots(
        state, count, biases, located,
        [=](SampleSlot* s, int32_t n) { return scanPlotList(path, pathCount, s, n, stride); },
        "per_slot");
    if (scanned.size() < static_cast<size_t>(count)) return;
    std::vector<SampleSlot> fast(static_cast<size_t>(count));
    for (size_t i = 0; i < fast.size(); ++i) fast[i] = {biases[i], 0.0};
    bool same = callPlotList(path, pathCount, fast.data(), count);
    for (int32_t i = 0; i < count; i += stride)
        same = same && sameBits(scanned[static_cast<size_t>(i)], fast[static_cast<size_t>(i)]);
    state.counters["same_bits"] = same ? 1 : 0;
}
BENCHMARK(BM_ScanReference)
    ->ArgNames({"path", "count", "stride"})
    ->Args({10000, 10000, 1})
    ->Args({100000, 100000, 100})
    ->Unit(benchmark::kMillisecond);

// ---- One arc tangent, one cosine and one sine per point ---------------------

// Point i is formed from the direction of segment i of the walk, through its
// angle in degrees and back, as a polyline point is. With wholeCircle, the
// cosine and sine are of the direction over the whole circle (180 degrees
// added where dx < 0), as a polyline point takes them; they cost more there:
// half of the angles lie beyond a quarter turn, and which half a segment
// falls in is as good as random.
template <bool wholeCircle>
void atanCosSin(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const PointD* path = walkPath().data();
    std::vector<PointD> out(static_cast<size_t>(count));
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) {
            const PointD a = path[i];
            const PointD b = path[i + 1];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            double angle = -vqb::atan(dy / dx) * 57.29577951308232;
            if (wholeCircle && dx < 0) angle = angle + 180;
            const double r = angle / 57.29577951308232;
            const double d = 0.5 * dx;
            out[static_cast<size_t>(i)] = {vqb::cos(r) * d + a.x, a.y - vqb::sin(r) * d};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    vqbbench::reportPerItem(state, count, "per_point");
}
void BM_AtanCosSin(benchmark::State& state) { atanCosSin<false>(state); }
void BM_AtanCosSinDirections(benchmark::State& state) { atanCosSin<true>(state); }
BENCHMARK(BM_AtanCosSin)->ArgName("count")->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtanCosSinDirections)->ArgName("count")->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- Boost.Geometry ----------------------------------------------------------

#if defined(VQB_HAVE_BOOST_GEOMETRY)
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;

// Args: pathCount, count. The points at distances d, 2d, ... with d the length
// over count, all in one call, into a multi_point whose storage is kept.
void BM_BoostLineInterpolate(benchmark::State& state) {
    const auto pathCount = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const PointD* path = walkPath().data();
    bg::model::linestring<BoostPoint> line;
    for (int32_t i = 0; i < pathCount; ++i) line.push_back(BoostPoint(path[i].x, path[i].y));
    bg::model::multi_point<BoostPoint> points;
    points.reserve(static_cast<size_t>(count) + 1);
    for (auto _ : state) {
        points.clear();
        // length() answers in long double here; the distances are doubles.
        const auto length = static_cast<double>(bg::length(line));
        bg::line_interpolate(line, length / count, points);
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    vqbbench::reportPerItem(state, static_cast<int64_t>(points.size()), "per_slot");
}
BENCHMARK(BM_BoostLineInterpolate)
    ->ArgNames({"path", "count"})
    ->Args({100, 100000})
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
