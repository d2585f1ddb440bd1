#pragma once
// What the contact editors' frames share: a popup with a thin border under
// the skin's own header, and the view manager's show states.

#include <afxwin.h>

namespace VRQ {
namespace UI {

// The skin draws the header with the title and the close box, and the
// window keeps the skin's size (an overlapped window always has a system
// caption).
void makeBorderedPopup(CREATESTRUCT& cs);
// Show, hide, minimise or maximise; false when done, true (logged) for any
// other state.
bool showEditorFrame(CWnd& window, int showState);

}  // namespace UI
}  // namespace VRQ
