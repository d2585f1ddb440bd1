#pragma once
// Start-up and system behaviour.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class SystemPrefs : public PrefsGroup {
 public:
  SystemPrefs() : PrefsGroup("System") {}

  VRQ_PREF_BOOL(getExitStandbyValue, setExitStandbyValue, "ExitStandby", false)
  VRQ_PREF_STRING(getLanguageValue, setLanguageValue, "Language", L"")
  VRQ_PREF_BOOL(getAutoStart, setAutoStart, "AutoStart", false)
  // The system page's two values at once.
  void setSystemPrefsValues(bool exitStandby, const std::wstring& language) {
    setExitStandbyValue(exitStandby);
    setLanguageValue(language);
  }
};

}  // namespace Data
}  // namespace VRQ
