// Closing and stopping a session: the warning before a live call is ended,
// what each kind of session does with its call, the waits of a stop and
// the end that takes the window and the controller away.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Controller/Calls/CallStatus.h"
#include "SessionFixture.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqnetwork/NewCallParams.h"

namespace {

using testing::ElementsAre;
using VRQTest::Lines;
using VRQTest::SessionRig;
using VRQ::Controller::InSessionController;
namespace CS = VRQ::Controller;

// The close warning's preference and remembered answer (-1: none).
void warnOnClose(bool dontWarn, int remembered) {
  // These preferences live in a shared instance and outlast a test, so the tests that depend on
  // them set them first. In this file 2 stands for yes and 3 for no; a negative value removes the
  // stored answer, which is not the same as a stored no.
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  prefs.getUserIntfPrefs().setDontWarnOnClose(dontWarn);
  if (remembered < 0)
    prefs.getUserSettings().remMessageBoxResult(InSessionController::kCloseWarningBox);
  else
    prefs.getUserSettings().setMessageBoxResult(InSessionController::kCloseWarningBox, remembered);
}

// The order of the values is used as an index into the status table of the test below, so the two
// must be changed together.
enum CallState { Failed, RingingIn, Active, Parked };

TEST(SessionClose, TheWarningAndTheEndByKindStateAndPreference) {
  struct Case {
    const char* name;
    int kind;
    CallState state;
    bool dontWarn;
    int remembered;
    int answer;
    bool asked;
    const char* end;  // what the call controller is told, "" nothing
  };
  // Where no box is expected, the box's answer is set against the expected outcome. "No warning,
  // yes remembered" has 3 waiting in the box, for example: if the session asked after all, the
  // call would stay up and the row would fail.
  const Case cases[] = {
      {"DL3 active, accepted", 3, Active, false, -1, 2, true, "dl3 release"},
      {"DL3 active, refused", 3, Active, false, -1, 3, true, ""},
      {"CSTA active, accepted", 5, Active, false, -1, 2, true, "csta hang up"},
      {"Duoline active", 2, Active, false, -1, 3, false, "duoline hang up"},
      {"DL3 failed", 3, Failed, false, -1, 3, false, ""},
      {"DL3 ringing incoming", 3, RingingIn, false, -1, 3, false, "dl3 release"},
      {"CSTA parked", 5, Parked, false, -1, 3, false, "csta hang up"},
      {"no warning, nothing remembered", 3, Active, true, -1, 3, false, "dl3 release"},
      {"no warning, yes remembered", 3, Active, true, 2, 3, false, "dl3 release"},
      {"no warning, no remembered", 5, Active, true, 3, 2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warnOnClose(c.dontWarn, c.remembered);
    SessionRig rig;
    rig.boxes.answer = c.answer;
    InSessionController& session = rig.open(c.kind, L"sip:bob@example.test");
    // A Duoline session has its call in a list of its own and needs no status fired; the other
    // kinds use the paired call.
    if (c.kind == 2) {
      rig.duoline.front()->alive = true;
    } else {
      VRQTest::PairedCall& call = *rig.paired.front();
      // Direction and liveness are set before the status is fired, so that whatever reads them
      // during the notification sees the finished state.
      call.callInfo_.incoming = c.state == RingingIn;
      call.alive = c.state != Failed;
      const int status[] = {CS::CS_OutgoingFailed, CS::CS_Ringing, CS::CS_Active, CS::CS_Parked};
      call.fireCallStatusChanged(status[c.state]);
    }
    rig.take();
    session.close();
    // Counts a box whether its text begins with a marked or a plain resource name, so a box is not
    // missed for its form.
    EXPECT_EQ(c.asked ? 1u : 0u, rig.with("box <").size() + rig.with("box INSESSION").size());
    if (c.asked) {
      EXPECT_THAT(rig.with("box"), ElementsAre("box INSESSION_WARNONACTIVE_TEXT INSESSION_WARNONACTIVE_TITLE type 2 "
                                               "check INSESSION_DISABLEWARNONACTIVE_CHECKBOX"));
    }
    const Lines ends = rig.with(c.kind == 2 ? "duoline" : c.kind == 3 ? "dl3" : "csta");
    EXPECT_EQ(*c.end ? Lines{c.end} : Lines{}, ends);
    if (*c.end) {
      // The session waits for its call's end, out of routing.
      EXPECT_TRUE(rig.alive(&session));
      // A session on its way out has already left routing, though the controller itself stays
      // until the call reports its end.
      EXPECT_TRUE(rig.manager.getAllSessions().empty());
    } else if (c.state == Failed) {
      EXPECT_FALSE(rig.alive(&session)) << "nothing live: the session ends at once";
    } else {
      // After a refusal nothing has changed: the session is alive and routing still knows it.
      EXPECT_TRUE(rig.alive(&session));
      EXPECT_EQ(1u, rig.manager.getAllSessions().size());
    }
  }
  warnOnClose(false, -1);
}

TEST(SessionClose, ATickedBoxRemembersTheAnswerAndTheNextCloseDoesNotAsk) {
  warnOnClose(false, -1);
  SessionRig rig;
  // The tick stores two things, the wish not to be warned and the answer given. The second close
  // needs both: it asks nothing and acts on the stored 2 by releasing its call.
  rig.boxes.tick = true;
  InSessionController& first = rig.open(3, L"sip:bob@example.test");
  rig.paired.front()->fireCallStatusChanged(CS::CS_Active);
  first.close();
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  EXPECT_TRUE(prefs.getUserIntfPrefs().getDontWarnOnCloseValue());
  EXPECT_EQ(2, prefs.getUserSettings().getMessageBoxResult(InSessionController::kCloseWarningBox));
  rig.take();
  InSessionController& second = rig.open(3, L"sip:erin@example.test");
  rig.paired.front()->fireCallStatusChanged(CS::CS_Active);
  second.close();
  EXPECT_TRUE(rig.with("box").empty());
  EXPECT_THAT(rig.with("dl3"), ElementsAre("dl3 release"));
  warnOnClose(false, -1);
}

TEST(SessionClose, AnUntickedBoxForgetsARememberedAnswer) {
  // An answer of 2 is stored but the warning is still on, so the box is shown all the same. Its
  // answer 3 comes without a tick, which both keeps the session and wipes the stored answer.
  warnOnClose(false, 2);
  SessionRig rig;
  rig.boxes.answer = 3;
  InSessionController& session = rig.open(3, L"sip:bob@example.test");
  rig.paired.front()->fireCallStatusChanged(CS::CS_Active);
  session.close();
  EXPECT_FALSE(
      VRQ::Data::PreferencesManager::instance().getUserSettings().findMessageBoxResult(InSessionController::kCloseWarningBox));
  EXPECT_TRUE(rig.alive(&session));
}

// The call the user closed on ends at the far end too, and the session goes
// once the call is done.
TEST(SessionClose, ClosingAnActiveCallEndsItAtTheFarEnd) {
  warnOnClose(false, -1);
  SessionRig rig;
  // Starts at -1, a value no real count has, so a handler that was not called cannot pass for one
  // told 0.
  struct Count : VRQ::Controller::SessionListenersManager::ICallCountHandler {
    int count = -1;
    void onCallCountChange(int c) override { count = c; }
  } count;
  rig.manager.callCountHandlers_.add(&count);
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  VRQ::Net::NewCallParams call;
  call.target = L"sip:bob@example.test";
  // Placed at the service rather than through the session; routing brings it to the open session
  // because the party is the same.
  rig.s.net().newCall(call, false);
  rig.run(1500);
  ASSERT_EQ(CS::CS_Active, session.getCallController()->getCallStatus());
  EXPECT_EQ(1, count.count);
  rig.take();
  session.close();
  EXPECT_EQ(1u, rig.with("box INSESSION_WARNONACTIVE_TEXT").size());
  rig.run(100);
  EXPECT_EQ(0, count.count) << "the far end's call is over";
  // A run of 0 lets queued work finish without moving the clock. The call's end queues the
  // session's removal, so the session is looked for after this run.
  rig.run(0);
  EXPECT_FALSE(rig.alive(&session));
  EXPECT_THAT(rig.with("remove controller"), ElementsAre("remove controller 100"));
  // The handler is a local declared after the rig and is destroyed before it, so it has to leave
  // the manager's list here.
  rig.manager.callCountHandlers_.remove(&count);
}

TEST(SessionClose, ARingingIncomingCallClosesWithoutAsking) {
  warnOnClose(false, -1);
  SessionRig rig;
  // Carol's call comes from the rig's default scenario. Routing opens the session for it, which is
  // why the test fetches it from the live ones instead of opening it.
  rig.run(3100);
  ASSERT_EQ(1u, rig.live.size()) << "carol's call opened a session";
  InSessionController& session = *rig.live.begin()->second;
  ASSERT_EQ(CS::CS_Ringing, session.getCallController()->getCallStatus());
  rig.take();
  session.close();
  EXPECT_TRUE(rig.with("box").empty());
  rig.run(100);
  EXPECT_TRUE(rig.live.empty());
}

TEST(SessionClose, ASecondStopDuringAPendingEndEndsNothingTwice) {
  SessionRig rig;
  InSessionController& session = rig.open(3, L"sip:bob@example.test");
  VRQTest::PairedCall& call = *rig.paired.front();
  call.fireCallStatusChanged(CS::CS_Active);
  rig.take();
  session.stopSession(false);
  // The first stop has already released the call and is waiting for its end. A second one, even
  // with the other argument, must neither release again nor drop the session early.
  session.stopSession(true);
  EXPECT_THAT(rig.with("dl3"), ElementsAre("dl3 release"));
  EXPECT_TRUE(rig.alive(&session));
  // The call is marked dead before it reports Done; the session then has nothing left to wait for.
  call.alive = false;
  call.fireCallStatusChanged(CS::CS_Done);
  rig.run(0);
  EXPECT_FALSE(rig.alive(&session));
  EXPECT_THAT(rig.with("dl3"), ElementsAre("dl3 release"));
}

TEST(SessionClose, TheConversationsLeaveDuringAPendingCallEndOnlyClearsItsWait) {
  SessionRig rig;
  InSessionController& session = rig.open(3, L"sip:bob@example.test");
  VRQTest::PairedCall& call = *rig.paired.front();
  call.fireCallStatusChanged(CS::CS_Active);
  session.stopSession(false);
  // A stop may wait for the call and for the conversation separately. This clears the
  // conversation's wait alone; were one flag shared by both, the session would go while its call
  // was still up.
  session.onCanCloseIMSession();
  rig.run(0);
  EXPECT_TRUE(rig.alive(&session)) << "the call's end is still awaited";
  call.alive = false;
  call.fireCallStatusChanged(CS::CS_Done);
  rig.run(0);
  EXPECT_FALSE(rig.alive(&session));
}

TEST(SessionClose, AStopWithNothingLiveEndsAtOnce) {
  SessionRig rig;
  InSessionController& session = rig.open(3, L"sip:bob@example.test");
  rig.paired.front()->alive = false;
  rig.take();
  session.stopSession(false);
  EXPECT_FALSE(rig.alive(&session));
  // The order is part of the check: the view is destroyed before the controller is removed. No run
  // is needed, since with a dead call the stop does its work at once.
  EXPECT_THAT(rig.take(), ElementsAre("show view 100 1", "destroy view 100", "remove controller 100"));
}

// A stop queued by the call's end must not reach a session that another
// stop ended first (routing stops every session at exit).
TEST(SessionClose, AQueuedStopFindsNothingOnceTheSessionEnded) {
  SessionRig rig;
  rig.services.lingering = 10;
  InSessionController& session = rig.open(3, L"sip:bob@example.test");
  VRQTest::PairedCall& call = *rig.paired.front();
  // With closing allowed, the call's end queues a stop by itself. The session is still alive right
  // after Done because that stop has not run yet.
  call.setCloseAllowed(true);
  call.alive = false;
  call.fireCallStatusChanged(CS::CS_Done);
  ASSERT_TRUE(rig.alive(&session));
  session.stopSession(false);
  ASSERT_FALSE(rig.alive(&session));
  rig.take();
  // Now the queued stop gets its turn. The session it was meant for is gone, so an empty journal
  // shows that it touched neither view nor controller.
  rig.run(0);
  EXPECT_TRUE(rig.take().empty());
}

TEST(SessionClose, TheCallControllersStopRequestStopsAtOnce) {
  SessionRig rig;
  InSessionController& session = rig.open(3, L"sip:bob@example.test");
  rig.paired.front()->alive = false;
  // No clock runs between the request and the check, so the stop has to happen within this call.
  session.onStopSessionRequest();
  EXPECT_FALSE(rig.alive(&session));
}

}  // namespace
