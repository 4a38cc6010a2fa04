#include "platform/blend/BlendKernels.h"

// In WebAssembly the SSE2 kernels compile to 128-bit SIMD (Emscripten maps the intrinsics
// one by one); there is no wider set, so the AVX2 kernels are not built and never chosen.
namespace platform::blendkernels {

bool CpuHasAvx2() { return false; }

Isa BestIsa() { return Isa::kSse2; }

BlockKernels Avx2Kernels() { return Sse2Kernels(); }

}  // namespace platform::blendkernels
