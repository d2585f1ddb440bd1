#pragma once
// The main window as the USB keypad knows it: the keys that show, close or
// look through it while no call claims them.

#include "UI/Devices/USBKeypadHandler.h"

namespace VRQ {
namespace UI {

class MainWindow;

class MainWindowKeypad final : public USBKeypadHandler::IMainWindow {
 public:
  // Known to the keypad from here until destroyed.
  explicit MainWindowKeypad(MainWindow& window);
  ~MainWindowKeypad();
  MainWindowKeypad(const MainWindowKeypad&) = delete;
  MainWindowKeypad& operator=(const MainWindowKeypad&) = delete;

  HWND keypadWindow() override;
  bool isVisible() override;
  bool isActiveWindow() override;
  bool isDocked(USBKeypadHandler::ICallDockWindow* dock) override;
  void showInFront() override;

 private:
  MainWindow& window_;
};

}  // namespace UI
}  // namespace VRQ
