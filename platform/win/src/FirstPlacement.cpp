#include "FirstPlacement.h"

#include <win/metrics.h>

#include <algorithm>

#include "UserState.h"

using namespace win::detail;

void win::detail::placeOnFirstShow(HWND hwnd) {
  const RECT work = win::VirtualWorkArea();
  RECT own, around = work;
  {
    Lock lock(user().lock);
    Window* w = peekWindowLocked(hwnd);
    if (!w || !w->placedByDefault || (w->style & WS_VISIBLE) || !isTopLevelLocked(*w)) return;
    w->placedByDefault = false;
    own = w->rect;
    Window* owner = peekWindowLocked(w->owner);
    if (owner && (owner->style & WS_VISIBLE) && !(owner->style & WS_MINIMIZE)) around = owner->rect;
  }
  // Centred on what it belongs to, then moved in so that none of it lies
  // off the work area (its top-left corner first, when it is larger).
  const LONG width = own.right - own.left, height = own.bottom - own.top;
  LONG x = around.left + ((around.right - around.left) - width) / 2;
  LONG y = around.top + ((around.bottom - around.top) - height) / 2;
  x = std::max(work.left, std::min(x, work.right - width));
  y = std::max(work.top, std::min(y, work.bottom - height));
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
