// AlphaBlend and TransparentBlt.
#include <gdi/PixelRows.h>
#include <gdi/bitmaps.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

struct Mapping {
  std::vector<int> xs;
  std::vector<int> ys;
};

Mapping nearestMap(int width, int height, POINT srcOrigin, int srcWidth, int srcHeight) {
  Mapping m;
  m.xs.resize(width);
  m.ys.resize(height);
  for (int i = 0; i < width; ++i) m.xs[i] = srcOrigin.x + static_cast<int>((2LL * i + 1) * srcWidth / (2LL * width));
  for (int j = 0; j < height; ++j) m.ys[j] = srcOrigin.y + static_cast<int>((2LL * j + 1) * srcHeight / (2LL * height));
  return m;
}

// Shared checks: both DCs, sizes that are not negative, and a source
// rectangle that lies inside the source surface.
bool prepare(HDC dest, HDC src, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
             std::shared_ptr<DeviceContext>& d, std::shared_ptr<DeviceContext>& s, POINT& srcOrigin) {
  d = findDC(dest);
  s = findDC(src);
  if (!d || !s || !s->surface() || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  srcOrigin = s->toSurface(srcX, srcY);
  const Surface& surface = *s->surface();
  if (srcOrigin.x < 0 || srcOrigin.y < 0 || srcOrigin.x + srcWidth > surface.width() ||
      srcOrigin.y + srcHeight > surface.height()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// Hands `rowFn(dest, source, count)` each run of destination pixels inside
// the clip, with the source pixels it covers side by side (gathered through
// the nearest-neighbour map when the sizes differ).
template <class RowFn>
void composeRows(DeviceContext& dst, int x, int y, int width, int height, const Surface& src, POINT srcOrigin,
                 int srcWidth, int srcHeight, RowFn rowFn) {
  Canvas canvas(dst);
  if (!canvas.drawable() || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return;
  POINT a = dst.toSurface(x, y);
  RECT destRect{a.x, a.y, a.x + width, a.y + height};
  bool same = width == srcWidth && height == srcHeight;
  Mapping map;
  std::vector<std::uint32_t> gathered;
  if (!same) {
    map = nearestMap(width, height, srcOrigin, srcWidth, srcHeight);
    gathered.resize(static_cast<size_t>(width));
  }
  Surface& out = canvas.surface();
  canvas.rects(destRect, [&](const RECT& part) {
    const int n = part.right - part.left;
    for (int py = part.top; py < part.bottom; ++py) {
      std::uint32_t* drow = out.row(py) + part.left;
      if (same) {
        rowFn(drow, src.row(srcOrigin.y + (py - destRect.top)) + srcOrigin.x + (part.left - destRect.left), n);
      } else {
        const std::uint32_t* srow = src.row(map.ys[py - destRect.top]);
        const int* columns = map.xs.data() + (part.left - destRect.left);
        for (int i = 0; i < n; ++i) gathered[i] = srow[columns[i]];
        rowFn(drow, gathered.data(), n);
      }
    }
  });
}

template <class PixelFn>
void compose(DeviceContext& dst, int x, int y, int width, int height, const Surface& src, POINT srcOrigin,
             int srcWidth, int srcHeight, PixelFn fn) {
  composeRows(dst, x, y, width, height, src, srcOrigin, srcWidth, srcHeight,
              [&](std::uint32_t* d, const std::uint32_t* s, int n) {
                for (int i = 0; i < n; ++i) d[i] = fn(d[i], s[i]);
              });
}

}  // namespace

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
  std::shared_ptr<DeviceContext> d, s;
  POINT origin;
  if (!prepare(dest, src, width, height, srcX, srcY, srcWidth, srcHeight, d, s, origin)) return FALSE;
  if (blend.BlendOp != AC_SRC_OVER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Surface& source = *s->surface();
  if (source.isMonochrome() && (blend.AlphaFormat & AC_SRC_ALPHA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::uint32_t constantAlpha = blend.SourceConstantAlpha;
  const bool monoTarget = d->surface() && d->surface()->isMonochrome();
  const PixelIsa isa = widestPixelIsa();
  // Whole rows; the case is chosen once per call. A monochrome target keeps
  // the mix's brightness.
  if (blend.AlphaFormat & AC_SRC_ALPHA) {
    composeRows(*d, x, y, width, height, source, origin, srcWidth, srcHeight,
                [&](std::uint32_t* dp, const std::uint32_t* sp, int n) {
                  blendPremultipliedRow(isa, dp, sp, n, constantAlpha);
                  if (monoTarget)
                    for (int i = 0; i < n; ++i) dp[i] = monoFromPixel(dp[i]);
                });
  } else {
    composeRows(*d, x, y, width, height, source, origin, srcWidth, srcHeight,
                [&](std::uint32_t* dp, const std::uint32_t* sp, int n) {
                  blendConstantRow(isa, dp, sp, n, constantAlpha);
                  if (monoTarget)
                    for (int i = 0; i < n; ++i) dp[i] = monoFromPixel(dp[i]);
                });
  }
  return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparentColor) {
  std::shared_ptr<DeviceContext> d, s;
  POINT origin;
  if (!prepare(dest, src, width, height, srcX, srcY, srcWidth, srcHeight, d, s, origin)) return FALSE;
  const Surface& source = *s->surface();
  bool monoSource = source.isMonochrome();
  bool monoTarget = d->surface() && d->surface()->isMonochrome();
  std::uint32_t key = pixelFromColor(transparentColor);
  if (monoSource) key = monoFromPixel(key);
  std::uint32_t foreground = pixelFromColor(d->state().textColor);
  std::uint32_t background = pixelFromColor(d->state().bkColor);
  compose(*d, x, y, width, height, source, origin, srcWidth, srcHeight, [&](std::uint32_t dp, std::uint32_t sp) {
    if ((sp & 0x00FFFFFFu) == key) return dp;
    if (monoSource && !monoTarget) return sp ? background : foreground;
    return monoTarget ? monoFromPixel(sp) : sp;
  });
  return TRUE;
}
