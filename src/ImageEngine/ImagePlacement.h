#pragma once
// Where a draw of an image composes and lands: the first half of drawing,
// free of any device context.

#include <windows.h>

#include "ImageEngine/AlignRect.h"

namespace VRQ {
namespace ImageEngine {

struct ImagePlacement {
  RECT dest;  // where the composed rectangle lands on the target
  RECT image;  // the image's rectangle, aligned in target coordinates unless scaled
  RECT part;  // the rectangle that is composed: dest clipped, or the whole image when scaled
  COLORREF background;  // the background colour after the scaling rule
};

// Applies the inset, alignment, clipping and scaling rules of a drawing
// style. Returns false when nothing is to be drawn.
bool placeImage(SIZE imageSize, const RECT& target, COLORREF background, int drawingStyle,
                const AlignmentPair& align, ImagePlacement& out);

}  // namespace ImageEngine
}  // namespace VRQ
