// Where the samplers put their points: the four spacing tables, the per-slot
// bias rule and the accelerating position table of the stepped plotters.
#ifndef VQB_CORE_SPACING_HPP
#define VQB_CORE_SPACING_HPP

#include <cstdint>
#include <memory>

namespace vqb {

// Highest profile that selects a table; every value below 1 is uniform.
constexpr int32_t kLastProfile = 3;

// count positions in percent, strictly rising from 0, all below 100. Null when
// refused: a profile above 3, count < 0 or count >= 2^29, or no memory.
std::unique_ptr<double[]> calcSpacingTable(int32_t profile, int32_t count);

// Moves position p toward the start (bias < 0) or the end (bias > 0) by |bias|
// percent of the way there. NaN and 0 leave p as it is. Not clamped.
inline double applyBias(double p, double e) {
    if (e < 0) return ((e * p) / 100) + p;
    if (e > 0) return (((100 - p) * e) / 100) + p;
    return p;
}

// steps + 1 positions from 0 to total (an int, or an exact int difference,
// as a double) (up to the last bit) whose gaps grow by
// equal amounts. Empty for steps == -1; null when steps < -1, steps + 1 >=
// 2^29 or no memory. steps == 0 gives the single entry NaN (0 * (total / 0)).
std::unique_ptr<double[]> calcAccelTable(double total, int32_t steps);

}  // namespace vqb

#endif
