// Bitmap objects and the transfer of their pixels to and from DIB memory.
#include <gdi/bitmaps.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "DibFormat.h"
#include "Objects.h"
#include "Raster.h"

#include <cstring>

using namespace gdi;

namespace {

// Refuse sizes whose pixel memory would be absurd rather than fail inside new.
const long long kMaxPixels = 1LL << 28;

bool sizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width * height <= kMaxPixels;
}

HBITMAP addBitmap(const std::shared_ptr<BitmapObject>& bitmap) {
  return toHandle<HBITMAP>(ObjectTable::add(bitmap));
}

HBITMAP newBitmap(int width, int height, bool mono) {
  // A new surface is already black.
  auto surface = std::make_shared<Surface>(width, height, mono);
  return addBitmap(std::make_shared<BitmapObject>(surface, false));
}

// Device-dependent bitmap rows: 1 bit a pixel in 16-bit words, or 32 bits.
size_t ddbStride(const Surface& s) { return s.isMonochrome() ? (static_cast<size_t>(s.width()) + 15) / 16 * 2 : s.width() * 4u; }

void readDdb(Surface& s, const std::uint8_t* bits) {
  size_t stride = ddbStride(s);
  for (int y = 0; y < s.height(); ++y) {
    const std::uint8_t* src = bits + stride * y;
    std::uint32_t* row = s.row(y);
    if (s.isMonochrome()) {
      for (int x = 0; x < s.width(); ++x) row[x] = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? 0x00FFFFFFu : 0;
    } else {
      std::memcpy(row, src, s.width() * 4u);
    }
  }
}

void writeDdb(const Surface& s, std::uint8_t* bits) {
  size_t stride = ddbStride(s);
  for (int y = 0; y < s.height(); ++y) {
    std::uint8_t* dst = bits + stride * y;
    const std::uint32_t* row = s.row(y);
    if (s.isMonochrome()) {
      std::memset(dst, 0, stride);
      for (int x = 0; x < s.width(); ++x) {
        if (row[x]) dst[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      }
    } else {
      std::memcpy(dst, row, s.width() * 4u);
    }
  }
}

// Calls fn(bitmap row, byte offset in the DIB memory) for DIB lines
// [start, start + lines) that the bitmap has; answers how many there were.
// DIB line i counts from the bottom of a bottom-up DIB, from the top of a
// top-down one.
template <class Fn>
int forEachDibLine(const DibFormat& format, const Surface& s, UINT start, UINT lines, Fn fn) {
  int rows = format.height < s.height() ? format.height : s.height();
  int done = 0;
  for (UINT i = start; i < start + lines && static_cast<int>(i) < rows; ++i) {
    int y = format.topDown ? static_cast<int>(i) : s.height() - 1 - static_cast<int>(i);
    fn(y, format.stride * (i - start));
    ++done;
  }
  return done;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width == 0 || height == 0) return newBitmap(1, 1, true);
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32) || !sizeAllowed(width, height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HBITMAP handle = newBitmap(width, height, bitsPerPixel == 1);
  if (bits) readDdb(*findBitmap(handle)->surface, static_cast<const std::uint8_t*>(bits));
  return handle;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
  if (!bitmap) return nullptr;
  return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (width == 0 || height == 0) return newBitmap(1, 1, true);
  if (!sizeAllowed(width, height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A memory DC is as deep as its bitmap: a fresh one makes monochrome bitmaps.
  Surface* current = dc->surface();
  bool mono = dc->kind() == DeviceContext::Kind::Memory && current && current->isMonochrome();
  return newBitmap(width, height, mono);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  DibFormat format;
  if (usage != DIB_RGB_COLORS || section || !format.parse(info, true) || format.bitCount != 32 ||
      format.masks[0] != 0xFF0000 || format.masks[1] != 0xFF00 || format.masks[2] != 0xFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!sizeAllowed(format.width, format.height)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto surface = std::make_shared<Surface>(format.width, format.height, false,
                                           format.topDown ? Surface::Order::TopDown : Surface::Order::BottomUp);
  auto bitmap = std::make_shared<BitmapObject>(surface, true);
  bitmap->dibHeader = info->bmiHeader;
  bitmap->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  if (format.compression == BI_BITFIELDS) std::memcpy(bitmap->bitfields, format.masks, sizeof format.masks);
  if (bits) *bits = surface->bits();
  return addBitmap(bitmap);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) return nullptr;
  int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP bitmap = CreateCompatibleBitmap(hdc, header->biWidth, height);
  const DWORD kInitBits = 4;  // CBM_INIT
  if (bitmap && (init & kInitBits) && bits && info) SetDIBits(hdc, bitmap, 0, height, bits, info, usage);
  return bitmap;
}

int GetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  std::shared_ptr<BitmapObject> bitmap = findBitmap(hbitmap);
  if (!findDC(hdc) || !bitmap || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
      usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Surface& s = *bitmap->surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits && h.biBitCount == 0) {
    // Asked for the bitmap's own format.
    h.biWidth = s.width();
    h.biHeight = s.height();
    h.biPlanes = 1;
    h.biBitCount = s.isMonochrome() ? 1 : 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(dibStride(s.width(), h.biBitCount) * s.height());
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return s.height();
  }
  DibFormat format;
  if (!format.parse(info, false)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  h.biSizeImage = static_cast<DWORD>(format.imageSize());
  format.storeTable(info);
  if (!bits) return s.height();
  std::vector<std::uint32_t> line(format.width, 0);
  int copyWidth = format.width < s.width() ? format.width : s.width();
  return forEachDibLine(format, s, start, lines, [&](int y, size_t offset) {
    std::memcpy(line.data(), s.row(y), copyWidth * 4u);
    format.writeRow(line.data(), static_cast<std::uint8_t*>(bits) + offset, format.width);
  });
}

int SetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  std::shared_ptr<BitmapObject> bitmap = findBitmap(hbitmap);
  DibFormat format;
  if (!findDC(hdc) || !bitmap || !bits || usage != DIB_RGB_COLORS || !format.parse(info, true)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Surface& s = *bitmap->surface;
  std::vector<std::uint32_t> line(format.width, 0);
  int copyWidth = format.width < s.width() ? format.width : s.width();
  return forEachDibLine(format, s, start, lines, [&](int y, size_t offset) {
    format.readRow(static_cast<const std::uint8_t*>(bits) + offset, line.data(), format.width);
    std::uint32_t* row = s.row(y);
    if (s.isMonochrome()) {
      for (int x = 0; x < copyWidth; ++x) row[x] = monoFromPixel(line[x]);
    } else {
      std::memcpy(row, line.data(), copyWidth * 4u);
    }
  });
}

LONG GetBitmapBits(HBITMAP hbitmap, LONG size, LPVOID bits) {
  std::shared_ptr<BitmapObject> bitmap = findBitmap(hbitmap);
  if (!bitmap) return 0;
  const Surface& s = *bitmap->surface;
  LONG needed = static_cast<LONG>(ddbStride(s) * s.height());
  if (!bits) return needed;
  if (size < needed) return 0;
  writeDdb(s, static_cast<std::uint8_t*>(bits));
  return needed;
}

LONG SetBitmapBits(HBITMAP hbitmap, DWORD size, const void* bits) {
  std::shared_ptr<BitmapObject> bitmap = findBitmap(hbitmap);
  if (!bitmap || !bits) return 0;
  Surface& s = *bitmap->surface;
  LONG needed = static_cast<LONG>(ddbStride(s) * s.height());
  if (static_cast<LONG>(size) < needed) return 0;
  readDdb(s, static_cast<const std::uint8_t*>(bits));
  return needed;
}

BOOL GetBitmapDimensionEx(HBITMAP hbitmap, LPSIZE size) {
  std::shared_ptr<BitmapObject> bitmap = findBitmap(hbitmap);
  if (!bitmap || !size) return FALSE;
  *size = bitmap->dimension;
  return TRUE;
}
