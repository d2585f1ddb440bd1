#pragma once
// Showing and enabling a window as a flag says, for views that switch many
// controls at once from their state. A control not made yet is left alone,
// and a window already as asked is not told again (no repaint, no notice).

#include <afxwin.h>

namespace VRQ {
namespace UI {

inline void setShown(CWnd& window, bool shown) {
  if (!::IsWindow(window.GetSafeHwnd())) return;
  if (((window.GetStyle() & WS_VISIBLE) != 0) != shown) window.ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

inline void setEnabled(CWnd& window, bool enabled) {
  if (::IsWindow(window.GetSafeHwnd())) window.EnableWindow(enabled ? TRUE : FALSE);
}

}  // namespace UI
}  // namespace VRQ
