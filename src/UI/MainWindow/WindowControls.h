#pragma once
// The main window's controls found by their control ids among the window's
// children, whatever class the window keeps them in: a collapsible wrapper
// folds, a multi-state button blinks, a skinned component takes skin
// properties. The menus go to a function the window gives.

#include <functional>

#include "UI/MainWindow/MainWindowControls.h"

class CWnd;

namespace VRQ {
namespace UI {

class WindowControls : public IMainWindowControls {
 public:
  // (menu, command id, enable or show, true for enabling) on the window's menus.
  using MenuChange = std::function<void(Menu menu, UINT id, bool on, bool enabling)>;

  // `built`: whether the command of a control's id has its window in this
  // build; a control of one that has not stays disabled.
  WindowControls(CWnd& window, MenuChange menus, std::function<bool(UINT id)> built = nullptr);

  void showControl(UINT id, bool show) override;
  void collapseControl(UINT id, bool collapse) override;
  void enableControl(UINT id, bool enable) override;
  void setControlVisible(UINT id, bool visible) override;
  void setControlState(UINT id, int state) override;
  void blinkControl(UINT id, bool blink) override;
  void setControlProperty(UINT id, const std::wstring& name, const std::wstring& value) override;
  void setControlText(UINT id, const std::wstring& text) override;
  std::wstring getControlText(UINT id) override;
  bool isControlChecked(UINT id) override;
  void setControlChecked(UINT id, bool checked) override;
  void enableMenuItem(Menu menu, UINT id, bool enable) override;
  void showMenuItem(Menu menu, UINT id, bool visible) override;

 private:
  CWnd* control(UINT id) const;

  CWnd& window_;
  MenuChange menus_;
  std::function<bool(UINT id)> built_;
};

}  // namespace UI
}  // namespace VRQ
