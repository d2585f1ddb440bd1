// BMP files and icon files, read here on top of the DIB row formats.
#include "Codecs.h"
#include "DibFormat.h"

#include <algorithm>

namespace gdi {

namespace {

std::uint32_t le16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }
std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool fail(std::string& error, const char* format, const char* why) {
  error = std::string(format) + ": " + why;
  return false;
}

// Reads `count` palette entries of `entrySize` bytes (blue, green, red, ...).
void readPalette(DibFormat& format, const std::uint8_t* table, size_t count, size_t entrySize) {
  format.palette.assign(size_t(1) << format.bitCount, 0xFF000000u);
  for (size_t i = 0; i < count && i < format.palette.size(); ++i) {
    const std::uint8_t* q = table + i * entrySize;
    format.palette[i] = (std::uint32_t(q[2]) << 16) | (std::uint32_t(q[1]) << 8) | q[0];
  }
}

// Rows of a DIB whose every byte has been checked to lie inside the data.
void readRows(const DibFormat& format, const std::uint8_t* bits, DecodedImage& out) {
  out.width = format.width;
  out.height = format.height;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < format.height; ++y) {
    format.readRow(bits + format.stride * static_cast<size_t>(format.storedRow(y)),
                   out.pixels.data() + static_cast<size_t>(y) * out.width, format.width);
  }
}

bool isPng(const std::uint8_t* data, size_t size) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return size >= 8 && std::equal(kSignature, kSignature + 8, data);
}

}  // namespace

bool decodeBmp(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  const char* kName = "BMP";
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return fail(error, kName, "not a BMP file");
  size_t bitsOffset = le32(data + 10);
  const std::uint8_t* header = data + 14;
  size_t headerSize = le32(header);
  if (headerSize < 12 || headerSize > size - 14) return fail(error, kName, "truncated header");
  DibFormat format;
  long long width, height;
  size_t used = 0, entrySize = 4;
  std::uint32_t alphaMask = 0;
  if (headerSize == 12) {
    width = le16(header + 4);
    height = static_cast<std::int16_t>(le16(header + 6));
    format.bitCount = static_cast<int>(le16(header + 10));
    format.compression = BI_RGB;
    entrySize = 3;
  } else if (headerSize >= 40) {
    width = static_cast<std::int32_t>(le32(header + 4));
    height = static_cast<std::int32_t>(le32(header + 8));
    format.bitCount = static_cast<int>(le16(header + 14));
    format.compression = le32(header + 16);
    used = le32(header + 32);
  } else {
    return fail(error, kName, "unknown header");
  }
  if (width <= 0 || height == 0 || height == INT32_MIN) return fail(error, kName, "bad size");
  format.topDown = height < 0;
  format.width = static_cast<int>(width);
  format.height = static_cast<int>(height < 0 ? -height : height);
  if (!checkImageSize(format.width, format.height, error)) return false;
  bool paletted = format.bitCount == 1 || format.bitCount == 4 || format.bitCount == 8;
  bool masked = format.bitCount == 16 || format.bitCount == 32;
  if (!paletted && !masked && format.bitCount != 24) return fail(error, kName, "unsupported bit count");
  if (format.compression != BI_RGB && !(format.compression == BI_BITFIELDS && masked)) {
    return fail(error, kName, "unsupported compression");
  }
  format.stride = dibStride(format.width, format.bitCount);
  format.setDefaults();
  size_t tableOffset = 14 + headerSize;
  if (format.compression == BI_BITFIELDS) {
    // The masks follow a plain header and are part of the longer ones.
    if (14 + 40 + 12 > size) return fail(error, kName, "truncated masks");
    for (int i = 0; i < 3; ++i) format.masks[i] = le32(header + 40 + 4 * i);
    if (headerSize >= 56) alphaMask = le32(header + 52);
    if (headerSize == 40) tableOffset += 12;
  }
  if (paletted) {
    size_t count = used && used < (1u << format.bitCount) ? used : (1u << format.bitCount);
    if (tableOffset + count * entrySize > size) return fail(error, kName, "truncated colour table");
    readPalette(format, data + tableOffset, count, entrySize);
  }
  unsigned long long end = static_cast<unsigned long long>(bitsOffset) + format.imageSize();
  if (bitsOffset < 14 + headerSize || end > size) return fail(error, kName, "truncated pixel data");
  readRows(format, data + bitsOffset, out);
  out.hasAlpha = alphaMask != 0 && format.bitCount == 32;
  int alphaShift = 0;
  while (alphaMask && !((alphaMask >> alphaShift) & 1)) ++alphaShift;
  for (int y = 0; y < format.height; ++y) {
    const std::uint8_t* stored = data + bitsOffset + format.stride * static_cast<size_t>(format.storedRow(y));
    std::uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * out.width;
    for (int x = 0; x < format.width; ++x) {
      std::uint32_t alpha = out.hasAlpha ? ((le32(stored + 4 * x) & alphaMask) >> alphaShift) & 0xFF : 0xFF;
      row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
    }
  }
  return true;
}

bool decodeIco(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  const char* kName = "ICO";
  if (size < 6 || le16(data) != 0 || (le16(data + 2) != 1 && le16(data + 2) != 2)) {
    return fail(error, kName, "not an icon file");
  }
  size_t count = le16(data + 4);
  if (count == 0 || 6 + 16 * count > size) return fail(error, kName, "truncated directory");
  // The largest picture, and of those the deepest.
  const std::uint8_t* best = nullptr;
  long long bestArea = -1, bestBits = -1;
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = data + 6 + 16 * i;
    long long w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256, bits = le16(e + 6);
    if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) {
      best = e;
      bestArea = w * h;
      bestBits = bits;
    }
  }
  size_t length = le32(best + 8), offset = le32(best + 12);
  if (offset > size || length > size - offset || length < 16) return fail(error, kName, "truncated picture");
  const std::uint8_t* picture = data + offset;
  if (isPng(picture, length)) {
    if (!decodePng(picture, length, out, error)) return false;
    out.hasAlpha = true;
    return true;
  }
  size_t headerSize = le32(picture);
  if (headerSize < 40 || headerSize > length) return fail(error, kName, "bad picture header");
  DibFormat format;
  long long width = static_cast<std::int32_t>(le32(picture + 4));
  long long fullHeight = static_cast<std::int32_t>(le32(picture + 8));
  format.bitCount = static_cast<int>(le16(picture + 14));
  format.compression = le32(picture + 16);
  size_t used = le32(picture + 32);
  // The height counts the colour rows and the mask rows together.
  if (width <= 0 || fullHeight < 2 || format.compression != BI_RGB) return fail(error, kName, "bad picture size");
  format.width = static_cast<int>(width);
  format.height = static_cast<int>(fullHeight / 2);
  if (!checkImageSize(format.width, format.height, error)) return false;
  if (format.bitCount != 1 && format.bitCount != 4 && format.bitCount != 8 && format.bitCount != 24 &&
      format.bitCount != 32) {
    return fail(error, kName, "unsupported bit count");
  }
  format.stride = dibStride(format.width, format.bitCount);
  format.setDefaults();
  size_t at = headerSize;
  if (format.bitCount <= 8) {
    size_t colors = used && used < (1u << format.bitCount) ? used : (1u << format.bitCount);
    if (at + colors * 4 > length) return fail(error, kName, "truncated colour table");
    readPalette(format, picture + at, colors, 4);
    at += colors * 4;
  }
  size_t colorBytes = format.imageSize();
  size_t maskStride = dibStride(format.width, 1);
  size_t maskBytes = maskStride * static_cast<size_t>(format.height);
  if (at + colorBytes > length) return fail(error, kName, "truncated pixel data");
  bool haveMask = at + colorBytes + maskBytes <= length;
  if (!haveMask && format.bitCount != 32) return fail(error, kName, "truncated mask");
  readRows(format, picture + at, out);
  bool alpha = false;
  if (format.bitCount == 32) {
    for (std::uint32_t p : out.pixels) alpha = alpha || (p >> 24);
  }
  const std::uint8_t* mask = picture + at + colorBytes;
  for (int y = 0; y < format.height; ++y) {
    std::uint32_t* row = out.pixels.data() + static_cast<size_t>(y) * out.width;
    const std::uint8_t* maskRow = haveMask ? mask + maskStride * static_cast<size_t>(format.height - 1 - y) : nullptr;
    for (int x = 0; x < format.width; ++x) {
      if (alpha) continue;
      bool clear = maskRow && ((maskRow[x >> 3] >> (7 - (x & 7))) & 1);
      row[x] = clear ? 0 : ((row[x] & 0x00FFFFFFu) | 0xFF000000u);
    }
  }
  out.hasAlpha = true;
  return true;
}

}  // namespace gdi
