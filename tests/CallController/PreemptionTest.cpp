// Precedence preemption end to end below the windows: sessions with real
// call controllers over the simulated service on the manual clock, the
// preemption manager deciding which of them gives way when no further
// window may open, and the waiting call arriving as a fresh new call once
// the preempted call has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CallFixture.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/PreemptionManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "support/CaptureLogger.h"
#include "support/MlppPackage.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

namespace {

using VRQ::Controller::PreemptionManager;
using VRQTest::CallRig;
using VRQTest::has;
using VRQTest::Lines;
using VRQTest::TestController;

std::wstring addressOf(const std::string& name) { return VRQ::fromUtf8("sip:" + name + "@example.test"); }

// The session windows: each new session gets a controller of its own, as
// the view manager builds one; the window limit is the test's.
class SessionWindows : public VRQ::Controller::ISessionViews {
 public:
  explicit SessionWindows(CallRig& rig) : rig_(rig) {}
  bool canOpen = true;
  std::vector<std::string> opened;
  bool canOpenMoreWindows(int) override { return canOpen; }
  unsigned long createSessionView(int, VRQ::Controller::SessionViewParams* params, bool) override {
    const std::string address = VRQ::toUtf8(params->remoteParty.getSipAddress());
    rig_.journal.push_back("window " + address);
    opened.push_back(address);
    rig_.add(params->remoteParty.getSipAddress(), "new " + address);
    return 7000 + static_cast<unsigned long>(opened.size());
  }
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring&, const std::wstring&, int, int) override {}

 private:
  CallRig& rig_;
};

std::vector<int> codes;
int recordPreemption(VRQ::Net::CallHandler* call, const VRQ::Net::INewCallListener::CallDetails& d, int id) {
  codes.push_back(PreemptionManager::startPreemptionOfInstance(call, d, id));
  return codes.back();
}

enum State { Idle = 0, Ringing = 1, Held = 3, Active = 4 };

struct Caller {
  std::string name;
  int value;  // -1 no precedence
  std::string domain = "dsn";
  std::string precedenceNamespace = "";
  std::string steps = "";
};

struct Party {
  Caller caller;
  State state;
};

std::string incomingJson(const Caller& c, long at) {
  std::string j = "{\"at\": " + std::to_string(at) + ", \"from\": \"sip:" + c.name + "@example.test\"";
  if (c.value >= 0) j += ", \"precedence\": " + std::to_string(c.value) + ", \"precedenceDomain\": \"" + c.domain + "\"";
  if (!c.precedenceNamespace.empty()) j += ", \"precedenceNamespace\": \"" + c.precedenceNamespace + "\"";
  if (!c.steps.empty()) j += ", \"steps\": " + c.steps;
  return j + "}";
}

// Existing callers ring at one second, the new ones from three seconds on,
// a tenth of a second apart.
std::string scenarioOf(const std::vector<Party>& parties, const std::vector<Caller>& newCalls) {
  std::string in;
  long at = 1000;
  for (const Party& p : parties) {
    if (p.state == Idle) continue;
    if (!in.empty()) in += ", ";
    in += incomingJson(p.caller, at);
    at += 10;
  }
  at = 3000;
  for (const Caller& c : newCalls) {
    in += ", " + incomingJson(c, at);
    at += 100;
  }
  return "\"calls\": {\"preemptionTone\": 2500, \"incoming\": [" + in + "]},";
}

// The manager and the settings of one row; gone before the rig's network.
struct Preemption {
  Preemption(CallRig& r, int maxSessions, bool unansweredFirst, int userRoutine) {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nMaxSessions=" + std::to_string(maxSessions) +
                                                       "\nPreemptUnansweredFirst=" + (unansweredFirst ? "1" : "0") +
                                                       "\n");
    VRQ::Data::ProvisioningManager::instance().setServicePackage(VRQTest::mlppPackage(userRoutine));
    PreemptionManager::initInstance(r.manager, &r.s.net());
    r.manager.setPreemptionStarter(&recordPreemption);
    codes.clear();
  }
  ~Preemption() {
    PreemptionManager::exitInstance();
  }
};

std::size_t indexOf(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(Preemption, WhichSessionGivesWayAndWhenTheWaitingCallArrives) {
  struct Row {
    const char* what;
    bool unansweredFirst;
    int maxSessions;
    std::vector<Party> parties;
    std::vector<Caller> newCalls;
    std::vector<int> codes;
    std::vector<std::string> preempted;  // controllers told status 21
    std::vector<std::string> stopped;    // sessions stopped without a call
    std::string arrives;                 // the caller that gets a new session
    int userRoutine = 0;
  };
  const Caller zedNone{"zed", -1};
  const Row rows[] = {
      {"no precedence below the limit", false, 2, {{{"carol", 0}, Active}}, {zedNone}, {1}, {}, {}, ""},
      {"no precedence at the limit", false, 1, {{{"carol", 0}, Active}}, {zedNone}, {0}, {}, {}, ""},
      {"precedence domains differ", false, 1, {{{"carol", 0}, Active}}, {{"zed", 3, "uc"}}, {0}, {}, {}, ""},
      {"precedence domains differ only in case", false, 1, {{{"carol", 0, "dsn", "DSN"}, Active}},
       {{"zed", 3}}, {2}, {"carol"}, {}, "zed"},
      {"target level missing from the package", false, 1, {{{"carol", 7}, Active}}, {{"zed", 1}}, {2},
       {"carol"}, {}, "zed"},
      {"preemptor level missing from the package", false, 1, {{{"carol", 0}, Active}}, {{"zed", 8}}, {0}, {}, {},
       ""},
      {"unanswered higher call fails the new one", true, 5, {{{"carol", 3}, Ringing}}, {{"zed", 2}}, {0}, {}, {},
       ""},
      {"unanswered higher call with the switch off", false, 5, {{{"carol", 3}, Ringing}}, {{"zed", 2}}, {1}, {},
       {}, ""},
      {"two lower unanswered calls", true, 5, {{{"carol", 0}, Ringing}, {{"dave", 1}, Ringing}}, {{"zed", 3}},
       {2}, {"carol", "dave"}, {}, "zed"},
      {"emergency call blocks a routine caller", true, 2,
       {{{"erin", 0, "esnet"}, Active}, {{"carol", 0}, Active}}, {{"zed", 1}}, {0}, {}, {}, "", 1},
      {"emergency block off with the switch", false, 2,
       {{{"erin", 0, "esnet"}, Active}, {{"carol", 0}, Active}}, {{"zed", 1}}, {2}, {"carol"}, {}, "zed", 1},
      {"a higher call takes over the waiting one", false, 1, {{{"carol", 0}, Active}}, {{"yan", 1}, {"zed", 3}},
       {2, 2}, {"carol"}, {}, "zed"},
      {"an idle session goes first", false, 2, {{{"carol", 0}, Active}, {{"ivy", -1}, Idle}}, {{"zed", 3}}, {1},
       {}, {"ivy"}, ""},
      {"held before active at equal precedence", false, 2, {{{"carol", 0}, Active}, {{"dave", 0}, Held}},
       {{"zed", 2}}, {2}, {"dave"}, {}, "zed"},
      {"the lowest precedence gives way", false, 2, {{{"carol", 1}, Active}, {{"dave", 0}, Active}}, {{"zed", 2}},
       {2}, {"dave"}, {}, "zed"},
      {"a call preempted earlier is waited for", false, 2,
       {{{"carol", 1, "dsn", "", R"([{"after": 200, "do": "preempt"}])"}, Active}, {{"dave", 0}, Active}},
       {{"zed", 3}}, {2}, {"carol"}, {}, "zed"},
  };
  for (const Row& row : rows) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(row.what);
    CallRig r(scenarioOf(row.parties, row.newCalls));
    SessionWindows windows(r);
    r.manager.setViews(&windows);
    Preemption preemption(r, row.maxSessions, row.unansweredFirst, row.userRoutine);
    std::vector<TestController*> controllers;
    for (const Party& p : row.parties) controllers.push_back(&r.add(addressOf(p.caller.name), p.caller.name));
    // The callers' times count from the registration, a little after the rig's start.
    r.run(1000);
    for (std::size_t i = 0; i < row.parties.size(); ++i) {
      const State state = row.parties[i].state;
      if (state == Held || state == Active) {
        EXPECT_TRUE(controllers[i]->answerRingingCall());
      }
      r.run(0);
      if (state == Held) controllers[i]->onHoldCommand();
      r.run(0);
      EXPECT_EQ(controllers[i]->getCallState(), static_cast<int>(state)) << row.parties[i].caller.name;
    }
    windows.canOpen = false;
    r.run(2500 + 100 * static_cast<long long>(row.newCalls.size()));
    EXPECT_EQ(codes, row.codes);
    r.run(6000);
    const Lines got = r.take();

    std::vector<std::string> preempted;
    std::vector<std::string> stopped;
    for (std::size_t i = 0; i < row.parties.size(); ++i) {
      const std::string& name = row.parties[i].caller.name;
      if (has(got, name + " 21")) preempted.push_back(name);
      if (!r.sessions[i]->stops.empty()) stopped.push_back(name);
    }
    EXPECT_EQ(preempted, row.preempted);
    EXPECT_EQ(stopped, row.stopped);
    if (row.arrives.empty()) {
      EXPECT_TRUE(windows.opened.empty());
    } else {
      const std::string address = "sip:" + row.arrives + "@example.test";
      EXPECT_EQ(windows.opened, std::vector<std::string>{address});
      // A fresh new call, ringing, once the preempted call has ended.
      const std::size_t window = indexOf(got, "window " + address);
      EXPECT_LT(indexOf(got, row.preempted.front() + " 10"), window);
      EXPECT_LT(window, indexOf(got, "new " + address + " 3"));
      EXPECT_EQ(r.controllers.back()->getCallStatus(), VRQ::Controller::CS_Ringing);
    }
    EXPECT_TRUE(PreemptionManager::instance()->preemptionsInProgress().empty());
    // The rig's network checks at its end that every handle came back.
  }
}

// A preemption waiting on a call controller: counts the times it is told
// the call has gone.
struct WaitingPreemption : VRQ::Controller::IPreemptionHandler {
  int done = 0;
  void onPreempted() override { ++done; }
};

TEST(Preemption, ASecondPreemptionOfTheSameCallIsRefusedAndTheFirstIsToldOnce) {
  CallRig r;
  TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
  WaitingPreemption first;
  WaitingPreemption second;
  VRQTest::ScopedCapture capture("ERROR,ADVUSERLOG");
  EXPECT_TRUE(c.preemptCall(&first));
  EXPECT_FALSE(c.preemptCall(&second));
  EXPECT_TRUE(capture.logger().contains("preemptionHandler_ == NULL"));
  EXPECT_TRUE(capture.logger().contains("Call already has a preemption handler Attached"));
  EXPECT_TRUE(capture.logger().contains("unable to preempt call. preemptHandler or callhandler is invalid"));
  r.run(0);
  EXPECT_TRUE(has(r.take(), "bob 21"));
  EXPECT_EQ(first.done, 0);  // the call is still being torn down
  r.run(3500);
  const Lines end = r.take();
  EXPECT_TRUE(has(end, "bob 10"));
  EXPECT_TRUE(has(end, "bob 20"));
  EXPECT_EQ(first.done, 1);
  EXPECT_EQ(second.done, 0);
  // Without a call nothing can be preempted.
  EXPECT_FALSE(c.preemptCall(&second));
}

TEST(Preemption, ThePreemptionToneFollowsTheStateOfThePreemptedCall) {
  struct Row {
    const char* what;
    bool incoming;
    bool hold;
    const char* tone;  // nullptr: none
    bool endedAtOnce;
  };
  const Row rows[] = {
      {"an incoming call still ringing", true, false, nullptr, true},
      {"a connected call", false, false, "play preemption loop always", false},
      {"a held call", false, true, "play preemption held loop always", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CallRig r;
    TestController* c = nullptr;
    if (row.incoming) {
      c = &r.add(L"sip:carol@example.test", "call");
      r.run(3000);
      ASSERT_EQ(c->getCallStatus(), VRQ::Controller::CS_Ringing);
    } else {
      c = &r.connect(L"sip:bob@example.test", "call", 1500);
      if (row.hold) {
        c->onHoldCommand();
        r.run(0);
        ASSERT_EQ(c->getCallStatus(), VRQ::Controller::CS_HeldLocally);
      }
    }
    r.take();
    r.s.net().callHandler_Preempt(c->getCallHandler());
    r.run(0);
    const Lines got = r.take();
    EXPECT_TRUE(has(got, "call 21"));
    EXPECT_TRUE(c->isCallPreempted());
    std::vector<std::string> tones;
    for (const std::string& line : got)
      if (line.rfind("play preemption", 0) == 0) tones.push_back(line);
    EXPECT_EQ(tones, row.tone != nullptr ? std::vector<std::string>{row.tone} : std::vector<std::string>{});
    // A ringing call the network preempts ends at once; any other after
    // its parties heard the tone.
    EXPECT_EQ(has(got, "call 10"), row.endedAtOnce);
    r.run(3500);
    EXPECT_FALSE(c->isCallAlive());
    // Only the ringing call counts as ended by the preemption: its session
    // may close by itself; the others stay to show what happened.
    EXPECT_EQ(c->canCloseSession(), row.endedAtOnce);
  }
}

TEST(Preemption, APrecedenceChangeReplacesTheCallsLevelOnlyWhenItCarriesOne) {
  CallRig r(R"("calls": {"incoming": [{"at": 1000, "from": "sip:carol@example.test", "precedence": 0,
      "steps": [{"after": 100, "do": "precedence", "precedence": 3, "precedenceDomain": "uc"},
                {"after": 100, "do": "precedence"}]}]},)");
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(1000);
  EXPECT_EQ(c.getCallPriority().getValue(), 0);
  EXPECT_TRUE(c.answerRingingCall());
  r.run(150);
  EXPECT_EQ(c.getCallPriority(), VRQ::Net::MlppResourcePriority("uc", 3));
  r.run(100);
  // The second change carried no precedence: the level stays.
  EXPECT_EQ(c.getCallPriority(), VRQ::Net::MlppResourcePriority("uc", 3));
}

TEST(Preemption, ACallInTheEmergencyNetworkIsActiveAsAnEmergencyCallUntilItEnds) {
  CallRig r(R"("calls": {"incoming": [{"at": 1000, "from": "sip:psap@example.test", "precedence": 0,
      "precedenceDomain": "esnet"}]},)");
  TestController& c = r.add(L"sip:psap@example.test", "psap");
  r.run(1000);
  EXPECT_TRUE(c.answerRingingCall());
  r.run(0);
  EXPECT_EQ(c.getCallStatus(), VRQ::Controller::CS_EmergencyActive);
  EXPECT_TRUE(c.isEmergencyCall());
  EXPECT_TRUE(r.manager.isEmergencyMode());
  c.hangUp();
  r.run(0);
  EXPECT_FALSE(r.manager.isEmergencyMode());
  EXPECT_FALSE(c.isCallAlive());
}

}  // namespace
