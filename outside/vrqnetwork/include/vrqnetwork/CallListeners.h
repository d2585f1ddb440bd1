#pragma once
// The listeners of calls. Everything here is called on the callback queue.
//
// The contract of one call's events (ICallEventListener, one listener per
// call; registering another replaces it, registering null clears it):
// - an outgoing call: onPrackTransaction(true/false) when the far end sends
//   a reliable provisional answer, onRinging(false) while it is alerted,
//   then onActivated(quality, emergency) once answered (onCallAnswered first
//   for calls whose answer is told apart from their activation);
// - an incoming call starts with INewCallListener::onNewCall and goes on
//   with onActivated once answered here;
// - onHold(type) with HoldType: 0 held here, 1 held by the far end, 2 parked,
//   3 parked and held; each resume is a new onActivated;
// - the end is onHangUp(reason) (HangUpReason) followed by onCallDone; an
//   outgoing call that never connected reports onOutgoingCallFailed(reason,
//   phrase, comment) and then waits, failed, for its hang-up or release,
//   whose onHangUp(HUR_Cancel) ends it;
// - nothing is ever reported after onCallDone;
// - a listener that was replaced or cleared is never called again, not even
//   for events already queued when it was replaced;
// - a listener registered on a call that has already ended is told
//   onHangUp(the reason) and onCallDone at once (queued, in that order).
// Handles: each handle handed to a listener (INewCallListener's new-call
// operations) carries one reference that its receiver owns and gives back
// with callHandler_Release (or the converged, DL3, CSTA release). The
// library holds a reference of its own until onCallDone has been delivered.

#include <cstdint>
#include <string>
#include <vector>

#include "vrqnetwork/CallTypes.h"

namespace VRQ {
namespace Net {

// A Duoline call of the user's desk phone, as the calls subsystem names it.
using ConvergedCall = ConvCallHandler;

class ICallEventListener {
 public:
  enum HangUpReason {
    HUR_Timeout = 0,
    HUR_Cancel = 1,
    HUR_Pickedup = 2,
    HUR_LocalCancel = 3,
    HUR_Bye = 4,
    HUR_LocalBye = 5,
    HUR_LocalDeclined = 6,
    HUR_Ignored = 7,
    HUR_MediaError = 8,
    HUR_Retrieved = 9,
    HUR_Transferred = 10,
    HUR_ConvergedByeBeforeNotify = 11,
    HUR_Preempted = 12,
    HUR_SessionExpires = 13,
  };
  enum HoldType { HeldLocally = 0, HeldRemotely = 1, Parked = 2, ParkedOnHold = 3 };
  // Why an outgoing call failed (onOutgoingCallFailed's first argument; the
  // phrase is the final response's, the comment the far end's own words).
  enum FailureReason {
    FR_Timeout = 0,
    FR_Declined = 1,
    FR_UserNotFound = 2,
    FR_InvalidDomain = 3,
    FR_UserUnavailable = 4,
    FR_CallLogMissing = 5,
    FR_AuthError = 6,
    FR_UserBusy = 7,
    FR_RequestTerminated = 8,
    FR_ServerInternalError = 9,
    FR_ServiceUnavailable = 10,
    FR_Error = 11,
    FR_CallParkError = 12,
    FR_RegisterError = 13,
    FR_Forbidden = 14,
    FR_BusyEverywhere = 15,
    FR_RedirectError = 16,
    FR_RedirectedToNonSipUrl = 17,
    FR_NotAcceptableHere = 18,
    FR_UnsupportedMediaType = 19,
    FR_ActiveCallPresent = 20,
  };
  // The failure reason of a final SIP response code (FR_Error for a code
  // with no reason of its own).
  static int failureReasonOf(int sipCode);
  // onCallParkEvent: 0 being retrieved, 1 retrieved elsewhere, 2 the park
  // timed out, 4 the park list changed.
  enum ParkEvent { PE_Retrieving = 0, PE_RetrievedElsewhere = 1, PE_TimedOut = 2, PE_ListChanged = 4 };

  // Slot order is part of the contract.
  virtual ~ICallEventListener();
  virtual void onPrackTransaction(bool started) = 0;
  virtual void onRinging(bool flag) = 0;
  virtual void onActivated(int quality, bool emergency) = 0;
  virtual void onCallAnswered() = 0;
  virtual void onCallPartyChanged(const RemotePartyInfo& updated) = 0;
  virtual void onCallPrecedenceChanged(const MlppResourcePriority& priority) = 0;
  virtual void onHold(int holdType) = 0;
  virtual void onPreempted() = 0;
  virtual void onHangUp(int reason) = 0;
  virtual void onCallDone() = 0;
  virtual void onOutgoingCallFailed(int reason, const std::wstring& phrase, const std::wstring& comment) = 0;
  virtual void onPickingUpCallFailed(const std::wstring& reasonPhrase) = 0;
  virtual void onMuted(bool muted) = 0;
  // result 0 succeeded, 1 failed, 2 a conference was refused.
  virtual void onTransferResult(int result, const std::wstring& phrase, int code) = 0;
  virtual void onTransferInitiated() = 0;
  virtual void onActivationFailed(int kind) = 0;
  virtual void onCallParkToken(const std::wstring& token) = 0;
  virtual void onCallParkEvent(int event) = 0;
  virtual void onVideoDirectionChanged(int direction) = 0;
  virtual void onVideoWindowSizeChanged(int size) = 0;
  virtual void onVideoStatusMessage(int message) = 0;
  virtual void onVideoPaused(bool paused) = 0;
};

// A call's media measurements (levels 0-100, voice activity 0 or 1, loss in
// percent).
class IMediaFeedbackListener {
 public:
  virtual ~IMediaFeedbackListener();
  virtual void onMicrophoneLevel(int level) = 0;
  virtual void onSpeakersLevel(int level) = 0;
  virtual void onVoiceActivity(int local, int remote) = 0;
  virtual void onSignalLoss(int lossPercent) = 0;
  virtual void onVideoStatus(int status) = 0;
};

// The events of a Duoline call; the same rules as ICallEventListener, with
// onHangup then onCallDone at the end.
class IConvCallEventListener {
 public:
  virtual ~IConvCallEventListener();
  virtual void onCallDone() = 0;
  virtual void onHangup(int reason) = 0;
  virtual void onCallAnswered() = 0;
  virtual void onHoldEvent(bool onHold) = 0;
  virtual void onVideoStateChange(int state) = 0;
  virtual void onVideoSizeChange(int size) = 0;
  virtual void onVideoDirectionChanged(int direction) = 0;
  virtual void onConvCallPartyChanged(const RemotePartyInfo& party) = 0;
  virtual void onVideoStatusMessage(int state) = 0;
};

class IMediaMonitoringListener {
 public:
  // One record per call with media, every second or so.
  struct MonitoringData {
    int voiceActivityLocal = 0;
    int voiceActivityRemote = 0;
    int signalLoss = 0;
    int microphoneLevel = 0;
    int speakerLevel = 0;
    int videoStatus = 0;
    CallHandler* call = nullptr;
    ConvCallHandler* convCall = nullptr;
  };
  virtual ~IMediaMonitoringListener();
  virtual void onMonitoringDataAvailable(std::vector<MonitoringData> data) = 0;
};

class INewCallListener {
 public:
  struct CallDetails {
    RemotePartyInfo remoteParty;
    bool incoming = true;
    bool voiceMail = false;
    bool callPark = false;  // a parked call of the park list
    std::wstring watchedUser;  // the watched user a park-list call belongs to
    std::uint32_t transferReference = 0;
    std::wstring priorityHeader;  // the Priority header ("emergency", ...)
    bool windowless = false;
    bool callLogMark = false;
    bool transfer = false;
    MlppResourcePriority priority;
    int callType = 0;
    std::wstring subject;
    CallHandler* relatedCall = nullptr;
    bool videoOffered = false;
    bool videoAllowed = false;
    bool autoRetrieved = false;
    std::wstring automatedDtmf;
    std::wstring alertInfo;
    bool logAsIncoming = false;
    bool firstCall = true;
    bool logCall = true;
  };
  // What the network logs of calls it makes for the user's desk phone.
  struct CallLogEvent {
    enum Kind { Created = 4, Connected = 2, Ended = 3 };
    int kind = Created;
    std::wstring callId;
    std::wstring remoteAddress;
    std::wstring displayName;
    int protocol = 1;
  };

  virtual void onNewCall(CallHandler* call, const CallDetails& details) = 0;
  virtual void onConvergedCall(ConvergedCall* call, const CallDetails& details) = 0;
  virtual void onDL3Call(CallHandler* call, const CallDetails& details) = 0;
  virtual void onCSTACall(CallHandler* call, const CallDetails& details) = 0;
  // `requester` is the NewPickUpCallParams' owner, passed back untouched.
  virtual void onPickupCall(CallHandler* call, void* requester) = 0;
  // code 3: the desk phone's CSTA session is down; others: too many calls.
  virtual void onNewCallError(const std::wstring& contact, int code) = 0;
  virtual void onCallCountChange(int count) = 0;
  virtual void onTransferRequest(CallHandler* call, const std::wstring& from, const std::wstring& target,
                                 unsigned transferId, const MlppResourcePriority& priority) = 0;
  virtual void onCallLogEvent(const CallLogEvent& event) = 0;
  virtual void onClosingHandlers() = 0;
  virtual void onCallsSuspended(bool suspended) = 0;
  virtual ~INewCallListener();
};

}  // namespace Net
}  // namespace VRQ
