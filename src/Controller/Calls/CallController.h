#pragma once
// The controller of one SIP call of one session: it takes the call from
// session routing, drives it through the network library, plays its tones,
// writes the call log and tells the session's views what happens as a call
// status (Controller/CallStatus.h). Everything runs on the UI thread.
//
// The DL3, CSTA and view-less controllers derive from it: the order of the
// virtual operations below is part of their contract.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Forward.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/CallTypes.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
class TimerScheduler;
struct Timer;
namespace Controller {

class CallController : public IController,
                       public INewCallListener,
                       public IPickupTaker,
                       public Net::ICallEventListener,
                       public Net::IMediaFeedbackListener,
                       public Data::CallLogger::IRecentsChangedEventHandler {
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
    bool multimediaCapable = false;
    int callLogId = -1;
    Data::CallPickupEntry pickupEntry;
    std::wstring remoteAddress;
    std::wstring remoteUserAgent;
    std::wstring subject;
    std::wstring postConnectDigits;
    Net::MlppResourcePriority priority{-1};
    Net::MlppResourcePriority requestedPriority{-1};
    // 2: a call that cannot be answered with a message.
    int callKind = 0;
    // The party's address protocol (2: a telephone number) and, for a call
    // of the paired phone, whether the network calls it the first call.
    int addressProtocol = 0;
    bool firstCall = false;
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
    // An offered pickup call is being taken over: from here its states are
    // those of a call of the listener's own.
    virtual void onPickupTakenOver() {}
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
  class IShowViewHandler {
   public:
    virtual ~IShowViewHandler() = default;
    virtual void showConference() = 0;
    virtual void showTransfer() = 0;
  };
  // Asked to call the party again (the redial button of the call panel).
  class IRedialRequestListener {
   public:
    virtual ~IRedialRequestListener() = default;
    virtual void onRedialRequest(const Net::MlppResourcePriority& precedence) = 0;
  };
  class IRecentTransferListUpdatedHandler {
   public:
    virtual ~IRecentTransferListUpdatedHandler() = default;
    virtual void onRecentTransferListUpdated() = 0;
  };
  // The quick-dial search's four lists: directory, the two call-log
  // queries, quick dials; empty when none has an entry.
  using ContactLists = std::vector<Data::Directory::ContactList>;
  class IContactsListUpdatedHandler {
   public:
    virtual ~IContactsListUpdatedHandler() = default;
    virtual void onContactsListUpdated(const ContactLists& results) = 0;
  };

  // Video statuses told to ICallEventHandler::onVideoStatusChanged.
  enum VideoStatus {
    VS_Size1 = 0, VS_Size2, VS_Size3, VS_Size4, VS_Size5,
    VS_Direction0, VS_Direction2, VS_Direction1, VS_Direction3,
    VS_Message2, VS_Message3, VS_Message4, VS_Message0, VS_Message1, VS_Message5, VS_Message6,
    VS_Unused, VS_Paused, VS_Resumed, VS_ConfigNotUsable, VS_NoCamera,
  };
  // Kinds told to ICallEventHandler::onNetworkMonitoringUpdated.
  enum MonitoringKind { MK_MicrophoneLevel, MK_SpeakerLevel, MK_LocalVoice, MK_RemoteVoice, MK_SignalLoss, MK_Video };

  // The session's dialogs.
  static constexpr unsigned long kMakeCallDialog = 5804;
  static constexpr unsigned long kRedirectDialog = 5813;
  static constexpr unsigned long kRedirectQuickDialDialog = 5814;
  static constexpr unsigned long kDeclineDialog = Skin::ControlId::declineDialogID;
  static constexpr unsigned long kTransferDialog = 5809;
  static constexpr unsigned long kTransferQuickDialDialog = 5810;
  static constexpr unsigned long kParkingDialog = Skin::ControlId::parkingCallDialogID;
  // The dialog results the controller reads.
  static constexpr int kDialogCancel = 1;
  static constexpr int kRedirectChosen = 11;
  static constexpr int kTransferDirect = 4;
  static constexpr int kTransferAnnounced = 5;
  static constexpr int kTransferToVoiceMail = 6;
  static constexpr int kParkConfirmed = 1;

  // What the decline dialog fills.
  struct DeclineReason {
    std::wstring reason;
    std::size_t maxLength = 255;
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
  // Hold, mute and levels.
  virtual void onHoldCommand();
  virtual void onAudioMuteCommand();
  virtual void onMuteCommand();
  virtual void changeAudioQuality();
  virtual void getMicrophoneLevel();
  virtual void setMicrophoneLevel(int level);
  virtual void getSpeakersLevel();
  virtual int getSoundEffectVolume();
  virtual void setSpeakersLevel(int level);
  // Video.
  virtual void onVideoPauseCommand();
  virtual void startCamera();
  virtual void stopCamera();
  virtual void setWindows(Net::VideoWindows* windows);
  virtual void setVideoWindowSize(int size);
  virtual void togglePreview();
  virtual void updateVideoWindowSize();
  // Park, conference, transfer and pickup.
  virtual void parkCall();
  virtual void onConferenceCommand();
  virtual void onTransferCommand();
  virtual void onCallPickupCommand();
  virtual void onPickupIgnoreCommand();
  virtual void transferCall(const std::vector<std::wstring>& selectedContacts, int transferType,
                            const Net::MlppResourcePriority& priority);
  virtual void completeTransfer();
  virtual bool isCallActive(Net::CallHandler* handler);
  virtual void makeConference(const std::vector<Net::CallHandler*>& calls);
  virtual void showViewConference();
  virtual void showViewTransfer();
  virtual void fireVideoStatusChanged(int status);
  virtual void fireNetworkMonitoringUpdated(int kind, int value);

  // ---- INewCallListener: state queries ----
  int getCallState() override;
  // Session routing matches no party to a call still offered for pickup.
  bool holdsPickupOffer() const override { return callInfo_.pickupCall; }
  const void* pickupRequester() const override { return static_cast<const CallController*>(this); }
  const Data::CallPickupEntry& pickupOffer() const override { return callInfo_.pickupEntry; }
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
  // Keeps `handler` (not owned) until the call's hang-up, which tells it
  // the preemption is done; false without a call or with one in progress.
  bool preemptCall(IPreemptionHandler* handler) override;
  void onCallCountChange(int count) override;
  void onCallSuspended(bool suspended) override;
  // True when the ringing incoming call was answered (ignored).
  void answerCall() override { answerRingingCall(); }
  void ignoreCall() override { ignoreRingingCall(); }
  bool answerRingingCall();
  bool ignoreRingingCall();
  Net::CallHandler* getCallHandler() override { return callHandler_; }
  void onNewPickupCall(const Data::CallPickupEntry& entry) override;
  void pickingUpCall(Net::CallHandler* handler, int callLogId) override;
  void onTransferRequest(Net::CallHandler* handler, const std::wstring& from, const std::wstring& target,
                         unsigned transferId, const Net::MlppResourcePriority& priority) override;

  // ---- Net::ICallEventListener ----
#define CALL_EVENT(name, params, args) void name params override;
#define CALL_EVENT_OWN CALL_EVENT
#include "Controller/SessionRouting/CallEvents.def"
#undef CALL_EVENT_OWN
#undef CALL_EVENT
  // ---- Net::IMediaFeedbackListener ----
  void onMicrophoneLevel(int level) override;
  void onSpeakersLevel(int level) override;
  void onVoiceActivity(int local, int remote) override;
  void onSignalLoss(int lossPercent) override;
  void onVideoStatus(int status) override;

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
  virtual bool isAnswerButtonAllowed();
  const CallInfo& getCallInfo() const { return callInfo_; }
  int getAudioQuality() const { return audioQuality_; }
  // The end or failure text: set only while status 10, 18, 20 or 22 is told.
  const std::wstring& getHangupDetails() const { return statusText_; }
  void refreshCallSessions();

  // ---- Commands ----
  int showModalDialog(unsigned long viewId, void* parameter);
  // Tones 0-9, 10 "*", 11 "#".
  virtual void sendDTMFTone(int tone);
  virtual void replyToVoiceMail();
  virtual void callBack();
  virtual void prevVoiceMailMessage();
  virtual void nextVoiceMailMessage();
  virtual void playVoiceMailMessage();
  virtual void deleteVoiceMailMessage();
  virtual void userDefinedVoiceMailOperation(int number);
  // The remote side's transfer request, answered from the second queue.
  void completeTransferRequest(Net::CallHandler* handler, std::wstring from, std::wstring target,
                               unsigned transferId, Net::MlppResourcePriority priority);
  void onConferencePortExceeded(int maxPorts);
  // ---- Data::CallLogger::IRecentsChangedEventHandler ----
  void onRecentCallsChanged() override;
  void onRecentCollabsChanged() override {}
  // The quick-dial search of the transfer field.
  virtual void setFilterValue(const std::wstring& filterValue);
  void scheduleSearch(int delayMilliSecs);
  void executeSearch();
  void getQuickDialMatchingResults(const std::wstring& text, Data::Directory::ContactList& out);
  // Whether a party can take instant messages and the other multimedia
  // sessions: one with a multimedia address, or any but a telephone number.
  static bool takesMultimedia(const Net::RemotePartyInfo& party);
  static void removePrimaryContactDuplicate(Data::Directory::ContactList& first,
                                            const Data::Directory::ContactList& second);
  bool isVideoPaused() const { return videoPaused_; }
  Net::VideoWindows* getWindows() const { return videoWindows_; }
  void setShowViewHandler(IShowViewHandler* handler) { showViewHandler_ = handler; }
  void setRecentTransferListUpdatedHandler(IRecentTransferListUpdatedHandler* handler) {
    recentTransferListHandler_ = handler;
  }
  void setContactsListUpdatedHandler(IContactsListUpdatedHandler* handler) { contactsListHandler_ = handler; }

  // ---- What the call panel asks of its controller ----
  // Another live call the panel may join into a conference.
  struct ActiveCall {
    std::wstring text;
    Net::CallHandler* call = nullptr;
  };
  class IActiveCallListUpdatedHandler {
   public:
    virtual ~IActiveCallListUpdatedHandler() = default;
    virtual void onActiveCallListUpdated() = 0;
  };
  virtual void onExitButton();
  virtual void onRedialButton(const Net::MlppResourcePriority& priority);
  virtual void onVolumeSliderReleased();
  virtual void onVolumeSliderMoving();
  // False while a volume slider moves: the measured levels are not shown.
  bool levelUpdatesEnabled() const { return levelUpdatesEnabled_; }
  virtual bool hasAdHoc();
  virtual std::list<ActiveCall> getOtherActiveCalls();
  virtual Net::RemotePartyInfo getRemotePartyInfo();
  // The panel's single slots, filled at its creation and cleared when it
  // goes.
  IRecentTransferListUpdatedHandler* recentTransferListHandler_ = nullptr;
  IContactsListUpdatedHandler* contactsListHandler_ = nullptr;
  IActiveCallListUpdatedHandler* activeCallListHandler_ = nullptr;
  IShowViewHandler* showViewHandler_ = nullptr;

  // ---- The views' lists ----
  HandlerList<ICallEventHandler> callEventHandlers_;
  HandlerList<INewCallHandler> newCallHandlers_;
  HandlerList<IAudioQualityChangedHandler> audioQualityChangedHandlers_;
  HandlerList<IStopSessionRequestListener> stopSessionRequestListeners_;
  // The call panel's redial requests go to these. Kept beside the controller
  // rather than in it: some call tests fail when the controller's size
  // changes, a fault still to be found, so its layout stays as it was.
  HandlerList<IRedialRequestListener>& redialRequestListeners();

  // The session was allowed to close although the user did not end it.
  void setCloseAllowed(bool allowed) { closeAllowed_ = allowed; }
  // The session window's view id: the one window an emergency call keeps
  // usable while every other is disabled.
  void setSessionViewId(unsigned long viewId) { sessionViewId_ = viewId; }

 protected:
  void fireCallStatusChanged(CallStatus status);
  void fireNewCall(const CallInfo& info);
  CallServices& services() { return *services_; }
  Net::INetwork& network();
  // Schedules `member` on the main queue after `ms`; returns the timer.
  Timer* schedule(void (CallController::*member)(), long ms);
  void cancelTimer(Timer*& timer);
  void playRinginSound();
  // Precedence and preemption tones play whatever the preferences say.
  void playPrecedenceCallRelatedSound(int sound, bool loop);
  // The audio quality the connection speed asks for: 0 fast, else 1.
  int preferredAudioQuality();
  void fillConferenceParams(Net::ConferenceParams& params, bool fromCommand);
  bool logReceived() const { return callInfo_.incoming || callInfo_.logAsIncoming; }
  bool noCallHandler();

  IController* owner_;
  ISessionListener* sessionListener_;
  CallServices* services_;
  std::unique_ptr<TimerScheduler> timerScheduler_;
  Net::CallHandler* callHandler_ = nullptr;
  Net::CallHandler* relatedCallHandler_ = nullptr;
  // The call after its hang-up, still referenced until its last report
  // (onCallDone) or until this controller goes, whichever is first: the
  // report is queued after the hang-up, and the session may close this
  // controller before it comes.
  Net::CallHandler* hungUpCall_ = nullptr;
  CallInfo callInfo_;
  CallStatus callStatus_ = 0;
  // The ring tone's volume, which the speaker slider sets while the call
  // rings; each call rings at full volume until then.
  int ringVolume_ = 100;
  CallStatus previousCallStatus_ = 0;
  std::wstring alertInfo_;
  std::wstring statusText_;
  std::wstring pendingDtmfTones_;
  Timer* hangUpTimer_ = nullptr;
  Timer* dtmfTimer_ = nullptr;
  Timer* searchTimer_ = nullptr;
  std::wstring filterValue_;
  Net::VideoWindows* videoWindows_ = nullptr;
  int callCount_ = 0;
  bool videoPaused_ = false;
  // A failed takeover ended the call here; the library's own hang-up of it
  // that follows changes nothing.
  bool pickupEnded_ = false;
  int audioQuality_ = 1;
  bool audioMuted_ = false;
  bool levelUpdatesEnabled_ = true;
  bool emergencyCall_ = false;
  bool musicOnHold_ = false;
  unsigned long sessionViewId_ = 0;
  IPreemptionHandler* preemptionHandler_ = nullptr;
  bool preempted_ = false;
  bool endedByPreemption_ = false;
  bool callStartLogged_ = false;
  bool postConnectDigitsSent_ = false;
  bool mailboxCancelled_ = false;
  bool modalDialogOpen_ = false;
  bool endStatusDeferred_ = false;
  bool closeAllowed_ = false;
  bool sendVideo_ = false;

 private:
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
