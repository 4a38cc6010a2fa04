#include <cstdlib>
#include <string_view>

#include "platform/blend/BlendKernels.h"

// Which kernels an x86-64 machine runs: SSE2 always, AVX2 where the processor has it.
namespace platform::blendkernels {

bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

Isa BestIsa() {
  static const Isa best = [] {
    const char* off = std::getenv("KESTRAN_NO_AVX2");
    const bool avx2Allowed = !off || !*off || std::string_view(off) == "0";
    return avx2Allowed && CpuHasAvx2() ? Isa::kAvx2 : Isa::kSse2;
  }();
  return best;
}

}  // namespace platform::blendkernels
