// The row loops of AlphaBlend and StretchBlt: the plain forms, which define
// the results, and four, eight and sixteen pixels at a time (SSE2, the
// x86-64 baseline; AVX2; AVX-512), each compiled for its own set and called
// only where the processor runs it.
#include <gdi/PixelRows.h>

#include <immintrin.h>

#include <cstring>

namespace gdi {

namespace {

// ---- Plain forms ----------------------------------------------------------

// Pixels are mixed two channels at a time: red and blue in one 32-bit
// word, alpha and green in another, each channel in a 16-bit lane.
const std::uint32_t kLanes = 0x00FF00FFu;

// round(x / 255) in each lane, for lane values up to 255 * 255.
inline std::uint32_t div255Lanes(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Each lane's sum, held at 255.
inline std::uint32_t saturateLanes(std::uint32_t x) {
  std::uint32_t overflow = x & 0x01000100u;
  return (x | (overflow - (overflow >> 8))) & kLanes;
}

inline std::uint32_t scale(std::uint32_t p, std::uint32_t factor) {
  return div255Lanes((p & kLanes) * factor) | (div255Lanes(((p >> 8) & kLanes) * factor) << 8);
}

inline std::uint32_t blendPremultiplied(std::uint32_t d, std::uint32_t s, std::uint32_t constantAlpha) {
  if (constantAlpha != 255) s = scale(s, constantAlpha);
  std::uint32_t inverse = 255 - (s >> 24);
  if (inverse == 0) return s;
  if (s == 0) return d;
  std::uint32_t rb = saturateLanes((s & kLanes) + div255Lanes((d & kLanes) * inverse));
  std::uint32_t ag = saturateLanes(((s >> 8) & kLanes) + div255Lanes(((d >> 8) & kLanes) * inverse));
  return rb | (ag << 8);
}

inline std::uint32_t blendConstant(std::uint32_t d, std::uint32_t s, std::uint32_t constantAlpha) {
  std::uint32_t inverse = 255 - constantAlpha;
  std::uint32_t rb = div255Lanes((s & kLanes) * constantAlpha + (d & kLanes) * inverse);
  std::uint32_t ag = div255Lanes(((s >> 8) & kLanes) * constantAlpha + ((d >> 8) & kLanes) * inverse);
  return rb | (ag << 8);
}

void premultipliedTail(std::uint32_t* d, const std::uint32_t* s, int from, int n, std::uint32_t constantAlpha) {
  for (int i = from; i < n; ++i) d[i] = blendPremultiplied(d[i], s[i], constantAlpha);
}

void constantTail(std::uint32_t* d, const std::uint32_t* s, int from, int n, std::uint32_t constantAlpha) {
  for (int i = from; i < n; ++i) d[i] = blendConstant(d[i], s[i], constantAlpha);
}

void gatherTail(std::uint32_t* d, const std::uint32_t* s, const int* columns, int from, int n) {
  for (int i = from; i < n; ++i)
    if (columns[i] >= 0) d[i] = s[columns[i]];
}

// ---- SSE2: four pixels a step ---------------------------------------------
// Every channel in a 16-bit lane, with the rounding of the plain forms:
// with y = x + 128, (y + (y >> 8)) >> 8 equals (y * 257) >> 16 for lane
// values up to 255 * 255.

inline __m128i div255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(0x80)), _mm_set1_epi16(257));
}

// Each pixel's alpha in all four of its lanes.
inline __m128i alphaLanes(__m128i pixels16) {
  __m128i a = _mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3));
  return _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
}

// s (scaled by the constant alpha) over d, premultiplied; sums held at 255.
inline __m128i over(__m128i d16, __m128i s16, __m128i constant, bool scaleSource) {
  if (scaleSource) s16 = div255(_mm_mullo_epi16(s16, constant));
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alphaLanes(s16));
  return _mm_add_epi16(s16, div255(_mm_mullo_epi16(d16, inverse)));
}

void premultipliedSse2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  const bool scaleSource = constantAlpha != 255;
  const __m128i constant = _mm_set1_epi16(static_cast<short>(constantAlpha));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Runs of fully clear sources are common in pictures: they leave the
    // destination as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sp, zero)) == 0xFFFF) continue;
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = over(_mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi8(sp, zero), constant, scaleSource);
    const __m128i hi = over(_mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi8(sp, zero), constant, scaleSource);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  premultipliedTail(d, s, i, n, constantAlpha);
}

void constantSse2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  const __m128i a = _mm_set1_epi16(static_cast<short>(constantAlpha));
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - constantAlpha));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), a),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), inverse)));
    const __m128i hi = div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), a),
                                            _mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), inverse)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  constantTail(d, s, i, n, constantAlpha);
}

// ---- AVX2: eight pixels a step --------------------------------------------
// The unpacking and packing work within each 128-bit half, so a step is the
// SSE2 step twice over, in the same order.

#define QUENBY_AVX2 __attribute__((target("avx2")))

QUENBY_AVX2 inline __m256i div255(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(0x80)), _mm256_set1_epi16(257));
}

QUENBY_AVX2 inline __m256i over(__m256i d16, __m256i s16, __m256i constant, bool scaleSource) {
  if (scaleSource) s16 = div255(_mm256_mullo_epi16(s16, constant));
  __m256i alpha = _mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm256_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return _mm256_add_epi16(s16, div255(_mm256_mullo_epi16(d16, inverse)));
}

QUENBY_AVX2 void premultipliedAvx2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  const bool scaleSource = constantAlpha != 255;
  const __m256i constant = _mm256_set1_epi16(static_cast<short>(constantAlpha));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (_mm256_testz_si256(sp, sp)) continue;
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i lo = over(_mm256_unpacklo_epi8(dp, zero), _mm256_unpacklo_epi8(sp, zero), constant, scaleSource);
    const __m256i hi = over(_mm256_unpackhi_epi8(dp, zero), _mm256_unpackhi_epi8(sp, zero), constant, scaleSource);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
  }
  premultipliedTail(d, s, i, n, constantAlpha);
}

QUENBY_AVX2 void constantAvx2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  const __m256i a = _mm256_set1_epi16(static_cast<short>(constantAlpha));
  const __m256i inverse = _mm256_set1_epi16(static_cast<short>(255 - constantAlpha));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i lo = div255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sp, zero), a),
                                               _mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), inverse)));
    const __m256i hi = div255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sp, zero), a),
                                               _mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), inverse)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
  }
  constantTail(d, s, i, n, constantAlpha);
}

QUENBY_AVX2 void gatherAvx2(std::uint32_t* d, const std::uint32_t* s, const int* columns, int n) {
  const __m256i lastLane = _mm256_set1_epi32(7);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
    // Eight columns within eight neighbouring source pixels (a row drawn as
    // wide or wider): those are loaded once and shuffled into place. A
    // hardware gather is several times slower on some processors.
    const int first = columns[i];
    const __m256i offset = _mm256_sub_epi32(index, _mm256_set1_epi32(first));
    if (first >= 0 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_min_epu32(offset, lastLane), offset)) == -1) {
      __m256i span = _mm256_max_epu32(offset, _mm256_permute2x128_si256(offset, offset, 1));
      span = _mm256_max_epu32(span, _mm256_shuffle_epi32(span, _MM_SHUFFLE(1, 0, 3, 2)));
      span = _mm256_max_epu32(span, _mm256_shuffle_epi32(span, _MM_SHUFFLE(2, 3, 0, 1)));
      // Only the pixels sampled are read: the row may end right after them.
      const __m256i needed = _mm256_cmpgt_epi32(_mm256_add_epi32(span, _mm256_set1_epi32(1)), lanes);
      const __m256i near = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + first), needed);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_permutevar8x32_epi32(near, offset));
      continue;
    }
    // A column outside the source (mirrored or clipped sampling) keeps its
    // destination pixel: that step goes the plain way.
    if (_mm256_movemask_ps(_mm256_castsi256_ps(index)) != 0) {
      gatherTail(d, s, columns, i, i + 8);
      continue;
    }
    const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), index, 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), pixels);
  }
  gatherTail(d, s, columns, i, n);
}

#undef QUENBY_AVX2

// ---- AVX-512: sixteen pixels a step ---------------------------------------

#define QUENBY_AVX512 __attribute__((target("avx512f,avx512bw")))

QUENBY_AVX512 inline __m512i div255(__m512i x) {
  return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(0x80)), _mm512_set1_epi16(257));
}

QUENBY_AVX512 inline __m512i over(__m512i d16, __m512i s16, __m512i constant, bool scaleSource) {
  if (scaleSource) s16 = div255(_mm512_mullo_epi16(s16, constant));
  __m512i alpha = _mm512_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm512_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
  const __m512i inverse = _mm512_sub_epi16(_mm512_set1_epi16(255), alpha);
  return _mm512_add_epi16(s16, div255(_mm512_mullo_epi16(d16, inverse)));
}

QUENBY_AVX512 void premultipliedAvx512(std::uint32_t* d, const std::uint32_t* s, int n,
                                       std::uint32_t constantAlpha) {
  const bool scaleSource = constantAlpha != 255;
  const __m512i constant = _mm512_set1_epi16(static_cast<short>(constantAlpha));
  const __m512i zero = _mm512_setzero_si512();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i sp = _mm512_loadu_si512(s + i);
    if (_mm512_test_epi32_mask(sp, sp) == 0) continue;
    const __m512i dp = _mm512_loadu_si512(d + i);
    const __m512i lo = over(_mm512_unpacklo_epi8(dp, zero), _mm512_unpacklo_epi8(sp, zero), constant, scaleSource);
    const __m512i hi = over(_mm512_unpackhi_epi8(dp, zero), _mm512_unpackhi_epi8(sp, zero), constant, scaleSource);
    _mm512_storeu_si512(d + i, _mm512_packus_epi16(lo, hi));
  }
  premultipliedTail(d, s, i, n, constantAlpha);
}

QUENBY_AVX512 void constantAvx512(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  const __m512i a = _mm512_set1_epi16(static_cast<short>(constantAlpha));
  const __m512i inverse = _mm512_set1_epi16(static_cast<short>(255 - constantAlpha));
  const __m512i zero = _mm512_setzero_si512();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i sp = _mm512_loadu_si512(s + i);
    const __m512i dp = _mm512_loadu_si512(d + i);
    const __m512i lo = div255(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(sp, zero), a),
                                               _mm512_mullo_epi16(_mm512_unpacklo_epi8(dp, zero), inverse)));
    const __m512i hi = div255(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(sp, zero), a),
                                               _mm512_mullo_epi16(_mm512_unpackhi_epi8(dp, zero), inverse)));
    _mm512_storeu_si512(d + i, _mm512_packus_epi16(lo, hi));
  }
  constantTail(d, s, i, n, constantAlpha);
}

// GCC 12's own forms of these instructions pass an undefined operand on
// purpose, which its flow analysis then reports.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
QUENBY_AVX512 void gatherAvx512(std::uint32_t* d, const std::uint32_t* s, const int* columns, int n) {
  const __m512i lanes = _mm512_set1_epi32(16);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i index = _mm512_loadu_si512(columns + i);
    // As in AVX2: sixteen columns within sixteen neighbouring pixels are
    // loaded once (only those sampled) and shuffled into place.
    const int first = columns[i];
    const __m512i offset = _mm512_sub_epi32(index, _mm512_set1_epi32(first));
    if (first >= 0 && _mm512_cmplt_epu32_mask(offset, lanes) == 0xFFFF) {
      const unsigned span = _mm512_reduce_max_epu32(offset);
      const __m512i near = _mm512_maskz_loadu_epi32(static_cast<__mmask16>((2u << span) - 1), s + first);
      _mm512_storeu_si512(d + i, _mm512_permutexvar_epi32(offset, near));
      continue;
    }
    // Columns outside the source keep their destination pixels.
    const __mmask16 inside = _mm512_cmpge_epi32_mask(index, _mm512_setzero_si512());
    const __m512i pixels = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), inside, index, s, 4);
    _mm512_mask_storeu_epi32(d + i, inside, pixels);
  }
  gatherTail(d, s, columns, i, n);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#undef QUENBY_AVX512

}  // namespace

bool pixelIsaSupported(PixelIsa isa) {
  switch (isa) {
    case PixelIsa::Scalar:
    case PixelIsa::Sse2:
      return true;
    case PixelIsa::Avx2:
      return __builtin_cpu_supports("avx2");
    case PixelIsa::Avx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  }
  return false;
}

PixelIsa widestPixelIsa() {
  static const PixelIsa widest = pixelIsaSupported(PixelIsa::Avx512) ? PixelIsa::Avx512
                                 : pixelIsaSupported(PixelIsa::Avx2)  ? PixelIsa::Avx2
                                                                      : PixelIsa::Sse2;
  return widest;
}

const char* pixelIsaName(PixelIsa isa) {
  switch (isa) {
    case PixelIsa::Scalar:
      return "scalar";
    case PixelIsa::Sse2:
      return "SSE2";
    case PixelIsa::Avx2:
      return "AVX2";
    case PixelIsa::Avx512:
      return "AVX-512";
  }
  return "?";
}

void blendPremultipliedRow(PixelIsa isa, std::uint32_t* d, const std::uint32_t* s, int n,
                           std::uint32_t constantAlpha) {
  switch (isa) {
    case PixelIsa::Avx512:
      return premultipliedAvx512(d, s, n, constantAlpha);
    case PixelIsa::Avx2:
      return premultipliedAvx2(d, s, n, constantAlpha);
    case PixelIsa::Sse2:
      return premultipliedSse2(d, s, n, constantAlpha);
    case PixelIsa::Scalar:
      return premultipliedTail(d, s, 0, n, constantAlpha);
  }
}

void blendConstantRow(PixelIsa isa, std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  // An empty row may come with no rows at all behind it.
  if (n <= 0) return;
  // Opaque and clear constants are a copy and nothing, in every set.
  if (constantAlpha == 255) {
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
    return;
  }
  if (constantAlpha == 0) return;
  switch (isa) {
    case PixelIsa::Avx512:
      return constantAvx512(d, s, n, constantAlpha);
    case PixelIsa::Avx2:
      return constantAvx2(d, s, n, constantAlpha);
    case PixelIsa::Sse2:
      return constantSse2(d, s, n, constantAlpha);
    case PixelIsa::Scalar:
      return constantTail(d, s, 0, n, constantAlpha);
  }
}

void gatherRow(PixelIsa isa, std::uint32_t* d, const std::uint32_t* s, const int* columns, int n) {
  switch (isa) {
    case PixelIsa::Avx512:
      return gatherAvx512(d, s, columns, n);
    case PixelIsa::Avx2:
      return gatherAvx2(d, s, columns, n);
    case PixelIsa::Sse2:
    case PixelIsa::Scalar:
      return gatherTail(d, s, columns, 0, n);
  }
}

}  // namespace gdi
