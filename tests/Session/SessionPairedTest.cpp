// A Duoline call's life in its session, the video states of the session's
// calls and the temporary texts they show, on the manual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SessionFixture.h"

namespace {

using testing::ElementsAre;
using VRQ::Controller::InSessionController;
using VRQTest::Lines;
using VRQTest::SessionRig;

// A call the user placed leaves its session open: convCallBegins(false) shows the calling text,
// and the end goes back to the plain conversation text. The incoming twin below differs in that
// argument and in its outcome.
TEST(SessionPaired, AnOutgoingDuolineCallShowsItsLifeAndKeepsTheSession) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  rig.take();
  session.convCallBegins(false);
  EXPECT_THAT(rig.take(), ElementsAre("info <INSESSION_INFO_VOICECONVERSATION>", "status <INSESSION_STATUS_CALLING>",
                                      "feature 1 on"));
  session.convCallAnswered();
  EXPECT_THAT(rig.take(), ElementsAre("status "));
  session.convCallEnds();
  // The mask 33 is 1 + 32: the call's feature, put on when it began, and the video feature go off
  // in one step, though no video ran in this call.
  EXPECT_THAT(rig.take(), ElementsAre("status <INSESSION_STATUS_FINISHED>", "info <INSESSION_INFO_CONVERSATION>",
                                      "feature 33 off"));
  // A stop takes effect when the queued work runs, so the session is checked after a turn of the
  // queue and not straight after the end.
  rig.run(0);
  EXPECT_TRUE(rig.alive(&session));
  EXPECT_EQ(1u, rig.manager.getAllSessions().size());
}

TEST(SessionPaired, AnIncomingDuolineCallsEndStopsTheSession) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  rig.take();
  session.convCallBegins(true);
  EXPECT_THAT(rig.take(), ElementsAre("info <INSESSION_INFO_VOICECONVERSATION>",
                                      "status <INSESSION_STATUS_RECEIVINGCALL>", "feature 1 on"));
  session.convCallEnds();
  EXPECT_TRUE(rig.alive(&session)) << "not inside the event that ended it";
  // The stop that the end asked for was queued; this turn carries it out and destroys the session.
  rig.run(0);
  EXPECT_FALSE(rig.alive(&session));
}

// By itself an outgoing call's end keeps the session, as shown above. A stop asked for during the
// call is remembered, so the same end now closes it.
TEST(SessionPaired, AnOutgoingCallThatTheUserStoppedEndsWithIt) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  // The test keeps the fake call's state by hand: alive while the call runs, and false again
  // before its end is reported.
  rig.duoline.front()->alive = true;
  session.convCallBegins(false);
  // Routing stops every session with false on shutdown: a Duoline call is hung up all the same.
  session.stopSession(false);
  EXPECT_THAT(rig.with("duoline"), ElementsAre("duoline hang up"));
  rig.duoline.front()->alive = false;
  session.convCallEnds();
  rig.run(0);
  EXPECT_FALSE(rig.alive(&session));
}

// Every row starts from a running outgoing call, sends one video event and then lets the text's
// time run out.
TEST(SessionPaired, VideoEventsShowTemporaryTextsAndTheVideoFeatures) {
  struct Case {
    unsigned event;
    Lines lines;
  };
  // Feature 32 goes on with either video beginning, while 64 and 128 change places: event 0 sets
  // 64 and clears 128, event 3 does the reverse. Event 4 clears 32 alone and leaves the other two
  // as they were.
  const Case cases[] = {
      {0,
       {"status <INSESSION_REMOTE_VIDEO_BEGINS>", "info <INSESSION_INFO_VIDEOCONVERSATION>", "feature 32 on",
        "feature 64 on", "feature 128 off", "video 4"}},
      {2, {"status <INSESSION_VIDEO_REQUESTED>"}},
      {3,
       {"status <INSESSION_VIDEO_BEGINS>", "info <INSESSION_INFO_VIDEOCONVERSATION>", "feature 32 on", "feature 64 off",
        "feature 128 on"}},
      {4, {"status <INSESSION_VIDEO_ENDS>", "info <INSESSION_INFO_VOICECONVERSATION>", "feature 32 off"}},
      {5, {"status <INSESSION_VIDEO_DECLINED>"}},
      {6, {"status <INSESSION_VIDEO_TIMEOUT>"}},
      {7, {"status "}},
      {9, {"status "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    SessionRig rig;
    InSessionController& session = rig.open(2, L"sip:bob@example.test");
    session.convCallBegins(false);
    rig.take();
    session.convCallVideoEvent(c.event);
    EXPECT_EQ(c.lines, rig.take());
    // One timer clears the text after 2000 ms. Events 7 and 9 show an empty text, but that one is
    // timed as well, so a second empty status follows.
    rig.fire(2000, 1);
    EXPECT_THAT(rig.take(), ElementsAre("status "));
  }
}

// The second text restarts the time instead of adding a timer. Shown at 1000 ms, it is due at 3000
// ms: nothing fires at 2000 ms, and exactly one clear follows at 3000 ms.
TEST(SessionPaired, ASecondVideoTextWithinTwoSecondsReplacesTheFirst) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  session.convCallBegins(false);
  session.convCallVideoEvent(2);
  rig.fire(1000, 0);
  session.convCallVideoEvent(5);
  rig.take();
  rig.fire(1000, 0);
  EXPECT_TRUE(rig.take().empty()) << "the first text's time is over, but the second's is not";
  rig.fire(1000, 1);
  EXPECT_THAT(rig.take(), ElementsAre("status "));
}

// A hold's text has no timer and cancels the one still pending from the video event, so 5000 ms
// pass without a change.
TEST(SessionPaired, ARemoteHoldPinsItsTextUntilTheCallResumes) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  session.convCallBegins(false);
  session.convCallVideoEvent(0);
  rig.take();
  session.convCallHoldEvent(true);
  EXPECT_THAT(rig.take(), ElementsAre("status <INSESSION_STATUS_CALLHELDREMOTELY>", "feature 32 off"));
  rig.fire(5000, 0);
  EXPECT_TRUE(rig.take().empty());
  session.convCallHoldEvent(false);
  // The hold cleared only feature 32, but the resume sends all three video features again, with
  // the values event 0 gave them. The session must therefore remember its video state across the
  // hold.
  EXPECT_THAT(rig.take(), ElementsAre("feature 32 on", "feature 64 on", "feature 128 off", "status "));
}

// Here the order is reversed: the temporary text comes after the hold and covers its text. The
// resume then has no text of its own to clear and leaves the clearing to the running timer. No
// features return, as no video had begun.
TEST(SessionPaired, ResumingDuringATemporaryTextLeavesIt) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  session.convCallBegins(false);
  session.convCallHoldEvent(true);
  session.convCallVideoEvent(2);
  rig.take();
  session.convCallHoldEvent(false);
  EXPECT_TRUE(rig.take().empty());
  rig.fire(2000, 1);
  EXPECT_THAT(rig.take(), ElementsAre("status "));
}

TEST(SessionPaired, TheVideoSizeAndThePreview) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  rig.take();
  session.convCallVideoSizeEvent(1);
  session.convCallVideoSizeEvent(2);
  session.onVideoPreview();
  EXPECT_THAT(rig.take(), ElementsAre("feature 512 on", "feature 512 off", "duoline preview"));
  // No full-screen video window: nothing to hide, nothing visible.
  InSessionController::hideFullScreenVideo();
  EXPECT_FALSE(InSessionController::isFullScreenVideoVisible());
}

// These statuses send the video features as combined masks: 224 is 32 + 64 + 128, 96 is 32 + 64
// and 160 is 32 + 128. Status 6 thus sets 96 and clears 128, status 7 sets 160 and clears 64, and
// status 5 clears the three together.
TEST(SessionPaired, TheSipCallsVideoStatuses) {
  struct Case {
    int status;
    Lines lines;
  };
  const Case cases[] = {
      {0, {"feature 512 on"}},
      {3, {"feature 512 off"}},
      {5, {"info <INSESSION_INFO_VOICECONVERSATION>", "feature 224 off"}},
      {6, {"info <INSESSION_INFO_VIDEOCONVERSATION>", "feature 96 on", "feature 128 off"}},
      {7, {"info <INSESSION_INFO_VIDEOCONVERSATION>", "feature 160 on", "feature 64 off"}},
      {8, {"info <INSESSION_INFO_VIDEOCONVERSATION>", "feature 224 on"}},
      {11, {"status <INSESSION_VIDEO_ENDS>"}},
      {15, {"status <INSESSION_VIDEO_TIMEOUT>"}},
      {16, {}},
      {17, {"feature 1024 on quiet"}},
      {18, {"feature 2048 on quiet"}},
      {19, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    SessionRig rig;
    InSessionController& session = rig.open(0, L"sip:bob@example.test");
    rig.take();
    session.onVideoStatusChanged(c.status);
    EXPECT_EQ(c.lines, rig.take());
  }
}

}  // namespace
