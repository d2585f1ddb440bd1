// Sessions of the paired phone's calls from end to end: the simulated desk
// phone reports a call in each mode, routing opens the session of its kind
// with the real call controller of that kind, the call is answered, held
// and ended, and the session closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Controller/Session/PairedCallMaker.h"
#include "SessionFixture.h"

namespace {

using VRQ::Controller::InSessionController;
using VRQTest::Lines;
using VRQTest::SessionRig;

// Splices the mode and any further fields into the one incoming call. The extra text lands right
// after the mode's closing quote, so it must be empty or begin with a comma: mode dl3 with the
// extra , "cancelAfter": 500 gives "mode": "dl3", "cancelAfter": 500}]. The block ends in a comma
// because it is one member of a larger scenario object.
std::string callsIn(const std::string& mode, const std::string& extra) {
  return R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob"}],
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol", "mode": ")" +
         mode + "\"" + extra + R"(}]
  },)";
}

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The scenario is declared before the rig because the rig's constructor takes a pointer into that
// string; with the two members swapped it would read a string not yet built.
struct Paired {
  explicit Paired(const std::string& calls) : scenario(calls), rig("", scenario.c_str()) {
    InSessionController::setPairedCallMaker(&maker);
  }
  InSessionController* session() { return rig.live.empty() ? nullptr : rig.live.begin()->second; }
  // Tests the condition before each step of 50 ms, so one that already holds costs no time, and
  // gives up after 100 steps, 5 seconds of the rig's clock. The closing call decides the result,
  // so a change made by the last step still counts.
  template <class Done>
  bool until(Done done) {
    for (int i = 0; i < 100 && !done(); ++i) rig.run(50);
    return done();
  }
  std::string scenario;
  SessionRig rig;
  VRQ::Controller::PairedCallMaker maker;
};

TEST(PairedSession, DuolineCallAnsweredHeldAndEndedOnThePhone) {
  // The phone's script makes each change here; the test sends no command and just watches. Polling
  // every 50 ms is fine enough to see the hold before the resume 300 ms later.
  Paired p(callsIn("duoline", R"(, "answerAfter": 1000, "steps": [{"after": 300, "do": "hold"},
      {"after": 300, "do": "resume"}, {"after": 300, "do": "hangUp"}])"));
  ASSERT_TRUE(p.until([&] { return p.session() != nullptr; }));
  InSessionController* session = p.session();
  EXPECT_EQ(session->getControllerMode(), InSessionController::ModeDuoline);
  auto* call = session->getConvergedCallController();
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(has(p.rig.journal, "status <INSESSION_STATUS_RECEIVINGCALL>"));
  ASSERT_TRUE(p.until([&] { return call->getCallState() == 4; }));
  ASSERT_TRUE(p.until([&] { return call->isCallonHold(); }));
  EXPECT_TRUE(has(p.rig.journal, "status <INSESSION_STATUS_CALLHELDREMOTELY>"));
  ASSERT_TRUE(p.until([&] { return !call->isCallonHold(); }));
  // An incoming call taken on the phone leaves nothing to show: the session goes.
  ASSERT_TRUE(p.until([&] { return p.session() == nullptr; }));
}

struct Mode {
  const char* name;
  const char* mode;
  int controllerMode;
};

TEST(PairedSession, DL3AndCSTACallsAnsweredHeldAndEndedFromTheClient) {
  const Mode modes[] = {{"DL3", "dl3", InSessionController::ModeDL3},
                        {"CSTA", "csta", InSessionController::ModeCSTA}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    Paired p(callsIn(m.mode, ""));
    ASSERT_TRUE(p.until([&] { return p.session() != nullptr; }));
    InSessionController* session = p.session();
    EXPECT_EQ(session->getControllerMode(), m.controllerMode);
    // The mode picks the getter to ask; the commands below then go through the common base type.
    VRQ::Controller::CallController* call =
        m.controllerMode == InSessionController::ModeDL3 ? session->getDL3CallController()
                                                         : session->getCSTACallController();
    ASSERT_NE(call, nullptr);
    ASSERT_TRUE(p.until([&] { return call->getCallStatus() == 3; }));
    call->onAnswerCommand();
    ASSERT_TRUE(p.until([&] { return call->getCallStatus() == 6; }));
    call->onHoldCommand();
    ASSERT_TRUE(p.until([&] { return call->getCallStatus() == 8; }));
    call->hangUp();
    // The call's end finishes the session: its controllers go with it.
    ASSERT_TRUE(p.until([&] { return p.session() == nullptr; }));
    // The session and call pointers are dead by now, so the counts come from the manager, which
    // outlives them.
    EXPECT_EQ(p.rig.manager.incomingDL3CallCount(), 0);
    EXPECT_EQ(p.rig.manager.loggedCallCount(), 0);
  }
}

TEST(PairedSession, DL3CallEndedByThePhone) {
  Paired p(callsIn("dl3", R"(, "cancelAfter": 500)"));
  ASSERT_TRUE(p.until([&] { return p.session() != nullptr; }));
  VRQ::Controller::CallController* call = p.session()->getDL3CallController();
  ASSERT_NE(call, nullptr);
  // Seeing 1 while the call is up gives the later 0 its meaning: the count went down.
  EXPECT_EQ(p.rig.manager.incomingDL3CallCount(), 1);
  ASSERT_TRUE(p.until([&] { return p.session() == nullptr; }));
  EXPECT_EQ(p.rig.manager.incomingDL3CallCount(), 0);
}

}  // namespace
