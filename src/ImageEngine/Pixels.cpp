#include "ImageEngine/Pixels.h"

#include <algorithm>

#include "ImageEngine/BlendPixel.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace ImageEngine {

namespace {

const DWORD kFadeWeight = 80;

// Hue, luminance and saturation on the 0..240 scale of the shell's colour
// functions; colours on 0..255.
const int kHlsMax = 240;
const int kRgbMax = 255;

struct Hls {
  int h, l, s;
};

Hls toHls(int r, int g, int b) {
  const int cMax = std::max({r, g, b});
  const int cMin = std::min({r, g, b});
  Hls out;
  out.l = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  if (cMax == cMin) {
    out.s = 0;
    out.h = kHlsMax * 2 / 3;  // undefined hue; unused while s is 0
    return out;
  }
  const int spread = cMax - cMin;
  const int sum = cMax + cMin;
  if (out.l <= kHlsMax / 2)
    out.s = (spread * kHlsMax + sum / 2) / sum;
  else
    out.s = (spread * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  const int rd = ((cMax - r) * (kHlsMax / 6) + spread / 2) / spread;
  const int gd = ((cMax - g) * (kHlsMax / 6) + spread / 2) / spread;
  const int bd = ((cMax - b) * (kHlsMax / 6) + spread / 2) / spread;
  if (r == cMax)
    out.h = bd - gd;
  else if (g == cMax)
    out.h = kHlsMax / 3 + rd - bd;
  else
    out.h = 2 * kHlsMax / 3 + gd - rd;
  if (out.h < 0) out.h += kHlsMax;
  if (out.h >= kHlsMax) out.h -= kHlsMax;
  return out;
}

int hueToChannel(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue >= kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return n1;
}

int toByte(int v) { return std::min(kRgbMax, std::max(0, (v * kRgbMax + kHlsMax / 2) / kHlsMax)); }

// The shell's luminance adjustment with fScale set: n > 0 moves the
// luminance n/1000 of the way to white, n < 0 toward black.
COLORREF adjustLuma(COLORREF colour, int n) {
  const Hls hls = toHls(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  int l = hls.l;
  if (n > 0)
    l += (kHlsMax - l) * n / 1000;
  else
    l += l * n / 1000;
  l = std::min(kHlsMax, std::max(0, l));
  if (hls.s == 0) {
    const int v = (l * kRgbMax + kHlsMax / 2) / kHlsMax;
    return RGB(v, v, v);
  }
  const int m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + hls.s) + kHlsMax / 2) / kHlsMax
                                  : l + hls.s - (l * hls.s + kHlsMax / 2) / kHlsMax;
  const int m1 = 2 * l - m2;
  return RGB(toByte(hueToChannel(m1, m2, hls.h + kHlsMax / 3)), toByte(hueToChannel(m1, m2, hls.h)),
             toByte(hueToChannel(m1, m2, hls.h - kHlsMax / 3)));
}

// Runs one combination over a row; the style is decided once per row.
template <typename Op>
void eachPixel(DWORD* d, const DWORD* s, int width, Op op) {
  for (int i = 0; i < width; ++i) op(d + i, s[i]);
}

template <typename Prepare>
void combineRow(DWORD* d, const DWORD* s, int width, int style, Prepare prepare) {
  switch (style & (DrawingStyle::NoAlphaBlend | DrawingStyle::Fade)) {
    case 0:
      eachPixel(d, s, width, [&](DWORD* dp, DWORD sp) { blendPixel(dp, prepare(sp)); });
      break;
    case DrawingStyle::NoAlphaBlend:
      eachPixel(d, s, width, [&](DWORD* dp, DWORD sp) { *dp = prepare(sp); });
      break;
    case DrawingStyle::Fade:
      eachPixel(d, s, width, [&](DWORD* dp, DWORD sp) { fadePixel(dp, prepare(sp), kFadeWeight); });
      break;
    default:
      eachPixel(d, s, width, [&](DWORD* dp, DWORD sp) { mixPixel(dp, prepare(sp), kFadeWeight); });
      break;
  }
}

}  // namespace

void fadePixel(DWORD* d, DWORD s, DWORD c) { *d = mixChannels(*d, s, (((s >> 24) + 1) * c) >> 8); }

void mixPixel(DWORD* d, DWORD s, DWORD c) { *d = mixChannels(*d, s, c + 1); }

DWORD grayPixel(DWORD p) {
  const DWORD y = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 154 + (p & 0xFF) * 25) >> 8;
  return (p & 0xFF000000u) | (y << 16) | (y << 8) | y;
}

DWORD highlightPixel(DWORD p) { return (p & 0xFF000000u) | (adjustLuma(p & 0x00FFFFFFu, 200) & 0x00FFFFFFu); }

void processPixels(DWORD* destPixels, const DWORD* srcPixels, int srcWidth, int drawingStyle) {
  VRQ_ASSERT(destPixels != NULL && srcPixels != NULL);
  VRQ_ASSERT(srcWidth > 0);
  // The reports go on; a null row would crash, so nothing is combined.
  if (destPixels == NULL || srcPixels == NULL) return;
  switch (drawingStyle & (DrawingStyle::GrayOut | DrawingStyle::Highlight)) {
    case 0:
      combineRow(destPixels, srcPixels, srcWidth, drawingStyle, [](DWORD p) { return p; });
      break;
    case DrawingStyle::GrayOut:
      combineRow(destPixels, srcPixels, srcWidth, drawingStyle, grayPixel);
      break;
    case DrawingStyle::Highlight:
      combineRow(destPixels, srcPixels, srcWidth, drawingStyle, highlightPixel);
      break;
    default:
      // Brightening comes before greying.
      combineRow(destPixels, srcPixels, srcWidth, drawingStyle, [](DWORD p) { return grayPixel(highlightPixel(p)); });
      break;
  }
}

}  // namespace ImageEngine
}  // namespace VRQ
