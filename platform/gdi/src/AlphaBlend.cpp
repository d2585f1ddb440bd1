// AlphaBlend and TransparentBlt.
#include <gdi/bitmaps.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Raster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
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

// Four pixels at a time (SSE2, the x86-64 baseline), with the same rounding
// as the scalar forms above: every channel in a 16-bit lane.

// round(x / 255) in each 16-bit lane, for lane values up to 255 * 255:
// with y = x + 128, (y + (y >> 8)) >> 8 equals (y * 257) >> 16 there.
inline __m128i div255Epi16(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(0x80)), _mm_set1_epi16(257));
}

// Each pixel's alpha in all four of its lanes.
inline __m128i alphaLanes(__m128i pixels16) {
  __m128i a = _mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3));
  return _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
}

// s (scaled by the constant alpha) over d, premultiplied; sums held at 255.
inline __m128i overPremultiplied(__m128i d16, __m128i s16, __m128i constant, bool scaleSource) {
  if (scaleSource) s16 = div255Epi16(_mm_mullo_epi16(s16, constant));
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alphaLanes(s16));
  return _mm_add_epi16(s16, div255Epi16(_mm_mullo_epi16(d16, inverse)));
}

// The source's own alpha, scaled by `constantAlpha` when it is not 255.
void blendRowPremultiplied(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  const bool scaleSource = constantAlpha != 255;
  const __m128i constant = _mm_set1_epi16(static_cast<short>(constantAlpha));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // Runs of fully clear or (unscaled) opaque sources are common in
    // pictures: they leave the destination or become the source.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sp, zero)) == 0xFFFF) continue;
    const __m128i lo = overPremultiplied(_mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi8(sp, zero), constant, scaleSource);
    const __m128i hi = overPremultiplied(_mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi8(sp, zero), constant, scaleSource);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) d[i] = blendPremultiplied(d[i], s[i], constantAlpha);
}

// One alpha for the whole source: s * a + d * (255 - a).
void blendRowConstant(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha) {
  if (constantAlpha == 255) {
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
    return;
  }
  if (constantAlpha == 0) return;
  const __m128i a = _mm_set1_epi16(static_cast<short>(constantAlpha));
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - constantAlpha));
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = div255Epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), a),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), inverse)));
    const __m128i hi = div255Epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), a),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), inverse)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) d[i] = blendConstant(d[i], s[i], constantAlpha);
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
  std::uint32_t constantAlpha = blend.SourceConstantAlpha;
  bool monoTarget = d->surface() && d->surface()->isMonochrome();
  if (!monoTarget) {
    // Colour targets take whole rows; the cases are chosen once per call.
    if (blend.AlphaFormat & AC_SRC_ALPHA) {
      composeRows(*d, x, y, width, height, source, origin, srcWidth, srcHeight,
                  [&](std::uint32_t* dp, const std::uint32_t* sp, int n) {
                    blendRowPremultiplied(dp, sp, n, constantAlpha);
                  });
    } else {
      composeRows(*d, x, y, width, height, source, origin, srcWidth, srcHeight,
                  [&](std::uint32_t* dp, const std::uint32_t* sp, int n) { blendRowConstant(dp, sp, n, constantAlpha); });
    }
    return TRUE;
  }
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
