// The fixture check without GoogleTest, for targets where only a C++
// compiler and a runner exist (the WebAssembly build under Node): MPFR's
// results for the hard and ordinary cases, bit for bit. Prints
// "trig fixture: N passed, M failed" and exits nonzero on any failure.
// Built with the lane loops (VQB_FIXTURE_LANES, core/batch.cpp linked in),
// every row goes through the chosen kernel's sine-cosine and arc tangent
// arrays as well, and the line names that kernel.
#include <cstdio>
#include <vector>

#include "trig.hpp"
#include "trig_fixture_rows.hpp"
#if defined(VQB_FIXTURE_LANES)
#  include "batch.hpp"
#endif

using namespace trigfix;

int main() {
    int passed = 0, failed = 0;
    for (const Row& r : kRows) {
        double got = r.f == Fn::sin ? vqb::sin(r.x) : r.f == Fn::cos ? vqb::cos(r.x) : vqb::atan(r.x);
        bool ok = bitsOf(got) == bitsOf(r.want);
        if (r.f != Fn::atan) {
            const vqb::SinCos t = vqb::sinCos(r.x);
            ok = ok && bitsOf(r.f == Fn::sin ? t.sin : t.cos) == bitsOf(r.want);
        }
        if (ok) {
            ++passed;
        } else {
            ++failed;
            if (failed <= 10) std::printf("wrong: %a -> %a, MPFR %a\n", r.x, got, r.want);
        }
    }
#if defined(VQB_FIXTURE_LANES)
    // The rows side by side, as the exports' loops pass their angles.
    const vqb::batch::KernelTable& lanes = vqb::batch::kernelTable(vqb::batch::activeKernel());
    std::vector<double> x, s, c, t;
    for (const Row& r : kRows) x.push_back(r.x);
    s.resize(x.size());
    c.resize(x.size());
    t.resize(x.size());
    lanes.sinCos(x.data(), s.data(), c.data(), static_cast<int64_t>(x.size()));
    lanes.atan(x.data(), t.data(), static_cast<int64_t>(x.size()));
    for (size_t i = 0; i < x.size(); ++i) {
        const Row& r = kRows[i];
        const double got = r.f == Fn::sin ? s[i] : r.f == Fn::cos ? c[i] : t[i];
        if (bitsOf(got) == bitsOf(r.want)) {
            ++passed;
        } else {
            ++failed;
            if (failed <= 10) std::printf("wrong in lanes: %a -> %a, MPFR %a\n", r.x, got, r.want);
        }
    }
    std::printf("trig fixture (kernel %s): %d passed, %d failed\n",
                vqb::batch::kernelName(vqb::batch::activeKernel()), passed, failed);
#else
    std::printf("trig fixture: %d passed, %d failed\n", passed, failed);
#endif
    return failed == 0 && passed > 1000 ? 0 : 1;
}
