// The road of an incoming call in the docked skin mode, with the call dock
// in the main window: the service's call is routed, its docked call made and
// docked, its row shown in the dock; it is answered from the docked call and
// ends when the caller hangs up, which takes its row and its window away.

#include "DockedCallRoad.h"
#include "UI/CallView/CallView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallDock;

TEST_F(DockedCallRoadTest, AnIncomingCallRingsInTheMainWindowsDockIsAnsweredThereAndGoesWhenTheCallerHangsUp) {
  EXPECT_TRUE(rows().empty());
  run(1500);
  ASSERT_NE(nullptr, window) << "routing made no docked call";
  VRQ::Controller::CallController* call = session->getCallController();
  ASSERT_NE(nullptr, call);
  EXPECT_EQ(window.get(), callDock->getActiveDockClient()) << "the ringing call is the one the dock shows";
  EXPECT_EQ(::GetParent(window->GetSafeHwnd()), callDock->control(CallDock::kActiveCallContainer).GetSafeHwnd());
  ASSERT_EQ(1u, rows().size());
  EXPECT_NE(std::string::npos, rows()[0].find("Carol Lewis"));
  EXPECT_EQ(1, call->getCallState()) << "alerting";
  EXPECT_TRUE(mainWindowDrawnAs("main-docked-call-ringing.png"));

  window->getCallView()->onAnswerButton();
  run(500);
  EXPECT_EQ(4, call->getCallState()) << "connected";
  ASSERT_EQ(1u, rows().size());
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  EXPECT_TRUE(mainWindowDrawnAs("main-docked-call-active.png"));

  run(60000);
  EXPECT_EQ(nullptr, window) << "the docked call goes with its session";
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(nullptr, callDock->getActiveDockClient());
  EXPECT_TRUE(callDock->control(CallDock::kNewCallContainer).IsWindowVisible()) << "the new-call box is back";
}

}  // namespace
}  // namespace VRQTest
