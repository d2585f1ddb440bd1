#pragma once
// What stands behind the facade for calls. The facade makes every handle
// and keeps the listeners; the backend carries the calls on the library's
// thread and reports what happens to them through `Events`, which the
// facade turns into listener calls on the callback queue, keeping the event
// contract of CallListeners.h.

#include <cstdint>
#include <string>
#include <vector>

#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
namespace Net {

// How the call is carried: a SIP call of this client, or one of the user's
// desk phone that the client follows or drives.
enum class CallMode { Sip, Duoline, DL3, CSTA };

// A call as the backend names it: the handle's number.
using CallId = std::uintptr_t;

// One event of one call, by the ICallEventListener operation it becomes
// (in slot order); the Duoline listener gets the matching operation.
struct CallEvent {
  enum Slot {
    PrackTransaction,
    Ringing,
    Activated,
    CallAnswered,
    CallPartyChanged,
    CallPrecedenceChanged,
    Hold,
    Preempted,
    HangUp,
    CallDone,
    OutgoingCallFailed,
    PickingUpCallFailed,
    Muted,
    TransferResult,
    TransferInitiated,
    ActivationFailed,
    CallParkToken,
    CallParkEvent,
    VideoDirectionChanged,
    VideoWindowSizeChanged,
    VideoStatusMessage,
    VideoPaused,
    // IMediaFeedbackListener, to the call's media listener.
    MicrophoneLevel,
    SpeakersLevel,
    VoiceActivity,
    SignalLoss,
    VideoStatus,
  };
  Slot slot = HangUp;
  int value = 0;  // quality, hold type, reason, level, result, event, ...
  int value2 = 0;  // emergency, code, remote voice activity
  bool flag = false;
  std::wstring text;   // phrase, token
  std::wstring text2;  // comment
  RemotePartyInfo party;
  MlppResourcePriority priority;

  static CallEvent of(Slot slot, int value = 0, int value2 = 0) {
    CallEvent e;
    e.slot = slot;
    e.value = value;
    e.value2 = value2;
    e.flag = value != 0;
    return e;
  }
};

// An operation of the client on a call.
struct CallRequest {
  enum Op {
    Answer,
    Ringing,
    Ignore,
    Decline,
    Redirect,
    DoNotDisturb,
    Hangup,
    ReleaseCall,
    Hold,
    Activate,
    RetrieveCall,
    Mute,
    AudioMute,
    GetMicrophoneLevel,
    SetMicrophoneLevel,
    GetSpeakersLevel,
    SetSpeakersLevel,
    Transfer,
    SingleStepTransfer,
    ConsultativeTransfer,
    CompleteTransfer,
    ParkCall,
    Preempt,
    SendDTMFTone,
    ActivateVideoTransmission,
    VideoPause,
    SetWindows,
    SetVideoWindowSize,
    UpdateVideoWindowSize,
    TogglePreview,
    EndVideo,
  };
  Op op = Hangup;
  int value = 0;
  bool flag = false;
  std::wstring text;
  CallId other = 0;  // the second call of a consultative transfer
  VideoWindows windows;
};

class CallBackend {
 public:
  class Events {
   public:
    virtual ~Events();
    // A new handle of the mode's kind, holding the library's reference.
    virtual CallId newCallHandle(CallMode mode) = 0;
    // Hands the call to the new-call listener (with a reference for it).
    virtual void onNewCall(CallId call, CallMode mode, const INewCallListener::CallDetails& details) = 0;
    // A picked-up call, told to its requester's listeners.
    virtual void onPickupCall(CallId call, const NewPickUpCallParams& params) = 0;
    virtual void onCallEvent(CallId call, const CallEvent& event) = 0;
    virtual void onNewCallError(const std::wstring& contact, int code) = 0;
    virtual void onCallCountChange(int count) = 0;
    virtual void onTransferRequest(CallId call, const std::wstring& from, const std::wstring& target,
                                   unsigned transferId, const MlppResourcePriority& priority) = 0;
    virtual void onCallLogEvent(const INewCallListener::CallLogEvent& event) = 0;
    virtual void onCallsSuspended(bool suspended) = 0;
    virtual void onMonitoringData(const std::vector<IMediaMonitoringListener::MonitoringData>& data) = 0;
    // Gives back a reference the library took over from the client
    // (a related call of NewCallParams, the calls of ConferenceParams).
    virtual void releaseTakenOver(CallId call) = 0;
    // The call's SIP dialog as its last message `message` left it; told
    // before the event that message brought.
    virtual void onSipDialog(CallId call, const SipDialog& dialog, const std::string& message);
  };

  virtual ~CallBackend();
  // Reports go to `events` from now until the backend shuts down.
  virtual void attachCalls(Events* events) = 0;
  // `call` is the new call's handle; the parameters' references are the
  // backend's to give back through releaseTakenOver.
  virtual void newCall(CallId call, CallMode mode, const NewCallParams& params) = 0;
  virtual void newPickUpCall(CallId call, const NewPickUpCallParams& params) = 0;
  virtual void startConference(CallId bridge, const ConferenceParams& params) = 0;
  virtual void retrieveCallWithToken(CallId call, const std::wstring& token, const NewCallParams& params) = 0;
  virtual void callRequest(CallId call, const CallRequest& request) = 0;
  virtual void hangUpEveryone() = 0;
  // The ports calls' media may use.
  virtual void setRtpPortRange(int /*low*/, int /*high*/) {}
  // The microphone and speaker the user chose, by GUID text and by name
  // (either may be empty: the engine's default then).
  virtual void setMediaDevices(const std::wstring& /*microphoneGuid*/, const std::wstring& /*microphone*/,
                               const std::wstring& /*speakerGuid*/, const std::wstring& /*speaker*/) {}
};

}  // namespace Net
}  // namespace VRQ
