// AlphaBlend and TransparentBlt.
#include <gdi/bitmaps.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Raster.h"

#include <algorithm>
#include <vector>

using namespace gdi;

namespace {

// Pixels are mixed two channels at a time: red and blue in one 32-bit
// word, alpha and green in another, each channel in a 16-bit lane.
const std::uint32_t kLanes = 0x00FF00FFu;

// round(x / 255) in each lane, for lane values up to 255 * 255.
inline std::uint32_t div255Lanes(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Each lane's sum, held at 255.
inline std::uint32_t saturateLanes(std::uint32_t x) {
  std::uint32_t overflow = x & 0x01000100u;
  return (x | (overflow - (overflow >> 8))) & kLanes;
}

inline std::uint32_t scale(std::uint32_t p, std::uint32_t factor) {
  return div255Lanes((p & kLanes) * factor) | (div255Lanes(((p >> 8) & kLanes) * factor) << 8);
}

inline std::uint32_t blendPremultiplied(std::uint32_t d, std::uint32_t s, std::uint32_t constantAlpha) {
  if (constantAlpha != 255) s = scale(s, constantAlpha);
  std::uint32_t inverse = 255 - (s >> 24);
  if (inverse == 0) return s;
  if (s == 0) return d;
  std::uint32_t rb = saturateLanes((s & kLanes) + div255Lanes((d & kLanes) * inverse));
  std::uint32_t ag = saturateLanes(((s >> 8) & kLanes) + div255Lanes(((d >> 8) & kLanes) * inverse));
  return rb | (ag << 8);
}

inline std::uint32_t blendConstant(std::uint32_t d, std::uint32_t s, std::uint32_t constantAlpha) {
  std::uint32_t inverse = 255 - constantAlpha;
  std::uint32_t rb = div255Lanes((s & kLanes) * constantAlpha + (d & kLanes) * inverse);
  std::uint32_t ag = div255Lanes(((s >> 8) & kLanes) * constantAlpha + ((d >> 8) & kLanes) * inverse);
  return rb | (ag << 8);
}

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

template <class PixelFn>
void compose(DeviceContext& dst, int x, int y, int width, int height, const Surface& src, POINT srcOrigin,
             int srcWidth, int srcHeight, PixelFn fn) {
  Canvas canvas(dst);
  if (!canvas.drawable() || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return;
  POINT a = dst.toSurface(x, y);
  RECT destRect{a.x, a.y, a.x + width, a.y + height};
  Mapping map = nearestMap(width, height, srcOrigin, srcWidth, srcHeight);
  bool same = width == srcWidth && height == srcHeight;
  Surface& out = canvas.surface();
  canvas.rects(destRect, [&](const RECT& part) {
    for (int py = part.top; py < part.bottom; ++py) {
      std::uint32_t* drow = out.row(py);
      const std::uint32_t* srow = src.row(map.ys[py - destRect.top]);
      if (same) {
        const std::uint32_t* s = srow + srcOrigin.x + (part.left - destRect.left);
        for (int px = part.left; px < part.right; ++px, ++s) drow[px] = fn(drow[px], *s);
      } else {
        for (int px = part.left; px < part.right; ++px) drow[px] = fn(drow[px], srow[map.xs[px - destRect.left]]);
      }
    }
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
  std::uint32_t constantAlpha = blend.SourceConstantAlpha;
  bool monoTarget = d->surface() && d->surface()->isMonochrome();
  if (blend.AlphaFormat & AC_SRC_ALPHA) {
    compose(*d, x, y, width, height, source, origin, srcWidth, srcHeight, [&](std::uint32_t dp, std::uint32_t sp) {
      std::uint32_t v = blendPremultiplied(dp, sp, constantAlpha);
      return monoTarget ? monoFromPixel(v) : v;
    });
  } else {
    compose(*d, x, y, width, height, source, origin, srcWidth, srcHeight, [&](std::uint32_t dp, std::uint32_t sp) {
      std::uint32_t v = blendConstant(dp, sp, constantAlpha);
      return monoTarget ? monoFromPixel(v) : v;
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
