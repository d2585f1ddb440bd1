#include "Controller/Calls/CallStatus.h"

namespace VRQ {
namespace Controller {

namespace {

// Indexed by value: the tables are the one statement of the numbers.
const char* const kStatusNames[kCallStatusCount] = {
    "CS_None",           "CS_PrackStarted",     "CS_PrackCompleted",     "CS_Ringing",
    "CS_PickupOffered",  "CS_PickingUp",        "CS_Active",             "CS_EmergencyActive",
    "CS_HeldLocally",    "CS_HeldRemotely",     "CS_Ended",              "CS_Muted",
    "CS_Unmuted",        "CS_Parked",           "CS_HeldParked",         "CS_RetrievingParked",
    "CS_TransferInProgress", "CS_ConsultationActive", "CS_OutgoingFailed", "CS_TransferCompleted",
    "CS_Done",           "CS_Preempted",        "CS_EndedAwaitingClose",
};

const char* const kHangUpReasonNames[kHangUpReasonCount] = {
    "HUR_Timeout",  "HUR_Cancel",   "HUR_Pickedup",    "HUR_LocalCancel",
    "HUR_Bye",      "HUR_LocalBye", "HUR_LocalDeclined", "HUR_Ignored",
    "HUR_MediaError", "HUR_Retrieved", "HUR_Transferred", "HUR_ConvergedByeBeforeNotify",
    "HUR_Preempted", "HUR_SessionExpires",
};

}  // namespace

const char* callStatusName(int status) {
  if (status < 0 || status >= kCallStatusCount) return "unknown call status";
  return kStatusNames[status];
}

const char* hangUpReasonToString(int reason) {
  if (reason < 0 || reason >= kHangUpReasonCount) return "undefined hangup reason";
  return kHangUpReasonNames[reason];
}

}  // namespace Controller
}  // namespace VRQ
