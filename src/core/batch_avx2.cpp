// The lane loops in 4 lanes of AVX2, built with that target and used only
// where the CPU has it (batch.cpp chooses). No fused multiply-add: the file
// is built with -mavx2 alone and -ffp-contract=off.
#include "batch_kernels.hpp"

#if !defined(__AVX2__) || defined(__FMA__)
#  error "batch_avx2.cpp is built with -mavx2 and without FMA"
#endif

namespace vqb {
namespace batch {
extern const KernelTable kAvx2Kernels;
const KernelTable kAvx2Kernels = laneKernels<F64x4>();
}  // namespace batch
}  // namespace vqb
