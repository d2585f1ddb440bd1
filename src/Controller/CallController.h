#pragma once
// The controller of one SIP call of one session: it takes the call from
// session routing, drives it through the network library, plays its tones,
// writes the call log and tells the session's views what happens as a call
// status (Controller/CallStatus.h). Everything runs on the UI thread.
//
// The DL3, CSTA and view-less controllers derive from it: the order of the
// virtual operations below is part of their contract.

#include <memory>
#include <string>

#include "Controller/SessionListener.h"
#include "Misc/HandlerList.h"
#include "UI/Views/IController.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/CallTypes.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
class TimerScheduler;
struct Timer;
namespace Controller {

class CallServices;

class CallController : public IController,
                       public INewCallListener,
                       public Net::ICallEventListener,
                       public Net::IMediaFeedbackListener {
 public:
  using CallStatus = int;

  // What the views learn of a new call.
  struct CallInfo {
    bool voiceMailCall = false;
    bool incoming = false;
    bool pickupCall = false;
    // Of a call offered for pickup: 2 a targeted pickup, else a group's; and
    // the text naming where the call rings.
    int pickupKind = 0;
    std::wstring pickupText;
    bool logAsIncoming = false;
    bool forAssistedUser = false;
    bool videoAllowed = false;
    bool remoteOffersVideo = false;
    bool remoteSendsVideo = false;
    int callLogId = -1;
    std::wstring remoteAddress;
    std::wstring remoteUserAgent;
    std::wstring subject;
    std::wstring postConnectDigits;
    Net::MlppResourcePriority priority{-1};
    Net::MlppResourcePriority requestedPriority{-1};
  };

  class ICallEventHandler {
   public:
    virtual ~ICallEventHandler() = default;
    virtual void onCallStatusChanged(CallStatus status) = 0;
    virtual void onVideoStatusChanged(int) {}
    virtual void onNetworkMonitoringUpdated(int, int) {}
    virtual void onCallCountChange(int) {}
    virtual void onCallIsVoiceMail() {}
    virtual void onCallParkRefresh() {}
    virtual void onCallSuspended(int) {}
  };
  class INewCallHandler {
   public:
    virtual ~INewCallHandler() = default;
    virtual void handleNewCall(const CallInfo& info) = 0;
  };
  class IAudioQualityChangedHandler {
   public:
    virtual ~IAudioQualityChangedHandler() = default;
    virtual void onAudioQualityChanged(int quality) = 0;
  };
  class IStopSessionRequestListener {
   public:
    virtual ~IStopSessionRequestListener() = default;
    virtual void onStopSessionRequest() = 0;
  };

  // The session's dialogs.
  static constexpr unsigned long kMakeCallDialog = 5804;
  static constexpr unsigned long kRedirectDialog = 5813;
  static constexpr unsigned long kRedirectQuickDialDialog = 5814;
  static constexpr unsigned long kDeclineDialog = 6119;
  // The dialog results the controller reads.
  static constexpr int kDialogCancel = 1;
  static constexpr int kRedirectChosen = 11;

  // What the decline dialog fills.
  struct DeclineReason {
    std::wstring reason;
    std::size_t maxLength = 255;
  };
  // What the redirect dialog fills: the chosen addresses, first one used.
  struct RedirectTarget {
    int purpose = 0;
    std::vector<std::wstring> addresses;
  };

  // `owner` may be null (the view-less controller); so may `session`.
  CallController(IController* owner, ISessionListener* session, CallServices* services = nullptr);
  ~CallController() override;
  CallController(const CallController&) = delete;
  CallController& operator=(const CallController&) = delete;

  // ---- IController ----
  void viewAttached() override {}
  void viewDetached() override {}

  // ---- The controller's own virtual operations, in their fixed order ----
  virtual void hangUp();
  virtual void releaseCall();
  virtual void onHangUpTimer();
  virtual void onAnswerCommand();
  virtual void onAnswerWithCamCommand();
  virtual void ignore();
  virtual void declineCall(bool askReason);
  virtual void redirectCall();
  virtual void replyWithIM();
  virtual void makeNewCall(int purpose);
  virtual void sendDTMFTonesFromString(const std::wstring& tones);
  virtual void sendDTMFTonesFromStringImpl();
  virtual void showBox();

  // ---- INewCallListener: state queries ----
  int getCallState() override;
  bool isCallAlive() override { return callHandler_ != nullptr; }
  bool isCallParked() override { return callStatus_ == 13 || callStatus_ == 14; }
  bool isCallonHold() override { return callStatus_ == 8 || callStatus_ == 9; }
  bool isRetrievingParkedCall() override { return callStatus_ == 15; }
  int getCallDirection() override;
  bool isCallPreempted() override { return preempted_; }
  Net::MlppResourcePriority getCallPriority() override;
  // ---- INewCallListener: calls ----
  void onNewCall(Net::ConvergedCall*, const Net::INewCallListener::CallDetails&, int) override {}
  void onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewDL3Call(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) override {}
  void onNewCSTACall(Net::CallHandler*, const Net::INewCallListener::CallDetails&, int) override {}
  void onSessionRefresh() override;
  void onCallCountChange(int count) override;
  void onCallSuspended(bool suspended) override;
  // True when the ringing incoming call was answered (ignored).
  void answerCall() override { answerRingingCall(); }
  void ignoreCall() override { ignoreRingingCall(); }
  bool answerRingingCall();
  bool ignoreRingingCall();
  Net::CallHandler* getCallHandler() override { return callHandler_; }
  void onTransferRequest(Net::CallHandler*, const std::wstring&, const std::wstring&, unsigned,
                         const Net::MlppResourcePriority&) override {}

  // ---- Net::ICallEventListener ----
  void onPrackTransaction(bool started) override;
  void onRinging(bool flag) override;
  void onActivated(int quality, bool emergency) override;
  void onCallAnswered() override;
  void onCallPartyChanged(const Net::RemotePartyInfo& updated) override;
  void onCallPrecedenceChanged(const Net::MlppResourcePriority&) override {}
  void onHold(int) override {}
  void onPreempted() override {}
  void onHangUp(int reason) override;
  void onCallDone() override;
  void onOutgoingCallFailed(int reason, const std::wstring& phrase, const std::wstring& comment) override;
  void onPickingUpCallFailed(const std::wstring&) override {}
  void onMuted(bool muted) override;
  void onTransferResult(int, const std::wstring&, int) override {}
  void onTransferInitiated() override {}
  void onActivationFailed(int kind) override;
  void onCallParkToken(const std::wstring&) override {}
  void onCallParkEvent(int) override {}
  void onVideoDirectionChanged(int) override {}
  void onVideoWindowSizeChanged(int) override {}
  void onVideoStatusMessage(int) override {}
  void onVideoPaused(bool) override {}
  // ---- Net::IMediaFeedbackListener ----
  void onMicrophoneLevel(int) override {}
  void onSpeakersLevel(int) override {}
  void onVoiceActivity(int, int) override {}
  void onSignalLoss(int) override {}
  void onVideoStatus(int) override {}

  // ---- Queries of the views ----
  CallStatus getCallStatus() const { return callStatus_; }
  CallStatus getPreviousCallStatus() const { return previousCallStatus_; }
  bool isCallHeld() const { return callStatus_ == 8 || callStatus_ == 9; }
  bool inActiveCall() const;
  bool canCloseSession();
  bool isCallConnected() const { return callStatus_ == 6; }
  bool isCallIdle() const { return callStatus_ == 0; }
  bool isCallRinging() const { return callStatus_ == 3; }
  bool isMuted() const { return audioMuted_; }
  bool isEmergencyCall() const { return emergencyCall_; }
  bool isMusicOnHold() const { return musicOnHold_; }
  bool isClickToCall();
  bool hasRelatedCall() const { return relatedCallHandler_ != nullptr; }
  bool isAnswerButtonAllowed();
  const CallInfo& getCallInfo() const { return callInfo_; }
  int getAudioQuality() const { return audioQuality_; }
  // The end or failure text: set only while status 10, 18, 20 or 22 is told.
  const std::wstring& getHangupDetails() const { return statusText_; }
  void refreshCallSessions();

  // ---- Commands ----
  int showModalDialog(unsigned long viewId, void* parameter);
  // Tones 0-9, 10 "*", 11 "#".
  void sendDTMFTone(int tone);
  void replyToVoiceMail();
  void callBack();
  void prevVoiceMailMessage();
  void nextVoiceMailMessage();
  void playVoiceMailMessage();
  void deleteVoiceMailMessage();
  void userDefinedVoiceMailOperation(int number);

  // ---- The views' lists ----
  HandlerList<ICallEventHandler> callEventHandlers_;
  HandlerList<INewCallHandler> newCallHandlers_;
  HandlerList<IAudioQualityChangedHandler> audioQualityChangedHandlers_;
  HandlerList<IStopSessionRequestListener> stopSessionRequestListeners_;

  // The session was allowed to close although the user did not end it.
  void setCloseAllowed(bool allowed) { closeAllowed_ = allowed; }

 protected:
  void fireCallStatusChanged(CallStatus status);
  void fireNewCall(const CallInfo& info);
  CallServices& services() { return *services_; }
  Net::INetwork& network();
  // Schedules `member` on the main queue after `ms`; returns the timer.
  Timer* schedule(void (CallController::*member)(), long ms);
  void cancelTimer(Timer*& timer);
  void playRinginSound();
  bool logReceived() const { return callInfo_.incoming || callInfo_.logAsIncoming; }
  bool noCallHandler();

  IController* owner_;
  ISessionListener* sessionListener_;
  CallServices* services_;
  std::unique_ptr<TimerScheduler> timerScheduler_;
  Net::CallHandler* callHandler_ = nullptr;
  Net::CallHandler* relatedCallHandler_ = nullptr;
  CallInfo callInfo_;
  CallStatus callStatus_ = 0;
  CallStatus previousCallStatus_ = 0;
  std::wstring alertInfo_;
  std::wstring statusText_;
  std::wstring pendingDtmfTones_;
  Timer* hangUpTimer_ = nullptr;
  Timer* dtmfTimer_ = nullptr;
  int audioQuality_ = 1;
  bool audioMuted_ = false;
  bool emergencyCall_ = false;
  bool musicOnHold_ = false;
  bool preempted_ = false;
  bool endedByPreemption_ = false;
  bool callStartLogged_ = false;
  bool postConnectDigitsSent_ = false;
  bool mailboxCancelled_ = false;
  bool modalDialogOpen_ = false;
  bool endStatusDeferred_ = false;
  bool closeAllowed_ = false;
  bool sendVideo_ = false;
};

}  // namespace Controller
}  // namespace VRQ
