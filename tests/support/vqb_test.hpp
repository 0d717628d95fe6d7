// The suite's view of the shared fixtures (vqb_fixtures.hpp, which the fuzz
// harnesses include too), with points printed in full for failure messages.
#ifndef VQB_TEST_HPP
#define VQB_TEST_HPP

#include <ostream>

#include "vqb_fixtures.hpp"

inline std::ostream& operator<<(std::ostream& os, const PointD& p) {
    return os.precision(17), os << "(" << p.x << ", " << p.y << ")";
}

#endif
