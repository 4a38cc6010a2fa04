#include <emmintrin.h>

#include "platform/blend/BlendKernels.h"

// Four pixels at a time, each byte widened to a 16-bit lane; x * y / 255 is rounded as
// t = x*y + 0x80, (t * 0x101) >> 16, which equals MulDiv255 for every byte pair.
namespace platform::blendkernels {
namespace {

inline __m128i MulDiv255(__m128i x, __m128i y) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

// Each pixel's alpha lane copied into all four of its lanes.
inline __m128i SpreadAlpha(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels in 16-bit lanes; rest is 255 - a' per lane.
inline __m128i Over(__m128i s, __m128i d, __m128i m, __m128i rest) {
  return _mm_add_epi16(MulDiv255(s, m), MulDiv255(d, rest));
}

inline __m128i OverAlpha(__m128i s, __m128i d, __m128i m) {
  const __m128i scaled = MulDiv255(s, m);
  const __m128i rest = _mm_xor_si128(SpreadAlpha(scaled), _mm_set1_epi16(0xFF));
  return _mm_add_epi16(scaled, MulDiv255(d, rest));
}

// At 254, the opacity of every full-strength draw, the mask's products need no multiply:
// x * 254 / 255 rounded is x - 1 for bytes of 128 and more (negative when read as signed)
// and x below; the target's share at 1/255 is 1 for those bytes and 0 below.
inline __m128i MinusOneAtHighBytes(__m128i x) { return _mm_cmpgt_epi8(_mm_setzero_si128(), x); }
inline __m128i Scale254(__m128i x) { return _mm_add_epi8(x, MinusOneAtHighBytes(x)); }

// Four pixels as bytes.
inline __m128i OverOpaque254(__m128i s, __m128i d) {
  s = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  return _mm_sub_epi8(Scale254(s), MinusOneAtHighBytes(d));  // at most 254 + 1
}

inline __m128i OverAlpha254(__m128i s, __m128i d) {
  const __m128i scaled = Scale254(s);
  // 255 - a' in both 16-bit lanes of its pixel; the target's bytes in even and odd lanes.
  const __m128i a = _mm_srli_epi32(_mm_xor_si128(scaled, _mm_set1_epi8(-1)), 24);
  const __m128i rest = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  const __m128i even = MulDiv255(_mm_and_si128(d, _mm_set1_epi16(0xFF)), rest);
  const __m128i odd = MulDiv255(_mm_srli_epi16(d, 8), rest);
  return _mm_adds_epu8(scaled, _mm_or_si128(even, _mm_slli_epi16(odd, 8)));
}

// Four source pixels from i on, read in a row or through the column map.
template <bool kScaled>
inline __m128i Load4(const uint32_t* src, const int32_t* columns, int i) {
  if constexpr (kScaled)
    return _mm_setr_epi32(static_cast<int>(src[columns[i]]), static_cast<int>(src[columns[i + 1]]),
                          static_cast<int>(src[columns[i + 2]]), static_cast<int>(src[columns[i + 3]]));
  else
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
}

template <bool kAlpha, bool kScaled, bool k254>
void Rows(const Block& block) {
  const __m128i zero = _mm_setzero_si128(), mm = _mm_set1_epi16(static_cast<int16_t>(block.m));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i rest = _mm_set1_epi16(static_cast<int16_t>(255 - block.m));
  const int32_t* columns = block.columns;
  const int count = block.width;
  for (int r = 0; r < block.height; ++r) {
    const uint32_t* src = block.srcRows[r];
    uint32_t* dst = block.dst + r * block.dstStride;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      __m128i s = Load4<kScaled>(src, columns, i);
      if constexpr (kAlpha) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // clear pixels change nothing
      } else {
        s = _mm_or_si128(s, opaque);
      }
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      if constexpr (k254) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), kAlpha ? OverAlpha254(s, d) : OverOpaque254(s, d));
        continue;
      }
      __m128i lo, hi;
      if constexpr (kAlpha) {
        lo = OverAlpha(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mm);
        hi = OverAlpha(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mm);
      } else {
        lo = Over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mm, rest);
        hi = Over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mm, rest);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < count; ++i)
      dst[i] = OverPixel((kScaled ? src[columns[i]] : src[i]) | (kAlpha ? 0 : 0xFF000000u), dst[i], block.m);
  }
}

template <bool kAlpha, bool k254>
void RowsOf(const Block& block) {
  if (block.columns) Rows<kAlpha, true, k254>(block);
  else Rows<kAlpha, false, k254>(block);
}

template <bool kAlpha>
void RowsEither(const Block& block) {
  if (block.m == 254) RowsOf<kAlpha, true>(block);
  else RowsOf<kAlpha, false>(block);
}

}  // namespace

BlockKernels Sse2Kernels() { return {RowsEither<false>, RowsEither<true>}; }

}  // namespace platform::blendkernels
