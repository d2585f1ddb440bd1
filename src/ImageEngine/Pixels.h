#pragma once
// Pixel arithmetic of the image engine: greying, brightening, fading and the
// per-row combination of image pixels with a background by drawing style.

#include <windows.h>

namespace VRQ {
namespace ImageEngine {

// Flag bits of a drawing style.
namespace DrawingStyle {
enum Flags {
  None = 0,
  GrayOut = 1,
  Highlight = 2,
  NoAlphaBlend = 4,
  Inset = 8,
  Stretch = 16,
  KeepAspectRatio = 32,
  Fade = 0x40,               // faded over the background, weight 80 of 256
  StretchOverTarget = 0x80,  // scales like Stretch, over what the target shows
};
}

// Mixes s into *d with weight ((alpha(s) + 1) * c) >> 8.
void fadePixel(DWORD* d, DWORD s, DWORD c);
// Mixes s into *d with weight c + 1, ignoring s's alpha.
void mixPixel(DWORD* d, DWORD s, DWORD c);
// Red, green and blue become (77 R + 154 G + 25 B) >> 8; alpha stays.
DWORD grayPixel(DWORD p);
// Raises the luminance as the highlight style does; alpha stays.
DWORD highlightPixel(DWORD p);

// Combines one row of image pixels into one row of the work buffer, by the
// style's bits GrayOut, Highlight, NoAlphaBlend and Fade.
void processPixels(DWORD* destPixels, const DWORD* srcPixels, int srcWidth, int drawingStyle);

}  // namespace ImageEngine
}  // namespace VRQ
