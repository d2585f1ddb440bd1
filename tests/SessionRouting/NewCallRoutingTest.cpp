// onNewCall as one decision table against the simulated service on the
// manual clock: what the network is asked, what the call log holds, who
// takes the call, and every handle given back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RoutingFixture.h"
#include "NewCallCapture.h"
#include "SimulatedNetwork.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

namespace {

using VRQ::Controller::SessionListenersManager;
using VRQ::Net::INewCallListener;
using VRQTest::EventLine;
using VRQTest::Lines;
using VRQTest::SimulatedNetwork;
using VRQTest::TestCall;
using VRQTest::TestSession;
using VRQTest::TestViews;

using Capture = VRQTest::NewCallCapture;

// Collects the ids of log entries whose end time gets set. The log is shared by the process, so a
// row looks at whether the list grew, not at its contents.
class EndTimes : public VRQ::Data::CallLogger::ILogChangedEventHandler {
 public:
  std::vector<int> closed;
  void onSetEndTime(const VRQ::Data::CallLogger::CallLogEntry& e) override { closed.push_back(e.getID()); }
};

struct World;
using Setup = std::function<void(World&)>;

// One incoming call from carol, captured, and a manager with test windows.
struct World {
  SimulatedNetwork s{VRQTest::baseScenario("", VRQTest::kCarolCalls)};
  // Takes carol's call in the manager's place, so a test can alter the details first and hand the
  // call to onNewCall itself.
  Capture capture;
  Lines journal;
  SessionListenersManager manager;
  TestViews views{journal, manager, s.net()};
  EventLine far{journal, "far"};
  EndTimes endTimes;
  INewCallListener::CallDetails details;
  std::shared_ptr<VRQ::Data::ServicePackage> package;
  // Held by pointer so that the address of a call or session stays the same as the vectors grow;
  // the manager and the sessions are given raw pointers. The calls are declared first, so they
  // outlive the sessions pointing at them.
  std::vector<std::unique_ptr<TestCall>> ownCalls;
  std::vector<std::unique_ptr<TestSession>> ownSessions;

  World() {
    auto& prefs = VRQ::Data::PreferencesManager::instance();
    prefs.getUserSettings().setDoNotDisturb(false);
    prefs.getUserSettings().setCallForward(false, L"");
    prefs.getk700xPrefs().setUsePhone(false);
    package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Calls, true);
    manager.setNetwork(&s.net());
    manager.setViews(&views);
    VRQ::Data::SessionLog::instance().logChangedEventHandlers_.add(&endTimes);
    s.net().setNewCallListener(&capture);
    s.signIn(L"alice", L"secret");
    s.advance(1500);
    details = capture.details;
    // Whatever the network tells this call before the routing registers a
    // listener of its own shows up as "far".
    if (capture.call != nullptr) s.net().callHandler_RegisterListener(capture.call, &far);
  }
  // The log is not owned by this object, so endTimes must come off its handlers here. The sessions
  // and the capture are likewise detached while the manager and the network still exist.
  ~World() {
    VRQ::Data::SessionLog::instance().logChangedEventHandlers_.remove(&endTimes);
    for (auto& session : ownSessions) manager.unregisterListener(session.get());
    s.net().setNewCallListener(nullptr);
  }
  // Registers a session whose call is live or idle: a live one can make the user busy, an idle one
  // for the caller's address can take the call without a new window.
  TestSession& addSession(const std::wstring& address, const std::string& name, bool alive) {
    ownCalls.push_back(std::make_unique<TestCall>(journal, name, manager, s.net()));
    ownCalls.back()->alive = alive;
    ownSessions.push_back(std::make_unique<TestSession>(VRQ::Net::RemotePartyInfo(address, L""), ownCalls.back().get()));
    manager.registerListener(ownSessions.back().get());
    return *ownSessions.back();
  }
  void mlpp(bool enabled) {
    VRQ::Net::ServicePackage::MLPPNamespaceConfig space;
    space.networkDomain = "dsn";
    // In this namespace 4 is routine. With MLPP on, a call with priority 1 therefore counts as
    // precedence and passes do-not-disturb, while one with 4 is refused like a plain call.
    space.routineValue = 4;
    package->addMLPPNamespace(space);
    package->setMLPPEnabled(enabled);
  }
  // The package is installed at this point so that changes made by a setup are in it. Advancing by
  // 0 lets the reports already due reach the journal before it is copied and cleared.
  Lines route() {
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
    manager.onNewCall(capture.call, details);
    s.advance(0);
    Lines got = journal;
    journal.clear();
    return got;
  }
};

// The starter is a plain function that gets no test object, so its answer is kept at file scope;
// whoever changes it must put back NoPreemption for the next row or test.
int preemptionAnswer = SessionListenersManager::NoPreemption;
// A preemption in progress keeps a reference of its own on the waiting call.
VRQ::Net::INetwork* preemptionNetwork = nullptr;
int answerPreemption(VRQ::Net::CallHandler* call, const INewCallListener::CallDetails&, int) {
  if (preemptionAnswer == SessionListenersManager::PreemptionInProgress && preemptionNetwork != nullptr)
    preemptionNetwork->callHandler_AddRef(call);
  return preemptionAnswer;
}

std::unique_ptr<TestCall> viewlessCall;
// Ownership stays with viewlessCall, so the row must end the call before it resets the pointer.
VRQ::Controller::INewCallListener* makeViewless() { return viewlessCall.get(); }

// Both directions are counted because some rows set incoming to false, and an entry on the
// outgoing side must not be missed.
std::size_t logSize() {
  const auto& log = VRQ::Data::SessionLog::instance();
  return static_cast<std::size_t>(std::distance(log.getIncomingCallBegin(), log.getIncomingCallEnd()) +
                                  std::distance(log.getOutgoingCallBegin(), log.getOutgoingCallEnd()));
}

const std::string kWindow = "window 0 kind 0 sip:carol@example.test";
// 6 is HUR_LocalDeclined and 10 is HUR_Transferred, so a forwarded call is not reported as
// declined.
const Lines kRefused = {"far hangup 6", "far done"};
const Lines kForwarded = {"far hangup 10", "far done"};

struct Row {
  const char* name;
  Setup setup;
  Lines lines;  // up to and with the routing's own answer
  bool logged;  // the call has an entry of its own (else -1)
  bool closed;  // the routing closed it
};

TEST(NewCallRouting, DecisionTable) {
  auto dnd = [](World&) { VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(true); };
  const Row rows[] = {
      {"a new window", [](World&) {}, {kWindow, "new takes call #"}, true, false},
      {"do-not-disturb", dnd, kRefused, true, true},
      {"do-not-disturb left to the service",
       [&](World& w) {
         dnd(w);
         VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nBypassClientDoNotDisturb=1\n");
       },
       {kWindow, "new takes call #"}, true, false},
      {"do-not-disturb left to the service, forwarding with the desk phone",
       [&](World& w) {
         // With the bypass on, the forwarding that would otherwise end the call with reason 10 is
         // skipped along with do-not-disturb, so the window opens.
         dnd(w);
         VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nBypassClientDoNotDisturb=1\n");
         auto& prefs = VRQ::Data::PreferencesManager::instance();
         prefs.getUserSettings().setCallForward(true, L"sip:bob@example.test");
         prefs.getk700xPrefs().setUsePhone(true);
       },
       {kWindow, "new takes call #"}, true, false},
      {"do-not-disturb, emergency",
       [&](World& w) {
         dnd(w);
         w.details.priorityHeader = L"emergency";
       },
       {kWindow, "new takes call #"}, true, false},
      {"do-not-disturb, Emergency",
       [&](World& w) {
         // The header is matched with its case: emergency passes do-not-disturb, Emergency does
         // not.
         dnd(w);
         w.details.priorityHeader = L"Emergency";
       },
       kRefused, true, true},
      {"do-not-disturb, precedence with MLPP",
       [&](World& w) {
         dnd(w);
         w.mlpp(true);
         w.details.priority = VRQ::Net::MlppResourcePriority("dsn", 1);
       },
       {kWindow, "new takes call #"}, true, false},
      {"do-not-disturb, precedence without MLPP",
       [&](World& w) {
         dnd(w);
         w.mlpp(false);
         w.details.priority = VRQ::Net::MlppResourcePriority("dsn", 1);
       },
       kRefused, true, true},
      {"do-not-disturb, routine precedence with MLPP",
       [&](World& w) {
         dnd(w);
         w.mlpp(true);
         w.details.priority = VRQ::Net::MlppResourcePriority("dsn", 4);
       },
       kRefused, true, true},
      {"forwarding with the desk phone",
       [](World&) {
         // Both settings are needed: with forwarding alone, as in the next row, the call opens a
         // window.
         auto& prefs = VRQ::Data::PreferencesManager::instance();
         prefs.getUserSettings().setCallForward(true, L"sip:bob@example.test");
         prefs.getk700xPrefs().setUsePhone(true);
       },
       kForwarded, true, true},
      {"forwarding without the desk phone",
       [](World&) {
         VRQ::Data::PreferencesManager::instance().getUserSettings().setCallForward(true, L"sip:bob@example.test");
       },
       {kWindow, "new takes call #"}, true, false},
      {"busy on a call",
       [](World& w) {
         w.package->setBusyOnCall(true);
         w.addSession(L"sip:dave@example.test", "dave", true);
       },
       kRefused, true, true},
      {"window limit, no idle session", [](World& w) { w.views.canOpen = false; }, kRefused, true, true},
      {"window limit, idle session of the party",
       [](World& w) {
         // No window may open, yet the call is taken, because an idle session for the same address
         // needs no new one.
         w.views.canOpen = false;
         w.addSession(L"sip:carol@example.test", "carol", false);
       },
       {"carol takes call #"}, true, false},
      {"idle session of the party",
       [](World& w) { w.addSession(L"sip:carol@example.test", "carol", false); }, {"carol takes call #"}, true,
       false},
      {"MLPP, preemption failed",
       [](World& w) {
         w.views.canOpen = false;
         w.mlpp(true);
         preemptionAnswer = SessionListenersManager::PreemptionFailed;
       },
       kRefused, true, true},
      {"MLPP, no preemption",
       [](World& w) {
         w.views.canOpen = false;
         w.mlpp(true);
         preemptionAnswer = SessionListenersManager::NoPreemption;
       },
       kRefused, true, true},
      {"window-less", [](World& w) { w.manager.setViewlessModeForCall(true); w.details.windowless = true; },
       {"viewless takes call #"}, true, false},
      {"window-less mode, the call not window-less", [](World& w) { w.manager.setViewlessModeForCall(true); },
       {kWindow, "new takes call #"}, true, false},
      {"the window cannot be made", [](World& w) { w.views.failCreate = true; },
       {kWindow, "far hangup 6", "far done"}, true, false},
      {"a conference's leg",
       [](World& w) { w.details.remoteParty.setSipAddress(L"sip:Conference@example.test"); },
       {"window 0 kind 0 sip:Conference@example.test", "new takes call -1"}, false, false},
      {"network-made transfer",
       [](World& w) {
         // A transfer the network made gets -1 as its id and no log entry. In the next row a
         // transfer reference without the transfer flag is logged as usual.
         w.details.incoming = false;
         w.details.transfer = true;
       },
       {kWindow, "new takes call -1"}, false, false},
      {"network-made call with a transfer reference",
       [](World& w) {
         w.details.incoming = false;
         w.details.transferReference = 7;
       },
       {kWindow, "new takes call #"}, true, false},
  };
  for (const Row& row : rows) {
    // Declared ahead of the world so that it ends after it: the world's destructor still uses the
    // session log.
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(row.name);
    World w;
    ASSERT_NE(w.capture.call, nullptr);
    viewlessCall = std::make_unique<TestCall>(w.journal, "viewless", w.manager, w.s.net());
    w.manager.setViewlessCallMaker(&makeViewless);
    w.manager.setPreemptionStarter(&answerPreemption);
    row.setup(w);
    const int before = static_cast<int>(w.endTimes.closed.size());
    const std::size_t entriesBefore = logSize();
    Lines got = w.route();
    // The entry id stands as "#" unless it is -1.
    int entryId = -1;
    // The searched text is 12 characters long, so at + 12 is where the id starts: "new takes call
    // 57" becomes "new takes call #" with entryId 57, and an id of -1 is left readable.
    for (std::string& line : got) {
      const auto at = line.find(" takes call ");
      if (at == std::string::npos) continue;
      const std::string id = line.substr(at + 12);
      if (id != "-1") {
        entryId = std::stoi(id);
        line = line.substr(0, at + 12) + "#";
      }
    }
    EXPECT_EQ(got, row.lines);
    VRQ::Data::CallLogger::CallLogEntry entry;
    if (entryId >= 0) {
      EXPECT_TRUE(VRQ::Data::SessionLog::instance().getCallLogEntry(entryId, entry));
    }
    // Checked before the hang-up below, since ending the call could set an end time too and hide
    // whether the routing did it.
    EXPECT_EQ(row.closed, static_cast<int>(w.endTimes.closed.size()) > before);
    // The call is still up where somebody took it: end it from here.
    if (w.s.net().handles().refCount(w.capture.call) > 0) {
      w.s.net().callHandler_Hangup(w.capture.call);
      w.s.advance(0);
    }
    EXPECT_EQ(w.s.net().handles().refCount(w.capture.call), 0) << "handle left referenced";
    viewlessCall.reset();
    EXPECT_EQ(row.logged ? entriesBefore + 1 : entriesBefore, logSize());
    preemptionAnswer = SessionListenersManager::NoPreemption;
  }
}

TEST(NewCallRouting, TheMarkFlagMarksTheEntryAndAPreemptionInProgressOwnsTheCall) {
  World w;
  ASSERT_NE(w.capture.call, nullptr);
  w.details.callLogMark = true;
  w.views.canOpen = false;
  w.mlpp(true);
  preemptionAnswer = SessionListenersManager::PreemptionInProgress;
  // Setting the network makes answerPreemption add its reference; in the table it stays null, and
  // no row there answers with a preemption in progress.
  preemptionNetwork = &w.s.net();
  w.manager.setPreemptionStarter(&answerPreemption);
  // With a preemption in progress nothing is reported yet: no window opens and the waiting call is
  // not hung up.
  EXPECT_EQ(w.route(), Lines{});
  preemptionAnswer = SessionListenersManager::NoPreemption;
  preemptionNetwork = nullptr;
  bool marked = false;
  const auto& log = VRQ::Data::SessionLog::instance();
  // The flag is overwritten on every pass, so it ends as that of the last incoming entry in the
  // log's order.
  for (auto it = log.getIncomingCallBegin(); it != log.getIncomingCallEnd(); ++it) marked = it->second.isMarked;
  EXPECT_TRUE(marked);
  // The preemption holds the call now, with the routing's reference given
  // back (the library keeps its own until the call is done); it ends it here.
  EXPECT_EQ(w.s.net().handles().refCount(w.capture.call), 2);
  // The count of 2 is the library's reference plus the preemption's. The hang-up comes while the
  // handle is still held, Release gives back the preemption's, and the advance lets the call
  // finish.
  w.s.net().callHandler_Hangup(w.capture.call);
  w.s.net().callHandler_Release(w.capture.call);
  w.s.advance(0);
}

}  // namespace
