#include "Samples.h"

#include <cmath>

namespace voiceengine {

void applyGain(std::int16_t* samples, std::size_t count, double gain) {
  if (gain == 1.0) return;
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = saturate(static_cast<std::int32_t>(std::lround(samples[i] * gain)));
  }
}

double rmsDb(const std::int16_t* samples, std::size_t count) {
  if (count == 0) return 200.0;
  double energy = 0;
  for (std::size_t i = 0; i < count; ++i) energy += double(samples[i]) * samples[i];
  double rms = std::sqrt(energy / count);
  if (rms < 1e-9) return 200.0;
  return -20.0 * std::log10(rms / 32768.0);
}

int speechLevel(const std::int16_t* samples, std::size_t count) {
  double below = rmsDb(samples, count);
  int level = static_cast<int>(std::floor((60.0 - below) / 6.0));
  return level < 0 ? 0 : (level > 9 ? 9 : level);
}

}  // namespace voiceengine
