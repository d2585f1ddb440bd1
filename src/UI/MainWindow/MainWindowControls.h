#pragma once
// The main window's controls and menus as its displays change them, by
// control id and command id. The frame implements it over its skinned
// controls; the displays (alerts, connection, features) only speak to it.

#include <windows.h>

#include <string>

namespace VRQ {
namespace UI {

class IMainWindowControls {
 public:
  enum class Menu { Login, View, Tools, Help, Systray, Status };

  // A control in a collapsible wrapper: shown is enabled and uncollapsed,
  // hidden is disabled and collapsed, so the layout closes the gap.
  virtual void showControl(UINT id, bool show) = 0;
  // The wrapper alone.
  virtual void collapseControl(UINT id, bool collapse) = 0;
  virtual void enableControl(UINT id, bool enable) = 0;
  // Visibility alone (SW_SHOW / SW_HIDE).
  virtual void setControlVisible(UINT id, bool visible) = 0;
  virtual void setControlState(UINT id, int state) = 0;
  // The two-state sequence 0, 1 every 500 ms; stopping shows state 0.
  virtual void blinkControl(UINT id, bool blink) = 0;
  // A skin property ("tooltip", "accname", "text", "title"); text keys are
  // resolved by the control.
  virtual void setControlProperty(UINT id, const std::wstring& name, const std::wstring& value) = 0;
  virtual void setControlText(UINT id, const std::wstring& text) = 0;
  virtual std::wstring getControlText(UINT id) = 0;
  virtual bool isControlChecked(UINT id) = 0;
  virtual void setControlChecked(UINT id, bool checked) = 0;

  virtual void enableMenuItem(Menu menu, UINT id, bool enable) = 0;
  virtual void showMenuItem(Menu menu, UINT id, bool visible) = 0;

 protected:
  ~IMainWindowControls() = default;
};

}  // namespace UI
}  // namespace VRQ
