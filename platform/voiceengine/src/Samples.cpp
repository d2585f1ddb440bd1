/*
 * Gain and level arithmetic on 16-bit samples. Levels start from the integer sum of squares in
 * frameEnergy, which meanSquare averages and meanSquareDb turns into decibels below 32768;
 * speechLevel maps those to a step from 0 to 9. A larger decibel figure therefore means a quieter
 * frame.
 */
#include "Samples.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace voiceengine {

void applyGain(std::int16_t* samples, std::size_t count, double gain) {
  if (gain == 1.0) return;
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = saturate(static_cast<std::int32_t>(std::lround(samples[i] * gain)));
  }
}

std::int64_t frameEnergy(const std::int16_t* samples, std::size_t count) {
  // Exact in 64-bit integers, so the same as a sum in doubles.
  std::int64_t energy = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;  // two 64-bit lanes
  for (; i + 8 <= count; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
    // Sums of two squares: at most 2^31 each, exact as unsigned 32-bit lanes.
    __m128i pairs = _mm_madd_epi16(v, v);
    // Interleaving with zero widens each 32-bit sum to 64 bits unsigned. Two samples of -32768
    // give 2^31, which sign extension would make negative.
    sums = _mm_add_epi64(sums, _mm_unpacklo_epi32(pairs, zero));
    sums = _mm_add_epi64(sums, _mm_unpackhi_epi32(pairs, zero));
  }
  alignas(16) std::int64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
  energy = lanes[0] + lanes[1];
#endif
  // Takes what the blocks of eight left over, 3 samples of 83, or the whole frame without SSE2.
  for (; i < count; ++i) energy += std::int32_t(samples[i]) * samples[i];
  return energy;
}

double meanSquare(const std::int16_t* samples, std::size_t count) {
  if (count == 0) return 0.0;
  return double(frameEnergy(samples, count)) / double(count);
}

int peakAmplitude(const std::int16_t* samples, std::size_t count) {
  int peak = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Widened to int first, as -32768 has no 16-bit opposite; its 32768 is cut to 32767 on return.
    const int magnitude = samples[i] < 0 ? -int(samples[i]) : int(samples[i]);
    if (magnitude > peak) peak = magnitude;
  }
  return peak > 32767 ? 32767 : peak;
}

double meanSquareDb(double meanSquare) {
  double rms = std::sqrt(meanSquare);
  // Digital silence would reach log10(0); 200 dB lands at speech level 0.
  if (rms < 1e-9) return 200.0;
  return -20.0 * std::log10(rms / 32768.0);
}

double rmsDb(const std::int16_t* samples, std::size_t count) { return meanSquareDb(meanSquare(samples, count)); }

double meanSquareAt(double belowFullScaleDb) {
  const double rms = 32768.0 * std::pow(10.0, -belowFullScaleDb / 20.0);
  return rms * rms;
}

int speechLevel(double below) {
  // 33 dB below gives 27 / 6 = 4.5, so level 4.
  int level = static_cast<int>(std::floor((60.0 - below) / 6.0));
  return level < 0 ? 0 : (level > 9 ? 9 : level);
}

}  // namespace voiceengine
