// MPFR's results for the hard and the ordinary cases (hard_cases.txt and
// sample_cases.txt, turned into rows by CMake), shared by the fixture check
// with GoogleTest and the plain one for the WebAssembly build.
#ifndef VQB_TESTS_TRIG_FIXTURE_ROWS_HPP
#define VQB_TESTS_TRIG_FIXTURE_ROWS_HPP

#include "vqb_fixtures.hpp"

namespace trigfix {

using vqbtest::bitsOf;

enum class Fn { sin, cos, atan };

struct Row {
    Fn f;
    double x, want;
};

const Row kRows[] = {
#include "trig_fixture_rows.inc"
};

}  // namespace trigfix

#endif
