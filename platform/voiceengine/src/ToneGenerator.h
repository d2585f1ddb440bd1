#pragma once
// Tones at 8 kHz: a single sine (the tone microphone) and DTMF pairs.

#include <cstddef>
#include <cstdint>

namespace voiceengine {

// Row and column frequencies of a telephone event 0-15; false for others.
bool dtmfFrequencies(int event, int& low, int& high);

class ToneGenerator {
 public:
  // levelDb below full scale for each component.
  void start(int lowHz, int highHz, double levelDb, std::size_t samples);
  bool startDtmf(int event, double levelDb, std::size_t samples);
  void stop() { remaining_ = 0; }
  bool active() const { return remaining_ > 0; }
  std::size_t remaining() const { return remaining_; }
  void extend(std::size_t samples) { remaining_ = samples; }

  // Writes up to count samples; returns how many (the rest is untouched).
  std::size_t render(std::int16_t* out, std::size_t count);
  // Adds the tone onto what is there, saturating.
  std::size_t mix(std::int16_t* out, std::size_t count);

 private:
  double amplitude_ = 0;
  double phaseLow_ = 0, phaseHigh_ = 0;
  double stepLow_ = 0, stepHigh_ = 0;
  std::size_t remaining_ = 0;
};

}  // namespace voiceengine
