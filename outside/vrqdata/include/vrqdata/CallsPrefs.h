#pragma once
// How incoming calls are announced and numbers dialled.

#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class CallsPrefs : public PrefsGroup {
 public:
  CallsPrefs() : PrefsGroup("Calls") {}

  VRQ_PREF_INT(getCallNotificationType, setCallNotificationType, "CallNotificationType", 0)
  VRQ_PREF_INT(getCallPopUpMode, setCallPopUpMode, "CallPopUpMode", 0)
  VRQ_PREF_BOOL(getUseDialingPrefix, setUseDialingPrefix, "UseDialingPrefix", false)
  VRQ_PREF_STRING(getDialingPrefix, setDialingPrefix, "DialingPrefix", L"")

  // The prefixes the user chose from, most recent first.
  std::vector<std::wstring> getDialingPrefixes() const { return getList("DialingPrefixes"); }
  void setDialingPrefixes(const std::vector<std::wstring>& prefixes) {
    if (setList("DialingPrefixes", prefixes)) notifyChanged();
  }
};

}  // namespace Data
}  // namespace VRQ
