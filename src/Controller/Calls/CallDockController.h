#pragma once
// The controller of the call dock, the window of the docked skin mode. It
// answers the dock's feature questions, turns the dock's call commands into
// button commands of the docked call's call panel, starts sessions for the
// dock and builds the dock's context menus.
//
// The controllers sit below the feature windows, so a call panel reaches
// this controller as its window handle (the commands are window messages)
// and, where its call matters, with its call controller beside it.

#include <windows.h>

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
class CommandNode;
namespace Net {
class INetwork;
class MlppResourcePriority;
}
namespace Controller {

class BuddyListServices;
class ClientContext;

class CallController;
class ISessionListener;

class CallDockController : public VRQ::Data::EnabledFeaturesHelper,
                           public IController,
                           public VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                           public VRQ::Data::CallPickupManager::AdHocPickupCallEventListener,
                           public VRQ::Data::CallPickupManager::GroupCallPickupEventListener {
 public:
  static constexpr unsigned long kCallDockView = Skin::ControlId::callDockID;
  static constexpr unsigned long kBroadcastIMView = Skin::ControlId::instantMessageDialogID;
  static constexpr unsigned long kSmsView = Skin::ControlId::smsMessageDialogID;
  static constexpr unsigned long kDirectoryView = Skin::ControlId::directoryDockWindowID;
  static constexpr unsigned long kCallLogsView = Skin::ControlId::callLogsWindowID;
  static constexpr unsigned long kRetrieveParkedCallDialog = Skin::ControlId::retrieveParkedCallDialogID;
  static constexpr unsigned long kSelectChatroomView = Skin::ControlId::selectChatroomWindowID;

  // The call panel's commands the dock reaches through it.
  using Id = Skin::ControlId;
  enum {
    kDeclineCommand = 5182,
    kDeclineWithReasonCommand = 5183,
  };

  // The call dock's face towards its controller.
  class ICallDockView {
   public:
    virtual void onNewCall() = 0;
    virtual void refreshControls() = 0;
    virtual void refreshControlsAvailability() = 0;
    virtual void onContactsUpdated(const std::vector<VRQ::Data::Directory::ContactList>& contacts) = 0;
    virtual void onGroupPickupCallInfoUpdated() = 0;
    virtual void onDirectedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                                 const std::wstring& target) = 0;
    virtual void onTargetedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                                 const std::wstring& target) = 0;

   protected:
    virtual ~ICallDockView() = default;
  };

  // Asks its services of the context: a test puts its fakes in after the
  // dock's controller is made.
  CallDockController(const ClientData& data, ClientContext& context);
  ~CallDockController() override;
  CallDockController(const CallDockController&) = delete;
  CallDockController& operator=(const CallDockController&) = delete;

  // Runs the group pickup's refresh once the dock sits in its host.
  virtual void viewDocked();

  void viewAttached() override;
  void viewDetached() override;
  // Destroys the dock and this controller through the view manager.
  void close();
  void onEnabledFeaturesChanged() override;
  void startNewCall(bool conference);
  bool isNewCallForConference() const { return newCallForConference_; }

  // ---- Feature checks: read at every call, nothing cached ----
  bool instantMessageAllowed();
  bool chatSessionAllowed();
  bool sendFileAllowed();
  bool shareWhiteboardAllowed();
  bool sendClipBoardAllowed();
  bool sendWebPageAllowed();
  bool launchMeetMeAllowed();
  bool smsAllowed();
  bool softPhoneAllowed();
  bool callPickupAllowed();
  bool groupCallPickupAllowed();
  bool directedCallPickupAllowed();
  bool targetedCallPickupAllowed();
  bool retrieveWithIdAllowed();
  bool videoAllowed();

  // ---- Call commands: the call panel's own button commands ----
  void onAnswerCommand(HWND callView);
  void onIgnoreCommand(HWND callView);
  void onDeclineCommand(HWND callView, bool withReason);
  void onRedirectCommand(HWND callView);
  void onToggleHold(HWND callView);
  void onMuteCommand(HWND callView);
  void onAudioCommand(HWND callView);
  void onParkCallCommand(HWND callView);
  void onAnswerPickupCommand(HWND callView);
  void onIgnorePickupcallCommand(HWND callView);

  // ---- Session starts; each tests its feature check again ----
  int makePhoneCall(const std::wstring& address, const std::wstring& subject, bool video, bool autoHold,
                    const VRQ::Net::MlppResourcePriority& priority);
  void makeInstantMessage(const std::wstring& address);
  void transferFile(const std::wstring& address);
  void shareWhiteBoard(const std::wstring& address);
  void sendClipboard(const std::wstring& address);
  void sendWebPage(const std::wstring& address);
  void broadcastIM();
  void chatSession();
  void sendSMS();
  void launchMeetMeConf();
  void displayParkedCallDialog();
  void retrieveParkedCallWithId(const std::wstring& id);
  void onDirectoryCommand();
  void onCallLogsCommand();

  // ---- Context menus ----
  CommandNode getCallCommands(HWND callView, CallController* call);
  CommandNode getIncomingCallListPossibleCommands(HWND callView);
  CommandNode getPickupCallListPossibleCommands(HWND callView);
  CommandNode getActiveCallListPossibleCommands(HWND callView, CallController* call);
  CommandNode getMoreCommands(const std::wstring& address, bool conference);

  // ---- Call pickup ----
  void onAdHocCallPickupInfoAvailable(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                      const std::wstring& target, bool directed) override;
  void onAdHocCallPickupFailure(int code, bool directed, const std::wstring& text) override;
  void onGroupCallPickupInfoUpdated() override;
  void onDirectedPickupCommand(const std::wstring& target);
  void onTargetPickupCommand(const std::wstring& target);
  // Closes the ad-hoc sessions that are still offers and forgets them all.
  void destroyAllAdHocPickupCalls();
  // A docked call whose call is not (or no longer) a pickup offer: its
  // session is forgotten without being closed. `call` is that docked call's
  // call controller.
  void releasePickupCall(CallController* call);
  bool isAdHocPickupInProgress() const { return adHocCallPickupInprogress_; }
  // How long an ad-hoc request, and the list it answers, stay up.
  static ACE_Time_Value pickupListTimeout();

  // How the pickup sessions are made, read and closed. The session layer
  // sits above this library, so the dock supplies the session-controller
  // forms; tests supply their own.
  struct PickupSessions {
    std::function<ISessionListener*(const VRQ::Data::CallPickupEntry&)> create;
    // False when the session is not a docked call's; else `call` is its
    // call controller (possibly null).
    std::function<bool(ISessionListener*, CallController*& call)> callOf;
    std::function<void(ISessionListener*)> close;
  };
  void setPickupSessions(PickupSessions sessions) { pickupSessions_ = std::move(sessions); }

  // ---- Contact search of the new-call box ----
  void setFilterValue(const std::wstring& filterValue);
  void scheduleSearch(int delayMilliSecs);
  void executeSearch();

  // The network library the retrieval goes to; null: the process's.
  void setNetwork(VRQ::Net::INetwork* network) { network_ = network; }

  // Set by the dock while its window exists.
  ICallDockView* view_ = nullptr;

 private:
  ClientContext& context_;
  void sendCallCommand(HWND callView, int command);
  void showView(unsigned long viewId);
  bool startAdHocPickup(const std::wstring& target, bool directed);
  void onAdHocPickupTimeout();
  void closeIfOffer(ISessionListener* session, const char* notDockedText);

  ClientData data_;
  PickupSessions pickupSessions_;
  VRQ::Timer* searchTimer_ = nullptr;
  VRQ::Timer* adHocRequestTimer_ = nullptr;

  VRQ::Net::INetwork* network_ = nullptr;
  std::wstring filterValue_;
  bool adHocCallPickupInprogress_ = false;
  VRQ::TimerScheduler timerScheduler_;
  bool newCallForConference_ = false;
  std::map<std::wstring, ISessionListener*> groupPickupCalls_;
  std::vector<ISessionListener*> adHocPickupCalls_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
