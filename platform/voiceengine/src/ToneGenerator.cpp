/*
 * Generates one or two sines at 8 kHz from running phases. start() sets amplitude, steps and
 * length; render() writes samples and counts remaining_ down, and mix() renders into a scratch
 * buffer and adds that to existing audio. Phases carry over between calls, so a tone cut into
 * frames has no jumps.
 */
#include "ToneGenerator.h"

#include <cmath>

#include "Samples.h"

namespace voiceengine {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = 8000.0;
}  // namespace

bool dtmfFrequencies(int event, int& low, int& high) {
  static const int rows[4] = {697, 770, 852, 941};
  static const int cols[4] = {1209, 1336, 1477, 1633};
  // Keypad position of each event: 0-9, *, #, A-D.
  static const int row[16] = {3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 0, 1, 2, 3};
  static const int col[16] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2, 3, 3, 3, 3};
  if (event < 0 || event > 15) return false;
  // Event 5 is row 1, column 1: 770 and 1336 Hz.
  low = rows[row[event]];
  high = cols[col[event]];
  return true;
}

void ToneGenerator::start(int lowHz, int highHz, double levelDb, std::size_t samples) {
  amplitude_ = 32767.0 * std::pow(10.0, -levelDb / 20.0);
  phaseLow_ = phaseHigh_ = 0;
  stepLow_ = kTwoPi * lowHz / kRate;
  stepHigh_ = kTwoPi * highHz / kRate;
  remaining_ = samples;
}

bool ToneGenerator::startDtmf(int event, double levelDb, std::size_t samples) {
  int low, high;
  if (!dtmfFrequencies(event, low, high)) return false;
  // Two components at the level each would be clipped together; 6 dB down each.
  start(low, high, levelDb + 6.0, samples);
  return true;
}

std::size_t ToneGenerator::render(std::int16_t* out, std::size_t count) {
  std::size_t n = count < remaining_ ? count : remaining_;
  // A high frequency of 0 marks a single sine.
  bool dual = stepHigh_ != 0;
  for (std::size_t i = 0; i < n; ++i) {
    double v = std::sin(phaseLow_) + (dual ? std::sin(phaseHigh_) : 0.0);
    out[i] = saturate(static_cast<std::int32_t>(std::lround(v * amplitude_)));
    // Wrapped at one turn, so the argument of sin stays small and keeps its precision in long
    // tones.
    phaseLow_ = std::fmod(phaseLow_ + stepLow_, kTwoPi);
    phaseHigh_ = std::fmod(phaseHigh_ + stepHigh_, kTwoPi);
  }
  remaining_ -= n;
  return n;
}

std::size_t ToneGenerator::mix(std::int16_t* out, std::size_t count) {
  std::int16_t tone[480];
  std::size_t done = 0;
  while (done < count && remaining_ > 0) {
    std::size_t chunk = count - done < 480 ? count - done : 480;
    // Returns less than chunk only as the tone ends; remaining_ is then 0 and stops the loop.
    std::size_t n = render(tone, chunk);
    for (std::size_t i = 0; i < n; ++i) out[done + i] = saturate(std::int32_t(out[done + i]) + tone[i]);
    done += n;
  }
  return done;
}

}  // namespace voiceengine
