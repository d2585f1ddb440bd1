#include "UI/Contacts/EditorFrame.h"

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

void makeBorderedPopup(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER;
}

bool showEditorFrame(CWnd& window, int showState) { return showManagedWindow(window, showState, ShowMode::InPlace); }

bool showEditorFrameOverTheMainWindow(CWnd& window, int showState, bool& placed, const ViewManager* views) {
  if (showState == IManagedView::SHOW && !placed) {
    placed = true;
    // Looked up, never made: an editor does not build the main window.
    const unsigned long mainId = Skin::ControlId::mainWindowID;
    CWnd* main = views != nullptr && views->hasView(mainId) ? dynamic_cast<CWnd*>(views->getView(mainId)) : nullptr;
    if (main != nullptr && main != &window && main->IsWindowVisible() && !main->IsIconic()) window.CenterWindow(main);
  }
  return showEditorFrame(window, showState);
}

}  // namespace UI
}  // namespace VRQ
