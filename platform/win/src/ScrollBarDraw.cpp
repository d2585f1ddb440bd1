// Where the pieces of a scroll bar lie and how they look: two arrow buttons,
// a track and a thumb (raised in the classic look, a slim bar in the flat one).

#include <algorithm>

#include <gdi/VisualStyle.h>

#include "ScrollBarState.h"
#include "UserState.h"

namespace win {
namespace detail {

namespace {

// The shortest thumb in pixels. A track shorter than this gets no thumb at all.
constexpr int kMinThumb = 8;

// Cuts a piece out of the bar by offsets along its length, keeping its full width. In a horizontal
// area starting at 100, offsets 17 to 50 give 117 to 150.
RECT segment(const RECT& area, bool vertical, int from, int to) {
  if (vertical) return RECT{area.left, area.top + from, area.right, area.top + to};
  return RECT{area.left + from, area.top, area.left + to, area.bottom};
}

bool hasArea(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// The right and bottom edges are outside, so a point on the border of two adjoining pieces belongs
// to just one, and an empty rectangle holds no point.
bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Returns a copy, so callers can measure and draw without holding the lock. An unknown window
// gives a default state.
BarState stateOf(HWND hwnd, int bar) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  BarState* s = w ? barLocked(*w, bar) : nullptr;
  return s ? *s : BarState{};
}

}  // namespace

// Measures along the bar, from its start. For a length of 200 with arrows of 17 the track is 166.
// A range of 0 to 99 with a page of 10 gives a thumb of 166 * 10 / 100 = 16, leaving a room of
// 150; the limit is 90, so position 45 puts the thumb 75 into the track, at 92.
BarMetrics barMetrics(const BarState& s, const RECT& area, bool vertical, bool useTrackPos) {
  BarMetrics m;
  int length = vertical ? area.bottom - area.top : area.right - area.left;
  if (length <= 0) return m;
  // On a short bar the arrows shrink to half the length each, so they meet without overlapping: a
  // length of 20 leaves two arrows of at most 10.
  m.arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
  m.trackStart = m.arrow;
  m.trackLength = length - 2 * m.arrow;
  // Leaves before any thumb is set: there is nothing to scroll, both arrows are disabled or the
  // track is too short.
  if (!canScroll(s) || s.arrows == ESB_DISABLE_BOTH || m.trackLength < kMinThumb) return m;
  long long range = static_cast<long long>(s.max) - s.min + 1;
  // Without a page there is no proportion to show, so the thumb is as long as an arrow.
  int thumb = s.page ? static_cast<int>(m.trackLength * static_cast<long long>(s.page) / range) : m.arrow;
  // A tiny share is raised to the minimum: a page of 10 in a range of 10000 works out as 0 on a
  // track of 166 and becomes 8.
  thumb = std::min(std::max(thumb, kMinThumb), m.trackLength);
  int pos = useTrackPos && s.tracking ? s.trackPos : s.pos;
  long long span = static_cast<long long>(scrollLimit(s)) - s.min;
  int room = m.trackLength - thumb;
  m.thumbLength = thumb;
  // Adding half the span rounds to the nearest pixel. A zero span would divide by zero, so the
  // thumb then sits at the track's start.
  m.thumbStart = m.trackStart + (span > 0 ? static_cast<int>((room * (static_cast<long long>(pos) - s.min) + span / 2) / span) : 0);
  m.thumbStart = std::min(std::max(m.thumbStart, m.trackStart), m.trackStart + room);
  return m;
}

// The pieces adjoin without gaps, each beginning where the one before ends. Without a thumb only
// the two arrows are set.
ScrollLayout layoutOf(const BarMetrics& m, const RECT& area, bool vertical) {
  ScrollLayout l;
  int trackEnd = m.trackStart + m.trackLength;
  l.lineUp = segment(area, vertical, 0, m.arrow);
  l.lineDown = segment(area, vertical, trackEnd, trackEnd + m.arrow);
  if (m.thumbLength > 0) {
    l.pageUp = segment(area, vertical, m.trackStart, m.thumbStart);
    l.thumb = segment(area, vertical, m.thumbStart, m.thumbStart + m.thumbLength);
    l.pageDown = segment(area, vertical, m.thumbStart + m.thumbLength, trackEnd);
  }
  return l;
}

// The reverse of the thumb placement in barMetrics, also rounded to nearest. With a room of 150
// and a span of 90, a thumb dragged to 92 is 75 into a track starting at 17 and gives position 45.
// A thumb dragged past either end is held at that end.
int positionForThumb(const BarState& s, const BarMetrics& m, int thumbStart) {
  int room = m.trackLength - m.thumbLength;
  if (room <= 0) return s.min;
  long long span = static_cast<long long>(scrollLimit(s)) - s.min;
  int offset = std::min(std::max(thumbStart - m.trackStart, 0), room);
  return static_cast<int>(s.min + (offset * span + room / 2) / room);
}

// The bars lie just outside the client area, at its right and bottom. Each is only as long as its
// side of the client area, so the corner between them belongs to neither.
RECT ownBarRect(const RECT& client, int bar) {
  if (bar == SB_VERT) return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
  return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void drawOwnScrollBars(HWND hwnd, HDC hdc, const RECT& client, DWORD style) {
  if (style & WS_VSCROLL) drawScrollBar(hwnd, SB_VERT, hdc, ownBarRect(client, SB_VERT), true, nullptr);
  if (style & WS_HSCROLL) drawScrollBar(hwnd, SB_HORZ, hdc, ownBarRect(client, SB_HORZ), false, nullptr);
}

}  // namespace detail

using namespace detail;

// Uses the same measurements as drawScrollBar, so hit testing on the result agrees with what is on
// the screen, also during a drag.
ScrollLayout layoutScrollBar(HWND hwnd, int bar, const RECT& area, bool vertical) {
  return layoutOf(barMetrics(stateOf(hwnd, bar), area, vertical, true), area, vertical);
}

// The point must be in the same coordinates as the area the layout was made from.
ScrollPart hitScrollBar(const ScrollLayout& l, POINT p) {
  if (inside(l.lineUp, p)) return ScrollPart::LineUp;
  if (inside(l.lineDown, p)) return ScrollPart::LineDown;
  if (inside(l.thumb, p)) return ScrollPart::Thumb;
  if (inside(l.pageUp, p)) return ScrollPart::PageUp;
  if (inside(l.pageDown, p)) return ScrollPart::PageDown;
  return ScrollPart::None;
}

void drawScrollBar(HWND hwnd, int bar, HDC hdc, const RECT& area, bool vertical, HBRUSH track) {
  if (!hasArea(area)) return;
  BarState s = stateOf(hwnd, bar);
  ScrollLayout l = layoutOf(barMetrics(s, area, vertical, true), area, vertical);
  // A disabled window counts as having both arrows disabled, whatever the bar's own state says,
  // and its thumb is not drawn either.
  UINT off = IsWindowEnabled(hwnd) ? 0 : UINT(ESB_DISABLE_BOTH);
  UINT disabled = s.arrows | off;

  RECT trackArea = vertical ? RECT{area.left, l.lineUp.bottom, area.right, l.lineDown.top}
                            : RECT{l.lineUp.right, area.top, l.lineDown.left, area.bottom};
  // The track is filled first, since the pressed page area and the thumb are painted over it.
  if (hasArea(trackArea)) FillRect(hdc, &trackArea, track ? track : GetSysColorBrush(COLOR_SCROLLBAR));
  HBRUSH pagePressed = GetSysColorBrush(gdi::flatLook() ? COLOR_3DLIGHT : COLOR_3DDKSHADOW);
  if (s.pressed == ScrollPart::PageUp && hasArea(l.pageUp)) FillRect(hdc, &l.pageUp, pagePressed);
  if (s.pressed == ScrollPart::PageDown && hasArea(l.pageDown)) FillRect(hdc, &l.pageDown, pagePressed);

  struct Arrow {
    RECT rect;
    UINT kind;
    ScrollPart part;
    UINT disabledBit;
  };
  const Arrow arrows[] = {
      {l.lineUp, UINT(vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT), ScrollPart::LineUp, UINT(ESB_DISABLE_LTUP)},
      {l.lineDown, UINT(vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT), ScrollPart::LineDown, UINT(ESB_DISABLE_RTDN)}};
  for (const Arrow& a : arrows) {
    if (!hasArea(a.rect)) continue;
    UINT state = a.kind;
    if (s.pressed == a.part)
      state |= DFCS_PUSHED | DFCS_FLAT;
    else if (s.hot == a.part && s.pressed == ScrollPart::None && gdi::flatLook())
      state |= DFCS_HOT;
    if (disabled & a.disabledBit) state |= DFCS_INACTIVE;
    RECT r = a.rect;
    DrawFrameControl(hdc, &r, DFC_SCROLL, state);
  }
  if (hasArea(l.thumb) && !off) {
    RECT thumb = l.thumb;
    if (gdi::flatLook()) {
      // The thumb keeps its whole length for hit testing; only its width
      // is drawn slimmer, away from the track's sides.
      const int inset = std::max(0, std::min(thumb.right - thumb.left, thumb.bottom - thumb.top) / 4);
      if (vertical)
        InflateRect(&thumb, -inset, -1);
      else
        InflateRect(&thumb, -1, -inset);
      const gdi::StylePalette p = gdi::stylePalette();
      // A held thumb stays highlighted even when the mouse has left it.
      const bool hot = s.pressed == ScrollPart::Thumb || (s.hot == ScrollPart::Thumb && s.pressed == ScrollPart::None);
      HBRUSH brush = CreateSolidBrush(hot ? p.thumbHot : p.thumb);
      FillRect(hdc, &thumb, brush);
      // This brush was created here and must be deleted; those from GetSysColorBrush belong to the
      // system and must not be.
      DeleteObject(brush);
    } else {
      FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
    }
  }
}

// Reads the window's geometry under the lock, then releases it and measures the bar from a copy of
// its state. The rectangle reported is in screen coordinates.
BOOL scrollBarInfo(HWND hwnd, int bar, SCROLLBARINFO& info) {
  RECT area;
  bool vertical;
  bool shown;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return FALSE;
    POINT origin{0, 0};
    if (bar == SB_CTL) {
      origin = clientOriginLocked(*w);
      area = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
      vertical = (w->style & SBS_VERT) != 0;
      shown = isVisibleLocked(*w);
    } else {
      RECT screen = screenRectLocked(*w);
      origin = POINT{screen.left, screen.top};
      // The client rectangle is relative to the window's corner, so the shift by the window's
      // screen position below brings the bar to its place on the screen.
      area = ownBarRect(w->client, bar);
      vertical = bar == SB_VERT;
      shown = (w->style & (vertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
    }
    OffsetRect(&area, origin.x, origin.y);
  }
  BarState s = stateOf(hwnd, bar);
  BarMetrics m = barMetrics(s, area, vertical, true);
  info.rcScrollBar = area;
  info.dxyLineButton = m.arrow;
  // Thumb positions count from the start of the bar, not from the screen: a thumb of 16 at 92 is
  // reported as 92 and 108, and a missing one as 0 and 0.
  info.xyThumbTop = m.thumbLength ? m.thumbStart : 0;
  info.xyThumbBottom = m.thumbLength ? m.thumbStart + m.thumbLength : 0;
  info.reserved = 0;
  UINT disabled = s.arrows | (IsWindowEnabled(hwnd) ? 0 : UINT(ESB_DISABLE_BOTH));
  std::fill(std::begin(info.rgstate), std::end(info.rgstate), 0);
  if (!shown) info.rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  // Slot 0 speaks for the whole bar, so it is unavailable only when both arrows are; slots 1 and 5
  // stand for the single arrows.
  if (disabled == ESB_DISABLE_BOTH) info.rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (disabled & ESB_DISABLE_LTUP) info.rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (disabled & ESB_DISABLE_RTDN) info.rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  // Without a thumb, the page areas in slots 2 and 4 are reported invisible along with the thumb
  // in slot 3.
  if (!m.thumbLength) info.rgstate[2] = info.rgstate[3] = info.rgstate[4] = STATE_SYSTEM_INVISIBLE;
  // The parts are numbered as the state slots are.
  if (s.pressed != ScrollPart::None) info.rgstate[static_cast<int>(s.pressed)] |= STATE_SYSTEM_PRESSED;
  return TRUE;
}

}  // namespace win
