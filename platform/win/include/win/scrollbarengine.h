#pragma once
// What a window's own scroll bars and the SCROLLBAR control share: the state
// of a bar, its layout, drawing, and the mouse tracking loop. The control
// class keeps its bar as the SB_CTL bar of its own window.

#include <kernel/base.h>

struct SCROLLINFO;
struct SCROLLBARINFO;

namespace win {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The pieces of a bar, in the coordinates of the area it was laid out in;
// no thumb and no page areas when the bar cannot scroll.
struct ScrollLayout {
  RECT lineUp{};
  RECT pageUp{};
  RECT thumb{};
  RECT pageDown{};
  RECT lineDown{};
};

// The state of a bar itself, without sending anything: SetScrollInfo's
// clamping and answer, for any bar including SB_CTL.
int setScrollState(HWND hwnd, int bar, const SCROLLINFO& info, BOOL redraw);
// SetScrollInfo(hwnd, bar, &info, FALSE) and then ShowScrollBar(hwnd, bar,
// show), with the same messages, under one hold of the lock for a window's
// own bar that the information does not show or hide by itself.
int SetScrollInfoAndShow(HWND hwnd, int bar, const SCROLLINFO& info, BOOL show);
BOOL getScrollState(HWND hwnd, int bar, SCROLLINFO& info);
// Disabled arrows (ESB_*); FALSE when unchanged.
BOOL setScrollArrows(HWND hwnd, int bar, UINT arrows);
UINT scrollArrows(HWND hwnd, int bar);
BOOL scrollBarInfo(HWND hwnd, int bar, SCROLLBARINFO& info);

ScrollLayout layoutScrollBar(HWND hwnd, int bar, const RECT& area, bool vertical);
ScrollPart hitScrollBar(const ScrollLayout& layout, POINT p);
// Draws the bar into `area` of `hdc`; the track with `track` (null: the
// system scroll bar colour).
void drawScrollBar(HWND hwnd, int bar, HDC hdc, const RECT& area, bool vertical, HBRUSH track);

// Tracks a press on the bar until the button is released: WM_HSCROLL or
// WM_VSCROLL go to the window (own bars) or to the control's parent with the
// control's handle (SB_CTL), repeating on a timer while an arrow or the
// track is held; the thumb sends SB_THUMBTRACK while dragged and
// SB_THUMBPOSITION at release; SB_ENDSCROLL ends every run.
void trackScrollBar(HWND hwnd, int bar, POINT screen);
// The mouse at `screen` over the bar (or, with `over` false, gone from it):
// the part under it is drawn hot until the mouse leaves it.
void hoverScrollBar(HWND hwnd, int bar, POINT screen, bool over);
// The message and the receiver for a bar's requests.
void sendScrollRequest(HWND hwnd, int bar, WORD code, WORD pos);

// Timings of the repeat while an arrow or the track is held, in milliseconds.
constexpr UINT kScrollFirstRepeat = 250;
constexpr UINT kScrollRepeat = 50;

}  // namespace win
