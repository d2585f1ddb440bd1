#include "UI/Contacts/EditorFrame.h"

#include "Misc/DbgMsg.h"
#include "UI/Views/IManagedView.h"

namespace VRQ {
namespace UI {

void makeBorderedPopup(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER;
}

bool showEditorFrame(CWnd& window, int showState) {
  switch (showState) {
    case IManagedView::SHOW:
      window.ShowWindow(SW_SHOW);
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
