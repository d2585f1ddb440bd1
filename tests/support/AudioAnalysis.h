#pragma once
// Measurements of 8 kHz audio for the tests of the voice engine and of the
// audio library: a tone's frequency, level and gaps, and the power of one
// frequency.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VRQTest {

struct ToneAnalysis {
  double frequencyHz = 0;
  double rmsDbFs = -200;       // dB relative to full scale
  std::size_t longestGap = 0;  // samples in a row below a small magnitude
};
// Analyses samples [from, to) of a signal.
ToneAnalysis analyse(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to);
// Power of one frequency in a block, by the Goertzel recurrence (relative).
double goertzel(const std::int16_t* samples, std::size_t count, double hz);
// The strongest power of one frequency over the signal, in 100 ms blocks.
double peakPower(const std::vector<std::int16_t>& samples, double hz);
// The DTMF digits heard in the signal, in order ("0"-"9", "*", "#", "A"-"D"),
// a digit counted once however long it sounds.
std::string dtmfDigits(const std::vector<std::int16_t>& samples);

}  // namespace VRQTest
