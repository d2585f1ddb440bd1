#pragma once
// The flat look of edges and frame controls: one-pixel outlines, light faces,
// the accent colour for checked marks, chevrons for arrows.

#include <gdi/types.h>

#include "Raster.h"

namespace gdi {
namespace flat {

void solid(Canvas& canvas, const RECT& r, COLORREF color);
// One ring of an edge on the sides `flags` names; r shrinks by it.
void ring(Canvas& canvas, RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight);
// A small monochrome glyph ('#' set) centred in a box, scaled by whole pixels.
void glyph(Canvas& canvas, const RECT& box, const char* const* rows, int rowCount, COLORREF color);

// DrawEdge: the rect shrinks by the rings drawn, as the classic one does.
void drawEdge(Canvas& canvas, RECT& r, UINT edge, UINT flags);
void drawButton(Canvas& canvas, RECT r, UINT state);
void drawScrollOrCaption(Canvas& canvas, RECT r, UINT type, UINT state);

}  // namespace flat
}  // namespace gdi
