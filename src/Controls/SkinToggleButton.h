#pragma once
// A two-state button that follows a checked flag: state 1 when checked, 0
// when not; with the property useblinking it blinks between the two while
// checked instead.

#include "Controls/SkinMultiStateButton.h"

namespace VRQ {
namespace UI {

class SkinToggleButton : public SkinMultiStateButton {
 public:
  // The blinking interval, in milliseconds.
  static const unsigned int BLINK_INTERVAL = 500;

  SkinToggleButton();
  ~SkinToggleButton() override;

  // A two-state button.
  void create(CWnd* parent, int id) override;
  // A toggle button always has two states: this makes no window.
  void create(CWnd* parent, int id, unsigned int stateCount) override;

  void setChecked(bool checked);
  bool isChecked() const { return toggleChecked_; }

  // useblinking; the rest as the multi-state button.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;

 private:
  bool useBlinking_;
  bool toggleChecked_;
};

}  // namespace UI
}  // namespace VRQ
