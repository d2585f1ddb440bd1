// BitBlt, StretchBlt, PatBlt and single pixels.
#include "Blit.h"

#include <gdi/PixelRows.h>
#include <gdi/bitmaps.h>
#include <kernel/errors.h>

#include "DibFormat.h"
#include "Objects.h"
#include "Raster.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace gdi {

namespace {

// Source pixels as the destination sees them.
struct SourceConverter {
  enum class Mode { None, MonoToColor, ColorToMono } mode = Mode::None;
  std::uint32_t foreground = 0;  // mono 0 (black) becomes the text colour
  std::uint32_t background = 0;  // mono 1 (white) becomes the background colour
  std::uint32_t sourceBk = 0;    // the source's background colour turns white

  std::uint32_t operator()(std::uint32_t v) const {
    switch (mode) {
      case Mode::MonoToColor:
        return v ? background : foreground;
      case Mode::ColorToMono:
        return (v & 0x00FFFFFFu) == sourceBk ? 0x00FFFFFFu : 0u;
      default:
        return v;
    }
  }
};

// Which source column or row each destination column or row takes:
// nearest neighbour, mirrored when `mirror` is set. -1 lies outside the source.
// Position k samples srcStart + floor((2k + 1) * srcCount / (2 * destCount)),
// stepped with integers: a quotient and a remainder, no division per entry.
std::vector<int> sampleMap(int destCount, int srcStart, int srcCount, bool mirror, int srcLimit) {
  std::vector<int> map(destCount);
  if (destCount <= 0) return map;
  const long long den = 2LL * destCount;
  const long long step = 2LL * srcCount;
  const long long stepQ = step / den, stepR = step % den;
  long long q = srcCount / den, r = srcCount % den;  // k = 0
  for (int k = 0; k < destCount; ++k) {
    const long long v = srcStart + q;
    map[mirror ? destCount - 1 - k : k] = (v >= 0 && v < srcLimit) ? static_cast<int>(v) : -1;
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
  return map;
}

std::uint32_t averageBox(const Surface& s, int x0, int x1, int y0, int y1) {
  unsigned long sum[4] = {0, 0, 0, 0};
  unsigned long n = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* row = s.row(y);
    for (int x = x0; x < x1; ++x) {
      for (int c = 0; c < 4; ++c) sum[c] += (row[x] >> (8 * c)) & 0xFF;
      ++n;
    }
  }
  if (!n) return 0;
  std::uint32_t v = 0;
  for (int c = 0; c < 4; ++c) v |= static_cast<std::uint32_t>((sum[c] + n / 2) / n) << (8 * c);
  return v;
}

// dest = rop(dest, source) along a run, for ternary codes without pattern.
void combineRow(std::uint8_t code, std::uint32_t* d, const std::uint32_t* s, int n) {
  const std::uint32_t kColorBits = 0x00FFFFFFu;
  switch (code) {
    case 0xCC:
      std::memcpy(d, s, static_cast<size_t>(n) * 4);
      break;
    case 0x88:
      for (int i = 0; i < n; ++i) d[i] = d[i] & s[i] & kColorBits;
      break;
    case 0xEE:
      for (int i = 0; i < n; ++i) d[i] = (d[i] | s[i]) & kColorBits;
      break;
    case 0x66:
      for (int i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) & kColorBits;
      break;
    default:
      for (int i = 0; i < n; ++i) d[i] = applyRop3(code, d[i], s[i], 0);
      break;
  }
}

}  // namespace

bool transfer(DeviceContext& dst, int x, int y, int width, int height, const Surface* src, DeviceContext* srcDc,
              int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop) {
  bool useSource = ropUsesSource(rop);
  if (useSource && !src) return false;
  if (width == 0 || height == 0) return true;
  Canvas canvas(dst);
  if (!canvas.drawable()) return true;

  bool mirrorX = (width < 0) != (srcWidth < 0);
  bool mirrorY = (height < 0) != (srcHeight < 0);
  POINT a = dst.toSurface(width < 0 ? x + width : x, height < 0 ? y + height : y);
  RECT destRect{a.x, a.y, a.x + std::abs(width), a.y + std::abs(height)};
  int sw = std::abs(srcWidth), sh = std::abs(srcHeight);
  POINT sa{srcX, srcY};
  if (srcDc) sa = srcDc->toSurface(srcWidth < 0 ? srcX + srcWidth : srcX, srcHeight < 0 ? srcY + srcHeight : srcY);

  SourceConverter convert;
  std::shared_ptr<Surface> snapshot;
  if (useSource) {
    if (src->isMonochrome() && !canvas.mono()) {
      convert.mode = SourceConverter::Mode::MonoToColor;
      convert.foreground = pixelFromColor(dst.state().textColor);
      convert.background = pixelFromColor(dst.state().bkColor);
    } else if (!src->isMonochrome() && canvas.mono()) {
      convert.mode = SourceConverter::Mode::ColorToMono;
      convert.sourceBk = pixelFromColor(srcDc ? srcDc->state().bkColor : 0xFFFFFF);
    }
    // Overlapping copies within one surface (scrolling) read a snapshot.
    if (src == &canvas.surface()) {
      snapshot = std::make_shared<Surface>(*src);
      src = snapshot.get();
    }
  }
  Paint pattern = ropUsesPattern(rop) ? canvas.brushPaint() : Paint::none();
  if (ropUsesPattern(rop) && pattern.isNone()) pattern = Paint::solid(0);
  std::uint8_t code = static_cast<std::uint8_t>(rop >> 16);

  int dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  bool identity = useSource && dw == sw && dh == sh && !mirrorX && !mirrorY;
  Surface& out = canvas.surface();

  if (identity && convert.mode == SourceConverter::Mode::None && pattern.isNone()) {
    // Same size, no conversion: whole runs of each row inside the source,
    // with no sampling tables.
    canvas.rects(destRect, [&](const RECT& part) {
      int x0 = part.left, x1 = part.right;
      int sx0 = sa.x + (x0 - destRect.left);
      if (sx0 < 0) {
        x0 -= sx0;
        sx0 = 0;
      }
      if (sx0 + (x1 - x0) > src->width()) x1 = x0 + (src->width() - sx0);
      if (x0 >= x1) return;
      const int n = x1 - x0;
      for (int py = part.top; py < part.bottom;) {
        const int sy = sa.y + (py - destRect.top);
        if (sy < 0 || sy >= src->height()) {
          ++py;
          continue;
        }
        std::uint32_t* d = out.row(py) + x0;
        const std::uint32_t* from = src->row(sy) + sx0;
        // Rows whose runs lie back to back in both surfaces (whole rows of
        // bitmaps of one width) are copied as one block.
        int rows = 1;
        if (code == 0xCC) {
          while (py + rows < part.bottom && sy + rows < src->height() && out.row(py + rows) + x0 == d + rows * n &&
                 src->row(sy + rows) + sx0 == from + rows * n) {
            ++rows;
          }
        }
        combineRow(code, d, from, n * rows);
        py += rows;
      }
    });
    return true;
  }

  std::vector<int> xmap, ymap;
  if (useSource) {
    xmap = sampleMap(dw, sa.x, sw, mirrorX, src->width());
    ymap = sampleMap(dh, sa.y, sh, mirrorY, src->height());
  }
  bool halftone = useSource && !identity && dst.state().stretchMode == HALFTONE && !src->isMonochrome() &&
                  !canvas.mono() && !mirrorX && !mirrorY;
  // A plain scaled copy: each row is a gather through the column map.
  const bool plainCopy = useSource && !halftone && code == 0xCC && convert.mode == SourceConverter::Mode::None;

  const PixelIsa isa = widestPixelIsa();
  canvas.rects(destRect, [&](const RECT& part) {
    // A plain copy of a run whose every column lies in the source gives a
    // row the same pixels as the row above when both sample one source row.
    bool wholeRun = plainCopy;
    for (int px = part.left; wholeRun && px < part.right; ++px) wholeRun = xmap[px - destRect.left] >= 0;
    int previousSy = -1;
    for (int py = part.top; py < part.bottom; ++py) {
      std::uint32_t* drow = out.row(py);
      int sy = useSource ? ymap[py - destRect.top] : 0;
      if (useSource && sy < 0) continue;
      const std::uint32_t* srow = useSource ? src->row(sy) : nullptr;
      if (plainCopy) {
        if (wholeRun && sy == previousSy) {
          std::memcpy(drow + part.left, out.row(py - 1) + part.left, static_cast<size_t>(part.right - part.left) * 4);
        } else {
          gatherRow(isa, drow + part.left, srow, xmap.data() + (part.left - destRect.left), part.right - part.left);
        }
        previousSy = sy;
        continue;
      }
      for (int px = part.left; px < part.right; ++px) {
        std::uint32_t s = 0;
        if (useSource) {
          int sx = xmap[px - destRect.left];
          if (sx < 0) continue;
          if (halftone) {
            int i = px - destRect.left, j = py - destRect.top;
            int bx0 = sa.x + static_cast<int>(static_cast<long long>(i) * sw / dw);
            int bx1 = sa.x + static_cast<int>((static_cast<long long>(i + 1) * sw + dw - 1) / dw);
            int by0 = sa.y + static_cast<int>(static_cast<long long>(j) * sh / dh);
            int by1 = sa.y + static_cast<int>((static_cast<long long>(j + 1) * sh + dh - 1) / dh);
            bx0 = std::max(bx0, 0);
            by0 = std::max(by0, 0);
            bx1 = std::min(std::max(bx1, bx0 + 1), src->width());
            by1 = std::min(std::max(by1, by0 + 1), src->height());
            s = averageBox(*src, bx0, bx1, by0, by1);
          } else {
            s = convert(srow[sx]);
          }
        }
        std::uint32_t p = pattern.isNone() ? 0 : pattern.at(px, py);
        drow[px] = applyRop3(code, drow[px], s, p);
      }
    }
  });
  return true;
}

namespace {

std::mutex g_screenReaderLock;
// Set from other layers' static initialisers: made on first use.
ScreenReader& screenReader() {
  static auto* reader = new ScreenReader;
  return *reader;
}

// The screen's pixels under a source rectangle of a display DC (device
// coordinates are screen coordinates there).
std::shared_ptr<Surface> readScreen(int x, int y, int width, int height) {
  const RECT area{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  auto pixels = std::make_shared<Surface>(std::max<LONG>(1, area.right - area.left),
                                          std::max<LONG>(1, area.bottom - area.top));
  pixels->fill(0);
  ScreenReader reader;
  {
    std::lock_guard<std::mutex> lock(g_screenReaderLock);
    reader = screenReader();
  }
  if (reader && !reader(area, *pixels)) pixels->fill(0);
  return pixels;
}

}  // namespace

void setScreenReader(ScreenReader reader) {
  std::lock_guard<std::mutex> lock(g_screenReaderLock);
  screenReader() = std::move(reader);
}

}  // namespace gdi

using namespace gdi;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  std::shared_ptr<DeviceContext> d = findDC(dest);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::shared_ptr<DeviceContext> s;
  if (ropUsesSource(rop)) {
    s = findDC(src);
    if (s && s->kind() == DeviceContext::Kind::Information) {
      const POINT at = s->toDevice(std::min(srcX, srcX + srcWidth), std::min(srcY, srcY + srcHeight));
      std::shared_ptr<Surface> screen = readScreen(at.x, at.y, std::abs(srcWidth), std::abs(srcHeight));
      return transfer(*d, x, y, width, height, screen.get(), nullptr, 0, 0, srcWidth, srcHeight, rop)
                 ? TRUE
                 : FALSE;
    }
    if (!s || !s->surface()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  return transfer(*d, x, y, width, height, s ? s->surface() : nullptr, s.get(), srcX, srcY, srcWidth, srcHeight, rop)
             ? TRUE
             : FALSE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || ropUsesSource(rop)) return FALSE;
  return transfer(*dc, x, y, width, height, nullptr, nullptr, 0, 0, width, height, rop) ? TRUE : FALSE;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  DibFormat format;
  if (!dc || !bits || usage != DIB_RGB_COLORS || !format.parse(info, true)) return 0;
  Surface picture(format.width, format.height);
  for (int row = 0; row < format.height; ++row) {
    const std::uint8_t* src = static_cast<const std::uint8_t*>(bits) + format.stride * format.storedRow(row);
    format.readRow(src, picture.row(row), format.width);
  }
  // The source origin of a bottom-up DIB is its lower-left corner.
  int top = format.topDown ? srcY : format.height - srcY - srcHeight;
  if (!transfer(*dc, x, y, width, height, &picture, nullptr, srcX, top, srcWidth, srcHeight, rop)) return 0;
  return std::abs(srcHeight);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return CLR_INVALID;
  Canvas canvas(*dc);
  POINT p = dc->toSurface(x, y);
  if (!canvas.drawable() || !canvas.clip().contains(p.x, p.y)) return CLR_INVALID;
  return colorFromPixel(canvas.surface().pixel(p.x, p.y));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return CLR_INVALID;
  Canvas canvas(*dc);
  POINT p = dc->toSurface(x, y);
  if (!canvas.drawable() || !canvas.clip().contains(p.x, p.y)) return CLR_INVALID;
  std::uint32_t v = canvas.pixel(color);
  canvas.surface().setPixel(p.x, p.y, v);
  return colorFromPixel(v);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

BOOL GdiFlush() { return TRUE; }
