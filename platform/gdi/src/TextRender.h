#pragma once
// Glyph runs: measuring and drawing text with a realised face.

#include <kernel/base.h>

#include <memory>

namespace gdi {

class Canvas;
class DeviceContext;
class FontFace;

// The face of the font selected into the DC.
std::shared_ptr<FontFace> currentFace(DeviceContext& dc);
// Advance of a run, with `extra` pixels after every character.
int runWidth(FontFace& face, const wchar_t* text, int count, int extra);
// Draws a run with the top of its text cell at `top` and its pen starting
// at `x` (surface coordinates), in `color`, never outside `limit` when one
// is given. `dx` gives each character's advance instead of the font's.
// The font's underline and strike-out are drawn too.
void drawRun(Canvas& canvas, FontFace& face, int x, int top, const wchar_t* text, int count, const int* dx, int extra,
             COLORREF color, const RECT* limit);
// A horizontal bar from x0 to x1 at the font's underline position under
// the cell whose top is `top` (mnemonic underlines).
void drawUnderline(Canvas& canvas, FontFace& face, int x0, int x1, int top, COLORREF color, const RECT* limit);

}  // namespace gdi
