#include "ImageEngine/ImagePlacement.h"

#include <algorithm>

#include "ImageEngine/Pixels.h"

namespace VRQ {
namespace ImageEngine {

namespace {

// The image scaled to fit `dest` with its proportions, placed by `align`.
RECT fitInside(const RECT& dest, LONG sw, LONG sh, const AlignmentPair& align) {
  const LONG dw = dest.right - dest.left;
  const LONG dh = dest.bottom - dest.top;
  const float ry = static_cast<float>(std::max<LONG>(sh, 1)) / static_cast<float>(std::max<LONG>(dh, 1));
  const float rx = static_cast<float>(std::max<LONG>(sw, 1)) / static_cast<float>(std::max<LONG>(dw, 1));
  const float scale = ry > rx ? ry : rx;
  const LONG fittedHeight = static_cast<LONG>(sh / scale);
  const LONG fittedWidth = static_cast<LONG>(sw / scale);
  const LONG dx = (fittedWidth - dw) / 2;
  const LONG dy = (fittedHeight - dh) / 2;
  RECT fitted = dest;
  InflateRect(&fitted, dx, dy);
  alignRect(fitted, dest, align);
  return fitted;
}

}  // namespace

bool placeImage(SIZE imageSize, const RECT& target, COLORREF background, int style, const AlignmentPair& align,
                ImagePlacement& out) {
  out.dest = target;
  out.image = RECT{0, 0, imageSize.cx, imageSize.cy};
  out.background = background;
  if (IsRectEmpty(&out.dest) || IsRectEmpty(&out.image)) return false;
  if (style & DrawingStyle::Inset) OffsetRect(&out.dest, 1, 1);
  if (!(style & (DrawingStyle::Stretch | DrawingStyle::StretchOverTarget))) {
    alignRect(out.image, out.dest, align);
    const RECT target = out.dest;
    IntersectRect(&out.dest, &target, &out.image);
    out.part = out.dest;
  } else {
    // A scaled image over "what the target shows" is blended over black.
    if (background == 0xFFFFFFFF && !(style & DrawingStyle::StretchOverTarget)) out.background = 0;
    out.part = out.image;
    if (style & DrawingStyle::KeepAspectRatio) out.dest = fitInside(out.dest, imageSize.cx, imageSize.cy, align);
  }
  return !IsRectEmpty(&out.dest) && !IsRectEmpty(&out.image);
}

}  // namespace ImageEngine
}  // namespace VRQ
