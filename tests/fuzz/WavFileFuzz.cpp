// Arbitrary bytes as a WAV file for the file devices: a clear error or
// samples, never a crash or an allocation out of proportion to the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "voiceengine/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::int16_t> samples;
  std::string error;
  int rate = 0;
  if (voiceengine::parseWav(data, size, samples, &error, &rate)) {
    // Resampled to 8 kHz: never more samples than the file could carry.
    if (rate <= 0 || samples.size() > size * 8) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal says why
  }
  return 0;
}
