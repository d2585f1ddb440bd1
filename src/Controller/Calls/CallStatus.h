#pragma once
// The call status a call controller reports to its views and its session,
// and the names of the hang-up reasons the network library ends a call with.
// Every reader of these numbers includes this header.

namespace VRQ {
namespace Controller {

enum CallStatus : int {
  CS_None = 0,  // before the first report; never sent
  CS_PrackStarted = 1,
  CS_PrackCompleted = 2,
  CS_Ringing = 3,
  CS_PickupOffered = 4,
  CS_PickingUp = 5,
  CS_Active = 6,
  CS_EmergencyActive = 7,
  CS_HeldLocally = 8,
  CS_HeldRemotely = 9,
  CS_Ended = 10,
  CS_Muted = 11,    // passed on, never the current status
  CS_Unmuted = 12,  // passed on, never the current status
  CS_Parked = 13,
  CS_HeldParked = 14,
  CS_RetrievingParked = 15,
  CS_TransferInProgress = 16,
  CS_ConsultationActive = 17,
  CS_OutgoingFailed = 18,
  CS_TransferCompleted = 19,
  CS_Done = 20,
  CS_Preempted = 21,
  CS_EndedAwaitingClose = 22,
};

constexpr int kCallStatusCount = 23;
constexpr int kHangUpReasonCount = 14;

// "CS_Active" for 6; "unknown call status" outside 0-22.
const char* callStatusName(int status);
// "HUR_Bye" for 4; "undefined hangup reason" outside 0-13.
const char* hangUpReasonToString(int reason);

// The groups several readers rely on.
inline bool isHeldStatus(int status) { return status == CS_HeldLocally || status == CS_HeldRemotely; }
inline bool isParkedStatus(int status) { return status == CS_Parked || status == CS_HeldParked; }
// Muted and unmuted reach the handlers but never become the current status.
inline bool isStoredStatus(int status) { return status != CS_Muted && status != CS_Unmuted; }
// For the precedence chooser: a call is in progress / no call is.
inline bool isCallInProgressStatus(int status) {
  return status == CS_Ringing || status == CS_Active || status == CS_EmergencyActive;
}
inline bool isNoCallStatus(int status) {
  return status == CS_Ended || status == CS_OutgoingFailed || status == CS_Done;
}

}  // namespace Controller
}  // namespace VRQ
