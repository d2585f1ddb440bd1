#pragma once
// The Telvox modes a user chooses among, in the order they are offered,
// each with its bit in a set of modes and its text, and the filling of a
// combo box with those of a set (the item data is the mode).

class CComboBox;

namespace VRQ {
namespace UI {

struct TelvoxModeItem {
  unsigned bit;
  int mode;
  const wchar_t* textKey;
};

// Standard, VoIP mobile, VoIP fixed, PBX, mobile Duoline, Duoline.
extern const TelvoxModeItem kTelvoxModeItems[6];

// Adds the items whose bit is in `modes`, in their order.
void addTelvoxModes(CComboBox& box, unsigned modes);
// Selects the item whose text begins with the text of `mode` (mode 6 has
// none of its own: Standard's), searching after `startAfter` as the combo
// box does; false, and the selection left, when there is none.
bool selectTelvoxMode(CComboBox& box, int mode, int startAfter);
// The mode of the selected item; -1 without a selection.
int selectedTelvoxMode(const CComboBox& box);

}  // namespace UI
}  // namespace VRQ
