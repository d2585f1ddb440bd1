#pragma once
// The row of one device of a contact in the multi-presence lists, indented
// under the contact's row: a device icon, the status icon and a presence
// text. Its look comes from "multipresdeviceproperties".

#include "Controls/MultiPresItem.h"
#include "Controls/TreeRowLook.h"

namespace VRQ {
namespace UI {

class MultiPresDevice : public MultiPresItem {
 public:
  static const int kDeviceIconCount = 8;

  MultiPresDevice();
  ~MultiPresDevice() override;

  // An index outside 0 to 7 shows no device icon.
  void setDeviceIcon(int index);
  int getDeviceIcon() const { return deviceIcon_; }

  int getItemHeight() override;
  void paintItem(const PaintContext& context) override;
  void resetProperties() override;
  void loadProperties();

 private:
  RowOwnFont ownFont_;
  RECT textRect_;
  ManagedImage deviceIcons_[kDeviceIconCount];
  RECT deviceRect_;
  int deviceIcon_;
  int itemHeight_;
  COLORREF highlightColor_;
  COLORREF unfocusedHighlightColor_;
};

}  // namespace UI
}  // namespace VRQ
