#pragma once
// Lines drawn with the DC's pen.

#include <kernel/base.h>

namespace gdi {

class Canvas;

// Connected segments through surface points, each without its end point
// (the next one draws it); `closed` adds the segment back to the start.
void strokePolyline(Canvas& canvas, const POINT* points, int count, bool closed);
// Width of the DC's pen in pixels, 0 for a null pen.
int penWidth(Canvas& canvas);

}  // namespace gdi
