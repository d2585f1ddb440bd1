#include "ImageEngine/Pixels.h"

#include "ImageEngine/BlendPixel.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace ImageEngine {

namespace {

const DWORD kFadeWeight = 80;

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

// The whole pixel goes in as a colour: the luminance does not care which
// end holds red.
DWORD highlightPixel(DWORD p) { return (p & 0xFF000000u) | (ColorAdjustLuma(p, 200, TRUE) & 0x00FFFFFFu); }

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
