#pragma once
// A call controller in a session of its own over the simulated service on
// the manual clock; the services it asks write what it asked into one
// journal, and answer with the test's settings.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "SimulatedNetwork.h"
#include "support/Lines.h"
#include "support/ManualTimerClock.h"
#include "support/NoSessionWindows.h"

namespace VRQTest {

inline bool has(const Lines& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// alice calls bob (answers after a second) and dave (forwards to erin);
// carol calls at three seconds.
extern const char* const kCallScenario;

class TestCallServices : public VRQ::Controller::CallServices {
 public:
  Lines journal;
  VRQ::Net::INetwork* net = nullptr;
  VRQ::Controller::SessionListenersManager* manager = nullptr;
  VRQ::ActionQueue* queue = nullptr;
  int autoAnswerSetting = 0;
  bool cwOnce = false;
  int lingering = 3;
  bool closeOnHangup = false;
  int skin = 0;
  bool ignoreSilencesOnly = false;
  int telvox = 0;
  std::wstring mailbox = L"4455";
  std::wstring password = L"9137";
  std::wstring voiceMail;
  std::map<int, std::wstring> keys;
  bool precedence = false;
  // The result of the next dialog, and what it fills in.
  std::function<int(unsigned long viewId, void* parameter)> dialog;
  int speed = 2;
  bool receiveOnly = false;
  bool videoOn = true;
  bool callerIdBlocked = false;
  std::wstring deskInstance;
  bool transferQuickDials = false;
  int ports = 4;  // -1: no service package
  bool mlpp = false;
  bool logMissing = false;
  std::map<std::wstring, std::wstring> quickDialMap;
  VRQ::Data::Directory::ContactList directoryResults, logResultsReceived, logResultsOther;
  std::map<std::wstring, std::wstring> contactTones;  // address -> file
  // alert information -> first-call file, waiting file
  std::map<std::wstring, std::pair<std::wstring, std::wstring>> distinctive;
  int boxAnswer = -1;
  std::vector<std::wstring> knownKeys;
  int volume = 100;
  std::wstring plusReplacement;

  VRQ::Net::INetwork& network() override { return *net; }
  VRQ::Controller::SessionListenersManager& sessions() override { return *manager; }
  VRQ::ActionQueue* mainQueue() override { return queue; }
  int autoAnswer() override { return autoAnswerSetting; }
  bool callWaitingToneOnce() override { return cwOnce; }
  int lingeringSessionsLimit() override { return lingering; }
  bool redirectWithQuickDials() override { return false; }
  std::wstring plusPrefixReplacement() override { return plusReplacement; }
  bool hangupClose() override { return closeOnHangup; }
  int skinMode() override { return skin; }
  bool ignoreButtonStopsRingTone() override { return ignoreSilencesOnly; }
  bool ignoreButtonDeclines() override { return false; }
  bool autoTransmitVideo() override { return false; }
  int telvoxMode() override { return telvox; }
  std::uint32_t features = 0;
  std::uint32_t enabledFeatures() override { return features; }
  std::wstring mailboxId() override { return mailbox; }
  std::wstring mailboxPassword() override { return password; }
  std::wstring voiceMailKey(VoiceMailKey key) override { return keys[key]; }
  std::wstring voiceMailAddress() override { return voiceMail; }
  bool deskPhoneActive() override { return false; }
  bool isPrecedenceCall(const VRQ::Net::MlppResourcePriority&) override { return precedence; }
  int connectionSpeed() override { return speed; }
  bool videoReceiveOnly() override { return receiveOnly; }
  bool videoEnabled() override { return videoOn; }
  bool canOfferVideo() override { return videoOn && !receiveOnly; }
  bool callerIdBlocking() override { return callerIdBlocked; }
  std::wstring deskPhoneInstance() override { return deskInstance; }
  bool transferWithQuickDials() override { return transferQuickDials; }
  int conferencePorts() override { return ports; }
  bool mlppEnabled() override { return mlpp; }
  bool callLogMissing() override { return logMissing; }
  std::map<std::wstring, std::wstring> quickDials() override { return quickDialMap; }
  void directoryMatches(const std::wstring& text, std::size_t limit, VRQ::Data::Directory::ContactList& out) override;
  void callLogMatches(const std::wstring& text, std::size_t limit, VRQ::Data::Directory::ContactList& out,
                      bool flag) override;
  std::wstring contactRingTone(const std::wstring& address, bool) override { return contactTones[address]; }
  bool distinctiveTone(const std::wstring& alertInfo, bool firstCall, std::wstring& file, bool& loop,
                       bool& device) override;
  void onLocalTransferInitiated(bool announced) override;
  void ignorePickupCall(const VRQ::Data::CallPickupEntry& entry) override;
  int makePhoneCall(const VRQ::Net::NewCallParams& params, VRQ::Controller::IController* parent) override;
  void playSoundFile(const std::wstring& file, bool loop, bool device) override;
  void setSoundVolume(int v) override;
  int soundVolume() override { return volume; }
  void setCallDisplayName(int, bool received, const std::wstring& name) override;
  void setCallableUrl(int, bool received, const std::wstring& url) override;
  void setCallAddress(int, bool received, const std::wstring& address) override;
  bool stringExists(const std::wstring& key) override;
  // The second queue is the main queue unless a test keeps one apart.
  VRQ::ActionQueue* second = nullptr;
  VRQ::ActionQueue* secondQueue() override { return second != nullptr ? second : queue; }
  int messageBox(VRQ::Controller::IController* parent, const std::wstring& text, const std::wstring& title, int type,
                 int icon) override;
  void playSound(Sound sound, bool loop, bool always) override;
  void stopSound() override { journal.push_back("stop sound"); }
  // True: the call log's changes also reach the run's real call log, as
  // the client's services pass them on.
  bool realLog = false;
  void setCallStartTime(int entry, bool received) override {
    journal.push_back("log start");
    if (realLog) CallServices::setCallStartTime(entry, received);
  }
  void setCallHandled(int entry) override {
    journal.push_back("log handled");
    if (realLog) CallServices::setCallHandled(entry);
  }
  void setCallEndTime(int entry, bool received, bool withEndTime) override {
    journal.push_back(withEndTime ? "log end now" : "log end 0");
    if (realLog) CallServices::setCallEndTime(entry, received, withEndTime);
  }
  void setCallPickedup(int entry) override {
    journal.push_back("log picked up");
    if (realLog) CallServices::setCallPickedup(entry);
  }
  std::wstring text(const std::wstring& key) override { return L"<" + key + L">"; }
  void watchRecents(VRQ::Data::CallLogger::IRecentsChangedEventHandler*, bool) override {}
  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* parameter) override;
  void abortModalDialogs(VRQ::Controller::IController*) override { journal.push_back("abort dialogs"); }
  void infoBox(const std::wstring& text, const std::wstring& title, int icon, int key) override;
  void activateIM(const std::wstring& address) override;
  // The lines that start with `prefix`.
  Lines with(const std::string& prefix) const;
};

// The controller with its status and call description open to the tests.
class TestController : public VRQ::Controller::CallController {
 public:
  using CallController::CallController;
  using CallController::callInfo_;
  using CallController::fireCallStatusChanged;
  using CallController::pendingDtmfTones_;
  using CallController::callHandler_;
  using CallController::relatedCallHandler_;
  using CallController::sendVideo_;
  using CallController::filterValue_;
  using CallController::previousCallStatus_;
};

// Writes every status a view is told as "<name> <status>".
class StatusView : public VRQ::Controller::CallController::ICallEventHandler {
 public:
  StatusView(Lines& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onCallStatusChanged(int status) override;
  // "<name> video <status>", "<name> monitor <kind> <value>", "<name> park refresh".
  void onVideoStatusChanged(int status) override;
  void onNetworkMonitoringUpdated(int kind, int value) override;
  void onCallParkRefresh() override;
  std::function<void()> onStatus;

 private:
  Lines& journal_;
  std::string name_;
};

// A session of one party whose call listener is the controller.
class CallSession : public VRQ::Controller::ISessionListener {
 public:
  explicit CallSession(VRQ::Net::RemotePartyInfo party) : party_(std::move(party)) {}
  VRQ::Controller::CallController* controller = nullptr;
  VRQ::Controller::INewCallListener* getNewCallListener() override { return controller; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) override { party_ = party; }
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party_; }
  void stopSession(bool hangUp) override { stops.push_back(hangUp); }
  std::vector<bool> stops;

 private:
  VRQ::Net::RemotePartyInfo party_;
};


// alice signed in; one session per party with its controller, registered
// with session routing; one status view on each controller.
struct CallRig {
  ManualTimerClock clock;
  SimulatedNetwork s;
  TestCallServices services;
  VRQ::Controller::SessionListenersManager manager;
  // Only sessions made beforehand: a call for another party is refused.
  NoSessionWindows windows;
  Lines& journal = services.journal;
  std::vector<std::unique_ptr<CallSession>> sessions;
  std::vector<std::unique_ptr<TestController>> controllers;
  std::vector<std::unique_ptr<StatusView>> views;

  explicit CallRig(const std::string& scenario = kCallScenario);
  ~CallRig();
  // A session with `address` and its controller.
  TestController& add(const std::wstring& address, const std::string& name);
  // Moves the service's clock and runs what it queued.
  void run(long long ms);
  // Moves the controllers' timer clock; waits for `timers` timers to reach
  // the main queue, then runs it.
  void fire(long long ms, std::size_t timers);
  // Places a call to `target` from `controller`'s session.
  void call(const std::wstring& target);
  // A session with `address` whose call to it is answered within `ms`; the
  // journal starts empty.
  TestController& connect(const std::wstring& address, const std::string& name, long long ms);
  Lines take();
  // The journal's lines that start with `prefix`.
  Lines with(const std::string& prefix) const { return services.with(prefix); }
};

}  // namespace VRQTest
