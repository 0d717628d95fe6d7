// The lane loops in 8 lanes of AVX-512 (F and DQ), built with that target and
// used only where the CPU has it (batch.cpp chooses). No fused multiply-add:
// the file is built with -ffp-contract=off and calls no FMA intrinsic.
// GCC 12's AVX-512 headers start some intrinsics from a self-initialised
// "undefined" vector, which its own -Wuninitialized then reports.
#if defined(__GNUC__) && !defined(__clang__)
#  pragma GCC diagnostic ignored "-Wuninitialized"
#  pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "batch_kernels.hpp"

#if !defined(__AVX512F__) || !defined(__AVX512DQ__)
#  error "batch_avx512.cpp is built with -mavx512f -mavx512dq"
#endif

namespace vqb {
namespace batch {
extern const KernelTable kAvx512Kernels;
const KernelTable kAvx512Kernels = laneKernels<F64x8>();
}  // namespace batch
}  // namespace vqb
