#include "ViewKit/Views/ManagedViewShow.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

bool showManagedWindow(CWnd& window, int showState, ShowMode mode) {
  switch (showState) {
    case IManagedView::SHOW:
      if (mode == ShowMode::ToFront) {
        window.SetForegroundWindow();
        window.ShowWindow(SW_SHOWNORMAL);
      } else {
        window.ShowWindow(SW_SHOW);
      }
      return false;
    case IManagedView::SHOW_UNASKED:
      if (showBesideTheActiveWindow(window)) return false;
      return showManagedWindow(window, IManagedView::SHOW, mode);
    case IManagedView::HIDE:
      window.ShowWindow(SW_HIDE);
      return false;
    case IManagedView::MINIMIZE:
      window.ShowWindow(SW_SHOWMINIMIZED);
      return false;
    case IManagedView::MAXIMIZE:
      window.ShowWindow(SW_SHOWMAXIMIZED);
      return false;
    default:
      VRQ_TRACE_ERROR("Invalid show state.");
      return true;
  }
}

bool showBesideTheActiveWindow(CWnd& window) {
  const HWND active = ::GetActiveWindow();
  if (active == nullptr || active == window.GetSafeHwnd()) return false;
  // In front of the others, as a request comes, but without the keyboard.
  window.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  window.FlashWindow(TRUE);
  return true;
}

}  // namespace UI
}  // namespace VRQ
