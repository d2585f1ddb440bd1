#pragma once
// Small image files built in memory, in every format and variant the
// decoders read.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gditest {

typedef std::vector<std::uint8_t> Bytes;

// JPEG of a picture given as 0xRRGGBB pixels, top row first.
Bytes makeJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, bool gray);
// GIF of colour indexes into `palette` (0xRRGGBB; its size a power of two),
// on a screen of the given size with the frame at (left, top).
Bytes makeGif(int screenWidth, int screenHeight, int left, int top, int width, int height,
              const std::vector<std::uint32_t>& palette, const std::vector<std::uint8_t>& indexes, int transparent,
              bool interlaced);
// Paletted PNG with a transparency entry per palette colour.
Bytes makePalettePng(int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint8_t>& alphas, const std::vector<std::uint8_t>& indexes);

// Little-endian byte writer for the formats read by hand.
class Writer {
 public:
  Writer& u8(unsigned v);
  Writer& u16(unsigned v);
  Writer& u32(std::uint32_t v);
  Writer& bytes(const Bytes& b);
  Writer& zeros(size_t n);
  Bytes& data() { return data_; }
  size_t size() const { return data_.size(); }
  void put32(size_t at, std::uint32_t v);

 private:
  Bytes data_;
};

}  // namespace gditest
