/*
 * Measures and draws runs of glyphs with the face of the DC's font. drawRun walks a pen along the
 * baseline, drawGlyph blends each glyph's coverage into the surface, and bar adds underline and
 * strike-out. Glyph rows and bar rows both pass through clipSpan, so the optional limit applies to
 * them alike.
 */
#include "TextRender.h"

#include "FontFace.h"
#include "FontObject.h"
#include "Raster.h"
#include "Stock.h"

#include <gdi/DrawnText.h>

#include <algorithm>

namespace gdi {

namespace {

// Spans are half open. A row outside the limit becomes empty, and clipping can leave x1 below x0,
// so callers must test for x0 < x1.
void clipSpan(const RECT* limit, int y, int& x0, int& x1) {
  if (!limit) return;
  if (y < limit->top || y >= limit->bottom) {
    x1 = x0;
    return;
  }
  x0 = std::max<int>(x0, limit->left);
  x1 = std::min<int>(x1, limit->right);
}

void drawGlyph(Canvas& canvas, const Glyph& g, int penX, int baseline, std::uint32_t color, const RECT* limit) {
  Surface& s = canvas.surface();
  bool mono = canvas.mono();
  for (int gy = 0; gy < g.height; ++gy) {
    // g.top counts rows up from the baseline: with baseline 20 and top 11 the first row lands on
    // 9.
    int y = baseline - g.top + gy;
    int x0 = penX + g.left, x1 = x0 + g.width;
    clipSpan(limit, y, x0, x1);
    if (x0 >= x1) continue;
    const std::uint8_t* coverage = g.coverage.data() + static_cast<size_t>(gy) * g.width;
    canvas.spans(y, x0, x1, [&](int a, int b) {
      std::uint32_t* row = s.row(y);
      for (int x = a; x < b; ++x) {
        // Indexed from the glyph's unclipped left edge, since clipping may have moved x0.
        unsigned c = coverage[x - (penX + g.left)];
        if (!c) continue;
        if (mono) {
          // A monochrome surface cannot blend, so coverage of at least half sets the pixel.
          if (c >= 128) row[x] = color;
        } else {
          // Coverage goes into the top byte as alpha, which needs that byte of color to be 0.
          row[x] = blendStraight(row[x], color | (c << 24));
        }
      }
    });
  }
}

void bar(Canvas& canvas, int x0, int x1, int y, int thickness, std::uint32_t color, const RECT* limit) {
  Paint paint = Paint::solid(color);
  for (int t = 0; t < thickness; ++t) {
    int a = x0, b = x1;
    clipSpan(limit, y + t, a, b);
    if (a < b) fillSpan(canvas, y + t, a, b, paint, R2_COPYPEN);
  }
}

}  // namespace

std::shared_ptr<FontFace> currentFace(DeviceContext& dc) {
  std::shared_ptr<FontObject> font = dc.state().font;
  // The cast holds because makeStock creates a FontObject for SYSTEM_FONT.
  if (!font) font = std::static_pointer_cast<FontObject>(stockObject(SYSTEM_FONT));
  std::shared_ptr<FontFace> face = font->face();
  // Storing the face in the DC keeps it alive for callers that hold only a reference into it.
  if (dc.state().face != face) dc.state().face = face;
  return face;
}

int runWidth(FontFace& face, const wchar_t* text, int count, int extra) {
  int width = 0;
  for (int i = 0; i < count; ++i) width += face.advance(static_cast<char32_t>(text[i])) + extra;
  return width;
}

void drawRun(Canvas& canvas, FontFace& face, int x, int top, const wchar_t* text, int count, const int* dx, int extra,
             COLORREF color, const RECT* limit) {
  if (!canvas.drawable()) return;
  recordDrawnText(text, count);
  std::uint32_t pixel = canvas.pixel(color);
  int baseline = top + face.metrics().tmAscent;
  int pen = x;
  for (int i = 0; i < count; ++i) {
    const Glyph& g = face.glyph(static_cast<char32_t>(text[i]));
    drawGlyph(canvas, g, pen, baseline, pixel, limit);
    // extra applies only to the font's own advances; dx values are used as given.
    pen += dx ? dx[i] : g.advance + extra;
  }
  const TEXTMETRICW& tm = face.metrics();
  // Drawn from x to the final pen, so the line runs through spaces and character extra without
  // gaps.
  if (tm.tmUnderlined) bar(canvas, x, pen, baseline + face.underlineOffset(), face.lineThickness(), pixel, limit);
  if (tm.tmStruckOut) bar(canvas, x, pen, baseline + face.strikeoutOffset(), face.lineThickness(), pixel, limit);
}

// Uses the same offset and thickness as drawRun, but whether or not the font itself is underlined.
void drawUnderline(Canvas& canvas, FontFace& face, int x0, int x1, int top, COLORREF color, const RECT* limit) {
  if (!canvas.drawable()) return;
  bar(canvas, x0, x1, top + face.metrics().tmAscent + face.underlineOffset(), face.lineThickness(),
      canvas.pixel(color), limit);
}

}  // namespace gdi
