#include "support/AudioAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VRQTest {

ToneAnalysis analyse(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  ToneAnalysis result;
  if (to > samples.size()) to = samples.size();
  if (from >= to) return result;
  double energy = 0;
  std::size_t crossings = 0, run = 0;
  std::size_t firstCrossing = 0, lastCrossing = 0;
  int lastSign = 0;  // of the last sample that was not zero
  for (std::size_t i = from; i < to; ++i) {
    double v = samples[i];
    energy += v * v;
    int sign = samples[i] > 0 ? 1 : (samples[i] < 0 ? -1 : 0);
    if (sign != 0) {
      if (lastSign != 0 && sign != lastSign) {
        if (crossings == 0) firstCrossing = i;
        lastCrossing = i;
        ++crossings;
      }
      lastSign = sign;
    }
    run = std::abs(samples[i]) < 64 ? run + 1 : 0;
    if (run > result.longestGap) result.longestGap = run;
  }
  double rms = std::sqrt(energy / double(to - from));
  result.rmsDbFs = rms > 0 ? 20.0 * std::log10(rms / 32768.0) : -200.0;
  if (crossings > 1) result.frequencyHz = (crossings - 1) / 2.0 * 8000.0 / double(lastCrossing - firstCrossing);
  return result;
}

double goertzel(const std::int16_t* samples, std::size_t count, double hz) {
  double coefficient = 2.0 * std::cos(2.0 * M_PI * hz / 8000.0);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double s0 = samples[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (double(count) * count);
}

double peakPower(const std::vector<std::int16_t>& samples, double hz) {
  double best = 0;
  for (std::size_t at = 0; at + 800 <= samples.size(); at += 400) {
    best = std::max(best, goertzel(samples.data() + at, 800, hz));
  }
  return best;
}

std::string dtmfDigits(const std::vector<std::int16_t>& samples) {
  static const double rows[4] = {697, 770, 852, 941};
  static const double cols[4] = {1209, 1336, 1477, 1633};
  static const char keys[4][5] = {"123A", "456B", "789C", "*0#D"};
  std::string digits;
  char previous = 0;
  const std::size_t block = 160;
  for (std::size_t at = 0; at + block <= samples.size(); at += block) {
    double rowPower[4], colPower[4], total = 0;
    for (int i = 0; i < 4; ++i) {
      rowPower[i] = goertzel(samples.data() + at, block, rows[i]);
      colPower[i] = goertzel(samples.data() + at, block, cols[i]);
    }
    for (std::size_t i = at; i < at + block; ++i) total += double(samples[i]) * samples[i];
    total /= double(block);
    int row = int(std::max_element(rowPower, rowPower + 4) - rowPower);
    int col = int(std::max_element(colPower, colPower + 4) - colPower);
    // A pair, each tone carrying a good share of the block's power.
    bool pair = total > 1e4 && rowPower[row] > 0.15 * total && colPower[col] > 0.15 * total;
    char key = pair ? keys[row][col] : 0;
    if (key != 0 && key != previous) digits += key;
    previous = key;
  }
  return digits;
}

}  // namespace VRQTest
