/*
 * Turns a checked flag into the look of a two-state button: a steady state 0 or 1, or an endless
 * blink between the two while checked. Both the property handler and the reset end in setChecked,
 * so a change of mode shows at once.
 */
#include "Controls/SkinToggleButton.h"

#include "Misc/DbgMsg.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

SkinToggleButton::SkinToggleButton() : useBlinking_(false), toggleChecked_(false) {}

SkinToggleButton::~SkinToggleButton() = default;

void SkinToggleButton::create(CWnd* parent, int id) { SkinMultiStateButton::create(parent, id, 2); }

void SkinToggleButton::create(CWnd*, int, unsigned int) {}

void SkinToggleButton::setChecked(bool checked) {
  if (useBlinking_) {
    if (checked) {
      const unsigned int blink[] = {0, 1};
      startSequence(blink, BLINK_INTERVAL, -1);
    } else {
      stopSequence();
      // The blink may have been showing state 1 when it ended, so the unchecked state is set
      // explicitly.
      setState(0);
    }
  } else {
    setState(checked ? 1 : 0);
  }
  toggleChecked_ = checked;
  // A native button shows the pushed look of a push-like check box.
  if (!useBlinking_ && !isOwnerDrawn()) setCheck(checked);
}

void SkinToggleButton::setProperty(const std::wstring& name, const std::wstring& value) {
  static const PropertyTable<SkinToggleButton> table{
      {L"useblinking",
       [](SkinToggleButton& s, PropertyValue, PropertyValue value) {
         s.useBlinking_ = readBoolean(value);
         s.setChecked(s.getCheck());
       }},
  };
  if (!table.dispatch(*this, name, value)) SkinMultiStateButton::setProperty(name, value);
}

void SkinToggleButton::resetProperties() {
  SkinMultiStateButton::resetProperties();
  // Cleared before setChecked, which chooses its branch by it: a checked button then comes back in
  // steady state 1 instead of starting to blink again.
  useBlinking_ = false;
  setChecked(toggleChecked_);
}

}  // namespace UI
}  // namespace VRQ
