#pragma once
// The one entry of every new session from the network library: the registry
// of open sessions, the routing of new calls, the call event fan-out, the
// client-wide call count and emergency mode.

#include <list>
#include <map>
#include <string>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/HandlerList.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/IMListeners.h"

namespace VRQ {
namespace Data {
struct CallPickupEntry;
}
namespace Net {
class INetwork;
}
namespace Controller {

// The park list window's controller, known here by this face only: parked
// calls are listed there, and a session asks it after its party.
class IParkList {
 public:
  virtual ~IParkList() = default;
  virtual void addEntry(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details) = 0;
  virtual bool isRemotePartyParked(Net::RemotePartyInfo party) const = 0;
  virtual void findAndSelectParkedCall(Net::RemotePartyInfo party) = 0;
};

// What takes a message no session takes: the window-less IM controller,
// known here by this face only (it lives in the IM library, above).
class IViewlessIMReceiver {
 public:
  virtual ~IViewlessIMReceiver() = default;
  virtual void onIM(Net::InstantMessageHandler* handler, const Net::INewMessageListener::IMDetails& details) = 0;
};

// The windows the routing asks for; the application's view manager by
// default, a test's own stand-in otherwise.
class ISessionViews {
 public:
  static constexpr unsigned long INVALID_VIEW_ID = 0xffbadbad;
  // createSessionView's type of an instant-message session window.
  static constexpr int kIMSession = 1;
  virtual ~ISessionViews() = default;
  virtual bool canOpenMoreWindows(int howManyMore) = 0;
  // The new session's controller registers itself while this runs.
  virtual unsigned long createSessionView(int sessionType, SessionViewParams* params, bool converged) = 0;
  virtual bool showView(unsigned long viewId, int showState) = 0;
  virtual unsigned long createView(unsigned long viewId, void* controllerData, bool dock) = 0;
  // Queued: shown after the current callback returns.
  virtual void infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon, int boxKey) = 0;
  // A docked pickup offer was taken up: from now on it counts as an open
  // session window. A host that counts no windows has nothing to do.
  virtual void onCallPickedup() {}
};

class SessionListenersManager : public Net::INewCallListener,
                                public Net::IMediaMonitoringListener,
                                public Net::INewMessageListener {
 public:
  class ICallCountHandler {
   public:
    virtual ~ICallCountHandler() = default;
    virtual void onCallCountChange(int count) = 0;
  };
  class IEmergencyCallHandler {
   public:
    virtual ~IEmergencyCallHandler() = default;
    virtual void onEmergencyModeActivated(unsigned long viewId) = 0;
    virtual void onEmergencyModeDeactivated() = 0;
  };
  // What the preemption manager answers a precedence call with.
  enum PreemptionResult { PreemptionFailed = 0, NoPreemption = 1, PreemptionInProgress = 2 };

  using SessionList = std::list<ISessionListener*>;

  static SessionListenersManager& instance();
  // Tests and the application's own: a manager not registered with the
  // network library until attachNetwork. Without data: the run's own.
  SessionListenersManager();
  explicit SessionListenersManager(const ClientData& data);
  ~SessionListenersManager() override;
  SessionListenersManager(const SessionListenersManager&) = delete;
  SessionListenersManager& operator=(const SessionListenersManager&) = delete;

  // Registers the manager as the network library's new-call, new-message
  // and media-monitoring listener (instance() does it on creation, and
  // start-up again once the library is there); nothing without a library.
  void attachNetwork();
  void shutdown();

  // ---- The network library's new-call face ----
  void onNewCall(Net::CallHandler* call, const CallDetails& details) override;
  void onConvergedCall(Net::ConvergedCall* call, const CallDetails& details) override;
  void onDL3Call(Net::CallHandler* call, const CallDetails& details) override;
  void onCSTACall(Net::CallHandler* call, const CallDetails& details) override;
  void onPickupCall(Net::CallHandler* call, void* requester) override;
  // A session window offering the call for pickup; null when none could be made.
  ISessionListener* onNewPickupCall(const Data::CallPickupEntry& entry);
  void onNewCallError(const std::wstring& contact, int code) override;
  void onCallCountChange(int count) override;
  void onTransferRequest(Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                         unsigned transferId, const Net::MlppResourcePriority& priority) override;
  void onCallLogEvent(const CallLogEvent& event) override;
  void onClosingHandlers() override;
  void onCallsSuspended(bool suspended) override;
  Net::CallHandler* getCallHandler() const { return currentNewCall_; }
  void onMonitoringDataAvailable(std::vector<MonitoringData> data) override;

  // ---- Registry and queries ----
  void registerListener(ISessionListener* listener);
  void unregisterListener(ISessionListener* listener);
  const SessionList& getAllSessions() const { return listeners_; }
  bool hasOpenSessions() const { return !listeners_.empty(); }
  SessionList findMatchingSessions(const Net::RemotePartyInfo& party);
  ISessionListener* getSessionListener(const CallDetails& details);
  bool hasMatchingActiveCall(const Net::RemotePartyInfo& party);
  Net::RemotePartyInfo getRemotePartyInfoFromSipAddress(const std::wstring& sipAddress, int protocol,
                                                        bool phoneUser);
  std::wstring findMatchingNickName(const Net::RemotePartyInfo& party);
  std::wstring verifyContact(const std::wstring& contact);
  bool hasActiveCall() const;
  // The call state of every session that has a call.
  std::vector<int> callStates() const;
  bool hasHeldCall() const;
  int activeCallCount() const;
  bool hasActiveCollab() const;
  bool retrievalInProgress() const;
  bool isParkedCallRetrievalPossible() const { return incomingDL3CallCount_ == 0 && !retrievalInProgress(); }
  bool isFullScreenVideoActive(Controller::INewCallListener* leaveOut) const;
  bool canStopAllSessionsWithoutWarning() const;
  void setViewlessModeForCall(bool on) { viewlessModeForCall_ = on; }
  bool isViewlessModeForCall() const { return viewlessModeForCall_; }
  void setViewlessModeForSharing(bool on) { viewlessModeForSharing_ = on; }
  bool isViewlessModeForSharing() const { return viewlessModeForSharing_; }
  void setParkListController(IParkList* controller) { parkListController_ = controller; }
  IParkList* getParkListController() const { return parkListController_; }
  void stopIMSessions();
  // Opens the park-list window when there is none; false when it cannot.
  bool addParkList(Net::CallHandler* call, const CallDetails& details);
  bool matchedBySipAddress() const { return matchedBySipAddress_; }

  // ---- Sessions the user starts ----
  void activateIM(const std::wstring& contact);
  void activateCollaboration(const std::wstring& contact, int kind);

  // ---- Instant messages from the network library ----
  // The refusal and release of a message's handle.
  class IMessageHandles {
   public:
    virtual ~IMessageHandles() = default;
    virtual void rejectIM(Net::InstantMessageHandler* handler, int reason) = 0;
    virtual void releaseIM(Net::InstantMessageHandler* handler) = 0;
  };
  // Null: the network library's.
  void setMessageHandles(IMessageHandles* handles) { messageHandles_ = handles; }
  void onIM(Net::InstantMessageHandler* handler, const Net::INewMessageListener::IMDetails& details) override;
  ISessionListener* findSessionForIm(const Net::RemotePartyInfo& party, bool checkDoNotDisturb, bool doNotCreate);
  // Makes the window-less IM controller (owned by the manager while the
  // mode is on); without one a message no session takes is refused.
  using ViewlessIMMaker = IViewlessIMReceiver* (*)();
  void setViewlessIMMaker(ViewlessIMMaker maker) { viewlessIMMaker_ = maker; }
  void setViewlessModeForIM(bool on);
  // A message an IM plug-in delivered from another network: shown in the
  // conversation with the sender's primary address when the client ini
  // enables external messages, else dropped.
  void onReceivedExternalIM(const Data::Directory::Contact& sender, const std::wstring& message);

  // ---- New calls ----
  // Delivers a call to a session (null: a new session or a window-less
  // controller); also the preemption manager's way back in.
  void handleNewCall(ISessionListener* listener, Net::CallHandler* call, const CallDetails& details,
                     int callLogId);
  void registerCallEventListener(Net::CallHandler* call, Net::ICallEventListener* listener);

  // ---- Counts, call-log events, emergency mode ----
  void addLoggedCall();
  void removeLoggedCall();
  void activateEmergencyMode(unsigned long viewId);
  void deactivateEmergencyMode();
  bool isEmergencyMode() const { return emergencyMode_; }
  void addIncomingDL3Call() { ++incomingDL3CallCount_; }
  int incomingDL3CallCount() const { return incomingDL3CallCount_; }
  void removeIncomingDL3Call();
  void addOutgoingDL3Call() { ++outgoingDL3CallCount_; }
  void removeOutgoingDL3Call();
  int outgoingDL3CallCount() const { return outgoingDL3CallCount_; }
  int loggedCallCount() const { return loggedCalls_; }
  // The call count last announced to the sessions.
  int callCount() const { return previousCallCount_; }

  HandlerList<ICallCountHandler> callCountHandlers_;
  HandlerList<IEmergencyCallHandler> emergencyCallHandlers_;

  // ---- Parts that come with their own components ----
  // The data library's parts the routing reads, for what is made over it.
  const ClientData& data() const { return data_; }
  // The network library's facade; null: the one the library's start made.
  void setNetwork(Net::INetwork* network) { network_ = network; }
  // The windows; null: the application's view manager.
  void setViews(ISessionViews* views) { views_ = views; }
  // The desk-phone pairing's call-listener face while the pairing is active.
  void setDeskPhone(Controller::INewCallListener* deskPhone) { deskPhone_ = deskPhone; }
  // Makes the window-less call controller (which owns itself); without one a
  // window-less call gets a session window.
  using ViewlessCallMaker = Controller::INewCallListener* (*)();
  void setViewlessCallMaker(ViewlessCallMaker maker) { viewlessCallMaker_ = maker; }
  // The preemption manager's start; without one there is no preemption.
  using PreemptionStarter = int (*)(Net::CallHandler*, const CallDetails&, int callLogId);
  void setPreemptionStarter(PreemptionStarter starter) { preemptionStarter_ = starter; }
  // Makes the window-less controller of a Duoline call that asks for no
  // window (it owns itself); without one such a call is hung up.
  using ConvergedNopopMaker = Controller::INewCallListener* (*)();
  void setConvergedNopopMaker(ConvergedNopopMaker maker) { convergedNopopMaker_ = maker; }

 private:
  struct LoggedCallId {
    int entryId = -1;
    bool started = false;
  };
  ISessionViews& views();
  Net::INetwork* network() const;
  bool isPrecedence(const CallDetails& details) const;
  void refuseCall(Net::CallHandler* call, int callLogId, bool incoming);
  ISessionListener* findIdleSession(const Net::RemotePartyInfo& party);
  void wireCallEvents(Net::CallHandler* call);
  // Logs a new call as its kind is logged; -1: not logged.
  int logNewCall(const CallDetails& details);
  bool refusedByDoNotDisturb(const CallDetails& details) const;
  ISessionListener* openSession(const CallDetails& details, int kind, unsigned long& viewId);
  // Opens a session window and hands back the session it registered: null
  // when no window opened or it registered none. `viewId`, when given, gets
  // the window's id (the invalid id when none opened).
  ISessionListener* openSessionWindow(int sessionType, SessionViewParams& params, bool converged,
                                      unsigned long* viewId = nullptr);
  // A session window of its own for the party at `address`, its scheme read
  // from `schemeFrom`: null, after the box, when no more windows may open.
  ISessionListener* openPartySession(int sessionType, const std::wstring& address, const std::wstring& schemeFrom);
  void deliverPairedCall(ISessionListener* session, Net::CallHandler* call, const CallDetails& details,
                         int callLogId, unsigned long createdViewId, bool dl3);

  ClientData data_;
  SessionList listeners_;
  std::vector<Net::ICallEventListener*> newCallEventListeners_;
  Net::CallHandler* currentNewCall_ = nullptr;
  std::map<std::wstring, LoggedCallId> callLogIds_;
  int loggedCalls_ = 0;
  bool viewlessModeForCall_ = false;
  int previousCallCount_ = 0;
  int incomingDL3CallCount_ = 0;
  int outgoingDL3CallCount_ = 0;
  bool viewlessModeForSharing_ = false;
  bool emergencyMode_ = false;
  IParkList* parkListController_ = nullptr;
  bool matchedBySipAddress_ = false;
  bool attached_ = false;
  ISessionViews* views_ = nullptr;
  Net::INetwork* network_ = nullptr;
  Controller::INewCallListener* deskPhone_ = nullptr;
  ViewlessCallMaker viewlessCallMaker_ = nullptr;
  PreemptionStarter preemptionStarter_ = nullptr;
  ConvergedNopopMaker convergedNopopMaker_ = nullptr;
  IMessageHandles* messageHandles_ = nullptr;
  ViewlessIMMaker viewlessIMMaker_ = nullptr;
  IViewlessIMReceiver* viewlessIMController_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
