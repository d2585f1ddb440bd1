/*
 * Builds image bytes in memory, hands them to the scratch folder and returns the file's wide path.
 * PNGs go through the gdi encoder, while BMPs are put together field by field with two
 * little-endian helpers. Both end in writeText, whose std::string carries binary data with its
 * zero bytes intact.
 */
#include "support/ImageFiles.h"

#include <gdi/ImageCodec.h>

#include <cstdint>
#include <filesystem>

namespace VRQTest {

namespace {

void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, unsigned long v) {
  put16(out, v & 0xFFFF);
  put16(out, (v >> 16) & 0xFFFF);
}

}  // namespace

std::wstring ImageFolder::writePng(const std::string& name, int width, int height,
                                   const std::vector<DWORD>& topDown) {
  gdi::DecodedImage image;
  image.width = width;
  image.height = height;
  image.hasAlpha = true;
  image.pixels.assign(topDown.begin(), topDown.end());
  std::vector<std::uint8_t> bytes;
  gdi::encodePng(image, true, bytes);
  return writeText(name, std::string(bytes.begin(), bytes.end()));
}

std::wstring ImageFolder::writeBmp24(const std::string& name, int width, int height,
                                     const std::vector<DWORD>& topDown) {
  // Each BMP row is padded to a multiple of four bytes: width 5 gives 15 + 3 = 18, rounded down to
  // 16.
  const unsigned stride = (static_cast<unsigned>(width) * 3 + 3) & ~3u;
  std::string out = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, so the pixels start right after
  // them.
  put32(out, 54 + stride * height);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, width);
  put32(out, height);
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  // A positive height means the bottom row is stored first, so the top-down input is walked
  // backwards.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const DWORD p = topDown[y * width + x];
      row += static_cast<char>(p & 0xFF);
      row += static_cast<char>((p >> 8) & 0xFF);
      row += static_cast<char>((p >> 16) & 0xFF);
    }
    row.resize(stride, '\0');
    out += row;
  }
  return writeText(name, out);
}

std::wstring ImageFolder::writeText(const std::string& name, const std::string& text) {
  folder_.write(name, text);
  return wide(name);
}

void ImageFolder::remove(const std::string& name) { std::filesystem::remove(folder_.file(name)); }

}  // namespace VRQTest
