#pragma once
// The state behind a window's scroll bars, kept in its window object.

#include <win/scrollbarengine.h>
#include <windows.h>

namespace win {
namespace detail {

struct Window;

struct BarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT arrows = ESB_ENABLE_BOTH;  // disabled arrows
  bool tracking = false;
  ScrollPart pressed = ScrollPart::None;
  // The part under the mouse, drawn hot in the flat look.
  ScrollPart hot = ScrollPart::None;
};

struct ScrollBars {
  BarState horz;
  BarState vert;
  // A SCROLLBAR control starts with an empty range.
  BarState ctl = [] {
    BarState s;
    s.max = 0;
    return s;
  }();
};

// The bar's state, made on first use; null for a bad bar code. Caller holds user().lock.
BarState* barLocked(Window& w, int bar);
// The highest position the bar can take.
int scrollLimit(const BarState& s);
bool canScroll(const BarState& s);
// Asks for the bar to be drawn again when the window next paints.
void invalidateBar(HWND hwnd, int bar);

// Where a bar lies along its length, in pixels from the start of `area`.
struct BarMetrics {
  int arrow = 0;       // length of each arrow button
  int trackStart = 0;  // after the first arrow
  int trackLength = 0;
  int thumbStart = 0;  // 0 length: no thumb
  int thumbLength = 0;
};
BarMetrics barMetrics(const BarState& s, const RECT& area, bool vertical, bool useTrackPos);
ScrollLayout layoutOf(const BarMetrics& m, const RECT& area, bool vertical);
// The position for a thumb starting `thumbStart` pixels into the bar.
int positionForThumb(const BarState& s, const BarMetrics& m, int thumbStart);
// A window's own bar in window coordinates, from the client rectangle.
RECT ownBarRect(const RECT& client, int bar);
// The bars of the frame, drawn with the frame.
void drawOwnScrollBars(HWND hwnd, HDC hdc, const RECT& client, DWORD style);

}  // namespace detail
}  // namespace win
