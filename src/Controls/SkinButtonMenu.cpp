// The popup menu of a SkinButton, apart from the rest so that a program
// without menus does not need the menu functions.

#include "Misc/DbgMsg.h"
#include "Controls/SkinButton.h"

namespace VRQ {
namespace UI {

void SkinButton::showMenu(CWnd* owner) {
  RECT window;
  GetWindowRect(&window);
  const POINT anchor = menuCorner_ == 0 ? POINT{window.right, window.top} : POINT{window.left, window.bottom};
  if (!owner || !menu_) return;
  if (!menu_->TrackPopupMenuEx(0, anchor.x, anchor.y, owner, nullptr)) {
    VRQ_TRACE_ERROR("Unable to display the menu." << GetLastError());
  }
}

}  // namespace UI
}  // namespace VRQ
