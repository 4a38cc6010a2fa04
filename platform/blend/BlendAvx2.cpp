#include <immintrin.h>

#include "platform/blend/BlendKernels.h"

// The SSE2 kernels' arithmetic eight pixels at a time. Only these functions are compiled
// for AVX2, so the rest of the program still runs on machines without it. Short sprite
// rows stay in vector code: a row's tail is an overlapping last vector, and rows narrower
// than a vector use masked loads and stores. Scaled rows read through the column map with
// plain loads, which beat the gather instruction on eight pixels.
namespace platform::blendkernels {
namespace {

#define KESTRAN_AVX2 __attribute__((target("avx2"), always_inline)) inline

KESTRAN_AVX2 __m256i MulDiv255(__m256i x, __m256i y) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(0x80));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

// Each pixel's alpha lane (16 bits wide) copied into all four of its lanes.
KESTRAN_AVX2 __m256i SpreadAlpha(__m256i x) {
  const __m256i pattern = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                           6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  return _mm256_shuffle_epi8(x, pattern);
}

// Eight pixels, source alpha read as 0xFF: the mask scales the source, 255 - m the target.
KESTRAN_AVX2 __m256i OverOpaque8(__m256i s, __m256i d, __m256i m, __m256i rest) {
  const __m256i zero = _mm256_setzero_si256();
  s = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m256i lo = _mm256_add_epi16(MulDiv255(_mm256_unpacklo_epi8(s, zero), m),
                                      MulDiv255(_mm256_unpacklo_epi8(d, zero), rest));
  const __m256i hi = _mm256_add_epi16(MulDiv255(_mm256_unpackhi_epi8(s, zero), m),
                                      MulDiv255(_mm256_unpackhi_epi8(d, zero), rest));
  return _mm256_packus_epi16(lo, hi);
}

KESTRAN_AVX2 __m256i OverAlphaHalf(__m256i s, __m256i d, __m256i m) {
  const __m256i scaled = MulDiv255(s, m);
  const __m256i rest = _mm256_xor_si256(SpreadAlpha(scaled), _mm256_set1_epi16(0xFF));
  return _mm256_add_epi16(scaled, MulDiv255(d, rest));
}

KESTRAN_AVX2 __m256i OverAlpha8(__m256i s, __m256i d, __m256i m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = OverAlphaHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), m);
  const __m256i hi = OverAlphaHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), m);
  return _mm256_packus_epi16(lo, hi);
}

// The opacity every full-strength draw ends up with is 254, where the mask's product needs
// no multiply: x * 254 / 255 rounded is x - 1 for x >= 128 and x below, and the target's
// share at 255 - 254 = 1 is x >= 128 ? 1 : 0. Bytes of 128 and more read as negative, so
// one signed compare finds them all at once.
KESTRAN_AVX2 __m256i MinusOneAtHighBytes(__m256i x) { return _mm256_cmpgt_epi8(_mm256_setzero_si256(), x); }

KESTRAN_AVX2 __m256i Scale254(__m256i x) { return _mm256_add_epi8(x, MinusOneAtHighBytes(x)); }

KESTRAN_AVX2 __m256i OverOpaque254x8(__m256i s, __m256i d) {
  s = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  return _mm256_sub_epi8(Scale254(s), MinusOneAtHighBytes(d));  // at most 254 + 1: no overflow
}

KESTRAN_AVX2 __m256i OverAlpha254x8(__m256i s, __m256i d) {
  const __m256i scaled = Scale254(s);
  // 255 - a' widened into both 16-bit lanes of its pixel, the target's bytes split into even
  // and odd lanes, and the odd results moved back up a byte: shuffles and masks, fewer
  // instructions than unpacking to words and packing back.
  const __m256i spread = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,  //
                                          3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
  const __m256i oddBytes = _mm256_setr_epi8(1, -1, 3, -1, 5, -1, 7, -1, 9, -1, 11, -1, 13, -1, 15, -1,  //
                                            1, -1, 3, -1, 5, -1, 7, -1, 9, -1, 11, -1, 13, -1, 15, -1);
  const __m256i rest = _mm256_shuffle_epi8(_mm256_xor_si256(scaled, _mm256_set1_epi8(-1)), spread);
  const __m256i even = MulDiv255(_mm256_and_si256(d, _mm256_set1_epi16(0xFF)), rest);
  const __m256i odd = MulDiv255(_mm256_shuffle_epi8(d, oddBytes), rest);
  return _mm256_adds_epu8(scaled, _mm256_or_si256(even, _mm256_bslli_epi128(odd, 1)));
}

// Lanes [0, count) of eight, for count in [1, 7].
KESTRAN_AVX2 __m256i FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// How a row's source pixels are read: in a row, through the column map one by one, or
// through the column map as a shuffle of the sixteen pixels from the first column on (when
// every eight columns span fewer than sixteen pixels and the read stays inside the picture).
enum class Read { kRow, kColumns, kWindow };

template <Read kRead>
KESTRAN_AVX2 __m256i Load8(const uint32_t* src, const int32_t* columns, int i) {
  if constexpr (kRead == Read::kRow) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
  } else if constexpr (kRead == Read::kColumns) {
    return _mm256_setr_epi32(static_cast<int>(src[columns[i]]), static_cast<int>(src[columns[i + 1]]),
                             static_cast<int>(src[columns[i + 2]]), static_cast<int>(src[columns[i + 3]]),
                             static_cast<int>(src[columns[i + 4]]), static_cast<int>(src[columns[i + 5]]),
                             static_cast<int>(src[columns[i + 6]]), static_cast<int>(src[columns[i + 7]]));
  } else {
    const int first = columns[i];
    const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                                        _mm256_set1_epi32(first));
    const __m256i low = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + first)), at);
    const __m256i high = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + first + 8)), at);
    return _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7)));
  }
}

// The same for the lanes set in `lanes` (zero in the others), reading nothing beyond them.
template <Read kRead>
KESTRAN_AVX2 __m256i Load8Masked(const uint32_t* src, const int32_t* columns, int i, __m256i lanes) {
  if constexpr (kRead != Read::kRow)
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(src),
                                       _mm256_maskload_epi32(columns + i, lanes), lanes, 4);
  else
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
}

template <bool kAlpha, bool k254>
KESTRAN_AVX2 __m256i Over8(__m256i s, __m256i d, __m256i m, __m256i rest) {
  if constexpr (kAlpha && k254)
    return OverAlpha254x8(s, d);
  else if constexpr (kAlpha)
    return OverAlpha8(s, d, m);
  else if constexpr (k254)
    return OverOpaque254x8(s, d);
  else
    return OverOpaque8(s, d, m, rest);
}

#undef KESTRAN_AVX2

template <bool kAlpha, Read kRead, bool k254>
__attribute__((target("avx2"))) void Rows(const Block& block) {
  const __m256i mm = _mm256_set1_epi16(static_cast<int16_t>(block.m));
  const __m256i rest = _mm256_set1_epi16(static_cast<int16_t>(255 - block.m));
  const int32_t* columns = block.columns;
  const int count = block.width;
  if (count < 8) {  // narrower than one vector: masked loads and stores
    const __m256i lanes = FirstLanes(count);
    for (int r = 0; r < block.height; ++r) {
      uint32_t* dst = block.dst + r * block.dstStride;
      const __m256i s = Load8Masked<kRead>(block.srcRows[r], columns, 0, lanes);
      const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), lanes);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), lanes, Over8<kAlpha, k254>(s, d, mm, rest));
    }
    return;
  }
  for (int r = 0; r < block.height; ++r) {
    const uint32_t* src = block.srcRows[r];
    uint32_t* dst = block.dst + r * block.dstStride;
    int i = 0;
    for (; i + 16 <= count; i += 8) {
      const __m256i s = Load8<kRead>(src, columns, i);
      if (kAlpha && _mm256_testz_si256(s, s)) continue;  // clear pixels change nothing
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Over8<kAlpha, k254>(s, d, mm, rest));
    }
    // The last 8 to 15 pixels as two vectors, the second ending at the row's end (just one
    // when exactly 8 are left). Both read the target before either writes, so pixels they
    // share are blended once from their old values and both vectors write the same bytes.
    const int j = count - 8;
    const __m256i s1 = Load8<kRead>(src, columns, j);
    const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + j));
    if (i < j) {
      const __m256i s0 = Load8<kRead>(src, columns, i);
      const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Over8<kAlpha, k254>(s0, d0, mm, rest));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + j), Over8<kAlpha, k254>(s1, d1, mm, rest));
  }
}

// Whether every eight consecutive columns from 0 to width - 8 span fewer than sixteen
// pixels and sixteen pixels from the last of those columns lie inside the source picture
// on the block's lowest row (rows go down the source).
bool WindowFits(const Block& block) {
  const int32_t* columns = block.columns;
  if (block.width < 8) return false;
  for (int i = 0; i + 8 <= block.width; ++i)
    if (columns[i + 7] - columns[i] >= 16) return false;
  return block.srcEnd - (block.srcRows[block.height - 1] + columns[block.width - 8]) >= 16;
}

template <bool kAlpha, bool k254>
void RowsOf(const Block& block) {
  if (!block.columns) Rows<kAlpha, Read::kRow, k254>(block);
  else if (WindowFits(block)) Rows<kAlpha, Read::kWindow, k254>(block);
  else Rows<kAlpha, Read::kColumns, k254>(block);
}

template <bool kAlpha>
void RowsEither(const Block& block) {
  if (block.m == 254) RowsOf<kAlpha, true>(block);
  else RowsOf<kAlpha, false>(block);
}

}  // namespace

BlockKernels Avx2Kernels() { return {RowsEither<false>, RowsEither<true>}; }

}  // namespace platform::blendkernels
