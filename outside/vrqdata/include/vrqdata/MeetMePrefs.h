#pragma once
// The user's meet-me conference: the chair PIN that opens it as its chair,
// kept in the profile's secrets.

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"
#include "vrqdata/ProvisioningHandlers.h"

namespace VRQ {
namespace Data {

class MeetMePrefs : public PrefsGroup {
 public:
  MeetMePrefs() : PrefsGroup("MeetMe") {}

  SelfCleanWString getChairPin() const { return getSecret("ChairPin"); }
  void setChairPin(const SelfCleanWString& pin) {
    if (pin.empty()) {
      remove("ChairPin");
    } else {
      setSecret("ChairPin", pin);
    }
    meetMeInfoHandlers_.callHandlers(&IMeetMeInfoHandler::onMeetMeInfoUpdated);
  }

  // Told when the chair PIN changes.
  HandlerList<IMeetMeInfoHandler> meetMeInfoHandlers_;
  // The page's name for the same store.
  void setMeetMePrefsValues(const SelfCleanWString& pin) { setChairPin(pin); }
  // Digits only (blanks around them aside), as many as the client ini's
  // bounds allow; an empty PIN (none kept) passes.
  static bool validatePin(const std::wstring& pin);
};

}  // namespace Data
}  // namespace VRQ
