/*
 * Stands in for the main window's controls and menus by keeping the last value set for each of
 * them, without any real window. Setters write into two maps and the getters read the same
 * records, so the code under test sees its own changes. Tests read the maps directly and may also
 * fill them beforehand.
 */
#pragma once
// The main window's controls as a record: what each display left them as.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "UI/MainWindow/MainWindowControls.h"

namespace VRQTest {

class FakeMainWindowControls : public VRQ::UI::IMainWindowControls {
 public:
  struct Control {
    bool enabled = true;
    bool collapsed = false;
    bool visible = true;
    bool blinking = false;
    bool checked = false;
    int state = 0;
    std::wstring text;
    std::map<std::wstring, std::wstring> properties;
    // `visible` is left out: it is set through setControlVisible() alone and has to be checked
    // separately.
    bool shown() const { return enabled && !collapsed; }
  };
  struct Item {
    bool enabled = true;
    bool visible = true;
  };

  // Changes two fields at once. A later collapseControl() or enableControl() changes just one, and
  // shown() needs both to be right.
  void showControl(UINT id, bool show) override {
    controls[id].enabled = show;
    controls[id].collapsed = !show;
  }
  void collapseControl(UINT id, bool collapse) override { controls[id].collapsed = collapse; }
  void enableControl(UINT id, bool enable) override { controls[id].enabled = enable; }
  void setControlVisible(UINT id, bool visible) override { controls[id].visible = visible; }
  void setControlState(UINT id, int state) override { controls[id].state = state; }
  void blinkControl(UINT id, bool blink) override {
    controls[id].blinking = blink;
    // Stopping also puts the control back to state 0, while starting leaves the state as it was.
    if (!blink) controls[id].state = 0;
  }
  void setControlProperty(UINT id, const std::wstring& name, const std::wstring& value) override {
    controls[id].properties[name] = value;
  }
  void setControlText(UINT id, const std::wstring& text) override { controls[id].text = text; }
  std::wstring getControlText(UINT id) override { return controls[id].text; }
  bool isControlChecked(UINT id) override { return controls[id].checked; }
  void setControlChecked(UINT id, bool checked) override { controls[id].checked = checked; }
  void enableMenuItem(Menu menu, UINT id, bool enable) override { items[{menu, id}].enabled = enable; }
  void showMenuItem(Menu menu, UINT id, bool visible) override { items[{menu, id}].visible = visible; }

  // Access with [] adds a default record for an unknown id, so a missing call looks like an
  // enabled, uncollapsed control.
  std::map<UINT, Control> controls;
  // The menu is part of the key because the same command id may occur in more than one menu.
  std::map<std::pair<Menu, UINT>, Item> items;
};

}  // namespace VRQTest
