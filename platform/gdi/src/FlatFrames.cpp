// Edges and frame controls in the flat look.
#include "FlatFrames.h"

#include <gdi/VisualStyle.h>
#include <gdi/colors.h>
#include <gdi/dc.h>
#include <gdi/bitmaps.h>
#include <gdi/drawing.h>

#include "Region.h"

#include <algorithm>

namespace gdi {
namespace flat {

namespace {

// Takes the row count from the array itself, so rows must be a real array such as those below; a
// pointer would give a wrong count.
#define FLAT_GLYPH(canvas, box, rows, color) glyph(canvas, box, rows, sizeof(rows) / sizeof(rows[0]), color)

const char* const kCheck[] = {"......#", ".....##", "#...##.", "##.##..", ".###...", "..#...."};
const char* const kDash[] = {"#######", "#######"};
const char* const kChevronUp[] = {"...#...", "..###..", ".##.##.", "##...##"};
const char* const kChevronDown[] = {"##...##", ".##.##.", "..###..", "...#..."};
const char* const kChevronLeft[] = {"...##", "..##.", ".##..", "##...", ".##..", "..##.", "...##"};
const char* const kChevronRight[] = {"##...", ".##..", "..##.", "...##", "..##.", ".##..", "##..."};
const char* const kClose[] = {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"};
const char* const kMinimize[] = {".......", ".......", ".......", ".......", ".......", ".......", "#######"};
const char* const kMaximize[] = {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"};
const char* const kRestore[] = {"..#####", "..#...#", "#####.#", "#...#.#", "#...###", "#...#..", "#####.."};

// One-pixel outline inside r.
void outline(Canvas& canvas, const RECT& r, COLORREF color) {
  // An empty or inverted rect draws nothing. Without this test the four strips would land outside
  // it.
  if (r.right <= r.left || r.bottom <= r.top) return;
  solid(canvas, {r.left, r.top, r.right, r.top + 1}, color);
  solid(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  solid(canvas, {r.left, r.top, r.left + 1, r.bottom}, color);
  solid(canvas, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// A ring left as it is: the rect shrinks past it all the same.
void skipRing(RECT& r, UINT flags) {
  // The test is made once, before all four sides, so a rect one pixel wide with both BF_LEFT and
  // BF_RIGHT ends up inverted, with right below left. drawEdge checks for that before it fills.
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_BOTTOM) --r.bottom;
  if (flags & BF_RIGHT) --r.right;
}

// The pixel scale of a glyph in a box, as glyph() picks it, for marks that
// must stay small in big boxes.
RECT shrink(const RECT& box, int by) { return RECT{box.left + by, box.top + by, box.right - by, box.bottom - by}; }

}  // namespace

void drawEdge(Canvas& canvas, RECT& r, UINT edge, UINT flags) {
  // One outline where the classic look has two bevels; a sunken edge frames
  // white content, so its inner ring is the window's colour.
  const bool sunken = (edge & BDR_SUNKENOUTER) && !(edge & BDR_RAISEDINNER);
  const COLORREF inner = GetSysColor(sunken ? COLOR_WINDOW : COLOR_BTNFACE);
  const COLORREF border = stylePalette().border;
  // The outer ring comes first because ring() shrinks r: the inner ring and the fill then land
  // inside it.
  if (edge & BDR_OUTER) ring(canvas, r, flags, border, border);
  if (edge & BDR_INNER) {
    // A raised edge without BF_MIDDLE leaves the pixels of its inner ring as they were, but r
    // still shrinks, so the caller gets the same content rect either way.
    if (sunken || (flags & BF_MIDDLE))
      ring(canvas, r, flags, inner, inner);
    else
      skipRing(r, flags);
  }
  // Fills only what the rings left over. The comparison also stops rects that the rings have used
  // up or inverted.
  if ((flags & BF_MIDDLE) && r.left < r.right && r.top < r.bottom) solid(canvas, r, GetSysColor(COLOR_BTNFACE));
}

// Push buttons fill the whole rect; the other kinds draw a square mark at its left. r is a copy,
// so unlike in drawEdge the caller's rect keeps its size.
void drawButton(Canvas& canvas, RECT r, UINT state) {
  const StylePalette p = stylePalette();
  const bool pushed = state & DFCS_PUSHED, checked = state & DFCS_CHECKED, inactive = state & DFCS_INACTIVE;
  const bool hot = state & DFCS_HOT;
  if (state & DFCS_BUTTONPUSH) {
    COLORREF face = GetSysColor(COLOR_BTNHIGHLIGHT), border = p.border;
    // The order of the tests is the order of precedence: a disabled button ignores pressed and
    // hot, and a pressed or checked one ignores hot.
    if (inactive) {
      face = p.disabledFace;
      border = p.disabledBorder;
    } else if (pushed || checked) {
      face = p.pressedFace;
      border = p.hotBorder;
    } else if (hot) {
      face = p.hotFace;
      border = p.hotBorder;
    }
    solid(canvas, r, face);
    outline(canvas, r, border);
    return;
  }
  // Check boxes and radio buttons: a square box centred on the left.
  const int size = std::min(r.right - r.left, r.bottom - r.top);
  // For a rect 12 wide and 20 high at the origin, size is 12 and the box runs from 4 to 16 down.
  // The bottom is set afterwards because it depends on the centred top.
  RECT box{r.left, r.top + ((r.bottom - r.top) - size) / 2, r.left + size, 0};
  box.bottom = box.top + size;
  // A checked but disabled box does not count as marked: it falls through to the plain outlined
  // box and gets its mark in grey at the end.
  const bool marked = checked && !inactive;
  COLORREF border = inactive ? p.disabledBorder : (hot || pushed) ? p.hotBorder : p.border;
  COLORREF face = inactive ? p.disabledFace : pushed ? p.pressedFace : hot ? p.hotFace : GetSysColor(COLOR_WINDOW);
  if (state & DFCS_BUTTONRADIO) {
    // The one-pixel ring is made by painting the full disc in the border colour and then a disc
    // one pixel smaller in the face colour, so the order matters.
    fillRegion(canvas, Region::ellipse(box), canvas.solidPaint(marked ? p.accent : border), R2_COPYPEN);
    fillRegion(canvas, Region::ellipse(shrink(box, 1)), canvas.solidPaint(face), R2_COPYPEN);
    if (checked) {
      // This is the inset of the dot, not its size: a 13-pixel button insets by 3 and gets a dot 7
      // across, and a 6-pixel one insets by the minimum of 2 and gets 2.
      const int dot = std::max(2, size / 4);
      fillRegion(canvas, Region::ellipse(shrink(box, dot)),
                 canvas.solidPaint(inactive ? GetSysColor(COLOR_GRAYTEXT) : p.accent), R2_COPYPEN);
    }
    return;
  }
  if (marked) {
    solid(canvas, box, p.accent);
    // The third state shows a dash in place of the tick, here and in the disabled case below.
    if (state & DFCS_BUTTON3STATE)
      FLAT_GLYPH(canvas, box, kDash, p.accentText);
    else
      FLAT_GLYPH(canvas, box, kCheck, p.accentText);
    return;
  }
  solid(canvas, box, face);
  outline(canvas, box, border);
  if (checked) {
    if (state & DFCS_BUTTON3STATE)
      FLAT_GLYPH(canvas, box, kDash, GetSysColor(COLOR_GRAYTEXT));
    else
      FLAT_GLYPH(canvas, box, kCheck, GetSysColor(COLOR_GRAYTEXT));
  }
}

// Any type other than DFC_SCROLL is drawn as a caption button. In both cases the low byte of state
// says which button it is, and the higher flags how it looks.
void drawScrollOrCaption(Canvas& canvas, RECT r, UINT type, UINT state) {
  const StylePalette p = stylePalette();
  const bool pushed = state & DFCS_PUSHED, inactive = state & DFCS_INACTIVE, hot = state & DFCS_HOT;
  if (type == DFC_SCROLL) {
    // The low byte is compared as a whole because the scroll kinds are numbers, not flags:
    // DFCS_SCROLLUP is 0 and could not be found with a bit test.
    const bool combo = (state & 0xFF) == DFCS_SCROLLCOMBOBOX;
    solid(canvas, r, pushed ? p.pressedFace : hot ? p.hotFace : GetSysColor(combo ? COLOR_WINDOW : COLOR_SCROLLBAR));
    // A hovered arrow shows it in its glyph as well as its face, which alone
    // is too faint beside the track.
    const COLORREF ink = inactive           ? p.disabledBorder
                         : hot && !pushed ? p.hotBorder
                                          : GetSysColor(combo ? COLOR_BTNTEXT : COLOR_3DDKSHADOW);
    switch (state & 0xFF) {
      case DFCS_SCROLLUP: FLAT_GLYPH(canvas, r, kChevronUp, ink); break;
      case DFCS_SCROLLDOWN:
      case DFCS_SCROLLCOMBOBOX: FLAT_GLYPH(canvas, r, kChevronDown, ink); break;
      case DFCS_SCROLLLEFT: FLAT_GLYPH(canvas, r, kChevronLeft, ink); break;
      case DFCS_SCROLLRIGHT: FLAT_GLYPH(canvas, r, kChevronRight, ink); break;
      default: break;
    }
    return;
  }
  // Caption buttons lie on whatever their caption is: only a pressed or
  // hovered one gets a face of its own.
  if (pushed || hot) solid(canvas, r, pushed ? p.pressedFace : p.hotFace);
  const COLORREF ink = inactive ? p.disabledBorder : GetSysColor(COLOR_BTNTEXT);
  // Trims big buttons so that the short side is about 14, twice the 7 rows of the caption glyphs.
  // A 30 by 20 button shrinks by 3 to 24 by 14; below 14 the inset is held at 0, as a negative one
  // would grow the box.
  RECT box = shrink(r, std::max(0, (std::min(r.right - r.left, r.bottom - r.top) - 14) / 2));
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: FLAT_GLYPH(canvas, box, kClose, ink); break;
    case DFCS_CAPTIONMIN: FLAT_GLYPH(canvas, box, kMinimize, ink); break;
    case DFCS_CAPTIONMAX: FLAT_GLYPH(canvas, box, kMaximize, ink); break;
    case DFCS_CAPTIONRESTORE: FLAT_GLYPH(canvas, box, kRestore, ink); break;
    default: break;
  }
}

}  // namespace flat
}  // namespace gdi

void gdi::drawFlatPushButton(HDC hdc, const RECT& rect, UINT state, bool isDefault, bool focused) {
  RECT face = rect;
  DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | state);
  // A disabled button gets no accent ring, even when it is the default or has the focus.
  if ((state & DFCS_INACTIVE) || !(isDefault || focused)) return;
  HBRUSH accent = CreateSolidBrush(stylePalette().accent);
  RECT ring = rect;
  FrameRect(hdc, &ring, accent);
  // Focus adds a second ring just inside the first, so a default button has a one-pixel accent
  // frame and a focused one two pixels.
  if (focused) {
    InflateRect(&ring, -1, -1);
    FrameRect(hdc, &ring, accent);
  }
  // The brush is made anew on each call, so it must be deleted here or every repaint would leak a
  // GDI object.
  DeleteObject(accent);
}

// The two looks differ on a second call: DrawFocusRect inverts with XOR, so drawing it again
// removes it, while the flat dots are set outright and stay until the background is repainted.
void gdi::drawFocusOnHighlight(HDC hdc, const RECT& rect) {
  if (!flatLook()) {
    DrawFocusRect(hdc, &rect);
    return;
  }
  const COLORREF dot = GetSysColor(COLOR_HIGHLIGHTTEXT);
  forEachFocusDot(rect, POINT{0, 0}, [&](int x, int y) { SetPixelV(hdc, x, y, dot); });
}
