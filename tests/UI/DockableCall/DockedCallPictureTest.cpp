// The docked call as a person sees it, drawn with the test font: a ringing
// call, the call in progress, and the incoming-call notification.

#include <kernel/thread.h>

#include "DockedCallFixture.h"
#include "UI/PairedCalls/ConvergedCallView.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"

namespace VRQTest {
namespace {

using VRQ::Controller::InSessionController;
using VRQ::UI::DockableCall;

class DockedCallPictureTest : public DockedCallTest {
 protected:
  ::testing::AssertionResult drawnAs(HWND top, const std::string& name) {
    ::ShowWindow(top, SW_SHOWNA);
    ::UpdateWindow(top);
    pumpUntilIdle();
    return look.drawnAsReference(top, QUENBY_UIDOCKABLECALL_DATA, name);
  }
  // A control's place in the screen's coordinates.
  static CRect rectOf(CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    return r;
  }
  // The docked call's window as it floats: its undock frame.
  HWND frameOf(DockableCall& call) { return call.getUndockFrame().m_hWnd; }

  ReferenceLook look;
};

TEST_F(DockedCallPictureTest, RingingAndActiveDockedCallsAreDrawnAsTheirPictures) {
  DockableCall& call = open();
  newCall(true);
  callStatus(3);
  activate(InSessionController::FeatureCall);
  call.onSessionStatusChanged(L"Incoming call...");
  call.ShowWindow(SW_SHOW);
  EXPECT_TRUE(drawnAs(frameOf(call), "docked-call-ringing.png"));
  callStatus(6);
  call.onSessionStatusChanged(L"");
  call.onSessionInfoChanged(L"Voice conversation");
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  EXPECT_TRUE(drawnAs(frameOf(call), "docked-call-active.png"));
}

// A call offered to the user's pickup group has long texts for the corner
// after the Call list button: each keeps to one line of its own place there
// (the rest of the text shows under the party's name), and none reaches the
// button beside them.
TEST_F(DockedCallPictureTest, APickupOffersCornerTextsKeepToOneLineClearOfTheCallListButton) {
  DockableCall& call = open(0, carol(), 2);
  newCall(true, true);
  callStatus(3);
  const std::wstring offer = L"A call is ringing in your pickup group (elena.petrova)";
  call.onSessionStatusChanged(offer);
  call.onCallDisplayStatusChanged(offer);
  call.onConsumerStatus1Changed(L"Ringing for pickup");
  call.onConsumerStatus2Changed(L"Ringing for pickup");
  call.ShowWindow(SW_SHOW);
  const CRect button = rectOf(call.control(DockableCall::Id::dockablePickupCallReturnButton));
  ASSERT_TRUE(call.control(DockableCall::Id::dockablePickupCallReturnButton).IsWindowVisible());
  for (int id : {DockableCall::Id::dockableCallCallDisplayStatusText, DockableCall::Id::dockableCallStatusBarArea1,
                 DockableCall::Id::dockableCallStatusBarArea2}) {
    CRect both;
    EXPECT_FALSE(both.IntersectRect(button, rectOf(call.control(id)))) << id;
  }
  EXPECT_TRUE(drawnAs(frameOf(call), "docked-call-pickup-offer.png"));
}

// The call dock gives its calls less width than a floating call has (down
// to the skin's least): the corner's status lines still keep clear of the
// Call list button on their left and of the timer, wherever it is.
TEST_F(DockedCallPictureTest, APickupOffersStatusLinesKeepClearOfTheButtonAndTheTimerAtEveryWidth) {
  DockableCall& call = open(0, carol(), 2);
  newCall(true, true);
  callStatus(3);
  call.onConsumerStatus1Changed(L"Ringing for pickup");
  call.onConsumerStatus2Changed(L"Ringing for pickup");
  call.ShowWindow(SW_SHOW);
  CRect placed;
  call.GetWindowRect(&placed);
  for (const int width : {280, 284, 300, 420}) {
    SCOPED_TRACE(width);
    call.SetWindowPos(nullptr, 0, 0, width, placed.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pumpUntilIdle();
    const CRect button = rectOf(call.control(DockableCall::Id::dockablePickupCallReturnButton));
    const CRect timer = rectOf(call.control(DockableCall::kCallTimer));
    ASSERT_TRUE(call.control(DockableCall::Id::dockablePickupCallReturnButton).IsWindowVisible());
    for (int id : {DockableCall::Id::dockableCallStatusBarArea1, DockableCall::Id::dockableCallStatusBarArea2}) {
      const CRect line = rectOf(call.control(id));
      CRect both;
      EXPECT_FALSE(both.IntersectRect(button, line)) << id << " runs into the button";
      EXPECT_FALSE(both.IntersectRect(timer, line)) << id << " runs into the timer";
      EXPECT_GT(line.Width(), 0) << id;
    }
  }
}

TEST_F(DockedCallPictureTest, TheIncomingCallNotificationIsDrawnAsItsPicture) {
  services.callNotification = 1;
  services.callPopUp = 0;
  DockableCall& call = open();
  newCall(true);
  callStatus(3);
  activate(InSessionController::FeatureCall);
  win::AdvanceClock(2000);
  pumpUntilIdle();
  ASSERT_TRUE(call.notificationFloater().isAtPositionB());
  EXPECT_TRUE(drawnAs(call.notificationFloater().m_hWnd, "docked-call-notification.png"));
}

TEST_F(DockedCallPictureTest, ADuolineCallIsDrawnWithItsDeskPhonePanel) {
  services.telvox = 1;
  DockableCall& call = open(InSessionController::ModeDuoline);
  ASSERT_NE(nullptr, call.convergedCallView());
  ASSERT_FALSE(rig->duoline.empty());
  VRQ::Controller::ConvergedCallController& duoline = *rig->duoline.front();
  using VRQ::Controller::IConvCallListener;
  duoline.convCallListeners_.callHandlers(&IConvCallListener::convCallBegins, false);
  duoline.convCallListeners_.callHandlers(&IConvCallListener::convCallRemotePartyChanged,
                                          VRQ::Net::RemotePartyInfo(L"sip:ana@example.com", L"Ana Ribeiro"));
  duoline.convCallListeners_.callHandlers(&IConvCallListener::convCallAnswered);
  duoline.convCallListeners_.callHandlers(&IConvCallListener::convCallHoldEvent, false);
  call.onSessionInfoChanged(L"Voice conversation");
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  call.ShowWindow(SW_SHOW);
  EXPECT_TRUE(drawnAs(frameOf(call), "docked-converged-call.png"));
}

}  // namespace
}  // namespace VRQTest
