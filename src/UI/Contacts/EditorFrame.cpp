#include "UI/Contacts/EditorFrame.h"

#include "ViewKit/Views/ManagedViewShow.h"

namespace VRQ {
namespace UI {

void makeBorderedPopup(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER;
}

bool showEditorFrame(CWnd& window, int showState) { return showManagedWindow(window, showState, ShowMode::InPlace); }

}  // namespace UI
}  // namespace VRQ
