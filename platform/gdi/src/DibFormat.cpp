/*
 * Converts rows between packed bitmap formats and 32-bit pixels with red in bits 16 to 23, green
 * in 8 to 15 and blue in 0 to 7. parse must succeed first: it fills in the size, stride, masks and
 * palette on which readRow, writeRow and storeTable rely. The standard masks and palette are set
 * first, and then replaced by the caller's own table if that is to be read. The row functions
 * check no bounds, so the caller provides buffers long enough for the count.
 */
#include "DibFormat.h"

#include "Raster.h"

#include <cstring>

namespace gdi {

namespace {

struct Channel {
  int shift = 0;
  int bits = 0;
};

// Finds the lowest set bit and the length of the run above it: 0x07E0 gives shift 5 and 6 bits. An
// empty mask must return early, or the search for a set bit would never end.
Channel channelOf(DWORD mask) {
  Channel c;
  if (!mask) return c;
  while (!((mask >> c.shift) & 1)) ++c.shift;
  while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1)) ++c.bits;
  return c;
}

// Scales a masked channel to 0..255 with rounding. A 5-bit 16 gives (16 * 255 + 15) / 31 = 132,
// and 31 gives 255. The product is 64 bits wide because a wide mask would overflow 32.
std::uint32_t expand(std::uint32_t value, DWORD mask) {
  Channel c = channelOf(mask);
  if (!c.bits) return 0;
  std::uint32_t v = (value & mask) >> c.shift;
  // Shifting a 32-bit value by 32 is undefined, so a full-width mask is handled apart.
  std::uint32_t max = c.bits >= 32 ? 0xFFFFFFFFu : ((1u << c.bits) - 1);
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(v) * 255 + max / 2) / max);
}

// The reverse of expand, also rounded: 132 in a 5-bit channel gives (132 * 31 + 127) / 255 = 16
// again.
std::uint32_t pack(std::uint32_t v8, DWORD mask) {
  Channel c = channelOf(mask);
  if (!c.bits) return 0;
  std::uint32_t max = c.bits >= 32 ? 0xFFFFFFFFu : ((1u << c.bits) - 1);
  std::uint32_t v = static_cast<std::uint32_t>((static_cast<std::uint64_t>(v8) * max + 127) / 255);
  return (v << c.shift) & mask;
}

const std::uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Smallest squared distance over the three channels. On a tie the lower index wins, and an empty
// palette gives 0.
int nearest(const std::vector<std::uint32_t>& palette, std::uint32_t p) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long dr = long((palette[i] >> 16) & 0xFF) - long((p >> 16) & 0xFF);
    long dg = long((palette[i] >> 8) & 0xFF) - long((p >> 8) & 0xFF);
    long db = long(palette[i] & 0xFF) - long(p & 0xFF);
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

size_t dibStride(int width, int bitCount) {
  // Rounds the row up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which take 8 words
  // or 32 bytes.
  return ((static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32) * 4;
}

bool DibFormat::parse(const BITMAPINFO* info, bool readTable) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // INT32_MIN is refused because the height is negated below and that value has no positive
  // counterpart.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) {
    return false;
  }
  width = h.biWidth;
  height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  topDown = h.biHeight < 0;
  bitCount = h.biBitCount;
  compression = h.biCompression;
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      if (compression != BI_RGB) return false;
      break;
    case 16:
    case 32:
      if (compression != BI_RGB && compression != BI_BITFIELDS) return false;
      break;
    default:
      return false;
  }
  stride = dibStride(width, bitCount);
  // Must follow the bit count and compression, which choose the defaults, and precede the table,
  // which overrides them.
  setDefaults();
  if (!readTable) return true;
  const std::uint8_t* table = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
  if (compression == BI_BITFIELDS) {
    // Longer headers hold the masks inside themselves at offset 40; with a 40-byte header they
    // follow it, at the same offset.
    std::memcpy(masks, h.biSize >= 52 ? reinterpret_cast<const std::uint8_t*>(info) + 40 : table, sizeof masks);
  } else if (bitCount <= 8) {
    // A colour count of zero or beyond the format's range means a full table.
    size_t count = h.biClrUsed && h.biClrUsed < (1u << bitCount) ? h.biClrUsed : (1u << bitCount);
    // The palette is always full size, so no pixel index can fall outside it. A 4-bit image with 3
    // colours reads entries 0 to 2 and leaves 3 to 15 black.
    palette.assign(size_t(1) << bitCount, 0);
    for (size_t i = 0; i < count; ++i) {
      const std::uint8_t* q = table + i * 4;
      palette[i] = (std::uint32_t(q[2]) << 16) | (std::uint32_t(q[1]) << 8) | q[0];
    }
  }
  return true;
}

void DibFormat::setDefaults() {
  if (bitCount == 16) {
    if (compression == BI_BITFIELDS) {
      masks[0] = 0xF800;
      masks[1] = 0x07E0;
      masks[2] = 0x001F;
    } else {
      masks[0] = 0x7C00;
      masks[1] = 0x03E0;
      masks[2] = 0x001F;
    }
  } else if (bitCount == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }
  palette.clear();
  if (bitCount == 1) {
    palette = {0x000000, 0xFFFFFF};
  } else if (bitCount == 4) {
    palette.assign(kVga, kVga + 16);
  } else if (bitCount == 8) {
    // A 6x6x6 colour cube followed by greys.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) palette.push_back((std::uint32_t(r * 51) << 16) | (std::uint32_t(g * 51) << 8) | (b * 51));
    // The cube fills 216 entries, with index r * 36 + g * 6 + b. The remaining 40 are greys from 8
    // to 242 in steps of 6.
    for (int i = 0; palette.size() < 256; ++i) {
      std::uint32_t v = static_cast<std::uint32_t>(8 + i * 6);
      palette.push_back((v << 16) | (v << 8) | v);
    }
  }
}

void DibFormat::readRow(const std::uint8_t* src, std::uint32_t* out, int count) const {
  switch (bitCount) {
    case 1:
      // The leftmost pixel is the highest bit: pixel 10 is in byte 1, shifted down by 5.
      for (int x = 0; x < count; ++x) out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      // Even pixels sit in the high half of the byte.
      for (int x = 0; x < count; ++x) out[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
      break;
    case 8:
      for (int x = 0; x < count; ++x) out[x] = palette[src[x]];
      break;
    case 16:
      for (int x = 0; x < count; ++x) {
        std::uint32_t v = src[2 * x] | (std::uint32_t(src[2 * x + 1]) << 8);
        out[x] = (expand(v, masks[0]) << 16) | (expand(v, masks[1]) << 8) | expand(v, masks[2]);
      }
      break;
    case 24:
      for (int x = 0; x < count; ++x) {
        const std::uint8_t* q = src + 3 * x;
        out[x] = (std::uint32_t(q[2]) << 16) | (std::uint32_t(q[1]) << 8) | q[0];
      }
      break;
    case 32:
      if (compression == BI_RGB || (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)) {
        // The stored layout already matches, so the row is copied whole, including the top byte.
        // The masked branch below leaves that byte 0.
        std::memcpy(out, src, static_cast<size_t>(count) * 4);
      } else {
        for (int x = 0; x < count; ++x) {
          std::uint32_t v;
          std::memcpy(&v, src + 4 * x, 4);
          out[x] = (expand(v, masks[0]) << 16) | (expand(v, masks[1]) << 8) | expand(v, masks[2]);
        }
      }
      break;
    default:
      break;
  }
}

void DibFormat::writeRow(const std::uint32_t* in, std::uint8_t* dst, int count) const {
  switch (bitCount) {
    case 1:
      // Bits are only ever set below, so the bytes must start at zero. Ten pixels clear two bytes.
      std::memset(dst, 0, (static_cast<size_t>(count) + 7) / 8);
      for (int x = 0; x < count; ++x) {
        if (monoFromPixel(in[x])) dst[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      }
      break;
    case 4:
      std::memset(dst, 0, (static_cast<size_t>(count) + 1) / 2);
      for (int x = 0; x < count; ++x) {
        int index = nearest(palette, in[x]);
        dst[x >> 1] |= static_cast<std::uint8_t>((x & 1) ? index : index << 4);
      }
      break;
    case 8:
      for (int x = 0; x < count; ++x) {
        std::uint32_t p = in[x];
        // Rounds each channel to the nearest of the six cube levels 51 apart: 128 gives 153 / 51 =
        // 3. The index assumes the palette from setDefaults, and the greys after the cube are not
        // used.
        int r = (((p >> 16) & 0xFF) + 25) / 51, g = (((p >> 8) & 0xFF) + 25) / 51, b = ((p & 0xFF) + 25) / 51;
        dst[x] = static_cast<std::uint8_t>(r * 36 + g * 6 + b);
      }
      break;
    case 16:
      for (int x = 0; x < count; ++x) {
        std::uint32_t p = in[x];
        std::uint32_t v = pack((p >> 16) & 0xFF, masks[0]) | pack((p >> 8) & 0xFF, masks[1]) | pack(p & 0xFF, masks[2]);
        dst[2 * x] = static_cast<std::uint8_t>(v);
        dst[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
      }
      break;
    case 24:
      for (int x = 0; x < count; ++x) {
        dst[3 * x] = static_cast<std::uint8_t>(in[x]);
        dst[3 * x + 1] = static_cast<std::uint8_t>(in[x] >> 8);
        dst[3 * x + 2] = static_cast<std::uint8_t>(in[x] >> 16);
      }
      break;
    case 32:
      std::memcpy(dst, in, static_cast<size_t>(count) * 4);
      break;
    default:
      break;
  }
}

// The caller's buffer needs room after the header for three masks, or for the entire palette: 1024
// bytes at 8 bits per pixel.
void DibFormat::storeTable(BITMAPINFO* info) const {
  std::uint8_t* table = reinterpret_cast<std::uint8_t*>(info) + info->bmiHeader.biSize;
  if (compression == BI_BITFIELDS) {
    std::memcpy(table, masks, sizeof masks);
  } else if (bitCount <= 8) {
    for (size_t i = 0; i < palette.size(); ++i) {
      RGBQUAD q{static_cast<BYTE>(palette[i]), static_cast<BYTE>(palette[i] >> 8), static_cast<BYTE>(palette[i] >> 16), 0};
      std::memcpy(table + i * 4, &q, 4);
    }
  }
}

}  // namespace gdi
