// The session window over a session controller: creation for each session
// kind, the call panel's place and keys, closing, arrival and floaters on
// the manual clock, the saved placement and the party display.

#include <gtest/gtest.h>
#include <win/metrics.h>

#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "SessionWindowFixture.h"
#include "UI/CallView/CallView.h"
#include "UI/IM/InstantMessageView.h"
#include "UI/PairedCalls/ConvergedCallView.h"
#include "support/MessagePump.h"
#include "support/SkinTextsWhole.h"
#include "support/WindowTexts.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;
using Feature = VRQ::Controller::InSessionController::FeatureActivation;

std::wstring textOf(CWnd& window) { return windowText(window.m_hWnd); }

// Builds the record the tests hand to onActivated(). The features argument is a bit mask, and the
// tests pass one bit at a time: 1 reaches the call floater, 2 and 4 the message floater. The local
// argument is true only for something started on this side, and every arrival from the other party
// passes false.
Feature feature(unsigned bits, bool active, bool local, bool notify) {
  Feature record;
  record.features = bits;
  record.active = active;
  record.local = local;
  record.notify = notify;
  return record;
}

// The same checks run for all four window kinds; only the panel differs. It is picked through a
// cast to CWnd* because the two views have different types, and both must be children of the
// session window.
TEST_F(SessionWindowTest, EachSessionKindOpensItsSkinnedWindowAroundTheCallPanel) {
  for (int id : {InSessionWindow::Id::inSessionWindowID, InSessionWindow::Id::inConvergedSessionWindowID,
                 InSessionWindow::Id::inNoCallSessionWindowID, InSessionWindow::Id::cstaInSessionWindowID}) {
    SCOPED_TRACE(id);
    InSessionWindow& w = open(id);
    EXPECT_TRUE(::IsWindow(w.GetSafeHwnd()));
    // A Duoline session has the desk-phone call's panel, the others a call panel.
    CWnd* panel = id == InSessionWindow::Id::inConvergedSessionWindowID ? static_cast<CWnd*>(w.convergedCallView())
                                                                        : static_cast<CWnd*>(w.callView());
    // Has to stop the test here, because the next line reads the panel's window handle.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(::IsChild(w.m_hWnd, panel->m_hWnd));
    EXPECT_EQ(session->getViewId(), w.windowId()) << "the controller hears its window";
    EXPECT_EQ(textOf(w.control(InSessionWindow::Id::inSessionUserIdentText)), L"Alice Liddell");
    EXPECT_EQ(textOf(w), L"Carol Lewis");
    // The help link falls back to the client ini's address.
    EXPECT_EQ(w.contents().getRedirectionLink(), L"https://help.example.test/session");
    window.reset();
  }
}

// The mode is set before open() because the test is about what the window builds. A call still
// arrives and becomes active on the session, so the missing panel has to be tolerated by
// everything that would otherwise use it.
TEST_F(SessionWindowTest, TheDockedSkinModeBuildsNoCallPanel) {
  services.skin = 1;
  InSessionWindow& w = open(InSessionWindow::Id::inNoCallSessionWindowID);
  EXPECT_EQ(w.callView(), nullptr);
  newCall(true);
  callStatus(6);
  MSG key{w.m_hWnd, WM_KEYDOWN, VK_ADD, 0, 0, {}};
  // In an active call the panel would take this same VK_ADD, as the next test shows. With no panel
  // the key has to come back untranslated, and the null view must not be used.
  EXPECT_FALSE(w.PreTranslateMessage(&key));
}

TEST_F(SessionWindowTest, KeysGoToTheCallPanelButNeverFromTheConversation) {
  InSessionWindow& w = open();
  newCall(false);
  callStatus(6);
  // The keys go to the panel only for a call in progress, so without an active call the checks
  // below would prove nothing.
  ASSERT_TRUE(session->inActiveCall());
  MSG key{w.m_hWnd, WM_KEYDOWN, VK_ADD, 0, 0, {}};
  EXPECT_TRUE(w.PreTranslateMessage(&key)) << "the panel takes the dial-pad key";
  ASSERT_NE(w.imView(), nullptr);
  // Differs from the first message only in its target window. The text the user types to the other
  // party must keep its plus sign even while a call is active.
  MSG typed{w.imView()->m_hWnd, WM_KEYDOWN, VK_ADD, 0, 0, {}};
  EXPECT_FALSE(w.PreTranslateMessage(&typed));
}

// The two halves differ only in the call status. With 7, WM_CLOSE saves nothing, leaves the window
// standing and asks for no view to be destroyed; with 6 the same message saves and closes.
TEST_F(SessionWindowTest, ClosingAnEmergencyCallsWindowDoesNothing) {
  InSessionWindow& w = open();
  newCall(false);
  callStatus(7);
  w.SendMessage(WM_CLOSE);
  EXPECT_TRUE(services.saved.empty());
  EXPECT_TRUE(::IsWindow(w.GetSafeHwnd()));
  EXPECT_TRUE(rig->with("destroy view").empty());
  // An ordinary call's window saves its placement and closes the session.
  callStatus(6);
  w.SendMessage(WM_CLOSE);
  // The close is finished only after the rig's clock has run and the messages are pumped. The
  // session then takes the window away, so w refers to nothing from here on and only the fixture's
  // pointer may be read.
  rig->run(100);
  pumpUntilIdle();
  // One entry for both attempts together, which also shows that the refused close saved nothing.
  EXPECT_EQ(services.saved.size(), 1u);
  EXPECT_EQ(window, nullptr) << "the session stopped and took its window";
}

TEST_F(SessionWindowTest, PlacementSaving) {
  // normal holds edges (left, top, right, bottom), while expected holds x, y, width, height and
  // state. So {40, 30, 440, 530} becomes place 40, 30 and size 400 by 500. With savedCount 0
  // nothing is saved and expected is not read.
  struct Case {
    const char* name;
    bool standard;
    bool maximise;
    RECT normal;
    int savedCount;
    VRQ::UI::SessionWindowServices::Placement expected;
  };
  // For the negative edges the size is worked out from the true edges, 350 - (-50) = 400 and 480 -
  // (-20) = 500, and only the place is raised to 0, 0. Raising the edges first would shrink the
  // size to 350 by 480.
  const Case cases[] = {
      {"not maximised", true, false, {40, 30, 440, 530}, 1, {40, 30, 400, 500, 0}},
      {"maximised, then restored", true, true, {40, 30, 440, 530}, 1, {40, 30, 400, 500, 2}},
      {"negative edges", true, false, {-50, -20, 350, 480}, 1, {0, 0, 400, 500, 0}},
      {"a non-standard theme", false, false, {40, 30, 440, 530}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.standard = c.standard;
    // The list outlives each window, so without this the count would include the cases before.
    services.saved.clear();
    InSessionWindow& w = open();
    w.MoveWindow(&c.normal);
    // Maximised only after the move, so that the window has a normal rectangle to go back to. That
    // rectangle is what must be saved, with the state telling that the window was maximised.
    if (c.maximise) w.ShowWindow(SW_SHOWMAXIMIZED);
    w.SendMessage(WM_CLOSE);
    // Nothing is pumped between the close and this check: the placement has to be saved while
    // WM_CLOSE is handled. It is an ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(static_cast<int>(services.saved.size()), c.savedCount);
    if (c.savedCount == 1) {
      const auto& s = services.saved.front();
      EXPECT_EQ(s.x, c.expected.x);
      EXPECT_EQ(s.y, c.expected.y);
      EXPECT_EQ(s.width, c.expected.width);
      EXPECT_EQ(s.height, c.expected.height);
      EXPECT_EQ(s.state, c.expected.state);
    }
    window.reset();
  }
}

// A session window belongs to no other window: it first shows in the middle
// of the screen, at the size saved from the last one when there is one (its
// place is not kept), never pinned to the screen's corner over the main
// window.
TEST_F(SessionWindowTest, TheFirstShowOpensInTheMiddleOfTheScreen) {
  const struct {
    const char* what;
    bool saved;
    VRQ::UI::SessionWindowServices::Placement placement;
  } cases[] = {{"nothing saved", false, {}}, {"a size saved", true, {40, 30, 400, 500, 0}}};
  const RECT work = win::VirtualWorkArea();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services.havePlacement = c.saved;
    services.stored = c.placement;
    InSessionWindow& w = open();
    w.showView(VRQ::UI::IManagedView::SHOW);
    pumpUntilIdle();
    CRect at;
    w.GetWindowRect(&at);
    if (c.saved) {
      EXPECT_EQ(at.Width(), 400);
      EXPECT_EQ(at.Height(), 500);
    }
    // Were the saved place used, the centre would lie at 40 + 200 and 30 + 250, that is 240, 280.
    // The tolerance of one pixel takes up the rounding when an odd width or height is halved.
    EXPECT_NEAR(at.CenterPoint().x, (work.left + work.right) / 2, 1);
    EXPECT_NEAR(at.CenterPoint().y, (work.top + work.bottom) / 2, 1);
    window.reset();
  }
  services.havePlacement = false;
}

TEST_F(SessionWindowTest, AnIncomingCallWithPopUpModeZeroFlashesMinimisedUntilInFront) {
  services.callPopUp = 0;
  InSessionWindow& w = open();
  // Hidden first, so that the activation itself has to bring the window up, and bring it up
  // minimised.
  w.ShowWindow(SW_HIDE);
  w.onActivated(feature(1, true, false, true));
  EXPECT_TRUE(w.IsIconic());
  EXPECT_NE(w.flashTimer(), 0u);
  // Two periods are run one after the other, because a timer that ended at its first tick would
  // pass a single check.
  advance(InSessionWindow::kFlashPeriodMs);
  EXPECT_NE(w.flashTimer(), 0u) << "still flashing while minimised";
  advance(InSessionWindow::kFlashPeriodMs);
  EXPECT_NE(w.flashTimer(), 0u);
  // No further period is run here: being shown and focused has to end the flashing, not the next
  // tick.
  w.showView(0);
  w.SetFocus();
  pumpUntilIdle();
  EXPECT_EQ(w.flashTimer(), 0u) << "the flashing ends in front";
}

TEST_F(SessionWindowTest, DoNotDisturbLetThroughFlashesWithoutAFloater) {
  services.bypass = true;
  services.dnd = true;
  services.callPopUp = 0;
  services.callNotification = 1;
  InSessionWindow& w = open();
  w.ShowWindow(SW_HIDE);
  w.onActivated(feature(1, true, false, true));
  EXPECT_TRUE(w.IsIconic());
  EXPECT_NE(w.flashTimer(), 0u);
  // Checked from both sides: the window's own floater is not shown, and the services have recorded
  // no floater at all.
  EXPECT_FALSE(w.callFloater().isShown());
  EXPECT_TRUE(services.floaters.empty());
}

TEST_F(SessionWindowTest, AnOutgoingMessageNeverFloats) {
  services.imNotification = 1;
  services.imPopUp = 0;
  InSessionWindow& w = open();
  // local is true here, which is what has to keep the floater away. The window is not hidden
  // beforehand, and the activation must neither hide it nor start it flashing.
  w.onActivated(feature(2, true, true, true));
  EXPECT_FALSE(w.imFloater().isShown());
  EXPECT_TRUE(w.IsWindowVisible());
  EXPECT_EQ(w.flashTimer(), 0u);
}

TEST_F(SessionWindowTest, FullScreenVideoElsewhereLetsOnlyTheCallFloat) {
  services.fullScreenElsewhere = true;
  InSessionWindow& w = open();
  w.ShowWindow(SW_HIDE);
  // The message comes first on purpose. Its suppressed floater must not use up the notification of
  // the call that follows on the same window.
  w.onActivated(feature(4, true, false, true));
  EXPECT_FALSE(w.imFloater().isShown()) << "a message does not float over the video";
  w.onActivated(feature(1, true, false, true));
  EXPECT_TRUE(w.callFloater().isShown()) << "a call does, even after an earlier notification";
}

TEST_F(SessionWindowTest, TheMessageFloaterKeepsTheFirstMessageWithoutMarkup) {
  services.imNotification = 1;
  services.imPopUp = 0;
  InSessionWindow& w = open();
  w.ShowWindow(SW_HIDE);
  auto& im = *session->getInstantMessageController();
  // Handed straight to the controller's handlers, and before onActivated(), because the activation
  // record carries no text: the window must already know the message when the floater opens.
  im.newUnmodifiedMessageHandlers_.callHandlers(
      &VRQ::Controller::InstantMessageController::INewUnmodifiedMessageHandler::onNewUnmodifiedMessage,
      std::wstring(L"<b>Lunch</b> &lt;now&gt; &amp; here"));
  w.onActivated(feature(4, true, false, true));
  EXPECT_TRUE(w.imFloater().isShown());
  // The tags have to go before the entities are decoded: dropping <b> and </b> leaves "Lunch
  // &lt;now&gt; &amp; here", which decodes to the text below. Decoded first, <now> would look like
  // a tag and be lost.
  EXPECT_EQ(textOf(w.control(InSessionWindow::Id::inSessionSysTrayIMText)), L"Lunch <now> & here");
  // Closes the first floater, so that the check after the second message cannot be confused by one
  // that was still open.
  w.SendMessage(WM_COMMAND, MAKEWPARAM(InSessionWindow::Id::inSessionSysTrayClose, BN_CLICKED), 0);
  // A second message neither floats nor changes the text.
  im.newUnmodifiedMessageHandlers_.callHandlers(
      &VRQ::Controller::InstantMessageController::INewUnmodifiedMessageHandler::onNewUnmodifiedMessage,
      std::wstring(L"again"));
  w.onActivated(feature(4, true, false, true));
  EXPECT_FALSE(w.imFloater().isShown());
  EXPECT_EQ(textOf(w.control(InSessionWindow::Id::inSessionSysTrayIMText)), L"Lunch <now> & here");
}

TEST_F(SessionWindowTest, AShowInFrontRequestLeavesTheSessionsOwnFullScreenVideo) {
  InSessionWindow& w = open();
  newCall(false);
  callStatus(6);
  w.ShowWindow(SW_HIDE);
  session->fullScreenVideo_ = true;
  // A request to show must not pull the window over the session's own video. The second call below
  // differs only in the flag, which shows that nothing else was holding the window back.
  w.showView(0);
  EXPECT_FALSE(w.IsWindowVisible());
  session->fullScreenVideo_ = false;
  w.showView(0);
  EXPECT_TRUE(w.IsWindowVisible());
}

// The settings ask for pop-up mode 0, under which an ordinary incoming call minimises the window
// and flashes. The priority in the call's info has to override that, so it is filled in before
// newCall().
TEST_F(SessionWindowTest, APrecedenceCallAboveRoutineUsesPopUpModeOne) {
  services.callPopUp = 0;
  services.callNotification = 1;
  services.routine = false;
  InSessionWindow& w = open();
  VRQ::Controller::CallController::CallInfo info;
  info.incoming = true;
  info.priority = VRQ::Net::MlppResourcePriority(3);
  newCall(info);
  w.ShowWindow(SW_HIDE);
  w.onActivated(feature(1, true, false, true));
  EXPECT_FALSE(w.IsIconic());
  EXPECT_EQ(w.flashTimer(), 0u);
  EXPECT_FALSE(w.callFloater().isShown());
}

TEST_F(SessionWindowTest, TheCallFloaterStaysTenSecondsAndItsButtonsCloseIt) {
  InSessionWindow& w = ringingWithFloater();
  ASSERT_TRUE(w.callFloater().isShown());
  EXPECT_EQ(w.activeFloater(), &w.callFloater());
  advance(2000);  // the slide in
  EXPECT_TRUE(w.callFloater().isAtPositionB());
  EXPECT_NE(w.notificationTimer(), 0u);
  // The stay is checked at its edge: one millisecond before its end the floater is still in place.
  // The last millisecond only starts the slide out, which needs time of its own before the floater
  // counts as closed.
  advance(InSessionWindow::kNotificationStayMs - 1);
  EXPECT_TRUE(w.callFloater().isAtPositionB()) << "stays its ten seconds";
  advance(1);
  advance(2000);  // the slide out
  EXPECT_FALSE(w.callFloater().isShown());
  EXPECT_EQ(services.floaters.back(), "forget");

  // A second call arrival of the same window does not float again; the
  // buttons still work on the floater.
  w.onActivated(feature(1, true, false, true));
  EXPECT_FALSE(w.callFloater().isShown());
}

TEST_F(SessionWindowTest, TheFloatersButtonsAct) {
  struct Case {
    int button;
    bool stopped;  // the session ends too
  };
  const Case cases[] = {
      {InSessionWindow::Id::inSessionSysTrayCallAnswer, false},
      {InSessionWindow::Id::inSessionSysTrayCallIgnore, false},
      {InSessionWindow::Id::inSessionSysTrayCallDecline, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    InSessionWindow& w = ringingWithFloater();
    ASSERT_TRUE(w.callFloater().isShown());
    w.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    pumpUntilIdle();
    // The log entry and the fixture's empty pointer are two separate signs of a stopped session,
    // and they must agree. When the pointer is empty, w must not be touched, hence the condition
    // around the floater's check.
    const bool stopped = !rig->with("destroy view").empty();
    EXPECT_EQ(stopped, c.stopped) << "decline then stop";
    // A stopped session took its window, floater and all.
    if (window != nullptr) {
      EXPECT_FALSE(w.callFloater().isShown()) << "every button closes the floater";
    }
    EXPECT_EQ(window == nullptr, stopped);
    window.reset();
  }
}

TEST_F(SessionWindowTest, AConferenceShowsTheConferenceTextsAndHint) {
  // No name is given, only an address whose user part is CONFERENCE; the window has to recognise
  // the conference from that and use its own texts.
  InSessionWindow& w = open(InSessionWindow::Id::inSessionWindowID, L"sip:CONFERENCE@example.test");
  EXPECT_TRUE(w.isConferenceSession());
  EXPECT_EQ(textOf(w.control(InSessionWindow::Id::inSessionRemotePartyNameText)),
            VRQ::Data::text(L"CALLVIEW_CONFERENCE"));
  EXPECT_EQ(textOf(w.control(InSessionWindow::Id::inSessionPhoneNumberText)), VRQ::Data::text(L"CALLVIEW_CONFERENCE"));
  EXPECT_EQ(textOf(w), VRQ::Data::text(L"CALLVIEW_CONFERENCE_TITLE"));
  EXPECT_FALSE(w.control(InSessionWindow::Id::inSessionAddBuddyButton).IsWindowEnabled());
  std::wstring tip;
  // The cast is to a reference, so a control that is not skinned throws and fails the test instead
  // of giving a null pointer to call through.
  dynamic_cast<VRQ::Skin::ISkinWindow&>(w.control(InSessionWindow::Id::inSessionCallButton))
      .getProperty(L"tooltip", tip);
  EXPECT_EQ(tip, VRQ::Data::text(L"TOOLTIP_CALLCONFERENCE"));
}

// Used as a format string, the name would lose its "% C", which reads as a conversion. Both the
// plain text and the tool tip are checked, as the tip puts the name into a longer sentence.
TEST_F(SessionWindowTest, ANameWithAPercentSignIsShownAsTyped) {
  InSessionWindow& w = open(InSessionWindow::Id::inSessionWindowID, L"sip:carol@example.test", L"100% Carol");
  EXPECT_EQ(textOf(w.control(InSessionWindow::Id::inSessionRemotePartyNameText)), L"100% Carol");
  std::wstring tip;
  dynamic_cast<VRQ::Skin::ISkinWindow&>(w.control(InSessionWindow::Id::inSessionCallButton))
      .getProperty(L"tooltip", tip);
  EXPECT_NE(tip.find(L"100% Carol"), std::wstring::npos) << VRQ::toUtf8(tip);
}

// The longer texts at the window's foot, among them the end of a sharing
// the other side refused, keep to their places in every kind of window: none
// runs into the line below; one too long for its line is shortened there
// and shown whole in its tool tip.
TEST_F(SessionWindowTest, TheStatusAndInformationTextsKeepToTheirPlaces) {
  for (int kind : {InSessionWindow::Id::inSessionWindowID, InSessionWindow::Id::inConvergedSessionWindowID,
                   InSessionWindow::Id::inNoCallSessionWindowID, InSessionWindow::Id::cstaInSessionWindowID}) {
    SCOPED_TRACE(kind);
    InSessionWindow& w = open(kind);
    w.ShowWindow(SW_SHOWNA);
    for (const wchar_t* status : {L"INSESSION_STATUS_NOTSUPPORTED", L"INSESSION_STATUS_UNSUPPORTEDMEDIA"}) {
      SCOPED_TRACE(VRQ::toUtf8(status));
      // All the texts are set and laid out before any is measured, so that they are checked as
      // they stand together at the foot of the window.
      w.onSessionStatusChanged(VRQ::Data::text(status));
      w.onSessionInfoChanged(VRQ::Data::text(L"INSESSION_INFO_IMCONVERSATION"));
      pumpUntilIdle();
      // The call's own status in the corner, as long as a pickup group's.
      w.onCallDisplayStatusChanged(L"A call is ringing in your pickup group (elena.petrova)");
      pumpUntilIdle();
      // An empty result means that the text keeps to its place. Anything else is printed by the
      // failed comparison, together with the window kind and the status named by the traces.
      for (int id : {InSessionWindow::Id::inSessionStatusStatic, InSessionWindow::Id::inSessionInfoStatic,
                     InSessionWindow::Id::inSessionCallDisplayStatusText})
        EXPECT_EQ("", skinTextCut(dynamic_cast<VRQ::UI::SkinStatic&>(w.control(id))));
    }
  }
}

}  // namespace
}  // namespace VRQTest
