// Eight-pixel vectors are only ever used inside the functions built for
// AVX2, where they pass in registers, whatever GCC's warning about calls
// from code without AVX says.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "kit/frame/blend.h"

namespace kit::blend {
namespace {

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void ByAlphaAvx2(uint32_t* __restrict dst, const uint32_t* __restrict src,
                                                 int count) {
  Lanes<8>::ByAlpha(dst, src, count);
}

__attribute__((target("avx2"))) void ByCoverageAvx2(uint32_t* __restrict dst, const uint8_t* __restrict coverage,
                                                    int64_t count, uint32_t color) {
  Lanes<8>::ByCoverage(dst, coverage, count, color);
}

// Asked once, at start-up; the processor's features are read first, for
// this may run before the runtime's own start-up code reads them.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool kHasAvx2 = false;
void ByAlphaAvx2(uint32_t*, const uint32_t*, int) {}
void ByCoverageAvx2(uint32_t*, const uint8_t*, int64_t, uint32_t) {}
#endif

}  // namespace

void BlendByAlpha(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
  if (kHasAvx2)
    ByAlphaAvx2(dst, src, count);
  else
    Lanes<4>::ByAlpha(dst, src, count);
}

void BlendByCoverage(uint32_t* __restrict dst, const uint8_t* __restrict coverage, int64_t count, uint32_t color) {
  if (kHasAvx2)
    ByCoverageAvx2(dst, coverage, count, color);
  else
    Lanes<4>::ByCoverage(dst, coverage, count, color);
}

}  // namespace kit::blend
