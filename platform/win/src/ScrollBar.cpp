// The scroll information of a window's bars and of SCROLLBAR controls, and
// showing, hiding and disabling the bars.

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>

#include "ScrollBarState.h"
#include "UserState.h"

namespace win {
namespace detail {

// Creates the window's state on first use, so even a reading call leaves scrollBars set;
// getScrollState therefore checks for null before it calls this. SB_BOTH and unknown values give
// null. The caller holds the user lock and must be done with the pointer before releasing it.
BarState* barLocked(Window& w, int bar) {
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL) return nullptr;
  if (!w.scrollBars) w.scrollBars = std::make_shared<ScrollBars>();
  if (bar == SB_HORZ) return &w.scrollBars->horz;
  if (bar == SB_VERT) return &w.scrollBars->vert;
  return &w.scrollBars->ctl;
}

// The highest position the bar can take, where the last page just fits: a maximum of 100 with a
// page of 10 gives 91, and a page of 0 or 1 gives 100. The result is never below the minimum. The
// sums use 64 bits because an int could overflow.
int scrollLimit(const BarState& s) {
  long long limit = static_cast<long long>(s.max) - std::max<long long>(static_cast<long long>(s.page) - 1, 0);
  return static_cast<int>(std::max<long long>(limit, s.min));
}

// False when one page covers the whole range. For 0 to 9, a page of 10 shows everything and cannot
// scroll, while a page of 9 can, with a limit of 1.
bool canScroll(const BarState& s) {
  if (s.max <= s.min) return false;
  return s.page == 0 || static_cast<long long>(s.page) <= static_cast<long long>(s.max) - s.min;
}

void invalidateBar(HWND hwnd, int bar) {
  // With SB_CTL the window is itself the bar, so its whole client area is redrawn.
  if (bar == SB_CTL) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  // Only the frame: the client area keeps what it shows.
  RECT none{};
  RedrawWindow(hwnd, &none, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

}  // namespace detail

using namespace detail;

// Gives 0 for SB_CTL and SB_BOTH as well as for unknown values; ShowScrollBar deals with the first
// two before it treats 0 as an error.
static DWORD barStyle(int bar) { return bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0; }


// Decides whether a call goes to the control as a message or straight to the state kept with the
// window. The name is compared in upper case, because class names ignore case. A longer name is
// cut to 15 characters and still cannot match.
static bool isScrollBarControl(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  std::wstring n(name);
  std::transform(n.begin(), n.end(), n.begin(), std::towupper);
  return n == L"SCROLLBAR";
}

namespace {

// What SetScrollInfo does to a bar's state, under the lock: the position it
// answers, and whether the bar is to be shown or hidden by it.
struct InfoApplied {
  int pos = 0;
  bool changeShown = false;
  bool show = false;
};

// The order matters: the range first, then the page cut to the range, then the position held
// within the limit both give. With 0 to 100, a page of 20 and a position of 95, the limit is 81
// and so is the new position. The clamp runs even without SIF_POS, so a smaller range can move the
// position.
InfoApplied applyInfoLocked(const Window& w, BarState& s, int bar, const SCROLLINFO& info) {
  InfoApplied applied;
  if (info.fMask & SIF_RANGE) {
    s.min = info.nMin;
    s.max = std::max(info.nMax, info.nMin);
  }
  if (info.fMask & SIF_PAGE) s.page = info.nPage;
  long long range = static_cast<long long>(s.max) - s.min + 1;
  // A page never exceeds the range: for 0 to 9, which is 10 units, a page of 50 becomes 10.
  if (static_cast<long long>(s.page) > range) s.page = static_cast<UINT>(range);
  if (info.fMask & SIF_POS) s.pos = info.nPos;
  s.pos = std::min(std::max(s.pos, s.min), scrollLimit(s));
  // During a drag the tracked position belongs to the user's thumb, so a program that sets the
  // position meanwhile does not disturb it.
  if (!s.tracking) s.trackPos = s.pos;
  applied.pos = s.pos;
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = canScroll(s);
    // A bar with nothing to scroll is normally hidden; with this flag it stays visible and its
    // arrows are disabled instead.
    if (info.fMask & SIF_DISABLENOSCROLL) {
      s.arrows = needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
      applied.show = true;
    } else {
      applied.show = needed;
    }
    // Set only when the style bit differs from what is wanted, which spares needless frame
    // layouts. A control has no such bit and is not shown or hidden this way.
    applied.changeShown = bar != SB_CTL && ((w.style & barStyle(bar)) != 0) != applied.show;
  }
  return applied;
}

// ShowScrollBar's change of a window's style, under the lock: whether the
// style changed (its frame is then laid out again, frameChanged).
bool showBarsLocked(Window& w, DWORD bits, BOOL show) {
  DWORD style = show ? (w.style | bits) : (w.style & ~bits);
  const bool changed = style != w.style;
  w.style = style;
  // A bar once shown keeps its information for GetScrollInfo.
  barLocked(w, SB_HORZ);
  return changed;
}

// Has the client area worked out again after a bar appeared or went. It sends messages to the
// window, so it is called after the lock is released.
void frameChanged(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// Changes the state under the lock and draws after it. A bar that must appear or go is laid out
// even when redraw is false. The result is the position after clamping, or 0 on failure, which a
// caller cannot tell from a real 0.
int setScrollState(HWND hwnd, int bar, const SCROLLINFO& info, BOOL redraw) {
  InfoApplied applied;
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    BarState* s = w ? barLocked(*w, bar) : nullptr;
    if (!s) return 0;
    applied = applyInfoLocked(*w, *s, bar, info);
  }
  if (applied.changeShown)
    ShowScrollBar(hwnd, bar, applied.show);
  else if (redraw)
    invalidateBar(hwnd, bar);
  return applied.pos;
}

// Sets the information and the visibility under one lock, so in the usual case the frame is laid
// out at most once, and not at all when the style stays the same. Other bars than the two of the
// frame take the two separate calls.
int SetScrollInfoAndShow(HWND hwnd, int bar, const SCROLLINFO& info, BOOL show) {
  if (bar != SB_HORZ && bar != SB_VERT) {
    const int pos = SetScrollInfo(hwnd, bar, &info, FALSE);
    ShowScrollBar(hwnd, bar, show);
    return pos;
  }
  InfoApplied applied;
  bool changed = false;
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    if (!w) return 0;
    applied = applyInfoLocked(*w, *barLocked(*w, bar), bar, info);
    // Left alone when the information itself shows or hides the bar; the two ShowScrollBar calls
    // below then change the style in turn.
    if (!applied.changeShown) changed = showBarsLocked(*w, barStyle(bar), show);
  }
  if (applied.changeShown) {
    // Shown or hidden by the information first, as SetScrollInfo does.
    ShowScrollBar(hwnd, bar, applied.show);
    ShowScrollBar(hwnd, bar, show);
  } else if (changed) {
    frameChanged(hwnd);
  }
  return applied.pos;
}

// Fills only the fields the mask asks for and leaves the others as the caller set them. A mask
// with none of the known bits fails.
BOOL getScrollState(HWND hwnd, int bar, SCROLLINFO& info) {
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return FALSE;
  // A window that never had the bar has nothing to tell.
  if (bar != SB_CTL && !w->scrollBars && !(w->style & barStyle(bar))) return FALSE;
  BarState* s = barLocked(*w, bar);
  if (!s || !(info.fMask & SIF_ALL)) return FALSE;
  if (info.fMask & SIF_RANGE) {
    info.nMin = s->min;
    info.nMax = s->max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = s->page;
  if (info.fMask & SIF_POS) info.nPos = s->pos;
  // Outside a drag the tracked position is simply the current one.
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = s->tracking ? s->trackPos : s->pos;
  return TRUE;
}

// Answers TRUE only when the arrows really changed, so disabling a disabled bar gives FALSE and no
// redraw. Bits other than the two arrow flags are dropped before the comparison.
BOOL setScrollArrows(HWND hwnd, int bar, UINT arrows) {
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    BarState* s = w ? barLocked(*w, bar) : nullptr;
    if (!s) return FALSE;
    arrows &= ESB_DISABLE_BOTH;
    if (s->arrows == arrows) return FALSE;
    s->arrows = arrows;
  }
  invalidateBar(hwnd, bar);
  return TRUE;
}

// An unknown window or bar counts as having both arrows enabled.
UINT scrollArrows(HWND hwnd, int bar) {
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  BarState* s = w ? barLocked(*w, bar) : nullptr;
  return s ? s->arrows : ESB_ENABLE_BOTH;
}

}  // namespace win

using win::detail::Lock;
using win::detail::barLocked;
using win::detail::user;
using win::detail::peekOrFailLocked;
using win::detail::Window;
using win::barStyle;
using win::isScrollBarControl;

// A real SCROLLBAR control is asked by message, so its own procedure handles the change. Any other
// window uses the state stored with it, even for SB_CTL.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bar == SB_CTL && isScrollBarControl(hwnd))
    return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  return win::setScrollState(hwnd, bar, *info, redraw);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_CTL && isScrollBarControl(hwnd))
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  return win::getScrollState(hwnd, bar, *info);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL && isScrollBarControl(hwnd))
    return static_cast<int>(SendMessageW(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  // Read before the change, because setScrollState answers the new position and this function owes
  // the old one.
  int previous = GetScrollPos(hwnd, bar);
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, pos, 0};
  win::setScrollState(hwnd, bar, si, redraw);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL && isScrollBarControl(hwnd)) return static_cast<int>(SendMessageW(hwnd, SBM_GETPOS, 0, 0));
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  // A failure gives 0, the same as a bar standing at 0.
  return win::getScrollState(hwnd, bar, si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  // The difference is taken in 64 bits, since in an int it could overflow: -2000000000 to
  // 2000000000 spans 4000000000, which is over the limit and refused.
  if (static_cast<long long>(maxPos) - minPos > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_CTL && isScrollBarControl(hwnd)) {
    SendMessageW(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return TRUE;
  }
  SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  win::setScrollState(hwnd, bar, si, redraw);
  // The position setScrollState returns cannot show a failure, as 0 is also a valid position, so
  // the window's existence decides.
  return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  if (!minPos || !maxPos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (bar == SB_CTL && isScrollBarControl(hwnd)) {
    SendMessageW(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
  }
  SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
  if (!win::getScrollState(hwnd, bar, si)) {
    *minPos = *maxPos = 0;
    return FALSE;
  }
  *minPos = si.nMin;
  *maxPos = si.nMax;
  return TRUE;
}

// For SB_CTL the control window itself is shown or hidden. Otherwise style bits change, and
// SB_BOTH changes both in one step with a single frame layout. TRUE also comes back when nothing
// had to change.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (bar == SB_CTL) {
    if (!IsWindow(hwnd)) return FALSE;
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : barStyle(bar);
  if (!bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool changed;
  {
    Lock lock(user().lock);
    Window* w = peekOrFailLocked(hwnd);
    if (!w) return FALSE;
    changed = win::showBarsLocked(*w, bits, show);
  }
  if (changed) win::frameChanged(hwnd);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL && isScrollBarControl(hwnd)) return static_cast<BOOL>(SendMessageW(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  if (bar == SB_BOTH) {
    // Both calls run before the results are joined; written directly in the condition, a success
    // for the horizontal bar would skip the vertical one.
    BOOL h = win::setScrollArrows(hwnd, SB_HORZ, arrows);
    BOOL v = win::setScrollArrows(hwnd, SB_VERT, arrows);
    return h || v;
  }
  return win::setScrollArrows(hwnd, static_cast<int>(bar), arrows);
}

// OBJID_CLIENT is accepted only for a SCROLLBAR control, which answers for itself. The other two
// ids mean the bars in a window's frame.
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (idObject == OBJID_CLIENT && isScrollBarControl(hwnd))
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (idObject == OBJID_HSCROLL) return win::scrollBarInfo(hwnd, SB_HORZ, *info);
  if (idObject == OBJID_VSCROLL) return win::scrollBarInfo(hwnd, SB_VERT, *info);
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
