// Searches the argument sets of the trigonometry checks for the arguments
// whose exact results lie nearest a midpoint between two doubles, and prints
// the hardest of each function as the fixture tests/trig/hard_cases.txt:
//
//     trig_hard_cases [scale] > tests/trig/hard_cases.txt
//
// scale (default 1) multiplies the number of stream arguments searched.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "trig_reference.hpp"

using trigref::Fn;

namespace {

struct Case {
    double hardness;
    double x;
    const char* set;
};

constexpr size_t kKeep = 40;  // per function and set

void keepHardest(std::vector<Case>& v) {
    std::sort(v.begin(), v.end(), [](const Case& a, const Case& b) { return a.hardness > b.hardness; });
    if (v.size() > kKeep) v.resize(kKeep);
}

std::vector<Case> search(Fn f, uint64_t count, const char* set,
                         const std::function<double(uint64_t)>& arg) {
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<Case>> parts(n);
    std::atomic<uint64_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < n; ++w) {
        pool.emplace_back([&, w] {
            trigref::Hardness hard;
            auto& mine = parts[w];
            for (;;) {
                const uint64_t begin = next.fetch_add(8192);
                if (begin >= count) break;
                const uint64_t end = std::min(count, begin + 8192);
                for (uint64_t i = begin; i < end; ++i) {
                    const double x = arg(i);
                    const double a = x < 0 ? -x : x;
                    if (!(a >= 0x1p-26) || !(a <= 1.7976931348623157e308)) continue;
                    if (f == Fn::Atan && a >= 0x1p53) continue;
                    mine.push_back({hard(f, x), x, set});
                    if (mine.size() > 4 * kKeep) keepHardest(mine);
                }
            }
            keepHardest(mine);
        });
    }
    for (auto& t : pool) t.join();
    std::vector<Case> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    keepHardest(all);
    return all;
}

// Arguments next to where a function's distance from its leading term
// crosses half an ulp: x - sin x = x^3/6 - x^5/120, x - atan x = x^3/3 -
// x^5/5 and 1 - cos x = x^2/2 - x^4/24 pass every (k + 1/2) ulps there, and
// the doubles nearest each crossing round hardest. Each crossing is solved
// by Newton's iteration in doubles; the 9 doubles around it are returned.
std::vector<double> crossings(Fn f) {
    std::vector<double> out;
    auto gap = [f](double x) {  // distance from the leading term, and its slope
        const double x2 = x * x;
        if (f == Fn::Sin) return std::make_pair(x2 * x / 6 - x2 * x2 * x / 120, x2 / 2);
        if (f == Fn::Atan) return std::make_pair(x2 * x / 3 - x2 * x2 * x / 5, x2);
        return std::make_pair(x2 / 2 - x2 * x2 / 24, x);
    };
    for (int e = -27; e <= -17; ++e) {
        // ulp of the leading term in this binade of x: x's own, or 1's below 1.
        const double ulp = f == Fn::Cos ? 0x1p-53 : std::ldexp(1.0, e - 52);
        const double lo = std::ldexp(1.0, e), hi = std::ldexp(1.0, e + 1);
        for (int k = 0; k < 3000; ++k) {
            const double target = (k + 0.5) * ulp;
            if (gap(hi).first < target) break;
            if (gap(lo).first > target) continue;
            double x = lo;
            for (int it = 0; it < 60; ++it) {
                const auto g = gap(x);
                x = x - (g.first - target) / g.second;
            }
            if (!(x >= lo && x < hi)) continue;
            // x and its neighbours: the mantissa as an integer, stepped.
            const double units = std::ldexp(x, 52 - e);
            for (int d = -4; d <= 4; ++d) out.push_back(std::ldexp(units + d, e - 52));
        }
    }
    return out;
}

}  // namespace

// --sample: ordinary arguments instead, kSample from each set, with MPFR's
// results (tests/trig/sample_cases.txt), so that builds without MPFR, the
// 32-bit DLL's among them, check the fast path's bits too.
constexpr uint64_t kSample = 100;

int sample() {
    std::printf("# Ordinary arguments of each set and MPFR's correctly rounded results, from\n");
    std::printf("# tests/trig/trig_hard_cases --sample: function, argument, result, 0, set.\n");
    trigref::Reference ref;
    struct Set {
        const char* name;
        double (*arg)(uint64_t);
        uint64_t count;
    };
    const Set sets[] = {{"degrees", trigref::degreeArg, trigref::kDegreeCount},
                        {"quotients", trigref::quotientArg, 6000000},
                        {"radial", trigref::radialArg, 2000000},
                        {"binades", trigref::binadeArg, 10000000}};
    for (Fn f : {Fn::Sin, Fn::Cos, Fn::Atan}) {
        for (const Set& s : sets) {
            if ((f == Fn::Atan) != (s.arg == trigref::quotientArg) && s.arg != trigref::binadeArg)
                continue;
            for (uint64_t k = 0; k < kSample; ++k) {
                const double x = s.arg(trigref::mix(k + 991) % s.count);
                std::printf("%s %a %a 0 %s\n", trigref::name(f), x, ref(f, x), s.name);
            }
        }
    }
    // Every edge of the arc tangent's first-stage rows and the double below
    // it, the sign alternating.
    for (uint64_t k = 0; k < trigref::kAtanEdges; ++k) {
        const double at = k % 2 ? -trigref::atanEdge(k) : trigref::atanEdge(k);
        for (double x : {at, std::nextafter(at, 0.0)})
            std::printf("atan %a %a 0 atan rows\n", x, ref(Fn::Atan, x));
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--sample") return sample();
    const uint64_t scale = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    std::printf("# Arguments whose exact sine, cosine or arc tangent lies nearest a midpoint\n");
    std::printf("# between two doubles, found by tests/trig/trig_hard_cases; each row holds the\n");
    std::printf("# function, the argument, MPFR's correctly rounded result, and -log2 of the\n");
    std::printf("# distance to the midpoint in ulps, and the set searched (scale %llu).\n",
                static_cast<unsigned long long>(scale));
    trigref::Reference ref;
    const auto degrees = [](uint64_t i) { return trigref::degreeArg(i); };
    const auto quotients = [](uint64_t i) { return trigref::quotientArg(i); };
    const auto radial = [](uint64_t i) { return trigref::radialArg(i); };
    const auto binades = [](uint64_t i) { return trigref::binadeArg(i); };
    // Moderate arguments, where the functions are used: uniform below 2^12.
    const auto moderate = [](uint64_t i) {
        const uint64_t r = trigref::mix(i ^ 0x1234567ULL);
        return std::ldexp(static_cast<double>(r >> 11), -53 + static_cast<int>(r % 13));
    };
    for (Fn f : {Fn::Sin, Fn::Cos, Fn::Atan}) {
        std::vector<std::vector<Case>> found;
        if (f != Fn::Atan) {
            found.push_back(search(f, trigref::kDegreeCount, "degrees", degrees));
            found.push_back(search(f, 2000000 * scale, "radial", radial));
        } else {
            found.push_back(search(f, 6000000 * scale, "quotients", quotients));
        }
        found.push_back(search(f, 5000000 * scale, "binades", binades));
        found.push_back(search(f, 10000000 * scale, "moderate", moderate));
        const std::vector<double> near = crossings(f);
        found.push_back(search(f, near.size(), "crossings",
                               [&near](uint64_t i) { return near[static_cast<size_t>(i)]; }));
        for (const auto& v : found)
            for (const auto& c : v)
                std::printf("%s %a %a %.1f %s\n", trigref::name(f), c.x, ref(f, c.x), c.hardness,
                            c.set);
    }
    return 0;
}
