// The session window as a person sees it, drawn with the test font: a
// ringing incoming call, the call in progress, and the call's slide-in.

#include <kernel/thread.h>

#include "SessionWindowFixture.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;

using SessionWindowPictureTest = SessionWindowTest;

TEST_F(SessionWindowPictureTest, RingingAndActiveCallsAreDrawnAsTheirPictures) {
  InSessionWindow& w = open(InSessionWindow::Id::inSessionWindowID, L"sip:carol@example.test", L"Carol Lewis");
  newCall(true);
  callStatus(3);
  w.onActivated(VRQ::Controller::InSessionController::FeatureActivation{1, true, false, true});
  pumpUntilIdle();
  EXPECT_TRUE(drawnAs(w.m_hWnd, "session-ringing.png"));
  callStatus(6);
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  EXPECT_TRUE(drawnAs(w.m_hWnd, "session-active.png"));
}

TEST_F(SessionWindowPictureTest, TheCallSlideInIsDrawnAsItsPicture) {
  InSessionWindow& w = ringingWithFloater();
  win::AdvanceClock(2000);
  pumpUntilIdle();
  ASSERT_TRUE(w.callFloater().isAtPositionB());
  EXPECT_TRUE(drawnAs(w.callFloater().m_hWnd, "session-call-floater.png"));
}

}  // namespace
}  // namespace VRQTest
