#pragma once
// The controller of one session: one conversation with one remote party,
// shown in one session window. It registers with session routing as the
// party's session, owns the call controller of its mode and the session's
// instant-message controller, relays what the window must show through its
// two listener lists, decides when the session ends and finally destroys
// its window and itself. Everything runs on the UI thread.
//
// The docked call's controller derives from it: the order of the virtual
// operations below is part of that contract.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "Controller/Calls/CallController.h"
#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/IM/InstantMessageController.h"
#include "Controller/Presence/AdhocPresenceQuery.h"
#include "Controller/Session/ConvergedCallController.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Controller/Share/ShareController.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqmisc/Command.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
class TimerScheduler;
struct Timer;
namespace Net {
struct NewCallParams;
}
namespace Controller {

class BuddyListServices;
class CallServices;
class ClientContext;

class InSessionController : public IController,
                            public VRQ::Data::EnabledFeaturesHelper,
                            public CallController::INewCallHandler,
                            public CallController::ICallEventHandler,
                            public ConvergedCallController::IConvCallEventHandler,
                            public CallController::IStopSessionRequestListener,
                            public InstantMessageController::IIMEventHandler,
                            public InstantMessageController::INewMessageHandler,
                            public ShareController::ICollabEventHandler,
                            public ISessionListener,
                            public IConvCallListener,
                            public CallController::IAudioQualityChangedHandler,
                            public VRQ::Data::Directory::IDirectoryContactsHandler,
                            public VRQ::Net::IMediaMonitoringListener,
                            public AdhocPresenceQuery {
 public:
  enum ControllerMode {
    ModeCall = 0,
    ModeVoiceMail = 1,
    ModeDuoline = 2,
    ModeDL3 = 3,
    ModeEmergency = 4,
    ModeCSTA = 5,
  };
  // Where a call to a contact goes.
  enum CallDestination { DestSipAddress = 0, DestBusiness = 1, DestHome = 2, DestMobile = 3, DestPager = 4 };

  // Feature bits of a feature record.
  enum Feature : std::uint32_t {
    FeatureCall = 1,
    FeatureOutgoingIM = 2,
    FeatureIncomingIM = 4,
    FeatureCollaboration = 8,
    FeatureSubject = 16,
    FeatureVideo = 32,
    FeatureReceiveVideo = 64,
    FeatureSendVideo = 128,
    FeaturePrecedence = 256,
    FeatureLargeVideo = 512,
    FeatureVideoExtra1 = 1024,
    FeatureVideoExtra2 = 2048,
  };
  struct FeatureActivation {
    std::uint32_t features = 0;
    bool active = false;
    bool local = false;
    bool notify = false;
  };

  // Event status codes.
  enum EventStatus {
    EventMuted = 20,
    EventUnmuted = 21,
    EventHeld = 22,
    EventCallEnd = 23,
    EventIncomingCall = 24,
    EventTimeStampsOn = 25,
    EventTimeStampsOff = 26,
    EventActive = 27,
    EventQualityLow = 28,
    EventQualityHigh = 29,
    EventPreempted = 30,
    EventCallDone = 31,
  };

  class ISessionStatusChangedHandler {
   public:
    virtual void onPartyInfoChanged() = 0;
    virtual void onSessionInfoChanged(const std::wstring& text) = 0;
    virtual void onSessionStatusChanged(const std::wstring& text) = 0;
    virtual void onSessionSubjectChanged(const std::wstring& subject) = 0;
    virtual void onActivated(const FeatureActivation& record) = 0;
    virtual void onVideoStreamStatus(int status) = 0;
    virtual void onCallDisplayStatusChanged(const std::wstring& text) = 0;
    virtual void onConsumerStatus1Changed(const std::wstring& text) = 0;
    virtual void onConsumerStatus2Changed(const std::wstring& text) = 0;
    virtual void onEventStatusChanged(int code) = 0;
    virtual void onUpdateStatusDisplay() = 0;
    virtual void onCollapseIMRequest(bool collapse) = 0;

   protected:
    ~ISessionStatusChangedHandler() = default;
  };
  class IModeChangedHandler {
   public:
    virtual void onModeChanged() = 0;

   protected:
    ~IModeChangedHandler() = default;
  };

  // Makes the call controllers of the paired-phone modes (the DL3 and CSTA
  // controllers derive from the SIP one); without a maker those sessions
  // have none.
  class IPairedCallMaker {
   public:
    virtual ~IPairedCallMaker() = default;
    virtual ConvergedCallController* makeConverged(InSessionController* owner) = 0;
    virtual CallController* makeDL3(InSessionController* owner, ISessionListener* session) = 0;
    virtual CallController* makeCSTA(InSessionController* owner, ISessionListener* session) = 0;
  };
  // Null: none. Not owned.
  static void setPairedCallMaker(IPairedCallMaker* maker);
  static IPairedCallMaker* getPairedCallMaker();

  // The add/edit contact window a click on the party's photo opens.
  static constexpr unsigned long kAddEditContactWindow = ContactActions::CommonActions::Id::addEditContactWindowID;
  // The remembered answer of the close warning.
  static constexpr int kCloseWarningBox = 1;
  static constexpr long kTemporaryStatusMs = 2000;

  // Takes the services it uses from the context, and hands it to the
  // controllers it makes.
  InSessionController(ClientContext& context, const SessionViewParams& params);
  ~InSessionController() override;
  InSessionController(const InSessionController&) = delete;
  InSessionController& operator=(const InSessionController&) = delete;

  // ---- IController ----
  void viewAttached() override;
  void viewDetached() override;

  // ---- The controller's own virtual operations, in their fixed order ----
  virtual void viewAttached(int viewId);
  virtual void viewDetached(int viewId);
  virtual void close();
  virtual bool getRemotePartyPresence(int& state, std::wstring& note, bool* isContact = nullptr);
  virtual CallController* getCallController();
  // The context it was made over, for the calls made for it.
  ClientContext& clientContext() const { return context_; }
  virtual ConvergedCallController* getConvergedCallController();
  virtual CallController* getDL3CallController();
  virtual CallController* getCSTACallController();
  virtual InstantMessageController* getInstantMessageController();
  virtual ShareController* getShareController();
  virtual bool hasAdHoc();
  virtual void onContactPhotoClicked();

  // ---- Getters ----
  int getViewId() const { return attachedViewId_; }
  int getControllerMode() const { return controllerMode_; }
  bool getMultimediaFeaturesSupport() const { return multimediaCapable_; }
  const VRQ::Data::Directory::Contact& getMatchedContact() const { return matchedContact_; }

  // ---- CallController::INewCallHandler ----
  void handleNewCall(const CallController::CallInfo& info) override;
  void onPickupTakenOver() override;
  // ---- CallController::ICallEventHandler ----
  void onCallStatusChanged(CallController::CallStatus status) override;
  void onVideoStatusChanged(int status) override;
  void onNetworkMonitoringUpdated(int type, int value) override;
  void onCallCountChange(int count) override;
  void onCallIsVoiceMail() override;
  void onCallParkRefresh() override;
  void onCallSuspended(int suspended) override;
  // ---- ConvergedCallController::IConvCallEventHandler ----
  void onVideoStatusChanged(unsigned status) override;
  // ---- CallController::IStopSessionRequestListener ----
  void onStopSessionRequest() override;
  // ---- InstantMessageController::IIMEventHandler ----
  void onNewIMSession(bool incoming) override;
  void onIMSessionDone(const VRQ::Net::IIMEventListener::IMResult& result) override;
  void onTimeStampChange(bool on) override;
  void onCanCloseIMSession() override;
  // ---- InstantMessageController::INewMessageHandler ----
  void onNewMessage(const std::wstring& html, bool incoming) override;
  // ---- ISessionListener ----
  INewCallListener* getNewCallListener() override;
  IActivatedIMHandler* getActivatedIMHandler() override;
  INewInstantMessageHandler* getNewInstantMessageHandler() override;
  IActivatedCollabHandler* getActivatedCollabHandler() override;
  INewCollabHandler* getNewCollabHandler() override;
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) override;
  void updateCurrentPartyInfo() override;
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return remotePartyInfo_; }
  void stopSession(bool hangUp) override;
  // ---- IConvCallListener ----
  void convCallBegins(bool incoming) override;
  void convCallAnswered() override;
  void convCallEnds() override;
  void convCallHoldEvent(bool heldRemotely) override;
  void convCallVideoEvent(unsigned event) override;
  void convCallVideoSizeEvent(int size) override;
  void convCallRemotePartyChanged(const VRQ::Net::RemotePartyInfo& party) override;
  // ---- CallController::IAudioQualityChangedHandler ----
  void onAudioQualityChanged(int quality) override;
  // ---- Directory::IDirectoryContactsHandler ----
  void onDirectoryContactsUpdated() override;
  void onDirectoryPresenceUpdated() override;
  void onAddrBookChangeFailure() override;
  // ---- Net::IMediaMonitoringListener ----
  void onMonitoringDataAvailable(std::vector<MonitoringData> data) override;
  // ---- AdhocPresenceQuery ----
  void onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error) override;
  void onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) override;
  void onPresenceInfoLoss(const std::wstring& address) override;

  // ---- Messages, collaborations and the window's menu commands ----
  void startIM();
  void onSendFile();
  void onShareWhiteBoard();
  void onTransferClipboard();
  void onSendWebPage();
  void onSendFiles(const std::list<std::wstring>& paths);
  void onFontIM(unsigned int command);
  void onFontColorIM(unsigned int command);
  void onMenuCommands(unsigned int commandId);
  // ---- ShareController::ICollabEventHandler ----
  void onCollaborationActivated() override;
  void handleNewCollaborationTask(TaskEntry* task) override;
  void onCollaborationDone(ShareController::DoneCode code) override { onCollaborationDone(static_cast<int>(code)); }
  void onCollaborationDone(int code);

  // ---- Calls of the session ----
  bool inActiveCall();
  bool inParkedCall();
  bool isRemotePartyInParkListWindow();
  void findAndSelectParkedCall();
  void onMute();
  void onRequestPresence();
  void updateRemoteInfoFromPAB(VRQ::Net::RemotePartyInfo& party);
  VRQ::Data::Directory::Contact buildContactData();

  // ---- Video ----
  void onVideoPause();
  void onVideoPreview();
  static void setFocusFullScreenVideo();
  static bool isFullScreenVideoVisible();
  static void hideFullScreenVideo();

  // ---- Call at ----
  VRQ::CommandNode getPossibleCallAtCommands(VRQ::Data::Directory::Contact contact);
  void makeCall(const VRQ::Data::Directory::Contact& contact, CallDestination destination,
                const VRQ::Net::MlppResourcePriority& precedence);
  void makeCall(const std::wstring& subject, const VRQ::Net::MlppResourcePriority& precedence);
  CallDestination getCallDestinationForContact(const VRQ::Data::Directory::Contact& contact);

  // ---- Firing ----
  void fireSessionInfoChanged(const std::wstring& text);
  void fireSessionStatusChanged(const std::wstring& text);
  void fireFeatureActivated(const FeatureActivation& record);
  void fireVideoStreamStatus(int status);
  void callDisplayStatusChanged(const std::wstring& text);
  void consumerStatus1Changed(const std::wstring& text);
  void consumerStatus2Changed(const std::wstring& text);
  void eventStatusChanged(int code);
  void showTemporaryStatus(const std::wstring& text);

  void triggerStopSession();

  // The listener lists the window enters.
  HandlerList<IModeChangedHandler> modeChangedHandlers_;
  HandlerList<ISessionStatusChangedHandler> statusChangedHandlers_;
  // Set and cleared by the window and the docked call only.
  bool fullScreenVideo_ = false;

 protected:
  CallServices& services() { return callServices_; }
  BuddyListServices& boxes() { return buddyListServices_; }
  std::wstring text(const std::wstring& key);
  void feature(std::uint32_t features, bool active, bool local, bool notify = true);
  void fireModeChanged();
  void fireStatusKey(const std::wstring& key) { fireSessionStatusChanged(text(key)); }
  void fireInfoKey(const std::wstring& key) { fireSessionInfoChanged(text(key)); }
  // The first of the SIP, DL3 and CSTA controllers present.
  CallController* judgingCallController();
  // The call-listener face of the session's call controller.
  INewCallListener* sessionCallListener();
  // The action of a call-at entry, with the values bound into it.
  void makeCallAt(VRQ::Data::Directory::Contact contact, int destination, VRQ::Net::MlppResourcePriority precedence);
  // The boxes of a session-making result.
  void showCallResult(int result);
  void onStatusTimer();
  void cancelStatusTimer();
  void onCallDone();
  void updateIMState();
  void handleVideoStatus(unsigned status);
  bool sessionInUse();

  ClientContext& context_;
  CallServices& callServices_;
  BuddyListServices& buddyListServices_;
  int controllerMode_;
  bool converged_;
  bool dl3_;
  bool csta_;
  std::unique_ptr<CallController> callController_;
  std::unique_ptr<ConvergedCallController> convergedCallController_;
  std::unique_ptr<CallController> dl3CallController_;
  std::unique_ptr<CallController> cstaCallController_;
  std::unique_ptr<InstantMessageController> imController_;
  std::unique_ptr<ShareController> shareController_;
  int attachedViewId_ = -1;
  bool waitingForCallEnd_ = false;
  bool waitingForCollabEnd_ = false;
  bool waitingForIMClose_ = false;
  std::wstring sessionStatus_;
  std::wstring sessionInfo_;
  VRQ::Net::RemotePartyInfo remotePartyInfo_;
  VRQ::Net::RemotePartyInfo reportedPartyInfo_;
  VRQ::Data::Directory::Contact matchedContact_;
  std::unique_ptr<TimerScheduler> timerScheduler_;
  Timer* statusTimer_ = nullptr;
  bool localVideoActive_ = false;
  bool remoteVideoActive_ = false;
  bool outgoingCall_ = true;
  bool multimediaCapable_ = true;

 private:
  // The stop queued on the main queue; its functor holds only a weak
  // reference, so that it finds nothing once the controller has ended.
  std::shared_ptr<InSessionController*> queuedStop_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
