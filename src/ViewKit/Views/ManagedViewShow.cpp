#include "ViewKit/Views/ManagedViewShow.h"

#include <afxwin.h>

#include "Controls/SkinDockClient.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

// The docked panes, below the view kit, answer the state by its number.
static_assert(SkinDockClient::kShowUnasked == IManagedView::SHOW_UNASKED, "one unasked show state");

bool refusesShowState(int showState, ShowStates answered) {
  bool answers = false;
  switch (showState) {
    case IManagedView::SHOW:
    case IManagedView::HIDE:
      answers = true;
      break;
    case IManagedView::MINIMIZE:
      answers = answered != ShowStates::ShowAndHide;
      break;
    case IManagedView::MAXIMIZE:
      answers = answered == ShowStates::All || answered == ShowStates::Four;
      break;
    case IManagedView::SHOW_UNASKED:
      answers = answered == ShowStates::All;
      break;
    default:
      break;
  }
  if (!answers) VRQ_TRACE_ERROR("Invalid show state.");
  return !answers;
}

bool showManagedWindow(CWnd& window, int showState, ShowMode mode, ShowStates answered) {
  if (refusesShowState(showState, answered)) return true;
  switch (showState) {
    case IManagedView::SHOW:
      if (mode == ShowMode::ToFront) {
        window.SetForegroundWindow();
        window.ShowWindow(SW_SHOWNORMAL);
      } else {
        window.ShowWindow(mode == ShowMode::Unfocused ? SW_SHOWNA : SW_SHOW);
      }
      break;
    case IManagedView::SHOW_UNASKED:
      if (!showBesideTheActiveWindow(window)) showManagedWindow(window, IManagedView::SHOW, mode, answered);
      break;
    case IManagedView::HIDE:
      window.ShowWindow(SW_HIDE);
      break;
    case IManagedView::MINIMIZE:
      window.ShowWindow(mode == ShowMode::Unfocused ? SW_MINIMIZE : SW_SHOWMINIMIZED);
      break;
    default:  // IManagedView::MAXIMIZE
      window.ShowWindow(SW_SHOWMAXIMIZED);
      break;
  }
  return false;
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
