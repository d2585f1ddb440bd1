#pragma once
// Switching a window's redrawing off for the length of a scope.

#include <windows.h>

class CWnd;

namespace VRQ {

// Sends a visible window WM_SETREDRAW (FALSE) and, at the end of the scope,
// WM_SETREDRAW (TRUE) and (if asked) one repaint without erasing. Disablers
// of one window nest: only the outermost switches redrawing back on. A
// hidden window is left alone. UI thread only.
class ScopedPaintDisabler {
 public:
  ScopedPaintDisabler(CWnd* window, bool redrawWhenDone);
  ~ScopedPaintDisabler();

 private:
  ScopedPaintDisabler(const ScopedPaintDisabler&) = delete;
  ScopedPaintDisabler& operator=(const ScopedPaintDisabler&) = delete;

  CWnd* window_;
  bool redrawWhenDone_;
  bool nested_ = false;
  BOOL wasVisible_ = FALSE;
};

}  // namespace VRQ
