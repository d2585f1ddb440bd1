// The docked call over a docked session controller: its controller by
// session kind, its panel and skin by Telvox mode, its life (closing,
// stopping, show states), what it shows of the party and the status and
// what the call dock's row hears, the incoming-call notification on the
// manual clock, and the keys and messages of its call panel.

#include <gtest/gtest.h>

#include "DockedCallFixture.h"
#include "Controller/Context/ClientContext.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "support/MessagePump.h"
#include "support/SkinTextsWhole.h"
#include "support/WindowTexts.h"

namespace VRQTest {
namespace {

using VRQ::Controller::DockableCallController;
using VRQ::Controller::InSessionController;
using VRQ::UI::CallView;
using VRQ::UI::DockableCall;

std::wstring textOf(CWnd& window) { return windowText(window.m_hWnd); }
// Shown by its own style: the docked call's frame stays hidden in tests.
bool shown(CWnd& window) { return (window.GetStyle() & WS_VISIBLE) != 0; }

struct EmergencyAccess : VRQ::Controller::CallController {
  using CallController::emergencyCall_;
};

TEST(DockedCallRules, ThePanelAndTheSkinFollowTheSessionAndTheTelvoxMode) {
  struct Case {
    bool converged;
    int mode;
    int panel;
    int skin;
  } cases[] = {
      {false, 0, 5153, 6343}, {false, 6, 5153, 6343}, {true, 1, 5244, 6344},
      {true, 2, 5153, 6343},  {true, 3, 5249, 6345},  {true, 6, 5249, 6345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.converged) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(DockableCall::callPanelId(c.converged, c.mode), c.panel);
    EXPECT_EQ(DockableCall::viewIdFor(c.converged, c.mode), c.skin);
  }
}

TEST(DockedCallRules, ADuolineCallsStateCategoryBecomesTheDocksStatus) {
  const int expected[] = {20, 3, 3, 8, 6, 20, 21};
  for (int category = 0; category <= 6; ++category)
    EXPECT_EQ(DockableCall::statusOfCategory(category), expected[category]) << category;
}

TEST_F(DockedCallTest, EachSessionKindBuildsItsOwnCallControllerAndNoMessaging) {
  struct Case {
    int kind;
    bool sip, duoline, dl3, csta;
  } cases[] = {
      {0, true, false, false, false},
      {1, true, false, false, false},
      {2, false, true, false, false},
      {3, false, false, true, false},
      {5, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    VRQ::Controller::SessionViewParams params;
    params.kind = c.kind;
    params.remoteParty = carol();
    auto* controller = new DockableCallController(VRQ::Controller::ClientContext::current(), params);
    EXPECT_EQ(controller->getCallController() != nullptr, c.sip);
    EXPECT_EQ(controller->getConvergedCallController() != nullptr, c.duoline);
    EXPECT_EQ(controller->getDL3CallController() != nullptr, c.dl3);
    EXPECT_EQ(controller->getCSTACallController() != nullptr, c.csta);
    EXPECT_EQ(controller->getInstantMessageController(), nullptr);
    EXPECT_EQ(controller->getShareController(), nullptr);
    VRQ::Controller::ISessionListener* routing = controller;
    EXPECT_EQ(routing->getActivatedIMHandler(), nullptr);
    EXPECT_EQ(routing->getNewInstantMessageHandler(), nullptr);
    EXPECT_EQ(routing->getActivatedCollabHandler(), nullptr);
    EXPECT_EQ(routing->getNewCollabHandler(), nullptr);
    EXPECT_FALSE(controller->isParkedCall());
    EXPECT_EQ(controller->getPickupCallType(), 0);
    delete controller;
  }
}

TEST_F(DockedCallTest, APickupCallKeepsItsKindForLifeAndTakesNoMessageHandler) {
  DockableCall& call = open(0, carol(), 2, true);
  newCall(true, true);
  callStatus(6);
  EXPECT_EQ(call.getPickupCallType(), 2);
  EXPECT_TRUE(call.isParkedCall());
  // Routing asks the party's session for a handler when a message arrives.
  EXPECT_EQ(static_cast<VRQ::Controller::ISessionListener*>(session)->getNewInstantMessageHandler(), nullptr);
  callStatus(8);
  EXPECT_EQ(call.getPickupCallType(), 2);
}

TEST_F(DockedCallTest, TheEndOfADuolineCallStopsTheSessionEvenWhenItWasOutgoing) {
  services.telvox = 1;
  open(2);
  ASSERT_NE(session->getConvergedCallController(), nullptr);
  session->convCallBegins(false);
  session->convCallEnds();
  // The stop waits for the main queue: never inside the event.
  ASSERT_NE(window, nullptr);
  rig->run(100);
  pumpUntilIdle();
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(rig->live.empty());
}

TEST_F(DockedCallTest, KeepInDockIsFalseOnlyForAParkedCallInThePairedModesWithTheSwitchOn) {
  struct Case {
    bool switchOn;
    int mode;
    bool keep;
    bool expected;
  } cases[] = {
      {false, 2, false, true}, {true, 1, false, true}, {true, 6, false, true}, {true, 2, false, false},
      {true, 3, false, false}, {true, 5, false, false}, {true, 2, true, true},
  };
  DockableCall& call = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.switchOn) + " mode " + std::to_string(c.mode) + " keep " + std::to_string(c.keep));
    services.parkedLeave = c.switchOn;
    services.telvox = c.mode;
    call.setKeepInDock(c.keep);
    EXPECT_EQ(call.keepInDock(), c.expected);
  }
  // The parked text is what takes a call out.
  services.parkedLeave = true;
  services.telvox = 2;
  call.setKeepInDock(true);
  call.onSessionStatusChanged(VRQ::Data::text(L"INSESSION_STATUS_CALLPARKED"));
  EXPECT_FALSE(call.keepInDock());
  EXPECT_EQ(dock->row.status, 20);
  call.onSessionStatusChanged(VRQ::Data::text(L"INSESSION_STATUS_RETRIEVING_CALL"));
  EXPECT_EQ(dock->row.status, 15);
}

// The session routing makes for a call the park list takes (in the modes
// that list parked calls) hides at once: such a call leaves the dock, with
// the switch for parked calls off too, and comes back as its retrieval
// starts; parked again later it follows the switch like any other call.
TEST_F(DockedCallTest, AParkedCallsSessionHiddenForTheParkListLeavesTheDockUntilItsRetrieval) {
  services.parkedLeave = false;
  for (int mode : {4, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    services.telvox = mode;
    DockableCall& call = open(0, carol(), 0, true);
    newCall(true);
    ASSERT_TRUE(call.keepInDock());
    const int updates = dock->rowUpdates;
    EXPECT_FALSE(call.showView(VRQ::UI::IManagedView::HIDE));
    EXPECT_FALSE(call.keepInDock()) << "the hidden session stayed in the dock";
    EXPECT_GT(dock->rowUpdates, updates) << "the dock was not told";
    call.onSessionStatusChanged(VRQ::Data::text(L"INSESSION_STATUS_RETRIEVING_CALL"));
    EXPECT_EQ(dock->row.status, 15);
    call.setKeepInDock(true);  // the dock takes it back
    call.onSessionStatusChanged(VRQ::Data::text(L"INSESSION_STATUS_CALLPARKED"));
    EXPECT_TRUE(call.keepInDock()) << "parked again, the switch decides";
    window.reset();
  }
  // An ordinary session told to hide stays where it is.
  DockableCall& call = open();
  newCall(true);
  call.showView(VRQ::UI::IManagedView::HIDE);
  EXPECT_TRUE(call.keepInDock());
}

TEST_F(DockedCallTest, ShowStatesOtherThanShowChangeNothing) {
  DockableCall& call = open();
  call.ShowWindow(SW_SHOW);
  for (int state : {1, 2, 3}) {
    EXPECT_FALSE(call.showView(state));
    EXPECT_TRUE(call.IsWindowVisible()) << state;
    EXPECT_FALSE(call.IsIconic()) << state;
  }
}

TEST_F(DockedCallTest, CloseOnAnEmergencyCallKeepsTheSessionAndOtherwiseEndsItAfterTheMessage) {
  open();
  newCall(true);
  callStatus(7);
  session->getCallController()->*(&EmergencyAccess::emergencyCall_) = true;
  window->SendMessage(WM_CLOSE);
  pumpUntilIdle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(rig->live.size(), 1u);

  session->getCallController()->*(&EmergencyAccess::emergencyCall_) = false;
  callStatus(20);
  rig->journal.clear();
  window->SendMessage(WM_CLOSE);
  EXPECT_NE(window, nullptr) << "the window outlives its own message";
  rig->run(100);
  pumpUntilIdle();
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(rig->live.empty());
}

TEST_F(DockedCallTest, CloseOnAConvergedCallClosesTheSession) {
  services.telvox = 1;
  open(2);
  window->SendMessage(WM_CLOSE);
  rig->run(100);
  pumpUntilIdle();
  EXPECT_EQ(window, nullptr);
}

TEST_F(DockedCallTest, ThePartyTitleAndRowFollowTheParty) {
  struct Case {
    const wchar_t* address;
    const wchar_t* name;
    const wchar_t* assisted;
    std::wstring shown;   // the name static
    std::wstring title;   // the window's title
    std::wstring row;     // the dock row's name
    bool conference;
    std::wstring panel;   // the call panel's name
  };
  const std::wstring conf = VRQ::Data::text(L"CALLVIEW_CONFERENCE");
  const std::wstring confTitle = VRQ::Data::text(L"CALLVIEW_CONFERENCE_TITLE");
  const std::wstring calling = VRQ::Data::text(L"INSESSIONWINDOW_CALLING_TEXT");
  const Case cases[] = {
      {L"sip:conference@example.test", L"", L"", conf, confTitle, conf, true, conf},
      {L"sip:CoNfErEnCe@example.test", L"Bridge", L"", conf, confTitle, conf, true, conf},
      {L"sip:carol@example.test", L"Carol Lewis", L"dora", L"Carol Lewis", L"carol " + calling + L" dora",
       L"Carol Lewis " + calling + L" dora", false, L"Carol Lewis"},
      {L"sip:tj@example.test", L"Tom & Jerry", L"", L"Tom & Jerry", L"tj", L"Tom & Jerry", false, L"Tom && Jerry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.address));
    VRQ::Net::RemotePartyInfo party(c.address, c.name);
    party.setAssistedUser(c.assisted);
    DockableCall& call = open(0, party);
    newCall(true);
    callStatus(3);
    EXPECT_EQ(textOf(call.control(DockableCall::Id::dockableCallPhoneNumberText)), c.shown);
    EXPECT_EQ(textOf(call), c.title);
    EXPECT_EQ(dock->row.name, c.row);
    EXPECT_EQ(dock->row.conference, c.conference);
    EXPECT_EQ(dock->row.status, 3);
    EXPECT_EQ(shown(call.control(DockableCall::Id::dockableCallConferenceIconContainer)), c.conference);
    EXPECT_EQ(shown(call.control(DockableCall::Id::dockableCallCallIconContainer)), !c.conference);
    EXPECT_EQ(textOf(call.getCallView()->control(CallView::Id::callViewCallerName)), c.panel);
    window.reset();
  }
}

TEST_F(DockedCallTest, TheConnectedTextsReplaceAnEmptyStatus) {
  DockableCall& call = open();
  newCall(true);
  callStatus(6);
  call.onSessionStatusChanged(L"");
  EXPECT_EQ(textOf(call.control(DockableCall::Id::dockableCallStatusStatic)),
            VRQ::Data::text(L"DOCKABLECALL_CONNECTED"));
  EXPECT_EQ(call.getCurrentStatus(), VRQ::Data::text(L"DOCKABLECALL_CONNECTED"));
  call.onSessionStatusChanged(L"Talking");
  EXPECT_EQ(textOf(call.control(DockableCall::Id::dockableCallStatusStatic)), L"Talking");
  EXPECT_EQ(dock->row.status, 20);
  callStatus(10);
  call.onSessionStatusChanged(L"");
  EXPECT_EQ(call.getCurrentStatus(), L"") << "only a connected call reads as connected";
}

TEST_F(DockedCallTest, TheCallTimerRunsFromTheAnswerUntilTheCallIsParkedFailsOrEnds) {
  // Each step: the status told, and whether the timer runs after it.
  const std::pair<int, bool> steps[] = {{3, false}, {6, true},  {8, true},  {6, true},  {9, true},
                                        {13, false}, {6, true}, {14, false}, {7, true},  {18, false},
                                        {6, true},  {10, false}};
  DockableCall& call = open();
  newCall(false);
  auto& timer = static_cast<VRQ::UI::SkinChrono&>(call.control(DockableCall::kCallTimer));
  EXPECT_EQ(L"00:00:00", textOf(timer));
  for (const auto& [status, running] : steps) {
    callStatus(status);
    EXPECT_EQ(running, timer.isRunning()) << status;
  }
}

TEST_F(DockedCallTest, AConvergedCallInModeOneReportsItsCategory) {
  services.telvox = 1;
  DockableCall& call = open(2);
  DuolineCall* duoline = rig->duoline.front();
  for (auto [category, status] : {std::pair<int, int>{5, 20}, {3, 8}, {4, 6}}) {
    duoline->state = category;
    EXPECT_EQ(call.getCallStatus(), status) << category;
  }
  call.convCallHoldEvent(true);
  call.convCallEnds();
  Lines got = take();
  EXPECT_TRUE(contains(got, "dock status 8"));
  EXPECT_TRUE(contains(got, "dock status 10"));
}

// ---- The incoming-call notification ----

TEST_F(DockedCallTest, TheNotificationIsShownOnlyWhenTheSettingsAskOrAnotherCallIsFullScreen) {
  struct Case {
    int type;
    int popUp;
    bool fullScreen;
    bool shown;
  } cases[] = {
      {1, 0, false, true}, {0, 0, false, false}, {1, 1, false, false}, {2, 0, false, false}, {0, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.popUp) + " " + std::to_string(c.fullScreen));
    services.callNotification = c.type;
    services.callPopUp = c.popUp;
    services.fullScreenElsewhere = c.fullScreen;
    DockableCall& call = open();
    newCall(true);
    activate(InSessionController::FeatureCall);
    EXPECT_EQ(call.notificationFloater().isShown(), c.shown);
    window.reset();
  }
}

TEST_F(DockedCallTest, APickupOfferOrAQuietActivationShowsNoNotification) {
  services.callNotification = 1;
  services.callPopUp = 0;
  DockableCall& call = open(0, carol(), 1);
  newCall(true, true);
  activate(InSessionController::FeatureCall);
  EXPECT_FALSE(call.notificationFloater().isShown());
  window.reset();
  // A quiet record (the session's own, before any call) shows nothing.
  DockableCall& quiet = open();
  activate(InSessionController::FeatureCall, false);
  EXPECT_FALSE(quiet.notificationFloater().isShown());
}

TEST_F(DockedCallTest, TheNotificationStaysThirtySecondsAndASecondActivationDoesNotMoveIt) {
  services.callNotification = 1;
  services.callPopUp = 0;
  DockableCall& call = open();
  newCall(true);
  activate(InSessionController::FeatureCall);
  advance(2000);
  ASSERT_TRUE(call.notificationFloater().isAtPositionB());
  RECT before = call.notificationFloater().getCurrentRect();
  activate(InSessionController::FeatureCall | InSessionController::FeatureSubject);
  RECT after = call.notificationFloater().getCurrentRect();
  EXPECT_TRUE(::EqualRect(&before, &after));
  EXPECT_EQ(services.floaters, Lines{"place"});
  advance(29000);
  EXPECT_TRUE(call.notificationFloater().isShown());
  advance(1000);
  advance(2000);
  EXPECT_FALSE(call.notificationFloater().isShown());
  EXPECT_EQ(services.floaters, (Lines{"place", "forget"}));
  // A later activation of the same call shows nothing again.
  activate(InSessionController::FeatureCall);
  EXPECT_FALSE(call.notificationFloater().isShown());
}

TEST_F(DockedCallTest, CloseAndAnsweringTakeTheNotificationAwayAtOnce) {
  services.callNotification = 1;
  services.callPopUp = 0;
  for (bool byClose : {true, false}) {
    SCOPED_TRACE(byClose);
    services.floaters.clear();
    DockableCall& call = open();
    newCall(true);
    callStatus(3);
    activate(InSessionController::FeatureCall);
    advance(2000);
    ASSERT_TRUE(call.notificationFloater().isShown());
    if (byClose)
      call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockableCallSysTrayCallClose, BN_CLICKED), 0);
    else
      callStatus(6);
    EXPECT_FALSE(call.notificationFloater().isShown());
    EXPECT_EQ(call.notificationTimer(), 0u);
    ASSERT_FALSE(services.floaters.empty());
    EXPECT_EQ(services.floaters.back(), "forget") << "its place is free for the next";
    window.reset();
  }
}

TEST_F(DockedCallTest, RingingBringsTheMainWindowForwardUnlessAnotherCallIsFullScreen) {
  open();
  newCall(true);
  callStatus(3);
  EXPECT_TRUE(contains(take(), "main show 4"));
  services.fullScreenElsewhere = true;
  callStatus(18);
  EXPECT_FALSE(contains(take(), "main show 4"));
}

// ---- Keys and the call panel's messages ----

TEST_F(DockedCallTest, DialPadKeysReachTheSipPanelAtOnceAndNeverADuolinePanel) {
  DockableCall& call = open();
  newCall(false);
  callStatus(6);
  call.SendMessage(WM_COMMAND, MAKEWPARAM(5038, 0), 0);
  EXPECT_EQ(textOf(call.getCallView()->control(CallView::Id::callViewDialPadEdit)), L"4");
  window.reset();

  services.telvox = 1;
  DockableCall& duoline = open(2);
  EXPECT_EQ(duoline.getCallView(), nullptr);
  EXPECT_EQ(duoline.getCallController(), nullptr);
  duoline.SendMessage(WM_COMMAND, MAKEWPARAM(5038, 0), 0);
  MSG key{duoline.m_hWnd, WM_CHAR, L'4', 0, 0, {}};
  EXPECT_FALSE(duoline.PreTranslateMessage(&key));
}

TEST_F(DockedCallTest, TheHideableInformationFollowsThePanelAcrossAThemeChange) {
  DockableCall& call = open();
  newCall(false);
  callStatus(6);
  // The transfer panel takes the room of the hideable information.
  call.getCallView()->showTransfer();
  pumpUntilIdle();
  EXPECT_FALSE(shown(call.control(DockableCall::Id::dockableCallHideableInfoContainer)));
  EXPECT_EQ(call.hideableInfoShowCmd(), SW_HIDE);
  // Re-skinned as a theme change does it: the old skin's containers go first.
  call.resetSkin();
  call.resetProperties();
  VRQ::Skin::SkinManager::instance().skinWindow(&call, DockableCall::Id::dockableCallID);
  pumpUntilIdle();
  EXPECT_FALSE(shown(call.control(DockableCall::Id::dockableCallHideableInfoContainer)));
  call.SendMessage(VRQ::UI::WM_CALLVIEW_HOST_HIDEABLES, SW_SHOW, 0);
  EXPECT_TRUE(shown(call.control(DockableCall::Id::dockableCallHideableInfoContainer)));
}

TEST_F(DockedCallTest, TheNotificationButtonsMirrorTheSipPanel) {
  DockableCall& call = open();
  newCall(true);
  callStatus(3);
  call.SendMessage(VRQ::UI::WM_CALLVIEW_SYSTRAY_BUTTONS, 0, 0);
  EXPECT_EQ(call.control(DockableCall::Id::dockableCallSysTrayCallAnswer).IsWindowEnabled(),
            call.getCallView()->control(CallView::Id::callViewAnswerButton).IsWindowEnabled());
  callStatus(6);
  call.SendMessage(VRQ::UI::WM_CALLVIEW_SYSTRAY_BUTTONS, 0, 0);
  EXPECT_EQ(call.control(DockableCall::Id::dockableCallSysTrayCallAnswer).IsWindowEnabled(),
            call.getCallView()->control(CallView::Id::callViewAnswerButton).IsWindowEnabled());
}

TEST_F(DockedCallTest, TheStopButtonHangsALiveCallUpRatherThanReleasingIt) {
  services.telvox = 2;
  DockableCall& call = open(3);
  dl3Status(6);
  rig->journal.clear();
  call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockableCallStopButton, BN_CLICKED), 0);
  rig->run(100);
  pumpUntilIdle();
  Lines got = take();
  EXPECT_TRUE(contains(got, "dl3 hang up"));
  EXPECT_FALSE(contains(got, "dl3 release"));
  EXPECT_NE(window, nullptr) << "the session waits for the call's end";
}

TEST_F(DockedCallTest, TheStopButtonWithoutACallClosesTheSessionAfterTheMessage) {
  DockableCall& call = open();
  call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockableCallStopButton, BN_CLICKED), 0);
  EXPECT_NE(window, nullptr);
  rig->run(100);
  pumpUntilIdle();
  EXPECT_EQ(window, nullptr);
}

TEST_F(DockedCallTest, TheKeypadHidesTheMainWindowWhenItHoldsTheDockElseTheDock) {
  DockableCall& call = open();
  services.mainHoldsDock = true;
  call.keypadHideView();
  call.keypadShowView();
  EXPECT_EQ(take(), (Lines{"main show 1", "main show 0"}));
  services.mainHoldsDock = false;
  call.keypadHideView();
  EXPECT_EQ(take(), Lines{"dock show 1"});
  call.setCallDock(nullptr);
  call.keypadHideView();
  EXPECT_TRUE(take().empty());
}

TEST_F(DockedCallTest, ARedialWhileTheCallIsActiveDoesNothing) {
  DockableCall& call = open();
  newCall(false);
  callStatus(6);
  rig->journal.clear();
  call.callOnRedialRequest();
  EXPECT_TRUE(take().empty());
}

TEST_F(DockedCallTest, TheDockButtonsReachTheDock) {
  DockableCall& call = open();
  call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockableCallDialPadButton, BN_CLICKED), 0);
  call.SendMessage(WM_COMMAND, MAKEWPARAM(DockableCall::Id::dockablePickupCallReturnButton, BN_CLICKED), 0);
  EXPECT_EQ(take(), (Lines{"dock dial pad", "dock call list"}));
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

// The bottom row's corner, with the fonts the client draws with: what a
// call's states put there (calling, in call, held, muted, ended) fits its
// place whole, or, too long for it, is shortened there and whole in its tool
// tip; and the call display's line alike.
TEST_F(DockedCallTest, TheCallsStatesReadWholeInTheBottomCorner) {
  rig->services.realTexts = true;
  DockableCall& call = open();
  newCall(false);
  call.ShowWindow(SW_SHOW);
  pumpUntilIdle();
  auto cut = [&](int id) {
    return skinTextCut(dynamic_cast<VRQ::UI::SkinStatic&>(call.control(id)));
  };
  for (int status : {6, 8, 9, 11, 12, 6, 18, 10}) {
    SCOPED_TRACE(status);
    callStatus(status);
    pumpUntilIdle();
    for (int id : {DockableCall::Id::dockableCallStatusBarArea1, DockableCall::Id::dockableCallStatusBarArea2,
                   DockableCall::Id::dockableCallCallDisplayStatusText})
      EXPECT_EQ("", cut(id)) << id;
  }
}

// An ended call is neither held nor muted, answered or not: the hang-up
// tells the mute buttons the microphone is on again, and the corner's
// first line still says nothing of it under "ended". A call not answered
// in time stays in the dock while its busy tone plays.
TEST_F(DockedCallTest, AnEndedCallsCornerShowsNoMicrophoneOrHoldState) {
  using Net = VRQ::Net::ICallEventListener;
  struct Case {
    const char* name;
    std::vector<int> before;  // the call's states before the hang-up
    int reason;
  };
  const Case cases[] = {
      {"ringing out, not answered in time", {3}, Net::HUR_Timeout},
      {"ringing out, cancelled here", {3}, Net::HUR_LocalCancel},
      {"connected, hung up there", {6}, Net::HUR_Bye},
      {"held, hung up here", {6, 8}, Net::HUR_LocalBye},
      {"muted, hung up there", {6, 11}, Net::HUR_Bye},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DockableCall& call = open();
    newCall(false);
    for (int status : c.before) callStatus(status);
    static_cast<Net&>(*session->getCallController()).onHangUp(c.reason);
    EXPECT_EQ(L"", textOf(call.control(DockableCall::Id::dockableCallStatusBarArea1)));
    EXPECT_EQ(rig->services.text(L"INSESSION_STATUS_ENDED"),
              textOf(call.control(DockableCall::Id::dockableCallStatusBarArea2)));
    if (c.reason == Net::HUR_Timeout) {
      pumpUntilIdle();
      ASSERT_NE(nullptr, window) << "the unanswered call left the dock at once";
      EXPECT_EQ(L"", textOf(call.control(DockableCall::Id::dockableCallStatusBarArea1)));
      rig->fire(10000, 1);  // the busy tone over, the call hangs up for good
    }
    rig->run(100);
    pumpUntilIdle();
    EXPECT_EQ(nullptr, window) << "the ended call stayed";
  }
}

// The call dock gives its calls less width than a floating call has (down
// to the skin's least). There a call's held and muted states, and the
// others beside them, still read whole in the corner itself, not only in a
// tool tip: a person glances at them, with a pickup call's Call list button
// beside them (it stays while the call can be held or muted) and without.
class DockedCallCornerTest : public DockedCallTest {
 protected:
  // The lines as they are now, in each of the dock's widths.
  void expectTheLinesReadWholeAtTheDocksWidths(DockableCall& call, bool button) {
    call.ShowWindow(SW_SHOW);
    pumpUntilIdle();
    CRect placed;
    call.GetWindowRect(&placed);
    for (const int width : {280, 283, 300}) {
      SCOPED_TRACE(width);
      call.SetWindowPos(nullptr, 0, 0, width, placed.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      pumpUntilIdle();
      CWnd& callList = call.control(DockableCall::Id::dockablePickupCallReturnButton);
      CRect place;
      callList.GetWindowRect(&place);
      EXPECT_EQ(button, shown(callList) && !place.IsRectEmpty());
      for (int id : {DockableCall::Id::dockableCallStatusBarArea1, DockableCall::Id::dockableCallStatusBarArea2}) {
        auto& line = dynamic_cast<VRQ::UI::SkinStatic&>(call.control(id));
        EXPECT_EQ("", skinTextCut(line, false)) << id;
      }
      // The time, which gave the corner its room, keeps clear of what the
      // header shows beside it and of the lines it left.
      CRect timer;
      call.control(DockableCall::kCallTimer).GetWindowRect(&timer);
      EXPECT_GT(timer.Width(), 0);
      for (int id : {DockableCall::Id::dockableCallStatusStatic, DockableCall::Id::dockableCallPhoneNumberText,
                     DockableCall::Id::dockableCallStopButton, DockableCall::Id::dockableCallCallIconContainer,
                     DockableCall::Id::dockableCallConferenceIconContainer,
                     DockableCall::Id::dockableCallStatusBarArea1, DockableCall::Id::dockableCallStatusBarArea2}) {
        CRect other, both;
        call.control(id).GetWindowRect(&other);
        EXPECT_FALSE(both.IntersectRect(timer, other)) << id;
      }
    }
  }
};

TEST_F(DockedCallCornerTest, ACallsHeldAndMutedStatesReadWholeAtTheDocksWidths) {
  rig->services.realTexts = true;
  DockableCall& call = open();
  newCall(false);
  callStatus(6);
  struct Step {
    int status;
    const wchar_t* line1;  // what the session puts in the first line, or null
  } steps[] = {{8, L"INSESSION_STATUS_CALLHOLD"},
               {6, nullptr},
               {11, L"INSESSION_STATUS_CALLMUTED"},
               {12, L"INSESSION_STATUS_CALLUNMUTED"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    callStatus(step.status);
    if (step.line1 != nullptr) {
      EXPECT_EQ(VRQ::Data::text(step.line1), textOf(call.control(DockableCall::Id::dockableCallStatusBarArea1)));
    }
    expectTheLinesReadWholeAtTheDocksWidths(call, false);
  }
}

// A picked-up call's own status events stay with the pickup: what the
// session tells the lines is given to them here.
TEST_F(DockedCallCornerTest, APickupCallsHeldAndMutedStatesReadWholeBesideItsCallListButton) {
  rig->services.realTexts = true;
  DockableCall& call = open(0, carol(), 2);
  newCall(true, true);
  callStatus(3);
  const wchar_t* steps[][2] = {{L"", L"INSESSION_STATUS_PHONEPICKUPRINGING"},
                               {L"INSESSION_STATUS_CALLHOLD", L"INSESSION_STATUS_INCALL"},
                               {L"INSESSION_STATUS_CALLMUTED", L"INSESSION_STATUS_INCALL"},
                               {L"INSESSION_STATUS_CALLUNMUTED", L"INSESSION_STATUS_INCALL"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(VRQ::toUtf8(step[0]));
    call.onConsumerStatus1Changed(*step[0] ? VRQ::Data::text(step[0]) : std::wstring());
    call.onConsumerStatus2Changed(VRQ::Data::text(step[1]));
    expectTheLinesReadWholeAtTheDocksWidths(call, true);
  }
}

}  // namespace
}  // namespace VRQTest
