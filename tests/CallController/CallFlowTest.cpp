// New calls, answering and refusing, activation and the end of a call, over
// the simulated service's scripted parties.

#include <gtest/gtest.h>

#include <algorithm>

#include "Controller/Calls/MakeSessionParams.h"
#include "CallFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::Controller::CallController;
using VRQTest::CallRig;
using VRQTest::has;
using VRQTest::Lines;
using VRQTest::TestController;


// The session is added before the clock moves, since the rig refuses a call for a party without
// one. Commands such as the answer and the hang-up are each followed by run(0), which lets no time
// pass but runs what the service queued, so the list compared next holds the whole step. Each
// take() starts the next list afresh.
TEST(CallFlow, IncomingCallRingsAndIsAnsweredThenHungUp) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  EXPECT_EQ(r.take(), (Lines{"play ringin loop", "carol 3"}));
  EXPECT_EQ(c.getCallState(), 1);
  EXPECT_EQ(c.getCallDirection(), 1);
  EXPECT_TRUE(c.answerRingingCall());
  r.run(0);
  EXPECT_EQ(r.take(), (Lines{"abort dialogs", "stop sound", "log start", "log handled", "stop sound", "carol 6"}));
  EXPECT_FALSE(c.answerRingingCall());  // no longer ringing
  c.hangUp();
  r.run(0);
  // The final 20 is told only after 12 and 10, and the log entry is closed between those two. "log
  // end now" is the journal's line for setCallEndTime with withEndTime true; "log end 0" is the
  // same call with false.
  EXPECT_EQ(r.take(), (Lines{"stop sound", "carol 12", "log end now", "carol 10", "carol 20"}));
  EXPECT_FALSE(c.isCallAlive());
  EXPECT_TRUE(c.canCloseSession());  // an incoming call
}

TEST(CallFlow, OutgoingCallRingsBackAndConnects) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  r.call(L"sip:bob@example.test");
  r.run(0);
  ASSERT_TRUE(c.isCallAlive());
  EXPECT_EQ(c.getCallDirection(), 2);
  EXPECT_FALSE(c.answerRingingCall());  // outgoing
  // Bob answers after one second, so 1500 ms cover both the ringing and the answer, and one take()
  // holds statuses 3 and 6.
  r.run(1500);
  const Lines got = r.take();
  EXPECT_TRUE(has(got, "play ringback loop"));
  EXPECT_TRUE(has(got, "bob 3"));
  EXPECT_TRUE(has(got, "bob 6"));
  EXPECT_EQ(c.getCallStatus(), 6);
  EXPECT_FALSE(has(got, "log handled"));  // outgoing calls are not "handled"
}

TEST(CallFlow, SecondCallRingsWithTheCallWaitingTone) {
  struct Row {
    int telvox;
    bool once;
    const char* tone;
  };
  // With another call up, the tone is normally the call waiting one, looped or played once as
  // cwOnce says. A telvox of 2 brings back the ordinary ring, as if no other call were up.
  const Row rows[] = {{0, false, "play call waiting loop"},
                      {0, true, "play call waiting once"},
                      {2, false, "play ringin loop"}};
  for (const Row& row : rows) {
    CallRig r;
    r.services.telvox = row.telvox;
    r.services.cwOnce = row.once;
    TestController& bob = r.add(L"sip:bob@example.test", "bob");
    r.add(L"sip:carol@example.test", "carol");
    r.call(L"sip:bob@example.test");
    // At 2000 ms bob's call is up, having been answered after one second. The later 1000 ms bring
    // the clock to 3000, when carol calls, so her call is sure to be the second.
    r.run(2000);
    ASSERT_EQ(bob.getCallStatus(), 6) << row.telvox;
    r.take();
    r.run(1000);
    EXPECT_EQ(r.take(), (Lines{row.tone, "carol 3"})) << row.telvox << row.once;
  }
}

TEST(CallFlow, CallSoundsOffLeavePrecedenceTonesPlaying) {
  CallRig r;
  // This setting alone changes the tone: the same call from carol in the first test gives "play
  // ringin loop", without "always".
  r.services.precedence = true;
  r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  EXPECT_EQ(r.take(), (Lines{"play precedence ringin loop always", "carol 3"}));
}

TEST(CallFlow, AutoAnswerTwoHangsUpFiveSecondsLater) {
  CallRig r;
  r.services.autoAnswerSetting = 2;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  r.run(0);
  EXPECT_EQ(c.getCallStatus(), 6);
  r.take();
  // Two clocks are at work: run() moves the service's, fire() the one behind the controller's
  // timers. 4999 ms must bring no timer; one more makes 5000, and fire then waits for one timer to
  // reach the main queue before running it.
  r.fire(4999, 0);
  EXPECT_EQ(c.getCallStatus(), 6);
  r.fire(1, 1);
  EXPECT_EQ(c.getCallStatus(), 20);
  EXPECT_TRUE(has(r.take(), "carol 10"));
}

TEST(CallFlow, AnEarlierHangUpCancelsTheAutoAnswerHangUp) {
  CallRig r;
  r.services.autoAnswerSetting = 2;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  r.run(0);
  c.hangUp();
  r.run(0);
  r.take();
  // An empty queue here means the early hang-up has left no work behind. Anything counted after
  // the next 6000 ms, which pass the five-second mark, could then only come from a timer that was
  // not cancelled.
  EXPECT_EQ(r.s.queue().runAll(), 0u);
  r.fire(6000, 0);
  EXPECT_EQ(r.s.queue().runAll(), 0u);
  EXPECT_TRUE(r.take().empty());
}

TEST(CallFlow, AutoAnswerOneOnlyAnswers) {
  CallRig r;
  r.services.autoAnswerSetting = 1;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  r.run(0);
  EXPECT_EQ(c.getCallStatus(), 6);
}

TEST(CallFlow, IgnoreWithSilenceOnlyKeepsTheCallRinging) {
  CallRig r;
  r.services.ignoreSilencesOnly = true;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  r.take();
  EXPECT_TRUE(c.ignoreRingingCall());
  r.run(0);
  // The whole list is compared, so this also shows that no new status was told and nothing was
  // marked in the log. The call stays at 3, which is why it can still be answered below.
  EXPECT_EQ(r.take(), (Lines{"stop sound"}));
  EXPECT_EQ(c.getCallStatus(), 3);
  EXPECT_TRUE(c.answerRingingCall());
  r.run(0);
  EXPECT_EQ(c.getCallStatus(), 6);
}

TEST(CallFlow, IgnoreEndsTheCallOtherwise) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  c.ignore();
  r.run(0);
  EXPECT_EQ(c.getCallStatus(), 20);
}

TEST(CallFlow, DeclineWithAndWithoutReasonAndTheCancelledDialog) {
  {
    CallRig r;
    TestController& c = r.add(L"sip:carol@example.test", "carol");
    r.run(3000);
    // A cancelled dialog drops the decline altogether: the call is neither refused nor marked, and
    // stays at 3 so that the user can choose again.
    r.services.dialog = [](unsigned long, void*) { return CallController::kDialogCancel; };
    c.declineCall(true);
    r.run(0);
    EXPECT_EQ(c.getCallStatus(), 3);  // still ringing
    // The parameter is the controller's own DeclineReason, so the cast has to match the dialog
    // being opened. Filling in the reason and returning 0 lets the decline go ahead.
    r.services.dialog = [](unsigned long, void* p) {
      static_cast<CallController::DeclineReason*>(p)->reason = L"in a meeting";
      return 0;
    };
    // The cancelled attempt opened the dialog too. Emptying the journal here makes the "dialog
    // 6119" found below belong to the second attempt.
    r.take();
    c.declineCall(true);
    r.run(0);
    const Lines got = r.take();
    EXPECT_TRUE(has(got, "dialog 6119"));
    EXPECT_TRUE(has(got, "log handled"));
    EXPECT_EQ(c.getCallStatus(), 20);
  }
  {
    CallRig r;
    TestController& c = r.add(L"sip:carol@example.test", "carol");
    r.run(3000);
    r.take();
    c.declineCall(false);
    r.run(0);
    EXPECT_FALSE(has(r.take(), "dialog 6119"));
    EXPECT_EQ(c.getCallStatus(), 20);
  }
}

TEST(CallFlow, RedirectGoesToTheFirstChosenAddress) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  r.services.dialog = [](unsigned long id, void* p) {
    EXPECT_EQ(id, CallController::kRedirectDialog);
    // This dialog's parameter is a MakeSessionParams, unlike the decline dialog's. The targets are
    // read from it once kRedirectChosen is returned.
    static_cast<VRQ::Controller::MakeSessionParams*>(p)->targets = {L"sip:bob@example.test", L"sip:erin@example.test"};
    return CallController::kRedirectChosen;
  };
  c.redirectCall();
  r.run(0);
  // Redirecting counts as handling the call although nobody answered it here, so the log does not
  // keep it as missed.
  EXPECT_TRUE(has(r.take(), "log handled"));
  EXPECT_FALSE(c.isCallAlive());
}

TEST(CallFlow, ReplyWithIMLeavesTheCallRinging) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  r.take();
  c.replyWithIM();
  r.run(0);
  const Lines got = r.take();
  ASSERT_EQ(got.size(), 1u);
  // rfind with position 0 can match only at the very start, so this asks whether the line begins
  // with "im " and leaves the rest open.
  EXPECT_EQ(got[0].rfind("im ", 0), 0u);
  EXPECT_EQ(c.getCallStatus(), 3);
}

TEST(CallFlow, CommandsWithoutACallSayNoCallHandler) {
  // The capture is made before the rig, so it is in place for all the rig does and goes after it.
  // Three commands on a session without a call must give three error lines, one each.
  VRQTest::ScopedCapture capture("ERROR");
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  c.onAnswerCommand();
  c.declineCall(false);
  c.sendDTMFTone(1);
  EXPECT_EQ(capture.logger().linesWith("no callhandler available").size(), 3u);
}

TEST(CallFlow, HangUpWithoutACallEndsLocally) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  // No run() is needed: with no call in the service to wait for, the controller goes through 12,
  // 10 and 20 by itself before hangUp() returns.
  c.hangUp();
  EXPECT_EQ(r.take(), (Lines{"stop sound", "carol 12", "play call done once", "log end 0", "carol 10", "carol 20"}));
}

TEST(CallFlow, AnOpenDialogDefersTheFinalStatus) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  // Carol gives up while the decline dialog is open.
  r.services.dialog = [&](unsigned long, void*) {
    // This runs inside declineCall, while the dialog is still open. The far end's hang-up takes
    // the status only to 10; the 20 is held back until the dialog has returned, so views are not
    // told the end while the controller is still in the middle of a command.
    r.s.net().callHandler_Hangup(c.getCallHandler());
    r.run(0);
    EXPECT_EQ(c.getCallStatus(), 10);
    return 0;
  };
  r.take();
  c.declineCall(true);
  // Nothing is run between declineCall and this take(), so the held-back 20 must have been told
  // before declineCall returned.
  const Lines got = r.take();
  EXPECT_TRUE(has(got, "abort dialogs"));
  EXPECT_EQ(got.back(), "carol 20");
  EXPECT_EQ(c.getCallStatus(), 20);
}

TEST(CallFlow, TimeOutWaitsTenSecondsForTheFinalHangUp) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  // The status is set by hand with no call behind it, so what follows is the controller's own
  // handling of the time-out.
  c.fireCallStatusChanged(6);
  r.take();
  c.onHangUp(VRQ::Net::ICallEventListener::HUR_Timeout);
  EXPECT_EQ(r.take(), (Lines{"stop sound", "carol 12", "play busy loop", "log end 0", "carol 10", "carol 22"}));
  EXPECT_FALSE(c.canCloseSession() && c.inActiveCall());
  // A time-out stops at 22 instead of 20. 9999 ms change nothing; the next one makes 10000 and
  // sets off a second, ordinary hang-up, which goes through 12 and 10 again and ends at 20.
  r.fire(9999, 0);
  EXPECT_EQ(c.getCallStatus(), 22);
  r.fire(1, 1);
  EXPECT_EQ(r.take(), (Lines{"stop sound", "carol 12", "play call done once", "log end 0", "carol 10", "carol 20"}));
}

TEST(CallFlow, HangUpReasonsWithTheirTextsAndSounds) {
  struct Row {
    int reason;
    const char* sound;  // "" none
    const char* text;
    bool endNow;
    bool closeAllowed;
  };
  // Sound, text, log end and closing vary independently. Reasons 4 and 5 both end the log entry
  // now, but only 4 plays a sound; 9 and 10 both allow closing, but only 10 ends the entry now.
  const Row rows[] = {
      {1, "play call done once", "<INSESSION_STATUS_FINISHED>", false, false},
      {2, "play call done once", "<INSESSION_STATUS_FINISHED>", false, false},
      {3, "", "<INSESSION_STATUS_REQUESTTERMINATED>", false, false},
      {4, "play call done once", "<INSESSION_STATUS_FINISHED>", true, false},
      {5, "", "<INSESSION_STATUS_FINISHED>", true, false},
      {6, "", "<INSESSION_STATUS_FINISHED>", false, false},
      {8, "", "<INSESSION_STATUS_MEDIAERROR>", false, false},
      {9, "", "<INSESSION_STATUS_RETRIEVED>", false, true},
      {10, "", "<INSESSION_STATUS_TRANSFERRED>", true, true},
      {13, "", "<INSESSION_STATUS_SESSION_EXPIRES>", false, false},
      {12, "", "", false, false},
      {99, "", "", false, false},
  };
  for (const Row& row : rows) {
    CallRig r;
    TestController& c = r.add(L"sip:bob@example.test", "bob");
    std::wstring seen;
    VRQTest::StatusView reader(r.journal, "reader");
    reader.onStatus = [&] {
      // The details must be picked up inside the callback, at status 10, because they are empty
      // again by the time onHangUp returns.
      if (c.getCallStatus() == 10) seen = c.getHangupDetails();
    };
    c.callEventHandlers_.add(&reader);
    c.onHangUp(row.reason);
    const Lines got = r.take();
    EXPECT_EQ(has(got, row.sound), *row.sound != 0) << row.reason;
    EXPECT_EQ(VRQ::toUtf8(seen), row.text) << row.reason;
    EXPECT_TRUE(has(got, row.endNow ? "log end now" : "log end 0")) << row.reason;
    EXPECT_TRUE(c.getHangupDetails().empty());  // only while the status is told
    c.fireCallStatusChanged(20);
    // With closing on hang-up switched off, the answer below depends on the hang-up reason: among
    // these rows only 9 and 10 allow it.
    r.services.closeOnHangup = false;
    EXPECT_EQ(c.canCloseSession(), row.closeAllowed) << row.reason;
    // The reader is destroyed before the rig, so it has to leave the controller's list first;
    // otherwise the list would keep the address of a dead object.
    c.callEventHandlers_.remove(&reader);
  }
}

TEST(CallFlow, OutgoingFailureTextsAndTheDelayedHangUp) {
  struct Row {
    int reason;
    const wchar_t* phrase;
    const wchar_t* comment;
    const char* text;
    bool busy;
  };
  // A comment from the far end wins over the standard text, as "not now" does for reason 1. Reason
  // 14 looks into the phrase, and the inactive account is recognised despite its capitals; reason
  // 17 shows the phrase itself. Reason 21 has no text but still plays the busy tone.
  const Row rows[] = {
      {1, L"", L"", "<INSESSION_STATUS_DECLINED>", true},
      {1, L"", L"not now", "not now", true},
      {7, L"", L"", "<INSESSION_STATUS_USERBUSY>", true},
      {14, L"forbidden - INACTIVE account", L"", "<INSESSION_STATUS_FORBIDDEN_INACTIVE_ACCOUNT>", true},
      {14, L"Forbidden", L"", "<INSESSION_STATUS_FORBIDDEN>", true},
      {16, L"", L"", "<REDIRECTERROR_TITLE>", false},
      {17, L"Odd reason", L"", "Odd reason", false},
      {20, L"", L"", "<INSESSION_STATUS_ACTIVECALLPRESENT>", false},
      {12, L"CP1", L"", "<INSESSION_STATUS_CALLPARK_ERROR_TITLE>", false},
      {21, L"", L"", "", true},
  };
  for (const Row& row : rows) {
    CallRig r;
    TestController& c = r.add(L"sip:bob@example.test", "bob");
    std::wstring seen;
    VRQTest::StatusView reader(r.journal, "reader");
    reader.onStatus = [&] { seen = c.getHangupDetails(); };
    c.callEventHandlers_.add(&reader);
    c.onOutgoingCallFailed(row.reason, row.phrase, row.comment);
    const Lines got = r.take();
    EXPECT_EQ(VRQ::toUtf8(seen), row.text) << row.reason;
    EXPECT_EQ(has(got, "play busy loop"), row.busy) << row.reason;
    EXPECT_EQ(c.getCallStatus(), 18);
    c.callEventHandlers_.remove(&reader);
    // Ten seconds later the failed call is hung up.
    r.fire(10000, 1);
    EXPECT_EQ(c.getCallStatus(), 20) << row.reason;
  }
}

TEST(CallFlow, ParkRetrievalTakenElsewhereKeepsTheWindowAndTheStatus) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  // Going to 15 and then 6 makes 15 the status before the current one. The failed retrieval tells
  // 15 again instead of 18, and the log entry is left open.
  c.fireCallStatusChanged(15);
  c.fireCallStatusChanged(6);
  r.take();
  c.onOutgoingCallFailed(12, L"cp3", L"");
  const Lines got = r.take();
  EXPECT_TRUE(has(got, "bob 15"));
  EXPECT_TRUE(has(got, "box <INSESSION_STATUS_CALLPARK_ERROR_CP3> <INSESSION_STATUS_CALLPARK_ERROR_TITLE> 1 14"));
  EXPECT_FALSE(has(got, "bob 18"));
  EXPECT_FALSE(has(got, "log end 0"));
}

TEST(CallFlow, FailedBusyCallFromTheService) {
  // The text takes the place of the default scenario, and is a fragment with its trailing comma,
  // not a whole document. Bob rings for 500 ms and is then busy, well within the 1000 ms run
  // below.
  CallRig r(R"("calls": {"parties": [{"address": "sip:bob@example.test", "answer": "busy", "ring": 500}]},)");
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  r.call(L"sip:bob@example.test");
  r.run(1000);
  // The service keeps the refused call: the views tell why until the
  // delayed hang-up ends it ten seconds later.
  Lines got = r.with("bob ");
  ASSERT_FALSE(got.empty());
  EXPECT_EQ("bob 18", got.back());
  // The timer starts the hang-up on the controller's clock; the run(0) after it lets the service
  // carry the hang-up out.
  r.fire(10000, 1);
  r.run(0);
  got = r.with("bob ");
  ASSERT_GE(got.size(), 4u);
  // with() reads the journal without emptying it, so the earlier "bob 18" is still there. The last
  // four lines show that no other status came between the failure and the delayed hang-up.
  EXPECT_EQ(Lines(got.end() - 4, got.end()), (Lines{"bob 18", "bob 12", "bob 10", "bob 20"}));
  EXPECT_FALSE(c.isCallAlive());
}

TEST(CallFlow, EmergencyCallHangUpEndsEmergencyMode) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  c.onActivated(1, true);
  EXPECT_EQ(c.getCallStatus(), 7);
  EXPECT_TRUE(r.manager.isEmergencyMode());
  // Emergency mode is kept in the session manager, the flag in the controller. The hang-up has to
  // clear both, or the manager would stay in the mode after its call had ended.
  c.onHangUp(VRQ::Net::ICallEventListener::HUR_Bye);
  EXPECT_FALSE(r.manager.isEmergencyMode());
  EXPECT_FALSE(c.isEmergencyCall());
}

TEST(CallFlow, ActivationFailureShowsItsBoxAndKeepsTheStatus) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  c.fireCallStatusChanged(3);
  r.take();
  // Code 2 has a message of its own about audio in use, while 9 gets the general one. The full
  // comparison below also shows that neither failure told the views a status.
  c.onActivationFailed(2);
  c.onActivationFailed(9);
  EXPECT_EQ(r.take(), (Lines{"box <CALLVIEW_AUDIO_IN_USE_MSG> <CALLVIEW_AUDIO_IN_USE_TITLE> 3 0",
                             "box <CALLVIEW_ACTIVATION_FAILED_MSG> <CALLVIEW_ACTIVATION_FAILED_TITLE> 3 0"}));
  EXPECT_EQ(c.getCallStatus(), 3);
}

TEST(CallFlow, MusicOnHoldOnlyForTheExactName) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  // The address is the same both times, so only the name decides, and its case matters: "MOH" is
  // refused and "moh" accepted.
  c.onCallPartyChanged(VRQ::Net::RemotePartyInfo(L"sip:moh@example.test", L"MOH"));
  EXPECT_FALSE(c.isMusicOnHold());
  c.onCallPartyChanged(VRQ::Net::RemotePartyInfo(L"sip:moh@example.test", L"moh"));
  EXPECT_TRUE(c.isMusicOnHold());
}

}  // namespace

namespace {

// A controller that goes with its call still up (the client ending in order
// on a termination request) closes the call's log entry; a call that never
// connected keeps no end.
TEST(CallFlow, AControllerGoingWithItsCallUpClosesTheLogEntry) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    CallRig r;
    TestController& c = r.add(L"sip:carol@example.test", "carol");
    r.run(3000);
    ASSERT_EQ(c.getCallState(), 1);
    if (answered) {
      ASSERT_TRUE(c.answerRingingCall());
    }
    r.run(0);
    r.take();
    // The service's side of the call, ended once the controller has gone.
    VRQ::Net::CallHandler* call = c.callHandler_;
    ASSERT_NE(call, nullptr);
    // The controller is about to go, so the test takes a reference of its own to keep the call
    // usable through the hang-up below. It is given back last, after the service has run what the
    // hang-up queued.
    r.s.net().callHandler_AddRef(call);
    // The session outlives its controller and holds a plain pointer to it. Taking it out of the
    // routing first keeps the manager from reaching a destroyed controller through it.
    r.manager.unregisterListener(r.sessions.back().get());
    r.controllers.clear();
    const Lines got = r.take();
    // Destroying the controller is what writes the end, as nothing is run before this take(). The
    // answered call gets "log end now"; the one still ringing gets neither kind of end.
    EXPECT_EQ(has(got, "log end now"), answered);
    EXPECT_FALSE(has(got, "log end 0"));
    r.s.net().callHandler_Hangup(call);
    r.run(0);
    r.s.net().callHandler_Release(call);
  }
}

}  // namespace
