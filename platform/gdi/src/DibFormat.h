#pragma once
// Rows of device-independent bitmaps in their stored formats (1, 4, 8, 16,
// 24 and 32 bits per pixel) to and from 32-bit pixels.

#include <gdi/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

struct DibFormat {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bitCount = 0;
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};    // red, green, blue for 16 and 32 bits
  std::vector<std::uint32_t> palette;  // as pixels, for 8 bits and fewer
  size_t stride = 0;             // bytes per row, 4-byte aligned

  // From a BITMAPINFOHEADER; the colour table or masks are read from what
  // follows the header in `info` when `readTable` is set. False for formats
  // we do not store (compressed, DIB_PAL_COLORS, odd bit counts).
  bool parse(const BITMAPINFO* info, bool readTable);
  // The default masks of a bit count, and a standard palette for writing.
  void setDefaults();
  size_t imageSize() const { return stride * static_cast<size_t>(height); }
  // Memory row of the picture row y (counted from the top).
  int storedRow(int y) const { return topDown ? y : height - 1 - y; }

  void readRow(const std::uint8_t* src, std::uint32_t* out, int count) const;
  void writeRow(const std::uint32_t* in, std::uint8_t* dst, int count) const;
  // Writes the colour table or masks after the header, as GetDIBits does.
  void storeTable(BITMAPINFO* info) const;
};

size_t dibStride(int width, int bitCount);

}  // namespace gdi
