#pragma once
// Pending presence requests of the server-stored lists.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class PresenceAuthorizationForListsPrefs : public PrefsGroup {
 public:
  PresenceAuthorizationForListsPrefs() : PrefsGroup("PresenceAuthorizationForLists") {}

  VRQ_PREF_INT(getRemoveRequestsOlderThanValue, setRemoveRequestsOlderThanValue, "RemoveRequestsOlderThan", 30)
};

}  // namespace Data
}  // namespace VRQ
