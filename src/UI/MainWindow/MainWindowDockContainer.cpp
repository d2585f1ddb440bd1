#include "UI/MainWindow/MainWindowDockContainer.h"

namespace VRQ {
namespace UI {

void MainWindowDockContainer::setBounds(int x, int y, int width, int height) {
  SkinContainer::setBounds(x, y, width, height);
  HWND docked = ::GetWindow(GetSafeHwnd(), GW_CHILD);
  if (docked) ::SetWindowPos(docked, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace UI
}  // namespace VRQ
