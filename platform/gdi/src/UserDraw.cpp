// Edges, focus rectangles and the frame controls.
#include <gdi/colors.h>
#include <gdi/drawing.h>

#include <gdi/VisualStyle.h>

#include "FlatFrames.h"
#include "Objects.h"
#include "Raster.h"
#include "Region.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace gdi {
namespace flat {

// R2_COPYPEN replaces whatever was there, so later fills win where two overlap. ring and
// drawButton rely on that.
void solid(Canvas& canvas, const RECT& r, COLORREF color) {
  fillRect(canvas, r, canvas.solidPaint(color), R2_COPYPEN);
}

// One ring of an edge: top and left first, so that bottom and right own
// the top-right and bottom-left corners.
void ring(Canvas& canvas, RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  // An empty rectangle is neither drawn nor shrunk. A rectangle one pixel wide with both BF_LEFT
  // and BF_RIGHT leaves here with right one less than left, so a second call stops at this test.
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (flags & BF_TOP) solid(canvas, {r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_LEFT) solid(canvas, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (flags & BF_BOTTOM) solid(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) solid(canvas, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  // The rectangle shrinks only after all four strips are drawn, since each strip is measured from
  // the same outer bounds. A side without its flag stays put, so the next ring still touches the
  // border there.
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_BOTTOM) --r.bottom;
  if (flags & BF_RIGHT) --r.right;
}

}  // namespace flat
}  // namespace gdi

namespace {

using gdi::flat::ring;
using gdi::flat::solid;

}  // namespace

// A small monochrome glyph ('#' set) drawn centred in a box, scaled by whole pixels.
void gdi::flat::glyph(Canvas& canvas, const RECT& box, const char* const* rows, int rowCount, COLORREF color) {
  // The first row sets the width for all of them, so there must be at least one row and none may
  // be shorter than the first.
  int cols = static_cast<int>(std::strlen(rows[0]));
  int size = std::min(box.right - box.left, box.bottom - box.top);
  // The 6 extra cells leave a margin round the glyph. A 7 by 7 check in a 16 pixel box gets 16 /
  // 13 = 1, in a 26 pixel box 26 / 13 = 2. The floor of 1 keeps the glyph visible in tiny boxes,
  // where it may reach past the box: 7 columns in 5 pixels start one pixel to its left.
  int scale = std::max(1, size / (std::max(cols, rowCount) + 6));
  // An odd pixel left over goes to the right, and below likewise: 7 columns in 16 pixels leave 4
  // before and 5 after.
  int x0 = box.left + ((box.right - box.left) - cols * scale) / 2;
  int y0 = box.top + ((box.bottom - box.top) - rowCount * scale) / 2;
  Paint ink = canvas.solidPaint(color);
  for (int y = 0; y < rowCount; ++y) {
    for (int x = 0; x < cols; ++x) {
      if (rows[y][x] != '#') continue;
      fillRect(canvas, {x0 + x * scale, y0 + y * scale, x0 + (x + 1) * scale, y0 + (y + 1) * scale}, ink, R2_COPYPEN);
    }
  }
}

namespace {

using gdi::flat::glyph;

// Each string is one row of cells, and the rows of one glyph must be equally long because glyph
// measures only the first.
const char* const kCheck[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
const char* const kBullet[] = {".###.", "#####", "#####", "#####", ".###."};
const char* const kArrowRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
const char* const kArrowUp[] = {"...#...", "..###..", ".#####.", "#######"};
const char* const kArrowDown[] = {"#######", ".#####.", "..###..", "...#..."};
const char* const kArrowLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};
const char* const kClose[] = {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
// The blank rows count towards the height, which puts the bar at the bottom of the centred glyph
// instead of its middle.
const char* const kMinimize[] = {"......", "......", "......", "......", "......", "######", "######"};
const char* const kMaximize[] = {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#",
                                 "#########"};

// The row count comes from sizeof, so rows must be one of the arrays above; a pointer would give a
// wrong count.
#define GLYPH(canvas, box, rows, color) glyph(canvas, box, rows, sizeof(rows) / sizeof(rows[0]), color)

// The rectangle comes back shrunk by the rings drawn, and callers use what is left as the
// interior. Monochrome and flat edges are drawn here under either look; the others go to the flat
// version when that look is on.
void drawEdge(Canvas& canvas, RECT& r, UINT edge, UINT flags) {
  if (flatLook() && !(flags & (BF_MONO | BF_FLAT))) {
    flat::drawEdge(canvas, r, edge, flags);
    return;
  }
  COLORREF outerTl, outerBr, innerTl, innerBr;
  // BF_MONO is tested first and wins when both flags are set.
  if (flags & BF_MONO) {
    outerTl = outerBr = GetSysColor(COLOR_WINDOWFRAME);
    innerTl = innerBr = GetSysColor(COLOR_WINDOW);
  } else if (flags & BF_FLAT) {
    outerTl = outerBr = GetSysColor(COLOR_BTNSHADOW);
    innerTl = innerBr = GetSysColor(COLOR_BTNFACE);
  } else {
    bool outerRaised = edge & BDR_RAISEDOUTER;
    bool innerRaised = edge & BDR_RAISEDINNER;
    // BF_SOFT swaps the two light shades of a raised edge. With the classic colours the top left
    // goes from (212, 208, 200) outside and white inside to white outside and (212, 208, 200)
    // inside. Sunken rings ignore the flag.
    outerTl = GetSysColor(outerRaised ? ((flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT) : COLOR_BTNSHADOW);
    outerBr = GetSysColor(outerRaised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
    innerTl = GetSysColor(innerRaised ? ((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT) : COLOR_3DDKSHADOW);
    innerBr = GetSysColor(innerRaised ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
  }
  // With no outer bits set nothing shrinks here, so the inner ring lands on the rectangle's own
  // border.
  if (edge & BDR_OUTER) ring(canvas, r, flags, outerTl, outerBr);
  if (edge & BDR_INNER) ring(canvas, r, flags, innerTl, innerBr);
  // The rings may have used up a small rectangle or crossed its sides, hence the test before
  // filling the rest.
  if ((flags & BF_MIDDLE) && r.left < r.right && r.top < r.bottom) {
    solid(canvas, r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  }
}

void drawMenuMark(Canvas& canvas, const RECT& r, UINT state) {
  // Marks come black on white, ready to be combined through a mask.
  solid(canvas, r, RGB(255, 255, 255));
  // The low byte picks the mark and the higher bits are ignored. A value not listed leaves a plain
  // white box.
  switch (state & 0xFF) {
    case DFCS_MENUCHECK:
      GLYPH(canvas, r, kCheck, 0);
      break;
    case DFCS_MENUBULLET:
      GLYPH(canvas, r, kBullet, 0);
      break;
    case DFCS_MENUARROW:
    case DFCS_MENUARROWRIGHT:
      GLYPH(canvas, r, kArrowRight, 0);
      break;
    default:
      break;
  }
}

void drawButton(Canvas& canvas, RECT r, UINT state) {
  bool pushed = state & DFCS_PUSHED, checked = state & DFCS_CHECKED, inactive = state & DFCS_INACTIVE;
  if (state & DFCS_BUTTONPUSH) {
    if (state & DFCS_FLAT) {
      drawEdge(canvas, r, EDGE_RAISED, BF_RECT | BF_FLAT | BF_MIDDLE);
    } else {
      // A checked push button looks the same as one held down: both are sunken.
      drawEdge(canvas, r, (pushed || checked) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
    }
    return;
  }
  // Check boxes and radio buttons: a square box centred on the left.
  int size = std::min(r.right - r.left, r.bottom - r.top);
  // The bottom is filled in on the next line, once the top is known. In an area 13 wide and 20
  // high the box is 13 pixels square and starts (20 - 13) / 2 = 3 pixels down.
  RECT box{r.left, r.top + ((r.bottom - r.top) - size) / 2, r.left + size, 0};
  box.bottom = box.top + size;
  COLORREF face = GetSysColor((pushed || inactive) ? COLOR_BTNFACE : COLOR_WINDOW);
  COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  if (state & DFCS_BUTTONRADIO) {
    Region outer = Region::ellipse(box);
    RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    // The full disc goes first and a disc one pixel smaller on each side covers it, leaving a thin
    // rim. In the other order the face would be painted over.
    fillRegion(canvas, outer, canvas.solidPaint(GetSysColor(COLOR_BTNSHADOW)), R2_COPYPEN);
    fillRegion(canvas, Region::ellipse(inner), canvas.solidPaint(face), R2_COPYPEN);
    if (checked) GLYPH(canvas, box, kBullet, mark);
    return;
  }
  // The edge takes two pixels off each side of box, so the fill below spares it and the check is
  // centred in the interior. A 13 pixel box keeps 9, where the check is drawn at scale 1.
  // BF_MIDDLE is left out because it fills with the button face, while an ordinary box needs the
  // window colour.
  drawEdge(canvas, box, EDGE_SUNKEN, BF_RECT);
  solid(canvas, box, face);
  if (checked) GLYPH(canvas, box, kCheck, mark);
}

void drawScrollOrCaption(Canvas& canvas, RECT r, UINT type, UINT state) {
  bool pushed = state & DFCS_PUSHED, inactive = state & DFCS_INACTIVE;
  drawEdge(canvas, r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0));
  // Only the glyph moves, since the edge and face are already drawn; the shift makes the button
  // look pressed in.
  if (pushed) OffsetRect(&r, 1, 1);
  COLORREF ink = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  // The low byte is read against a different set of constants for each type, so the type must be
  // settled before the switch.
  if (type == DFC_SCROLL) {
    switch (state & 0xFF) {
      case DFCS_SCROLLUP:
        GLYPH(canvas, r, kArrowUp, ink);
        break;
      case DFCS_SCROLLDOWN:
      case DFCS_SCROLLCOMBOBOX:
        GLYPH(canvas, r, kArrowDown, ink);
        break;
      case DFCS_SCROLLLEFT:
        GLYPH(canvas, r, kArrowLeft, ink);
        break;
      case DFCS_SCROLLRIGHT:
        GLYPH(canvas, r, kArrowRight, ink);
        break;
      default:
        break;
    }
    return;
  }
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE:
      GLYPH(canvas, r, kClose, ink);
      break;
    case DFCS_CAPTIONMIN:
      GLYPH(canvas, r, kMinimize, ink);
      break;
    // Maximize and restore share one glyph.
    case DFCS_CAPTIONMAX:
    case DFCS_CAPTIONRESTORE:
      GLYPH(canvas, r, kMaximize, ink);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !rect) return FALSE;
  // This returns before BF_ADJUST is looked at, so the caller's rectangle stays as it was.
  if (flags & 0x0010) return TRUE;  // BF_DIAGONAL edges are not drawn
  Canvas canvas(*dc);
  RECT r = dc->toSurface(*rect);
  RECT before = r;
  drawEdge(canvas, r, edge, flags);
  // The rings shrank a copy in surface coordinates, so only the movement of each side is carried
  // back to the caller's rectangle. A raised edge of two full rings turns {10, 10, 110, 60} into
  // {12, 12, 108, 58}, wherever the DC's origin lies.
  if (flags & BF_ADJUST) {
    rect->left += r.left - before.left;
    rect->top += r.top - before.top;
    rect->right += r.right - before.right;
    rect->bottom += r.bottom - before.bottom;
  }
  return TRUE;
}

// R2_NOT inverts what is on the surface and takes no notice of the ink, so the paint's colour 0
// has no effect. To erase the outline, call again with the same rectangle.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !rect) return FALSE;
  Canvas canvas(*dc);
  // Having nothing to draw counts as success; only an unknown DC or a null rectangle fails.
  if (!canvas.drawable() || rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
  RECT r = dc->toSurface(*rect);
  POINT org = dc->origin();
  // Every other pixel of the outline is inverted, so drawing twice restores it.
  forEachFocusDot(r, org, [&](int x, int y) { plot(canvas, x, y, Paint::solid(0), R2_NOT); });
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !rect) return FALSE;
  Canvas canvas(*dc);
  RECT r = dc->toSurface(*rect);
  // Menu marks are the same in both looks; buttons, scroll arrows and caption buttons choose by
  // flatLook at each call. The caller's rectangle is only read, and an unknown type draws nothing
  // and returns FALSE.
  switch (type) {
    case DFC_MENU:
      drawMenuMark(canvas, r, state);
      return TRUE;
    case DFC_BUTTON:
      if (flatLook())
        flat::drawButton(canvas, r, state);
      else
        drawButton(canvas, r, state);
      return TRUE;
    case DFC_SCROLL:
    case DFC_CAPTION:
      if (flatLook())
        flat::drawScrollOrCaption(canvas, r, type, state);
      else
        drawScrollOrCaption(canvas, r, type, state);
      return TRUE;
    default:
      return FALSE;
  }
}
