#pragma once
// WAV files as the file devices use them: read into 8 kHz mono 16-bit
// samples (PCM 8 or 16 bit, mono or stereo, any rate), written as 8 kHz mono
// 16-bit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace voiceengine {

// Parses a whole WAV image; false with a reason on anything malformed.
bool parseWav(const std::uint8_t* data, std::size_t size, std::vector<std::int16_t>& samples8k, std::string* error,
              int* sourceRate = nullptr);
bool readWavFile(const std::string& path, std::vector<std::int16_t>& samples8k, std::string* error,
                 int* sourceRate = nullptr);

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();

  bool open(const std::string& path);
  // The samples are in the file when it returns; the header's sizes are
  // kept current every second of audio, so a file left behind by a stopped
  // program still reads.
  bool write(const std::int16_t* samples, std::size_t count);
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  std::size_t samplesWritten() const { return written_; }

 private:
  bool patchHeader();
  std::FILE* file_ = nullptr;
  std::size_t written_ = 0;
  std::size_t sinceHeader_ = 0;
};

}  // namespace voiceengine
