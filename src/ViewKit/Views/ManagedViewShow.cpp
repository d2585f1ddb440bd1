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

}  // namespace UI
}  // namespace VRQ
