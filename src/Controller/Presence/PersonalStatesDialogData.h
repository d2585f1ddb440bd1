#pragma once
// What the personal-states dialog works on: the user's own states (the
// caller's list, edited in place), the own status as it was when the dialog
// opened, and the status the dialog asks to apply when it closes (none at
// first).

#include <memory>
#include <vector>

#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Controller {

struct PersonalStatesDialogData {
  std::vector<VRQ::Net::PresenceStatusInfo>* states = nullptr;
  VRQ::Net::PresenceStatusInfo currentStatus;
  VRQ::Net::PresenceStatusInfo originalStatus;
  std::unique_ptr<VRQ::Net::PresenceStatusInfo> statusToApply;
};

}  // namespace Controller
}  // namespace VRQ
