/*
 * Turns the hide, minimise and maximise states into ShowWindow commands and reports through its
 * result whether the state was unknown.
 */
#include "UI/IM/ConversationFrameShow.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

bool showConversationFrameState(CWnd& window, int showState) {
  switch (showState) {
    case IManagedView::HIDE:
      window.ShowWindow(SW_HIDE);
      return false;
    case IManagedView::MINIMIZE:
      window.ShowWindow(SW_SHOWMINNOACTIVE);
      return false;
    case IManagedView::MAXIMIZE:
      window.ShowWindow(SW_SHOWMAXIMIZED);
      return false;
    // SHOW ends up here too, so a frame must handle it before calling.
    default:
      VRQ_TRACE_ERROR("Invalid show state.");
      window.ShowWindow(SW_HIDE);
      return true;
  }
}

}  // namespace UI
}  // namespace VRQ
