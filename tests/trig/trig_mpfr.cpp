// The library's own sine, cosine and arc tangent against MPFR: every result
// must be the correctly rounded one, bit for bit, and so must each of the two
// paths on its own. The default run checks a few-second sample of each set;
// `--full` walks the whole sets (the CI trigonometry stage does).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch.hpp"
#include "trig.hpp"
#include "trig_reference.hpp"

using trigref::Fn;

namespace {

bool gFull = false;  // set once by main before any test runs

double ours(Fn f, double x) {
    switch (f) {
        case Fn::Sin: return vqb::sin(x);
        case Fn::Cos: return vqb::cos(x);
        default: return vqb::atan(x);
    }
}

// Where each path applies (the rest is answered before either runs).
bool inPathDomain(Fn f, double x) {
    const double a = std::fabs(x);
    if (!(a <= 1.7976931348623157e308)) return false;
    return f == Fn::Atan ? (a >= 0x1p-27 && a < 0x1p53) : a >= 0x1p-27;
}

// The fast path; for atan its second stage (the double-double one, which
// the lane kernels follow), the first stage apart (firstStage).
bool fast(Fn f, double x, double* out) {
    switch (f) {
        case Fn::Sin: return vqb::trig_internal::sinFast(x, out);
        case Fn::Cos: return vqb::trig_internal::cosFast(x, out);
        default: return vqb::trig_internal::atanSecond(x, out);
    }
}

double exact(Fn f, double x, bool* decided) {
    switch (f) {
        case Fn::Sin: return vqb::trig_internal::sinExact(x, decided);
        case Fn::Cos: return vqb::trig_internal::cosExact(x, decided);
        default: return vqb::trig_internal::atanExact(x, decided);
    }
}

std::string hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

struct Tally {
    uint64_t checked = 0;    // arguments whose result was compared
    uint64_t misrounded = 0;  // results that differ from MPFR's
    uint64_t fastWrong = 0;   // fast path decided, and decided wrongly
    uint64_t slow = 0;        // fast path could not decide
    uint64_t firstSlow = 0;   // atan: the first stage could not decide
    uint64_t exactChecked = 0, exactWrong = 0, exactUndecided = 0;
    uint64_t laneChecked = 0;  // lane kernel results compared
    std::vector<std::string> firstFaults;

    void merge(const Tally& o) {
        checked += o.checked;
        laneChecked += o.laneChecked;
        misrounded += o.misrounded;
        fastWrong += o.fastWrong;
        slow += o.slow;
        firstSlow += o.firstSlow;
        exactChecked += o.exactChecked;
        exactWrong += o.exactWrong;
        exactUndecided += o.exactUndecided;
        for (const auto& s : o.firstFaults)
            if (firstFaults.size() < 8) firstFaults.push_back(s);
    }
};

// The lane kernels (batch.hpp) this CPU has: each must give the correctly
// rounded result in every lane, which is the scalar function's.
std::vector<vqb::batch::Kernel> laneKernels() {
    std::vector<vqb::batch::Kernel> ks;
    for (int i = 1; i < vqb::batch::kKernelCount; ++i) {
        const auto k = static_cast<vqb::batch::Kernel>(i);
        if (vqb::batch::kernelAvailable(k)) ks.push_back(k);
    }
    return ks;
}

// Each lane kernel's sin, cos or atan of the arguments: out[j][i] for kernel j.
void laneResults(Fn f, const std::vector<double>& x, std::vector<std::vector<double>>& out) {
    static const std::vector<vqb::batch::Kernel> kernels = laneKernels();
    out.resize(kernels.size());
    std::vector<double> other(x.size());
    for (size_t j = 0; j < kernels.size(); ++j) {
        out[j].resize(x.size());
        const auto& table = vqb::batch::kernelTable(kernels[j]);
        const auto n = static_cast<int64_t>(x.size());
        if (f == Fn::Atan) {
            table.atan(x.data(), out[j].data(), n);
        } else if (f == Fn::Sin) {
            table.sinCos(x.data(), out[j].data(), other.data(), n);
        } else {
            table.sinCos(x.data(), other.data(), out[j].data(), n);
        }
    }
}

// One argument: the public result, each lane kernel's (`lanes[j]`), the fast
// path alone, and (every `exactEvery`-th argument, and
// wherever the fast path gives up) the exact path alone, each against MPFR.
void checkOne(Fn f, double x, uint64_t i, uint64_t exactEvery, trigref::Reference& ref, Tally& t,
              const std::vector<double>& lanes = {}) {
    const double want = ref(f, x);
    const double got = ours(f, x);
    ++t.checked;
    auto fault = [&](const char* what, double v) {
        if (t.firstFaults.size() < 8)
            t.firstFaults.push_back(std::string(what) + " " + trigref::name(f) + "(" + hex(x) +
                                    ") = " + hex(v) + ", MPFR " + hex(want));
    };
    if (trigref::bitsOf(got) != trigref::bitsOf(want) && !(got != got && want != want)) {
        ++t.misrounded;
        fault("misrounded", got);
    }
    if (f != Fn::Atan) {  // the exports' entry: both from one reduction
        const vqb::SinCos both = vqb::sinCos(x);
        const double one = f == Fn::Sin ? both.sin : both.cos;
        if (trigref::bitsOf(one) != trigref::bitsOf(want) && !(one != one && want != want)) {
            ++t.misrounded;
            fault("sinCos misrounded", one);
        }
    }
    for (size_t j = 0; j < lanes.size(); ++j) {
        ++t.laneChecked;
        if (trigref::bitsOf(lanes[j]) != trigref::bitsOf(want) &&
            !(lanes[j] != lanes[j] && want != want)) {
            ++t.misrounded;
            fault(vqb::batch::kernelName(laneKernels()[j]), lanes[j]);
        }
    }
    if (!inPathDomain(f, x)) return;
    double out = 0;
    if (f == Fn::Atan) {
        // The plain-double stage on its own: when it decides, it must be right.
        if (!vqb::trig_internal::atanFirst(x, &out)) {
            ++t.firstSlow;
        } else if (trigref::bitsOf(out) != trigref::bitsOf(want)) {
            ++t.fastWrong;
            fault("first stage", out);
        }
    }
    const bool decided = fast(f, x, &out);
    if (!decided) {
        ++t.slow;
    } else if (trigref::bitsOf(out) != trigref::bitsOf(want)) {
        ++t.fastWrong;
        fault("fast path", out);
    }
    if (!decided || i % exactEvery == 0) {
        bool sure = false;
        const double e = exact(f, x, &sure);
        ++t.exactChecked;
        if (!sure) {
            ++t.exactUndecided;
            fault("exact path undecided", e);
        }
        if (trigref::bitsOf(e) != trigref::bitsOf(want)) {
            ++t.exactWrong;
            fault("exact path", e);
        }
    }
}

unsigned threadCount() {
    if (const char* env = std::getenv("VQB_TRIG_THREADS")) {
        const int n = std::atoi(env);
        if (n > 0) return static_cast<unsigned>(n);
    }
    const unsigned hw = std::thread::hardware_concurrency();
    return hw == 0 ? 2 : hw;
}

// Arguments arg(i * stride) for i below count / stride, spread over threads.
Tally runSet(Fn f, uint64_t count, uint64_t stride, const std::function<double(uint64_t)>& arg,
             uint64_t exactEvery = 61) {
    const unsigned n = threadCount();
    std::vector<Tally> parts(n);
    std::vector<std::thread> pool;
    std::atomic<uint64_t> next{0};
    constexpr uint64_t kChunk = 4096;
    for (unsigned w = 0; w < n; ++w) {
        pool.emplace_back([&, w] {
            trigref::Reference ref;
            for (;;) {
                const uint64_t begin = next.fetch_add(kChunk);
                if (begin >= count) break;
                const uint64_t end = std::min(count, begin + kChunk);
                std::vector<uint64_t> index;
                std::vector<double> x;
                for (uint64_t i = begin; i < end; i += 1) {
                    if (i % stride != 0) continue;
                    index.push_back(i);
                    x.push_back(arg(i));
                }
                std::vector<std::vector<double>> lanes;
                laneResults(f, x, lanes);
                std::vector<double> one(lanes.size());
                for (size_t k = 0; k < x.size(); ++k) {
                    for (size_t j = 0; j < lanes.size(); ++j) one[j] = lanes[j][k];
                    checkOne(f, x[k], index[k], exactEvery, ref, parts[w], one);
                }
            }
        });
    }
    for (auto& th : pool) th.join();
    Tally all;
    for (const auto& p : parts) all.merge(p);
    return all;
}

void expectClean(const char* set, Fn f, const Tally& t) {
    const auto share = [&](uint64_t n) {
        return t.checked ? static_cast<double>(n) / static_cast<double>(t.checked) : 0.0;
    };
    char first[96] = "";
    if (f == Fn::Atan)
        std::snprintf(first, sizeof first, "first stage undecided %llu (%.2g), ",
                      static_cast<unsigned long long>(t.firstSlow), share(t.firstSlow));
    std::printf("[ trig    ] %-9s %-4s checked %llu, misrounded %llu, %sslow path %llu (%.2g), "
                "exact path checked %llu, lane results checked %llu\n",
                set, trigref::name(f), static_cast<unsigned long long>(t.checked),
                static_cast<unsigned long long>(t.misrounded), first,
                static_cast<unsigned long long>(t.slow), share(t.slow),
                static_cast<unsigned long long>(t.exactChecked),
                static_cast<unsigned long long>(t.laneChecked));
    EXPECT_GT(t.checked, 0u);
    EXPECT_EQ(0u, t.misrounded);
    EXPECT_EQ(0u, t.fastWrong);
    EXPECT_EQ(0u, t.exactWrong);
    EXPECT_EQ(0u, t.exactUndecided);
    for (const auto& s : t.firstFaults) ADD_FAILURE() << s;
}

// The sample strides of the default run; the full run takes every argument.
uint64_t stride(uint64_t sample) { return gFull ? 1 : sample; }

// ---------------------------------------------------------------------------

struct SpecialRow {
    Fn f;
    double x;
    uint64_t want;  // bits
    const char* catches;
};

constexpr uint64_t kHalfPiBits = 0x3ff921fb54442d18ULL;  // pi/2 rounded: 1.5707963267948966

const SpecialRow kSpecial[] = {
    {Fn::Sin, 0.0, 0x0000000000000000ULL, "sin(+0) must be +0"},
    {Fn::Sin, -0.0, 0x8000000000000000ULL, "sin(-0) must keep the sign of zero"},
    {Fn::Cos, -0.0, 0x3ff0000000000000ULL, "cos(-0) = 1"},
    {Fn::Atan, -0.0, 0x8000000000000000ULL, "atan(-0) must keep the sign of zero"},
    {Fn::Sin, 0x1p-1074, 0x0000000000000001ULL, "the smallest subnormal: sin x = x"},
    {Fn::Atan, -0x1p-1074, 0x8000000000000001ULL, "atan of the smallest negative subnormal"},
    {Fn::Sin, 0x1.fffffffffffffp-27, 0x3e4fffffffffffffULL,
     "just below the sin x = x threshold: x itself"},
    {Fn::Cos, 0x1.fffffffffffffp-28, 0x3ff0000000000000ULL, "just below the cos x = 1 threshold"},
    {Fn::Atan, 1.0, 0x3fe921fb54442d18ULL, "atan(1) = pi/4 rounded"},
    {Fn::Atan, -1.0, 0xbfe921fb54442d18ULL, "atan(-1) = -pi/4 rounded"},
    {Fn::Atan, 0x1p53, kHalfPiBits, "2^53: the large-argument shortcut's first argument"},
    {Fn::Atan, 0x1.fffffffffffffp+52, kHalfPiBits, "just below 2^53: through the fast path"},
    {Fn::Atan, 1.7976931348623157e308, kHalfPiBits, "the largest double"},
    {Fn::Atan, std::numeric_limits<double>::infinity(), kHalfPiBits, "atan(+inf) = pi/2 rounded"},
    {Fn::Atan, -std::numeric_limits<double>::infinity(), 0xbff921fb54442d18ULL,
     "atan(-inf) = -pi/2 rounded"},
};

TEST(Trig, SpecialValues) {
    for (const auto& r : kSpecial) {
        SCOPED_TRACE(r.catches);
        EXPECT_EQ(r.want, trigref::bitsOf(ours(r.f, r.x))) << hex(ours(r.f, r.x));
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {inf, -inf, nan, -nan}) {
        EXPECT_TRUE(std::isnan(vqb::sin(x))) << x;
        EXPECT_TRUE(std::isnan(vqb::cos(x))) << x;
    }
    EXPECT_TRUE(std::isnan(vqb::atan(nan)));
}

// The sign of zero and the odd and even symmetries, over the binade stream.
TEST(Trig, Symmetries) {
    for (uint64_t i = 0; i < 200000; ++i) {
        const double x = std::fabs(trigref::binadeArg(i));
        ASSERT_EQ(trigref::bitsOf(-vqb::sin(x)), trigref::bitsOf(vqb::sin(-x))) << hex(x);
        ASSERT_EQ(trigref::bitsOf(vqb::cos(x)), trigref::bitsOf(vqb::cos(-x))) << hex(x);
        ASSERT_EQ(trigref::bitsOf(-vqb::atan(x)), trigref::bitsOf(vqb::atan(-x))) << hex(x);
    }
}

// sinCos shares one reduction between the two; its bits must be theirs,
// through both paths (the exact one taken for either alone).
TEST(Trig, SinCosIsSinAndCos) {
    const auto check = [](double x) {
        const vqb::SinCos t = vqb::sinCos(x);
        ASSERT_EQ(trigref::bitsOf(vqb::sin(x)), trigref::bitsOf(t.sin)) << hex(x);
        ASSERT_EQ(trigref::bitsOf(vqb::cos(x)), trigref::bitsOf(t.cos)) << hex(x);
    };
    for (uint64_t i = 0; i < 200000; ++i) {
        check(trigref::binadeArg(i));
        check(trigref::degreeArg(i * 97));
    }
    for (double x : {0.0, -0.0, 0x1p-27, -0x1.8p-27, 0x1p-26, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        const vqb::SinCos t = vqb::sinCos(x);
        EXPECT_TRUE(trigref::bitsOf(vqb::sin(x)) == trigref::bitsOf(t.sin) || std::isnan(t.sin)) << x;
        EXPECT_TRUE(trigref::bitsOf(vqb::cos(x)) == trigref::bitsOf(t.cos) || std::isnan(t.cos)) << x;
    }
}

TEST(Trig, EveryHundredthOfADegree) {
    const auto arg = [](uint64_t i) { return trigref::degreeArg(i); };
    for (Fn f : {Fn::Sin, Fn::Cos}) expectClean("degrees", f, runSet(f, trigref::kDegreeCount, stride(97), arg));
}

TEST(Trig, EveryWholeDegree) {
    // The whole degrees again, each through the exact path too.
    const auto arg = [](uint64_t i) { return trigref::degreeArg(i); };
    for (Fn f : {Fn::Sin, Fn::Cos})
        expectClean("whole deg", f, runSet(f, trigref::kDegreeCount, 100, arg, gFull ? 1 : 7));
}

TEST(Trig, QuotientsOfIntegers) {
    const uint64_t count = gFull ? 6000000 : 400000;
    const auto arg = [](uint64_t i) { return trigref::quotientArg(i); };
    expectClean("quotients", Fn::Atan, runSet(Fn::Atan, count, stride(3), arg));
}

TEST(Trig, RadialCornerAngles) {
    const uint64_t count = gFull ? 2000000 : 100000;
    const auto arg = [](uint64_t i) { return trigref::radialArg(i); };
    for (Fn f : {Fn::Sin, Fn::Cos}) expectClean("radial", f, runSet(f, count, 1, arg));
}

// Uniformly random in +-1e5 radians: the medium reduction (6000 to 1e5) and
// the long one.
TEST(Trig, RandomUpTo1e5) {
    const uint64_t count = gFull ? 2000000 : 100000;
    const auto arg = [](uint64_t i) {
        uint64_t z = (i + 1) * 0x9e3779b97f4a7c15ULL;  // splitmix64
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return (static_cast<double>(z >> 11) * 0x1p-52 - 1) * 1e5;
    };
    for (Fn f : {Fn::Sin, Fn::Cos}) expectClean("random", f, runSet(f, count, 1, arg));
}

TEST(Trig, EveryBinade) {
    const uint64_t count = gFull ? 10000000 : 100000;
    const auto arg = [](uint64_t i) { return trigref::binadeArg(i); };
    for (Fn f : {Fn::Sin, Fn::Cos, Fn::Atan}) expectClean("binades", f, runSet(f, count, 1, arg));
}

// The arc tangent's first stage picks its row by the bits of |x|: every
// bucket edge (and so the switch to c = 0 below and to the last row above)
// with the 64 doubles on each side of it, both signs; then 10^7 random
// doubles (sign, mantissa, and an exponent drawn from the binades 2^-27 ..
// 2^52, where both fast stages work).
constexpr uint64_t kAtanEdgeArgs = trigref::kAtanEdges * 128 * 2;
double atanStageArg(uint64_t i) {
    if (i < kAtanEdgeArgs) {
        const double at = trigref::atanEdge(i / 256);
        const uint64_t side = i % 256;
        const auto step = static_cast<int64_t>(side % 128) - 64;  // -64 .. 63 ulps
        const double v = trigref::fromBits(static_cast<uint64_t>(
            static_cast<int64_t>(trigref::bitsOf(at)) + step));
        return side < 128 ? v : -v;
    }
    const uint64_t r = trigref::mix(i ^ 0x2545f4914f6cdd1dULL);
    const uint64_t exponent = 1023 - 27 + (r >> 52) % 80;
    const uint64_t sign = trigref::mix(i + 31) >> 63;
    return trigref::fromBits((sign << 63) | (exponent << 52) | (r & 0xfffffffffffffULL));
}

TEST(Trig, AtanStageEdgesAndRandom) {
    const uint64_t count = kAtanEdgeArgs + (gFull ? 10000000 : 200000);
    expectClean("atan rows", Fn::Atan, runSet(Fn::Atan, count, 1, atanStageArg));
}

// The arguments whose exact results lie nearest a midpoint between two
// doubles, found by tools/trig_hard_cases over the sets above and more; the
// file holds each argument and MPFR's result.
TEST(Trig, HardestCases) {
    std::ifstream in(VQB_TRIG_HARD_CASES);
    ASSERT_TRUE(in.good()) << VQB_TRIG_HARD_CASES;
    std::string line;
    trigref::Reference ref;
    Tally tallies[3];
    std::vector<double> args[3];
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string fn, xs, ws;
        row >> fn >> xs >> ws;
        const Fn f = fn == "sin" ? Fn::Sin : fn == "cos" ? Fn::Cos : Fn::Atan;
        const double x = std::strtod(xs.c_str(), nullptr);
        const double want = std::strtod(ws.c_str(), nullptr);
        ASSERT_EQ(trigref::bitsOf(want), trigref::bitsOf(ref(f, x))) << "fixture row " << line;
        args[static_cast<int>(f)].push_back(x);
    }
    // Through the lane kernels as one array per function: each argument sits
    // in the lane its row falls on.
    for (Fn f : {Fn::Sin, Fn::Cos, Fn::Atan}) {
        const std::vector<double>& x = args[static_cast<int>(f)];
        std::vector<std::vector<double>> lanes;
        laneResults(f, x, lanes);
        std::vector<double> one(lanes.size());
        for (size_t k = 0; k < x.size(); ++k) {
            for (size_t j = 0; j < lanes.size(); ++j) one[j] = lanes[j][k];
            checkOne(f, x[k], 0, 1, ref, tallies[static_cast<int>(f)], one);
        }
    }
    for (Fn f : {Fn::Sin, Fn::Cos, Fn::Atan}) {
        EXPECT_GT(tallies[static_cast<int>(f)].checked, 10u);
        if (!laneKernels().empty()) {
            EXPECT_GT(tallies[static_cast<int>(f)].laneChecked, 10u);
        }
        expectClean("hardest", f, tallies[static_cast<int>(f)]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--full") == 0) gFull = true;
    const int status = RUN_ALL_TESTS();
    mpfr_free_cache();
    return status;
}
