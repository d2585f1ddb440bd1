#pragma once
// The WAV files of the call roads and benchmarks: 8 kHz 16-bit mono audio,
// a tone written to loop as a microphone, and recordings read back while
// they are still being written (their header then lags behind their data).

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace VRQTest {

inline std::vector<std::int16_t> wavSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return samples;
}

// A second of a tone, to be looped as a microphone.
inline void writeToneWav(const std::string& path, int hz, double amplitude) {
  std::vector<std::int16_t> samples(8000);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * double(i) / 8000.0));
  auto le = [](std::uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
  };
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF" << le(36 + data, 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2) << le(8000, 4)
      << le(16000, 4) << le(2, 2) << le(16, 2) << "data" << le(data, 4);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
}

}  // namespace VRQTest
