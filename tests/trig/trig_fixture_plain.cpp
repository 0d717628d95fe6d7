// The fixture check without GoogleTest, for targets where only a C++
// compiler and a runner exist (the WebAssembly build under Node): MPFR's
// results for the hard and ordinary cases, bit for bit. Prints
// "trig fixture: N passed, M failed" and exits nonzero on any failure.
#include <cstdio>

#include "trig.hpp"
#include "trig_fixture_rows.hpp"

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
    std::printf("trig fixture: %d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 1000 ? 0 : 1;
}
