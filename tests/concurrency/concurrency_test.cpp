// Every export called from many threads at once, each thread on arrays of its
// own. Each call's bytes (result and array contents) must equal those of the
// same call made on one thread before any other thread started. Threads run
// the calls in different orders, so that at any moment different exports with
// different inputs run side by side: state shared between calls (the running
// total of a path sampler, say) shows as a wrong result here, and under
// ThreadSanitizer as a reported race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cpp_calls.hpp"
#include "vqb_test.hpp"

namespace {

using vqbtest::Bytes;

template <class T>
void put(Bytes& b, const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

template <class T>
void putAll(Bytes& b, const std::vector<T>& v) {
    for (const auto& e : v) put(b, e);
}

// Slots with biases of every sign and size, so the slot protocol runs too.
std::vector<SampleSlot> biasedSlots(size_t n, unsigned seed) {
    std::vector<SampleSlot> s(n);
    for (size_t i = 0; i < n; ++i) {
        s[i] = {static_cast<double>((i * 37 + seed) % 61) - 30.0, vqbtest::kNaN};
    }
    return s;
}

// Paths of different lengths and shapes: concurrent calls must not see each
// other's totals.
std::vector<PointD> wavyPath(size_t n, unsigned seed) {
    std::vector<PointD> p(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = {static_cast<double>(i * 13 + seed), static_cast<double>((i * i * 7 + seed) % 97)};
    }
    return p;
}

template <class Call>
Bytes slotsJob(size_t n, unsigned seed, Call call) {
    auto s = biasedSlots(n, seed);
    Bytes b;
    put(b, call(s.data(), static_cast<int32_t>(n)));
    putAll(b, s);
    return b;
}

template <class Call>
Bytes pointsJob(size_t n, Call call) {
    std::vector<PointD> p(n, PointD{vqbtest::kNaN, vqbtest::kNaN});
    Bytes b;
    put(b, call(p.data()));
    putAll(b, p);
    return b;
}

template <class PathCall>
Bytes pathJob(size_t pathCount, size_t count, unsigned seed, PathCall call) {
    const auto path = wavyPath(pathCount, seed);
    auto s = biasedSlots(count, seed);
    Bytes b;
    put(b,
        call(path.data(), static_cast<int32_t>(pathCount), s.data(), static_cast<int32_t>(count)));
    putAll(b, s);
    return b;
}

struct Job {
    const char* name;
    std::function<Bytes()> run;
};

std::vector<Job> allJobs() {
    const std::vector<PointI> chain = {{0, 0},    {30, 40}, {60, 0},  {60, 100}, {0, 100},
                                       {-50, 70}, {-9, -9}, {400, 3}, {5, 5}};
    return {
        {"plotStraight",
         [] {
             return slotsJob(400, 1, [](SampleSlot* s, int32_t n) {
                 return plotStraight(s, n, -5, 7, 300, -90, 0, 1);
             });
         }},
        {"plotQuad",
         [] {
             return slotsJob(400, 2, [](SampleSlot* s, int32_t n) {
                 return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, 2);
             });
         }},
        {"plotCubic",
         [] {
             return slotsJob(400, 3, [](SampleSlot* s, int32_t n) {
                 return plotCubic(s, n, 0, 0, 0, 100, 100, 100, 100, 0, 0, 3);
             });
         }},
        {"plotEllipse",
         [] {
             return slotsJob(400, 4, [](SampleSlot* s, int32_t n) {
                 return plotEllipse(s, n, 100, 50, 300, 30, 0, 0, 0);
             });
         }},
        {"getCom1Quad",
         [] {
             Bytes b;
             for (int i = 0; i < 300; ++i) {
                 const double d = i;
                 put(b, getCom1Quad({d, -d}, {d * 3, 7}, {-d / 3, d * d}));
             }
             return b;
         }},
        {"getCom1Cubic",
         [] {
             Bytes b;
             for (int i = 0; i < 300; ++i) {
                 const double d = i;
                 put(b, getCom1Cubic({d, -d}, {d * 3, 7}, {-d / 3, d * d}, {1 / (d + 1), 2}));
             }
             return b;
         }},
        {"getQPoint",
         [] {
             Bytes b;
             for (int i = -50; i < 250; ++i) {
                 put(b, getQPoint(i * 0.37, 80, 60, {0, 0}, {50, 100}, {100, 0}));
             }
             return b;
         }},
        {"getCPoint",
         [] {
             Bytes b;
             for (int i = -50; i < 250; ++i) {
                 put(b, getCPoint(i * 0.37, 80, 60, {0, 0}, {0, 100}, {100, 100}, {100, 0}));
             }
             return b;
         }},
        {"plotList, long path",
         [] {
             return pathJob(50, 300, 5, [](const PointD* p, int32_t pc, SampleSlot* s, int32_t n) {
                 return plotList(p, pc, s, n, 0, 0, 0, 0, 0, 2);
             });
         }},
        {"plotList, short path",
         [] {
             return pathJob(3, 300, 6, [](const PointD* p, int32_t pc, SampleSlot* s, int32_t n) {
                 return plotList(p, pc, s, n, 0, 0, 0, 0, 0, 1);
             });
         }},
        {"plotQuads",
         [] {
             return pathJob(41, 300, 7, [](const PointD* p, int32_t pc, SampleSlot* s, int32_t n) {
                 return plotQuads(p, pc, s, n, 0, 0, 0, 0, 0, 0, 0, 3);
             });
         }},
        {"plotCurves",
         [] {
             return pathJob(31, 300, 8, [](const PointD* p, int32_t pc, SampleSlot* s, int32_t n) {
                 return plotCurves(p, pc, s, n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
             });
         }},
        {"plotCurves, path and slots one array",
         [] {
             auto a = wavyPath(40, 9);
             Bytes b;
             put(b, plotCurves(a.data(), 40, a.data(), 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2));
             putAll(b, a);
             return b;
         }},
        {"getQuadPoints",
         [chain] {
             const int32_t due = calcQuadPoints(chain.data(), 9);
             std::vector<PointD> p(static_cast<size_t>(due) + 1);
             Bytes b;
             put(b, due);
             put(b, getQuadPoints(p.data(), due, chain.data(), 8));
             put(b, getQuadPoints(p.data(), due / 2, chain.data(), 8));
             putAll(b, p);
             return b;
         }},
        {"calcQuadPoints",
         [chain] {
             Bytes b;
             for (int32_t n = -1; n <= 9; ++n) put(b, calcQuadPoints(chain.data(), n));
             return b;
         }},
        {"plotStraightPoints",
         [] {
             Bytes b = pointsJob(300, [](PointD* p) {
                 return plotStraightPoints(p, 0, -5, 7, 300, -90, 300, 0, 1, 1);
             });
             Bytes a = pointsJob(300, [](PointD* p) {
                 return plotStraightPoints(p, 0, -5, 7, 300, -90, 300, 1, 1, 0);
             });
             b.insert(b.end(), a.begin(), a.end());
             return b;
         }},
        {"plotQuadPoints",
         [] {
             Bytes b = slotsJob(300, 10, [](SampleSlot* s, int32_t n) {
                 return plotQuadPoints(s, 0, 0, 0, 50, 100, 100, 0, n, 0);
             });
             Bytes a = slotsJob(300, 11, [](SampleSlot* s, int32_t n) {
                 return plotQuadPoints(s, 0, 0, 0, 50, 100, 100, 0, n, 1);
             });
             b.insert(b.end(), a.begin(), a.end());
             return b;
         }},
        {"plotCubicPoints",
         [] {
             Bytes b = slotsJob(300, 12, [](SampleSlot* s, int32_t n) {
                 return plotCubicPoints(s, 0, 0, 0, 0, 100, 100, 100, 100, 0, n, 0);
             });
             Bytes a = slotsJob(300, 13, [](SampleSlot* s, int32_t n) {
                 return plotCubicPoints(s, 0, 0, 0, 0, 100, 100, 100, 100, 0, n, 1);
             });
             b.insert(b.end(), a.begin(), a.end());
             return b;
         }},
        {"plotEllipsePoints",
         [] {
             Bytes b = slotsJob(300, 14, [](SampleSlot* s, int32_t n) {
                 return plotEllipsePoints(s, 0, 100, 50, 10, 0, n, 0, 0, 1, 1.7f, 0);
             });
             Bytes a = slotsJob(300, 15, [](SampleSlot* s, int32_t n) {
                 return plotEllipsePoints(s, 0, 100, 50, 10, 0, n, 0, 1, 0, 0, 270);
             });
             b.insert(b.end(), a.begin(), a.end());
             return b;
         }},
        {"plotRectanglePoints",
         [] {
             Bytes b = pointsJob(361, [](PointD* p) {
                 return plotRectanglePoints(p, 0, 0, 0, 200, 100, 1, 0, 360, 0, 0, 1);
             });
             Bytes a = pointsJob(73, [](PointD* p) {
                 return plotRectanglePoints(p, 0, 0, 0, 37, 250, 5, 100, 460, 0, 0, 0);
             });
             b.insert(b.end(), a.begin(), a.end());
             return b;
         }},
        {"getPolyPoints",
         [] {
             return pointsJob(301, [](PointD* p) { return getPolyPoints(p, 5, 7, 300, 17, 100); });
         }},
        {"getStarPoints",
         [] {
             return pointsJob(401,
                              [](PointD* p) { return getStarPoints(p, 5, 7, 200, 90, 40, 100); });
         }},
        {"getGearPoints",
         [] {
             return pointsJob(4 * 60 + 1 + 41, [](PointD* p) {
                 return getGearPoints(p, 5, 7, 60, 13, 50, 100, 40, 0);
             });
         }},
        {"getBurstPoints",
         [] {
             return pointsJob(4 * 75 + 1,
                              [](PointD* p) { return getBurstPoints(p, 5, 7, 75, 33, 50, 100); });
         }},
        {"calcBurstPoints",
         [] {
             Bytes b;
             for (int32_t s = -20; s <= 200; ++s) put(b, calcBurstPoints(s, 50 + s, 100));
             return b;
         }},
        {"getRoundRectPoints",
         [] {
             Bytes b;
             for (int32_t w = 8; w < 40; ++w) {
                 const Bytes one = pointsJob(17, [w](PointD* p) {
                     return getRoundRectPoints(p, -w, w * 3, 0, w * 7, w + 2);
                 });
                 b.insert(b.end(), one.begin(), one.end());
             }
             return b;
         }},
        {"getPointsStar",
         [] {
             std::vector<int32_t> idx(500, -1);
             Bytes b;
             put(b, getPointsStar(idx.data(), 500));
             putAll(b, idx);
             return b;
         }},
        {"reorientLast",
         [] {
             Bytes b;
             for (int32_t d = -10; d <= 20; ++d) put(b, reorientLast(d));
             return b;
         }},
    };
}

TEST(Concurrency, EveryExportAtOnceMatchesOneThread) {
    const auto jobs = allJobs();
    std::vector<Bytes> want;
    for (const auto& j : jobs) want.push_back(j.run());

    constexpr int kThreads = 8;
    constexpr int kRounds = 20;
    std::vector<std::vector<std::string>> mismatches(kThreads);
    vqbtest::runTogether(kThreads, [&](int t) {
        const size_t n = jobs.size();
        for (int round = 0; round < kRounds; ++round) {
            for (size_t k = 0; k < n; ++k) {
                const size_t j = (k + static_cast<size_t>(t * 5 + round)) % n;
                if (jobs[j].run() != want[j])
                    mismatches[static_cast<size_t>(t)].push_back(jobs[j].name);
            }
        }
    });
    for (int t = 0; t < kThreads; ++t) {
        for (const auto& name : mismatches[static_cast<size_t>(t)]) {
            ADD_FAILURE() << name << " on thread " << t << " differs from the one-thread run";
        }
    }
}

// Every row of the shared call table on many threads at once, each thread
// starting at a different row, through the C++ layer: every outcome equals
// the one-thread outcome of the same row.
TEST(Concurrency, SharedCallTableAtOnceMatchesOneThread) {
    std::vector<const vqbcalls::Json*> rows;
    std::vector<vqbcalls::Outcome> want;
    for (const auto& row : vqbcalls::rows()) {
        const vqbcalls::Call* call = vqbcalls::callOf(row);
        if (!call) continue;
        rows.push_back(&row);
        want.push_back((*call)(vqbcalls::Args{row["args"]}));
    }
    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> mismatches(kThreads);
    vqbtest::runTogether(kThreads, [&](int t) {
        const size_t n = rows.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t j = (k + static_cast<size_t>(t) * n / kThreads) % n;
            const auto& row = *rows[j];
            const auto got = (*vqbcalls::callOf(row))(vqbcalls::Args{row["args"]});
            if (!vqbcalls::differs(got, want[j]).empty())
                mismatches[static_cast<size_t>(t)].push_back(row["fn"].s);
        }
    });
    for (int t = 0; t < kThreads; ++t) {
        for (const auto& name : mismatches[static_cast<size_t>(t)]) {
            ADD_FAILURE() << name << " on thread " << t << " differs from the one-thread run";
        }
    }
    EXPECT_GT(rows.size(), 1700u);
}

}  // namespace
