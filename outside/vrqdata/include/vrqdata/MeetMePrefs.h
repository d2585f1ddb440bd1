#pragma once
// The user's meet-me conference: the chair PIN that opens it as its chair,
// kept in the profile's secrets.

#include "vrqdata/PrefsGroup.h"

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
  }
};

}  // namespace Data
}  // namespace VRQ
