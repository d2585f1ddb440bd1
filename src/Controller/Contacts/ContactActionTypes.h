#pragma once
// What a command of a contact list does (the buddy list, the directory, the
// call logs). The actions every list shares keep these numbers; each list
// numbers its own from kOwnActionsFrom on, in an enum beside these.

#include "Skin/ControlIds.h"

namespace VRQ {
namespace Controller {
namespace ContactActions {

struct CommonActions {
  // A common action or one of the list's own.
  typedef int ActionType;
  enum CommonAction {
    ActionCall = 0,
    ActionCallAtSipAddress = 1,
    ActionCallAtWork = 2,
    ActionCallAtHome = 3,
    ActionCallAtMobile = 4,
    ActionCallAtPager = 5,
    ActionCallAtFax = 6,
    ActionEmail = 7,
    ActionSendIM = 8,
    ActionStartBroadcast = 9,
    ActionSendFile = 10,
    ActionSendWebPage = 11,
    ActionShareWhiteboard = 12,
    ActionTransferClipboard = 13,
  };
  static constexpr int kOwnActionsFrom = 14;

  // The windows a list opens for a contact are named by their view ids
  // (smsMessageDialogID, addEditContactWindowID, contactDetailsWindowID).
  using Id = Skin::ControlId;

  // Where a call goes: the numbering of a contact's preferred phone type,
  // or that type itself.
  enum CallDestination {
    CallToPreferred = -1,
    CallToSipAddress = 0,
    CallToHome = 1,
    CallToBusiness = 2,
    CallToMobile = 3,
    CallToPager = 4,
    CallToFax = 5,
  };
};

}  // namespace ContactActions
}  // namespace Controller
}  // namespace VRQ
