// A session controller's structure and life: what each mode makes, what a
// window's attachment subscribes, and the temporary status on the manual
// clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Controller/Calls/CallStatus.h"
#include "SessionFixture.h"

namespace {

using testing::ElementsAre;
using VRQTest::Lines;
using VRQTest::SessionRig;
using VRQ::Controller::InSessionController;

// Opens one session for each row and checks which controllers its constructor made. A new rig for
// each row keeps routing's session count at one and stops a skin setting from carrying over.
TEST(SessionLife, EachModeMakesItsCallController) {
  struct Case {
    int kind;
    bool docked;
    int skin;
    const char* made;  // sip, dl3, csta, duoline, none
    bool im;
  };
  // Modes 0 and 1 both give a SIP call, while 2, 3 and 5 give Duoline, DL3 and CSTA. Docking mode
  // 0 keeps the call but drops messaging and sharing; docking with skin 1 drops the call too, as
  // the last two rows expect.
  const Case cases[] = {
      {0, false, 0, "sip", true},  {1, false, 0, "sip", true},      {2, false, 0, "duoline", true},
      {3, false, 0, "dl3", true},  {5, false, 0, "csta", true},     {0, true, 0, "sip", false},
      {2, true, 1, "none", false}, {0, true, 1, "none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.kind) + (c.docked ? " docked" : "") + " skin " + std::to_string(c.skin));
    SessionRig rig;
    rig.services.skin = c.skin;
    InSessionController& session = rig.open(c.kind, L"sip:bob@example.test", c.docked);
    // The chain stops at the first controller it finds, so it would hide a second one. The count
    // below catches that: a row expecting "dl3" must have exactly one non-null getter.
    const std::string made = session.getCallController()              ? "sip"
                             : session.getDL3CallController()         ? "dl3"
                             : session.getCSTACallController()        ? "csta"
                             : session.getConvergedCallController()   ? "duoline"
                                                                      : "none";
    EXPECT_EQ(c.made, made);
    const int controllers = (session.getCallController() != nullptr) + (session.getDL3CallController() != nullptr) +
                            (session.getCSTACallController() != nullptr) +
                            (session.getConvergedCallController() != nullptr);
    EXPECT_EQ(made == "none" ? 0 : 1, controllers);
    // Routing reaches the call through the controller of the mode.
    VRQ::Controller::INewCallListener* listener = session.getNewCallListener();
    if (made == "none") {
      // With no call controller there is nothing for routing to hand a new call to, and the
      // session must not claim an active call.
      EXPECT_EQ(nullptr, listener);
      EXPECT_FALSE(session.inActiveCall());
    } else {
      EXPECT_NE(nullptr, listener);
    }
    EXPECT_EQ(c.im, session.getInstantMessageController() != nullptr);
    EXPECT_EQ(c.im, session.getActivatedIMHandler() != nullptr);
    EXPECT_EQ(c.im, session.getNewInstantMessageHandler() != nullptr);
    // A window's session shares with its party; a docked call does not.
    VRQ::Controller::ShareController* share = session.getShareController();
    EXPECT_EQ(c.im, share != nullptr);
    // The cast turns the share controller into the interface the getter returns, whose address may
    // differ within the object. A null pointer stays null, so for docked rows this checks that the
    // getter returns null as well.
    EXPECT_EQ(static_cast<VRQ::Controller::IActivatedCollabHandler*>(share), session.getActivatedCollabHandler());
    EXPECT_EQ(static_cast<VRQ::Controller::INewCollabHandler*>(share), session.getNewCollabHandler());
    if (share != nullptr) {
      EXPECT_TRUE(share->collabEventHandlers_.contains(&session));
    }
    EXPECT_EQ(c.kind, session.getControllerMode());
    // Registered with routing as the party's session.
    const auto& all = rig.manager.getAllSessions();
    EXPECT_EQ(1u, all.size());
    // Routing stores the listener interface, so the session is converted to it before the
    // addresses are compared.
    EXPECT_EQ(static_cast<VRQ::Controller::ISessionListener*>(&session), all.front());
  }
}

// The session is opened without a window so that its state before and after attaching can be
// compared.
TEST(SessionLife, AttachingSubscribesOnceAndDetachingLeavesTheSubscriptions) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test", false, false);
  EXPECT_EQ(-1, session.getViewId());
  VRQ::Controller::CallController* call = session.getCallController();
  ASSERT_NE(nullptr, call);
  // The call controller exists from construction, but the session does not listen to it until a
  // view is attached.
  EXPECT_FALSE(call->callEventHandlers_.contains(&session));
  // The number 150 is the test's own choice; the rig's entry for this session stays under the
  // number open() gave it.
  rig.attachWindow(session, 150);
  EXPECT_EQ(150, session.getViewId());
  EXPECT_THAT(rig.take(), ElementsAre("mode 0"));
  EXPECT_TRUE(call->callEventHandlers_.contains(&session));
  EXPECT_TRUE(call->newCallHandlers_.contains(&session));
  EXPECT_TRUE(call->stopSessionRequestListeners_.contains(&session));
  EXPECT_TRUE(call->audioQualityChangedHandlers_.contains(&session));
  EXPECT_TRUE(session.getInstantMessageController()->imEventHandlers_.contains(&session));

  session.viewDetached(150);
  EXPECT_EQ(-1, session.getViewId());
  // Detaching resets only the view id here. The session stays in the call's handler list, so the
  // next attachment meets a subscription that already exists.
  EXPECT_TRUE(call->callEventHandlers_.contains(&session));
  // Called on the session and not through the rig, which would add a second test window and make
  // the single line expected below appear twice.
  session.viewAttached(151);
  // One report reaches the session once, however often it was attached.
  rig.take();
  session.onAudioQualityChanged(0);
  EXPECT_THAT(rig.take(), ElementsAre("event 28"));
}

// The Duoline controller reports through two lists, its own converged-call listeners and the
// ordinary call events, and the session must be in both. open() attaches the window by default,
// which does the subscribing.
TEST(SessionLife, AttachingADuolineSessionSubscribesItsCallFaces) {
  SessionRig rig;
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  VRQ::Controller::ConvergedCallController* call = session.getConvergedCallController();
  ASSERT_NE(nullptr, call);
  EXPECT_TRUE(call->convCallListeners_.contains(&session));
  EXPECT_TRUE(call->callEventHandlers_.contains(&session));
}

TEST(SessionLife, TheTemporaryStatusClearsTwoSecondsLater) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  session.onVideoStatusChanged(10);
  EXPECT_THAT(rig.take(), ElementsAre("status <INSESSION_VIDEO_BEGINS>"));
  // One millisecond short of the two seconds, with no timer to wait for, so the status must still
  // stand.
  rig.fire(1999, 0);
  EXPECT_TRUE(rig.take().empty());
  // 1999 + 1 reaches 2000, and the call waits for that one expiry to be queued before running it.
  // The clearing arrives as a status with no text.
  rig.fire(1, 1);
  EXPECT_THAT(rig.take(), ElementsAre("status "));
}

// The expiry clears whatever status is showing and does not check that it is the one that started
// the timer.
TEST(SessionLife, TheTimersExpiryClearsEvenAStatusFiredMeanwhile) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  session.onVideoStatusChanged(9);
  session.onCallStatusChanged(VRQ::Controller::CS_Parked);
  // The second video status comes while the first one's timer is pending. The clock has not moved,
  // so a timer started by either is due at 2000.
  session.onVideoStatusChanged(12);
  rig.take();
  // This call status is set after the last temporary one, yet the expiry wipes it too, so the
  // journal shows its text followed by the empty status.
  session.onCallStatusChanged(VRQ::Controller::CS_RetrievingParked);
  rig.fire(2000, 1);
  EXPECT_THAT(rig.take(), ElementsAre("status <INSESSION_STATUS_RETRIEVING_CALL>", "status "));
  // Exactly one timer was pending: nothing more comes.
  rig.fire(5000, 0);
  EXPECT_TRUE(rig.take().empty());
}

}  // namespace
