#pragma once
// Session controllers over the simulated service on the manual clock: test
// services that write what a session asks of the rest of the client, a
// test window that writes what the session tells it, and paired-phone call
// controllers that tests drive by hand.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Share/ShareServices.h"
#include "SimulatedNetwork.h"
#include "support/IdleCallListener.h"
#include "support/Lines.h"
#include "support/ManualTimerClock.h"
#include "support/ClientState.h"

namespace VRQTest {

using VRQ::Controller::InSessionController;

// bob answers after a second; dave never does; carol calls at three seconds.
extern const char* const kSessionCalls;

class SessionServices : public VRQ::Controller::CallServices {
 public:
  Lines& journal;
  VRQ::Net::INetwork* net = nullptr;
  VRQ::Controller::SessionListenersManager* manager = nullptr;
  VRQ::ActionQueue* queue = nullptr;
  int skin = 0;
  int lingering = 3;
  // Above -1: what placing a call answers, without placing it.
  int placeResult = -1;
  // Texts the test gives; every other key reads "<key>".
  std::map<std::wstring, std::wstring> textOverride;
  // The client's own texts (for pictures) instead of "<KEY>".
  bool realTexts = false;
  explicit SessionServices(Lines& j) : journal(j) {}
  VRQ::Net::INetwork& network() override { return *net; }
  VRQ::Controller::SessionListenersManager& sessions() override { return *manager; }
  VRQ::ActionQueue* mainQueue() override { return queue; }
  int skinMode() override { return skin; }
  int lingeringSessionsLimit() override { return lingering; }
  bool hangupClose() override { return false; }
  int telvoxMode() override { return 0; }
  bool deskPhoneActive() override { return false; }
  void playSound(Sound, bool, bool) override {}
  void stopSound() override {}
  void setCallStartTime(int, bool) override {}
  void setCallHandled(int) override {}
  void setCallEndTime(int, bool, bool) override {}
  void setCallPickedup(int) override {}
  std::wstring text(const std::wstring& key) override;
  int showModalDialog(unsigned long, VRQ::Controller::IController*, void*) override { return -1; }
  void abortModalDialogs(VRQ::Controller::IController*) override {}
  void infoBox(const std::wstring& text, const std::wstring&, int, int) override;
  int makePhoneCall(const VRQ::Net::NewCallParams& params, VRQ::Controller::IController* parent) override;
};

// The view manager's windows and the boxes.
class SessionBoxes : public VRQ::Controller::BuddyListServices {
 public:
  Lines& journal;
  // The answer of the next message box and the state its check box is left in.
  int answer = 2;
  bool tick = false;
  bool connected = true;
  bool failViews = false;
  // The controllers of the session windows, by window id; a stop that ends
  // a session takes it out.
  std::map<unsigned long, InSessionController*>* live = nullptr;
  explicit SessionBoxes(Lines& j) : journal(j) {}
  unsigned long createView(unsigned long viewId, void* data) override;
  void showView(unsigned long viewId, int showState) override;
  void destroyView(unsigned long viewId) override;
  void removeController(unsigned long viewId) override;
  int messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title, int type,
                 int icon) override;
  int messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title, int type, int icon,
                 const std::wstring& checkBoxText, bool& checked) override;
  void showNotConnectedBox() override { journal.push_back("box not connected"); }
  void showInvalidAddressBox() override { journal.push_back("box invalid address"); }
  bool verifyConnection() override;
  VRQ::Data::Directory::Contact lastContact;
};

class SessionIMServices : public VRQ::Controller::IMServices {
 public:
  VRQ::Net::INetwork* net = nullptr;
  VRQ::Net::INetwork& network() override { return *net; }
  std::uint32_t getEnabledFeatures() override { return 0; }
  bool spellCheckInitialized() override { return false; }
};

// The share controllers of the sessions over the simulated service and the
// rig's routing; the file chooser is journaled ("choose file") and cancelled.
class SessionShareServices : public VRQ::Controller::ShareServices {
 public:
  explicit SessionShareServices(Lines& j) : journal(j) {}
  Lines& journal;
  VRQ::Net::INetwork* net = nullptr;
  VRQ::Controller::SessionListenersManager* manager = nullptr;
  VRQ::Net::INetwork& network() override { return *net; }
  std::wstring fileExchangePath() override { return std::wstring(); }
  bool soundAlertOn() override { return false; }
  void playIncomingSharingSound() override {}
  void playTransferReceivedSound() override {}
  bool isTrustedParty(const VRQ::Net::RemotePartyInfo&) override { return false; }
  std::wstring profilePath() override { return std::wstring(); }
  int chooseFile(VRQ::Controller::IController*, std::wstring&, const std::wstring&) override {
    journal.push_back("choose file");
    return 1;
  }
  bool hasMatchingActiveCall(const VRQ::Net::RemotePartyInfo& party) override {
    return manager->hasMatchingActiveCall(party);
  }
  void addEmergencyHandler(VRQ::Controller::ShareController* controller) override;
  void removeEmergencyHandler(VRQ::Controller::ShareController* controller) override;
  void abortModalDialogs(VRQ::Controller::IController*) override {}
  std::wstring currentBrowserURL(unsigned) override { return std::wstring(); }
};

// Writes what the session tells its window: "status <text>", "info <text>",
// "display", "consumer1", "consumer2", "event <n>", "feature <bits> on|off
// [local] [quiet]", "subject", "mode <n>", "party", "redraw", "video <n>".
class TestWindow final : public InSessionController::ISessionStatusChangedHandler,
                         public InSessionController::IModeChangedHandler {
 public:
  TestWindow(Lines& journal, InSessionController& controller) : journal_(journal), controller_(controller) {}
  void onPartyInfoChanged() override { put("party"); }
  void onSessionInfoChanged(const std::wstring& t) override;
  void onSessionStatusChanged(const std::wstring& t) override;
  void onSessionSubjectChanged(const std::wstring& t) override;
  void onActivated(const InSessionController::FeatureActivation& r) override;
  void onVideoStreamStatus(int s) override { put("video " + std::to_string(s)); }
  void onCallDisplayStatusChanged(const std::wstring& t) override;
  void onConsumerStatus1Changed(const std::wstring& t) override;
  void onConsumerStatus2Changed(const std::wstring& t) override;
  void onEventStatusChanged(int code) override { put("event " + std::to_string(code)); }
  void onUpdateStatusDisplay() override { put("redraw"); }
  void onCollapseIMRequest(bool collapse) override { put(collapse ? "collapse on" : "collapse off"); }
  void onModeChanged() override { put("mode " + std::to_string(controller_.getControllerMode())); }

 private:
  void put(const std::string& line) { journal_.push_back(line); }
  Lines& journal_;
  InSessionController& controller_;
};

// A paired-phone call controller of the DL3 or CSTA kind: the SIP
// controller with its statuses set by the test and its end written down.
class PairedCall : public VRQ::Controller::CallController {
 public:
  PairedCall(Lines& journal, std::string name, VRQ::Controller::IController* owner,
             VRQ::Controller::ISessionListener* session)
      : CallController(owner, session), journal_(journal), name_(std::move(name)) {}
  using CallController::callInfo_;
  using CallController::fireCallStatusChanged;
  bool preempted = false;
  bool alive = true;
  bool isCallPreempted() override { return preempted; }
  bool isCallAlive() override { return alive; }
  void hangUp() override { journal_.push_back(name_ + " hang up"); }
  void releaseCall() override { journal_.push_back(name_ + " release"); }
  void setVideoWindowSize(int size) override { journal_.push_back(name_ + " video size " + std::to_string(size)); }

 private:
  Lines& journal_;
  std::string name_;
};

// The Duoline call controller, driven by hand.
class DuolineCall : public IdleCallOf<VRQ::Controller::ConvergedCallController> {
 public:
  explicit DuolineCall(Lines& journal)
      : IdleCallOf(VRQ::Controller::ClientContext::current().calls()), journal_(journal) {}
  int state = 0;
  int getCallState() override { return state; }
  void hangUp() override { journal_.push_back("duoline hang up"); }
  void togglePreview() override { journal_.push_back("duoline preview"); }
  void setVideoWindowSize(int size) override { journal_.push_back("duoline video size " + std::to_string(size)); }
  void toggleCamera(bool start) override { journal_.push_back(start ? "duoline camera on" : "duoline camera off"); }
  void onVideoStatus(int) override {}
  VRQ::Net::ConvCallHandler* getConvCallHandler() override { return nullptr; }

 private:
  Lines& journal_;
};

struct SessionRig;

class PairedMaker : public InSessionController::IPairedCallMaker {
 public:
  explicit PairedMaker(SessionRig& rig) : rig_(rig) {}
  VRQ::Controller::ConvergedCallController* makeConverged(InSessionController* owner) override;
  VRQ::Controller::CallController* makeDL3(InSessionController* owner,
                                           VRQ::Controller::ISessionListener* session) override;
  VRQ::Controller::CallController* makeCSTA(InSessionController* owner,
                                            VRQ::Controller::ISessionListener* session) override;

 private:
  SessionRig& rig_;
};

// Routing opens sessions here as the view manager would: a controller from
// the record, then its test window attached.
class SessionWindows : public VRQ::Controller::ISessionViews {
 public:
  explicit SessionWindows(SessionRig& rig) : rig_(rig) {}
  bool canOpenMoreWindows(int) override { return true; }
  unsigned long createSessionView(int type, VRQ::Controller::SessionViewParams* params, bool converged) override;
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring&, const std::wstring&, int, int) override {}

 private:
  SessionRig& rig_;
};

// alice signed in, with the test services installed and routing over the
// simulated service.
struct SessionRig {
  ManualTimerClock clock;
  SimulatedNetwork s;
  Lines journal;
  SessionServices services{journal};
  SessionBoxes boxes{journal};
  SessionIMServices imServices;
  SessionShareServices shareServices{journal};
  VRQ::Controller::SessionListenersManager manager;
  SessionWindows windows{*this};
  PairedMaker maker{*this};
  std::map<unsigned long, InSessionController*> live;
  std::vector<std::unique_ptr<TestWindow>> testWindows;
  // The paired-phone controllers the sessions were given, last first.
  std::vector<PairedCall*> paired;
  std::vector<DuolineCall*> duoline;
  unsigned long nextView = 100;
  // Ends first, after the rig's own end.
  ClientState client;

  // `topExtra`: more of the service, after its calls.
  explicit SessionRig(const std::string& aliceExtra = "", const std::string& topExtra = "");
  ~SessionRig();
  // Hangs up the calls still live and lets the service answer, as a closing
  // session does.
  void endCalls();
  // The calls end and the sessions close; for a client whose services go
  // before the rig.
  void closeSessions();
  // A session as routing opens one: the controller, its window attached.
  InSessionController& open(int kind, const std::wstring& address, bool docked = false, bool attach = true);
  InSessionController& attachWindow(InSessionController& controller, unsigned long view);
  // A controller the test made itself, given the next window id.
  InSessionController& adopt(InSessionController* controller);
  bool alive(const InSessionController* controller) const;
  void run(long long ms) { s.advance(ms); }
  // Moves the timer clock; waits for `timers` timers to reach the main
  // queue, then runs it.
  void fire(long long ms, std::size_t timers);
  Lines take();
  // The journal's lines that start with `prefix`.
  Lines with(const std::string& prefix) const;
};

// A session window's view manager: the window goes when its session stops.
class WindowBoxes : public SessionBoxes {
 public:
  using SessionBoxes::SessionBoxes;
  std::function<void(unsigned long)> destroyed;
  void destroyView(unsigned long viewId) override {
    SessionBoxes::destroyView(viewId);
    if (destroyed) destroyed(viewId);
  }
};

// A call's own reports as the network would make them reach its views.
void reportNewCall(VRQ::Controller::CallController& call, const VRQ::Controller::CallController::CallInfo& info);
void reportCallStatus(VRQ::Controller::CallController& call, int status);

}  // namespace VRQTest
