// Where the samplers put their points: the four spacing tables, the per-slot
// bias rule and the accelerating position table of the stepped plotters.
#ifndef VQB_CORE_SPACING_HPP
#define VQB_CORE_SPACING_HPP

#include <cstdint>
#include <memory>

#include "vorlanqb.h"

namespace vqb {

// Highest profile that selects a table; every value below 1 is uniform.
constexpr int32_t kLastProfile = VQB_LAST_PROFILE;

// The table of profile 1 (accelerating), 2 (slow middle) or 3 (fast middle):
// count positions in percent, strictly rising from 0, all below 100. Null for
// any other profile, and when refused: count < 0 or count >= 2^29, or no
// memory.
std::unique_ptr<double[]> calcSpacingTable(int32_t profile, int32_t count);

// The positions of a profile, read by index. Every profile below 1 is
// uniform, whose entry i is i * (100 / count) and needs no table; the others
// build theirs once with calcSpacingTable. A profile above 3 is refused.
class SpacingPositions {
public:
    SpacingPositions(int32_t profile, int32_t count);
    // False when refused: a profile above 3, count < 0 or count >= 2^29, or
    // no memory for a table.
    bool ok() const { return uniform_ || table_ != nullptr; }
    double operator[](int32_t i) const {
        return uniform_ ? static_cast<double>(i) * step_ : table_.get()[i];
    }
    // The table, or null for the uniform profile, whose entry i is
    // i * uniformStepSize().
    const double* table() const { return uniform_ ? nullptr : table_.get(); }
    double uniformStepSize() const { return step_; }

private:
    bool uniform_ = false;
    double step_ = 0;
    std::unique_ptr<double[]> table_;
};

// Moves position p toward the start (bias < 0) or the end (bias > 0) by |bias|
// percent of the way there. NaN and 0 leave p as it is. Not clamped.
inline double applyBias(double p, double e) {
    if (e < 0) return ((e * p) / 100) + p;
    if (e > 0) return (((100 - p) * e) / 100) + p;
    return p;
}

// The accelerating position table: steps + 1 positions from 0 to total
// whose gaps grow by equal amounts (entry i is T(i) * (total / T(steps)),
// T the triangular numbers). total is a whole number, or an exact difference
// of two ints, held in a double. Empty for steps == -1; null when steps < -1,
// steps + 1 >= 2^29 or no memory. steps == 0 gives the single entry NaN
// (0 * (total / 0)).
std::unique_ptr<double[]> calcAccelTable(double total, int64_t steps);

}  // namespace vqb

#endif
