#include "UI/MainWindow/MainWindowDockContainer.h"

namespace VRQ {
namespace UI {

void MainWindowDockContainer::setBounds(int x, int y, int width, int height) {
  SkinContainer::setBounds(x, y, width, height);
  // The skin's own children under the view (the empty pane's text) keep
  // their layout; the docked view is the window the skin did not place.
  HWND docked = ::GetWindow(GetSafeHwnd(), GW_CHILD);
  while (docked && getComponentInfo(::GetDlgCtrlID(docked)) != nullptr) docked = ::GetWindow(docked, GW_HWNDNEXT);
  if (docked) ::SetWindowPos(docked, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace UI
}  // namespace VRQ
