/*
 * Answers the USB keypad's questions about the main window by asking the window itself, and is
 * registered with the keypad service from constructor to destructor. The destructor still goes
 * through window_, so the window and its services must outlive this object.
 */
#include "UI/MainWindow/MainWindowKeypad.h"

#include "Controls/IDockClient.h"
#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

MainWindowKeypad::MainWindowKeypad(MainWindow& window) : window_(window) {
  window_.services().keypad->setMainWindow(this);
}

MainWindowKeypad::~MainWindowKeypad() { window_.services().keypad->setMainWindow(nullptr); }

HWND MainWindowKeypad::keypadWindow() { return window_.GetSafeHwnd(); }

bool MainWindowKeypad::isVisible() { return window_.IsWindowVisible() != FALSE; }

bool MainWindowKeypad::isActiveWindow() {
  const HWND hwnd = window_.GetSafeHwnd();
  // GetActiveWindow returns null when the calling thread has no active window; without the null
  // check a window not yet created would then count as active.
  return hwnd != nullptr && ::GetActiveWindow() == hwnd;
}

bool MainWindowKeypad::isDocked(USBKeypadHandler::ICallDockWindow* dock) {
  // The call dock is a dock client of the main window's dock server.
  auto* client = dynamic_cast<IDockClient*>(dock);
  // The cast yields null for a null dock and for one that is no dock client, and both read as not
  // docked.
  return client != nullptr && window_.isDocked(client);
}

void MainWindowKeypad::showInFront() {
  window_.showView(IManagedView::SHOW);
  window_.SetFocus();
}

}  // namespace UI
}  // namespace VRQ
