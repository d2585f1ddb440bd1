// The mouse on a scroll bar: a nested loop that holds the mouse until the
// button is released, repeating a held arrow or page on a window timer and
// following the thumb while it is dragged.

#include <win/modal.h>

#include "ScrollBarState.h"
#include "UserState.h"

namespace win {

using namespace detail;

namespace {

// Identifies the repeat timer on the tracked window; SetTimer, KillTimer and the callback must all
// use the same id.
constexpr UINT_PTR kRepeatTimer = 0xFFFA;

// One press on a bar. It lives on the stack of trackScrollBar, and t_tracker points to it so that
// the timer callback, which is handed just a window, can find it.
struct Tracker {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  bool vertical = true;
  RECT area{};  // screen coordinates
  ScrollPart part = ScrollPart::None;
  // Stays fixed during a drag so the thumb does not jump to the mouse. Taken 5 pixels in, with the
  // mouse now 60 along the bar, the thumb is asked to start at 55.
  int grab = 0;  // where the thumb was taken, in pixels from its start
  POINT last{};
};

thread_local Tracker* t_tracker = nullptr;

// Returns false with the outputs unset when the window is gone. A control is all bar, so its
// client area is used and its style gives the direction; a window's own bar comes in window
// coordinates and is shifted to the screen.
bool barArea(HWND hwnd, int bar, RECT& area, bool& vertical) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (!w) return false;
  if (bar == SB_CTL) {
    POINT o = clientOriginLocked(*w);
    area = RECT{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
    vertical = (w->style & SBS_VERT) != 0;
  } else {
    RECT screen = screenRectLocked(*w);
    area = ownBarRect(w->client, bar);
    OffsetRect(&area, screen.left, screen.top);
    vertical = bar == SB_VERT;
  }
  return true;
}

// Hands out a copy so callers can measure without the lock. A missing window or bar yields the
// defaults, range 0 to 100 at position 0.
BarState trackStateOf(HWND hwnd, int bar) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  BarState* s = w ? barLocked(*w, bar) : nullptr;
  return s ? *s : BarState{};
}

// Applies the change under the lock and asks for the redraw after letting it go. Nothing is
// redrawn when the window or bar is missing.
template <class F>
void changeState(HWND hwnd, int bar, F change) {
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    BarState* s = w ? barLocked(*w, bar) : nullptr;
    if (!s) return;
    change(*s);
  }
  invalidateBar(hwnd, bar);
}

WORD codeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The held part under the mouse as the bar is now (the thumb may have moved
// past the mouse since the press).
bool heldUnderMouse(const Tracker& t) {
  ScrollLayout l = layoutScrollBar(t.hwnd, t.bar, t.area, t.vertical);
  return hitScrollBar(l, t.last) == t.part;
}

// The pressed look is stored before the request goes out, since the program's handler may move the
// bar or destroy the window. With the mouse off the part, the look is cleared and no request is
// sent, but the timer runs on, so coming back resumes scrolling.
void step(const Tracker& t) {
  bool held = heldUnderMouse(t);
  ScrollPart look = held ? t.part : ScrollPart::None;
  changeState(t.hwnd, t.bar, [&](BarState& s) { s.pressed = look; });
  if (held) sendScrollRequest(t.hwnd, t.bar, codeOf(t.part), 0);
}

void CALLBACK repeat(HWND hwnd, UINT, UINT_PTR, DWORD) {
  Tracker* t = t_tracker;
  if (!t || t->hwnd != hwnd) {
    KillTimer(hwnd, kRepeatTimer);
    return;
  }
  step(*t);
  // Setting the same id again replaces the timer, so the first delay gives way to the repeat
  // interval.
  SetTimer(hwnd, kRepeatTimer, kScrollRepeat, repeat);
}

// Moves trackPos and leaves pos alone; the program decides whether to follow. Mouse moves that map
// to the same position send nothing.
void dragThumb(const Tracker& t) {
  BarState s = trackStateOf(t.hwnd, t.bar);
  BarMetrics m = barMetrics(s, t.area, t.vertical, false);
  int along = t.vertical ? t.last.y - t.area.top : t.last.x - t.area.left;
  int pos = positionForThumb(s, m, along - t.grab);
  if (pos == s.trackPos) return;
  changeState(t.hwnd, t.bar, [&](BarState& b) { b.trackPos = pos; });
  // The message has 16 bits for the position, so 70000 arrives as 4464.
  sendScrollRequest(t.hwnd, t.bar, SB_THUMBTRACK, static_cast<WORD>(pos));
}

bool isMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

// A control reports to its parent and names itself in lParam; a window's own bar reports to the
// window with lParam 0. A control without a parent sends nothing.
void sendScrollRequest(HWND hwnd, int bar, WORD code, WORD pos) {
  bool vertical = bar == SB_VERT || (bar == SB_CTL && (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT));
  UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  HWND target = bar == SB_CTL ? GetParent(hwnd) : hwnd;
  LPARAM from = bar == SB_CTL ? reinterpret_cast<LPARAM>(hwnd) : 0;
  if (target) SendMessageW(target, message, MAKEWPARAM(code, pos), from);
}

void hoverScrollBar(HWND hwnd, int bar, POINT screen, bool over) {
  RECT area;
  bool vertical;
  if (!barArea(hwnd, bar, area, vertical)) return;
  const ScrollPart part =
      over && IsWindowEnabled(hwnd) ? hitScrollBar(layoutScrollBar(hwnd, bar, area, vertical), screen) : ScrollPart::None;
  // Avoids a redraw for mouse moves within one part.
  if (trackStateOf(hwnd, bar).hot == part) return;
  changeState(hwnd, bar, [part](BarState& b) { b.hot = part; });
}

void trackScrollBar(HWND hwnd, int bar, POINT screen) {
  Tracker t;
  t.hwnd = hwnd;
  t.bar = bar;
  t.last = screen;
  if (!barArea(hwnd, bar, t.area, t.vertical) || !IsWindowEnabled(hwnd)) return;
  BarState s = trackStateOf(hwnd, bar);
  BarMetrics m = barMetrics(s, t.area, t.vertical, false);
  t.part = hitScrollBar(layoutOf(m, t.area, t.vertical), screen);
  if (t.part == ScrollPart::None) return;
  if ((t.part == ScrollPart::LineUp && (s.arrows & ESB_DISABLE_LTUP)) ||
      (t.part == ScrollPart::LineDown && (s.arrows & ESB_DISABLE_RTDN)))
    return;

  // A scroll handler may start another tracker inside this one, so the outer pointer is kept and
  // put back after the loop.
  Tracker* outer = t_tracker;
  t_tracker = &t;
  SetCapture(hwnd);
  if (t.part == ScrollPart::Thumb) {
    t.grab = (t.vertical ? screen.y - t.area.top : screen.x - t.area.left) - m.thumbStart;
    changeState(hwnd, bar, [](BarState& b) {
      b.tracking = true;
      b.trackPos = b.pos;
      b.pressed = ScrollPart::Thumb;
    });
  } else {
    step(t);
    SetTimer(hwnd, kRepeatTimer, kScrollFirstRepeat, repeat);
  }

  ModalLoop loop(hwnd, ModalKind::ScrollBar);
  loop.preTranslate = [&](MSG& msg) {
    if (msg.message == WM_MOUSEMOVE) {
      t.last = msg.pt;
      if (t.part == ScrollPart::Thumb) {
        dragThumb(t);
      } else {
        // Moves change just the look. Requests come from the timer, so shaking the mouse does not
        // scroll faster.
        ScrollPart look = heldUnderMouse(t) ? t.part : ScrollPart::None;
        changeState(hwnd, bar, [&](BarState& b) { b.pressed = look; });
      }
      return true;
    }
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
      t.last = msg.pt;
      loop.end(0);
      return true;
    }
    // Losing the mouse ends the run where it is.
    if (GetCapture() != hwnd) loop.end(0);
    return isMouseMessage(msg.message);
  };
  // The first step has already run program code; if that took the capture away, the loop is
  // skipped and the cleanup below still runs.
  if (GetCapture() == hwnd) loop.run();
  KillTimer(hwnd, kRepeatTimer);
  t_tracker = outer;

  if (t.part == ScrollPart::Thumb && IsWindow(hwnd)) {
    // Read before the reset below, which sets trackPos back to pos. A program that ignores
    // SB_THUMBPOSITION thus sees the thumb return to where it was.
    int pos = trackStateOf(hwnd, bar).trackPos;
    sendScrollRequest(hwnd, bar, SB_THUMBPOSITION, static_cast<WORD>(pos));
    changeState(hwnd, bar, [](BarState& b) {
      b.tracking = false;
      b.trackPos = b.pos;
    });
  }
  if (IsWindow(hwnd)) changeState(hwnd, bar, [](BarState& b) { b.pressed = ScrollPart::None; });
  // Checked first so that a capture since taken by another window is left alone.
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) sendScrollRequest(hwnd, bar, SB_ENDSCROLL, 0);
}

}  // namespace win
