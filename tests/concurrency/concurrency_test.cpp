// Calls from many threads at once, each thread on arrays of its own: each
// call's bytes must equal those of the same call made on one thread before
// any other thread started, so state shared between calls (the running total
// of a path sampler, say) shows as a wrong result here, and under
// ThreadSanitizer as a reported race. The plain calls of every export are the
// shared call table's rows, run here on 8 threads at once (its long rows are
// for this test); the jobs below are what a row cannot say: one array as both
// a path sampler's path and slots, and a quadratic chain written twice into
// one array, the second time out of capacity (a capacity the C++ layer does
// not take).
#include <gtest/gtest.h>

#include <cstdint>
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

// A path of many points; read as slots, its x is each point's bias too.
std::vector<PointD> wavyPath(size_t n, unsigned seed) {
    std::vector<PointD> p(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = {static_cast<double>(i * 13 + seed), static_cast<double>((i * i * 7 + seed) % 97)};
    }
    return p;
}

struct Job {
    const char* name;
    std::function<Bytes()> run;
};

std::vector<Job> allJobs() {
    const std::vector<PointI> chain = {{0, 0},    {30, 40}, {60, 0},  {60, 100}, {0, 100},
                                       {-50, 70}, {-9, -9}, {400, 3}, {5, 5}};
    return {
        {"plotCurves, path and slots one array",
         [] {
             auto a = wavyPath(40, 9);
             Bytes b;
             put(b, plotCurves(a.data(), 40, a.data(), 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2));
             putAll(b, a);
             return b;
         }},
        {"getQuadPoints, the whole chain and then out of capacity in one array",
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
    };
}

TEST(Concurrency, SharedArraysAtOnceMatchOneThread) {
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
    std::vector<vqbcalls::Prepared> calls;
    std::vector<vqbcalls::Outcome> want;
    for (const auto& row : vqbcalls::rows()) {
        const vqbcalls::Call* call = vqbcalls::callOf(row);
        if (!call) continue;
        rows.push_back(&row);
        calls.push_back((*call)(vqbcalls::Args{row["args"]}));
        want.push_back(calls.back()());
    }
    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> mismatches(kThreads);
    vqbtest::runTogether(kThreads, [&](int t) {
        const size_t n = rows.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t j = (k + static_cast<size_t>(t) * n / kThreads) % n;
            if (!vqbcalls::differs(calls[j](), want[j]).empty())
                mismatches[static_cast<size_t>(t)].push_back((*rows[j])["fn"].s);
        }
    });
    for (int t = 0; t < kThreads; ++t) {
        for (const auto& name : mismatches[static_cast<size_t>(t)]) {
            ADD_FAILURE() << name << " on thread " << t << " differs from the one-thread run";
        }
    }
    EXPECT_GT(rows.size(), 3000u);
}

}  // namespace
