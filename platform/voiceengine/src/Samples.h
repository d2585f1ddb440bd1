#pragma once
// Small sample helpers shared by the signal paths.

#include <cstddef>
#include <cstdint>

namespace voiceengine {

inline std::int16_t saturate(std::int32_t v) {
  return static_cast<std::int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
}

// Multiplies in place by gain, saturating.
void applyGain(std::int16_t* samples, std::size_t count, double gain);

// Sum of the squares of the samples.
std::int64_t frameEnergy(const std::int16_t* samples, std::size_t count);
// RMS level in dB below full scale (a large number for silence).
double rmsDb(const std::int16_t* samples, std::size_t count);
// The mean square of the samples (0 for none): what a level meter keeps of
// each frame, from integer sums; the logarithm waits until a level is read.
double meanSquare(const std::int16_t* samples, std::size_t count);
// The largest magnitude among the samples (0 for none), at most 32767.
int peakAmplitude(const std::int16_t* samples, std::size_t count);
// rmsDb of a frame of that mean square.
double meanSquareDb(double meanSquare);
// The mean square at which a frame lies `belowFullScaleDb` under full scale:
// a frame is louder than that level when its mean square is greater.
double meanSquareAt(double belowFullScaleDb);
// Speech level 0-9 of a frame from its RMS level (rmsDb): each step is 6 dB,
// 9 from 6 dB below full scale, 0 below -54 dB.
int speechLevel(double belowFullScaleDb);

}  // namespace voiceengine
