/*
 * Keeps one set of switched-off windows for all disablers, so the first disabler on a window sends
 * both messages and an inner one sends none.
 */
#include "Controls/SkinComponentUtils.h"

#include <set>

#include <afxwin.h>

namespace VRQ {

namespace {

// The windows a disabler has switched off; UI thread only.
std::set<CWnd*>& disabledWindows() {
  static std::set<CWnd*> windows;
  return windows;
}

}  // namespace

ScopedPaintDisabler::ScopedPaintDisabler(CWnd* window, bool redrawWhenDone)
    : window_(window), redrawWhenDone_(redrawWhenDone) {
  wasVisible_ = window_ != nullptr && window_->IsWindowVisible();
  if (!wasVisible_) return;
  if (!disabledWindows().insert(window_).second) {
    nested_ = true;
    return;
  }
  window_->SendMessage(WM_SETREDRAW, FALSE, 0);
}

ScopedPaintDisabler::~ScopedPaintDisabler() {
  if (nested_ || !wasVisible_) return;
  // Erased first, so a disabler made later on this window counts as the outermost again.
  disabledWindows().erase(window_);
  window_->SendMessage(WM_SETREDRAW, TRUE, 0);
  if (redrawWhenDone_) window_->Invalidate(FALSE);
}

}  // namespace VRQ
