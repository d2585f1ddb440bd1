#pragma once
// Miscellaneous choices of the user.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class MiscPrefs : public PrefsGroup {
 public:
  MiscPrefs() : PrefsGroup("Misc") {}

  VRQ_PREF_BOOL(getClearPrivateData, setClearPrivateData, "ClearPrivateData", false)
  VRQ_PREF_INT(getDefaultPreferredPhoneType, setDefaultPreferredPhoneType, "DefaultPreferredPhoneType", 0)
  VRQ_PREF_INT(getDoubleClickAction, setDoubleClickAction, "DoubleClickAction", 0)
  VRQ_PREF_INT(getIgnoreButton, setIgnoreButton, "IgnoreButton", 0)
  // The miscellaneous page's three values at once.
  void setMiscPrefsValues(int ignoreButton, int doubleClickAction, bool clearPrivateData) {
    setIgnoreButton(ignoreButton);
    setDoubleClickAction(doubleClickAction);
    setClearPrivateData(clearPrivateData);
  }
};

}  // namespace Data
}  // namespace VRQ
