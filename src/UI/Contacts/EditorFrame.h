#pragma once
// What the contact editors' frames share: a popup with a thin border under
// the skin's own header, and the view manager's show states.

#include <afxwin.h>

namespace VRQ {
namespace UI {

class ViewManager;

// The skin draws the header with the title and the close box, and the
// window keeps the skin's size (an overlapped window always has a system
// caption).
void makeBorderedPopup(CREATESTRUCT& cs);
// Show, hide, minimise or maximise; false when done, true (logged) for any
// other state.
bool showEditorFrame(CWnd& window, int showState);
// The same for an editor opened from the main window's panes: its first
// show puts it centred over the main window that `views` holds (kept on the
// work area) rather than in the middle of the screen, away from what it
// edits. `placed` remembers that first show; without a main window shown
// it stays where it is.
bool showEditorFrameOverTheMainWindow(CWnd& window, int showState, bool& placed, const ViewManager* views);

}  // namespace UI
}  // namespace VRQ
