/*
 * Reads WAV files into 8 kHz mono 16-bit samples and writes that same format. readWavFile loads
 * the bytes; parseWav walks the chunks, checks the format and converts. WavWriter puts a 44-byte
 * header first and samples after it, then rewrites the header after about each second of audio and
 * on close, so that its sizes keep up with the growing file. Reading failures give false, and a
 * reason in error if the caller passed one.
 */
#include "voiceengine/WavFile.h"

#include <cstring>

namespace voiceengine {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void putLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

constexpr int kEngineRate = 8000;
constexpr std::size_t kHeaderSize = 44;

}  // namespace

bool parseWav(const std::uint8_t* data, std::size_t size, std::vector<std::int16_t>& samples8k, std::string* error,
              int* sourceRate) {
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return fail(error, "not a RIFF WAVE file");
  }
  const std::uint8_t* format = nullptr;
  const std::uint8_t* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t offset = 12;
  while (offset + 8 <= size) {
    std::uint32_t chunkSize = le32(data + offset + 4);
    const std::uint8_t* body = data + offset + 8;
    std::size_t available = size - offset - 8;
    if (std::memcmp(data + offset, "fmt ", 4) == 0) {
      // The fields read below reach to byte 16 of the chunk.
      if (chunkSize < 16 || chunkSize > available) return fail(error, "bad format chunk");
      format = body;
    } else if (std::memcmp(data + offset, "data", 4) == 0) {
      pcm = body;
      // A writer that stopped early leaves a size past the end: take what is there.
      pcmSize = chunkSize > available ? available : chunkSize;
      // Nothing after the samples is looked at, so a format chunk must come before them.
      break;
    }
    if (chunkSize > available) return fail(error, "chunk runs past the end");
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    offset += 8 + chunkSize + (chunkSize & 1);
  }
  if (format == nullptr) return fail(error, "no format chunk");
  if (pcm == nullptr) return fail(error, "no data chunk");
  std::uint16_t tag = le16(format);
  std::uint16_t channels = le16(format + 2);
  std::uint32_t rate = le32(format + 4);
  std::uint16_t bits = le16(format + 14);
  if (tag != 1) return fail(error, "only PCM is read");
  if (channels < 1 || channels > 2) return fail(error, "only mono and stereo are read");
  if (bits != 8 && bits != 16) return fail(error, "only 8 and 16 bit samples are read");
  if (rate < 1000 || rate > 192000) return fail(error, "sample rate out of range");

  std::size_t frameBytes = std::size_t(channels) * (bits / 8);
  // A partial frame at the end is dropped: 1001 bytes of 16-bit stereo make 250 frames.
  std::size_t frames = pcmSize / frameBytes;
  auto sampleAt = [&](std::size_t frame) -> double {
    double sum = 0;
    for (std::size_t c = 0; c < channels; ++c) {
      const std::uint8_t* s = pcm + frame * frameBytes + c * (bits / 8);
      // 8-bit samples are unsigned around 128: 0 becomes -32768 and 255 becomes 32512. Channels
      // are averaged, so the result stays within 16 bits.
      sum += bits == 16 ? double(static_cast<std::int16_t>(le16(s))) : (double(s[0]) - 128.0) * 256.0;
    }
    return sum / channels;
  };
  // Cleared only after the checks, so a refused file leaves the caller's vector as it was.
  samples8k.clear();
  if (rate == kEngineRate && channels == 1 && bits == 16) {
    // Already the engine's format: no conversion per sample.
    samples8k.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) samples8k[i] = static_cast<std::int16_t>(le16(pcm + 2 * i));
  } else if (rate == kEngineRate) {
    samples8k.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) samples8k.push_back(static_cast<std::int16_t>(sampleAt(i)));
  } else if (frames > 0) {
    // Linear interpolation is enough for the speech and tones these files carry.
    std::size_t out = static_cast<std::size_t>(double(frames) * kEngineRate / rate);
    samples8k.reserve(out);
    for (std::size_t i = 0; i < out; ++i) {
      // Position in the source: from 44100 Hz, output sample 1 is at 5.5125, so it lies 0.5125 of
      // the way from frame 5 to frame 6.
      double pos = double(i) * rate / kEngineRate;
      std::size_t k = static_cast<std::size_t>(pos);
      double frac = pos - k;
      double a = sampleAt(k);
      double b = k + 1 < frames ? sampleAt(k + 1) : a;
      double v = a + (b - a) * frac;
      samples8k.push_back(static_cast<std::int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)));
    }
  }
  if (sourceRate) *sourceRate = static_cast<int>(rate);
  return true;
}

bool readWavFile(const std::string& path, std::vector<std::int16_t>& samples8k, std::string* error, int* sourceRate) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return fail(error, "cannot open the file");
  std::vector<std::uint8_t> bytes;
  // Sized from the file's length when it has one, so the bytes are read once
  // into place; a file that grows meanwhile is still read to its end.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long length = std::ftell(f);
    if (length > 0) bytes.resize(static_cast<std::size_t>(length));
    std::rewind(f);
  }
  // Shrunk to what arrived, in case the file became shorter; the loop below then appends anything
  // beyond the measured length, or all of it when the length was unknown.
  std::size_t have = std::fread(bytes.data(), 1, bytes.size(), f);
  bytes.resize(have);
  std::uint8_t buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) return fail(error, "cannot read the file");
  return parseWav(bytes.data(), bytes.size(), samples8k, error, sourceRate);
}

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path) {
  // Finishes a file still open, so one writer can be reused.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  written_ = 0;
  sinceHeader_ = 0;
  return patchHeader();
}

bool WavWriter::patchHeader() {
  std::uint8_t h[kHeaderSize];
  std::uint32_t dataBytes = static_cast<std::uint32_t>(written_ * 2);
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: one second, 8000 samples, gives 16000 data
  // bytes and 16036 here.
  putLe32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  putLe32(h + 16, 16);
  putLe16(h + 20, 1);
  putLe16(h + 22, 1);
  putLe32(h + 24, kEngineRate);
  putLe32(h + 28, kEngineRate * 2);
  putLe16(h + 32, 2);
  putLe16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  putLe32(h + 40, dataBytes);
  // Remembered so that writing can go on at the end. For a new file it is 0, and the position
  // after the header, 44, is already right.
  long end = std::ftell(file_);
  if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
  bool ok = std::fwrite(h, 1, kHeaderSize, file_) == kHeaderSize;
  if (end > static_cast<long>(kHeaderSize)) ok = std::fseek(file_, end, SEEK_SET) == 0 && ok;
  sinceHeader_ = 0;
  return ok && std::fflush(file_) == 0;
}

bool WavWriter::write(const std::int16_t* samples, std::size_t count) {
  if (file_ == nullptr) return false;
  std::uint8_t bytes[2 * 480];
  std::size_t done = 0;
  while (done < count) {
    std::size_t n = count - done < 480 ? count - done : 480;
    for (std::size_t i = 0; i < n; ++i) putLe16(bytes + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
    if (std::fwrite(bytes, 2, n, file_) != n) return false;
    done += n;
  }
  written_ += count;
  sinceHeader_ += count;
  // 8000 samples since the last header; patchHeader() flushes as well.
  if (sinceHeader_ >= kEngineRate) return patchHeader();
  // What a device plays is in the file as it plays: a reader following the
  // file (a recording checked while the call runs) is not held back by the
  // stream's buffer, a quarter of a second of audio.
  return std::fflush(file_) == 0;
}

bool WavWriter::close() {
  if (file_ == nullptr) return true;
  // The header must get its final size while the file is still open.
  bool ok = patchHeader();
  ok = std::fclose(file_) == 0 && ok;
  // Cleared even on failure, since fclose ends the stream either way; a second close() then
  // returns true.
  file_ = nullptr;
  return ok;
}

}  // namespace voiceengine
