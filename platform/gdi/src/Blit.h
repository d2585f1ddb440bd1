#pragma once
// Block transfers between surfaces, shared by BitBlt, StretchBlt and the
// calls built on them.

#include <gdi/types.h>

#include "DeviceContext.h"

namespace gdi {

inline bool ropUsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }
inline bool ropUsesPattern(DWORD rop) { return (((rop >> 4) ^ rop) & 0x0F0000) != 0; }

// Copies (and scales, when the sizes differ) the source rectangle of `src`
// onto the destination rectangle of `dst`, both in logical coordinates of
// their DCs. A negative width or height on one side mirrors the picture.
// `srcDc` supplies the background colour for colour-to-monochrome
// conversion and may be null when the source is a bare surface.
bool transfer(DeviceContext& dst, int x, int y, int width, int height, const Surface* src, DeviceContext* srcDc,
              int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop);

}  // namespace gdi
