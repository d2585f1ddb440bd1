#include "Controls/ColorKeyRegion.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gdi/regions.h>
#include <windows.h>

#include "Misc/DbgMsg.h"
#include "Controls/SkinContainer.h"

namespace VRQ {
namespace UI {

namespace {

// Reads the bitmap as top-down 32-bit device-independent pixels (blue, green,
// red, unused). Every bitmap reads exactly in this form, whatever its own
// depth: palette pixels come out as their colour-table entries.
bool readPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels) {
  HDC info = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
  if (!info) return false;
  BITMAPINFO header;
  std::memset(&header, 0, sizeof header);
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bool ok = GetDIBits(info, bitmap, 0, 0, nullptr, &header, DIB_RGB_COLORS) != 0;
  if (ok) {
    width = header.bmiHeader.biWidth;
    height = header.bmiHeader.biHeight < 0 ? -header.bmiHeader.biHeight : header.bmiHeader.biHeight;
    BITMAPINFO rows;
    std::memset(&rows, 0, sizeof rows);
    rows.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    rows.bmiHeader.biWidth = width;
    rows.bmiHeader.biHeight = -height;
    rows.bmiHeader.biPlanes = 1;
    rows.bmiHeader.biBitCount = 32;
    rows.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    ok = width > 0 && height > 0 &&
         GetDIBits(info, bitmap, 0, static_cast<UINT>(height), pixels.data(), &rows, DIB_RGB_COLORS) == height;
  }
  DeleteDC(info);
  return ok;
}

}  // namespace

HRGN ColorKeyRegion::create(HBITMAP bitmap, COLORREF key) {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  if (!readPixels(bitmap, width, height, pixels)) {
    VRQ_TRACE_ERROR("Could not read the pixels of the background bitmap");
    return nullptr;
  }
  // Device-independent pixels keep blue in the low byte.
  const uint32_t keyPixel = (static_cast<uint32_t>(GetRValue(key)) << 16) |
                            (static_cast<uint32_t>(GetGValue(key)) << 8) | GetBValue(key);
  std::vector<RECT> rects;
  rects.reserve(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    int x = 0;
    while (x < width) {
      while (x < width && (row[x] & 0xFFFFFFu) == keyPixel) ++x;
      if (x == width) break;
      const int start = x;
      while (x < width && (row[x] & 0xFFFFFFu) != keyPixel) ++x;
      rects.push_back(RECT{start, y, x, y + 1});
    }
  }
  return gdi::createRegionFromRects(rects);
}

bool ColorKeyRegion::apply(CWnd& window, SkinContainer& face, COLORREF key, bool redraw) {
  HRGN region = face.createRegion(key);
  if (!region) return false;
  CRect client;
  window.GetClientRect(&client);
  window.ClientToScreen(&client);
  CRect frame;
  window.GetWindowRect(&frame);
  OffsetRgn(region, client.left - frame.left, client.top - frame.top);
  window.SetWindowRgn(region, redraw ? TRUE : FALSE);
  return true;
}

}  // namespace UI
}  // namespace VRQ
