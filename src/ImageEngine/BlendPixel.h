#pragma once
// Alpha blending of one 32-bit pixel (blue in bits 0-7, green 8-15, red
// 16-23, alpha 24-31) over another, shared by the image engine and the
// controls that paint by hand.

#include <windows.h>

namespace VRQ {

// Mixes s into d with weight k of 256: each colour channel becomes
// d + floor((s - d) * k / 256), red and blue in one operation. Alpha is 0.
inline DWORD mixChannels(DWORD d, DWORD s, DWORD k) {
  const DWORD rb = ((((s & 0x00FF00FFu) - (d & 0x00FF00FFu)) * k >> 8) + (d & 0x00FF00FFu)) & 0x00FF00FFu;
  const DWORD g = ((((s & 0x0000FF00u) - (d & 0x0000FF00u)) * k >> 8) + (d & 0x0000FF00u)) & 0x0000FF00u;
  return rb | g;
}

// Blends s over *d by s's own alpha.
inline void blendPixel(DWORD* d, DWORD s) { *d = mixChannels(*d, s, (s >> 24) + 1); }

}  // namespace VRQ
