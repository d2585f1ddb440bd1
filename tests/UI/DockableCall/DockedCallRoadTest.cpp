// The road of an incoming call in the docked skin mode, with the call dock
// in the main window: the service's call is routed, its docked call made and
// docked, its row shown in the dock; it is answered from the docked call and
// ends when the caller hangs up, which takes its row and its window away.

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "DockedCallRoad.h"
#include "UI/CallView/CallView.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "vrqdata/ConnectionManager.h"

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
  EXPECT_EQ(::GetParent(window->GetSafeHwnd()),
            callDock->control(CallDock::Id::callDockActiveCallContainer).GetSafeHwnd());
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

  // The room the call panel keeps for its transfer and conference panels is
  // folded away while both are closed: opening one gives the room back to
  // the docked call and the dock, closing it folds it away again.
  const auto heightOf = [](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r.Height();
  };
  VRQ::UI::CallView& view = *window->getCallView();
  CWnd& container = callDock->control(CallDock::Id::callDockActiveCallContainer);
  const int panel = heightOf(view.control(VRQ::UI::CallView::Id::callViewTransferContainer));
  const int folded = heightOf(container), dockFolded = heightOf(*callDock);
  ASSERT_GT(panel, 0);
  EXPECT_EQ(folded, heightOf(*window)) << "the docked call fills its container";
  view.showTransfer();
  pumpUntilIdle();
  EXPECT_EQ(folded + panel, heightOf(container));
  EXPECT_EQ(folded + panel, heightOf(*window));
  EXPECT_EQ(dockFolded + panel, heightOf(*callDock));
  view.showConference();
  pumpUntilIdle();
  EXPECT_EQ(folded + panel, heightOf(container)) << "one panel in place of the other keeps the room";
  view.SendMessage(WM_COMMAND, MAKEWPARAM(VRQ::UI::CallView::Id::callViewConferenceCancelButton, BN_CLICKED), 0);
  pumpUntilIdle();
  EXPECT_EQ(folded, heightOf(container));
  EXPECT_EQ(dockFolded, heightOf(*callDock));

  run(60000);
  EXPECT_EQ(nullptr, window) << "the docked call goes with its session";
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(nullptr, callDock->getActiveDockClient());
  EXPECT_TRUE(callDock->control(CallDock::Id::callDockNewCallContainer).IsWindowVisible())
      << "the new-call box is back";
}

// The notification's Answer, clicked where it is shown: its click reaches
// the window its button lies in, and the call is answered.
TEST_F(DockedCallRoadTest, TheNotificationsAnswerAnswersTheRingingCall) {
  run(1500);
  ASSERT_NE(nullptr, window) << "routing made no docked call";
  VRQ::Controller::CallController* call = session->getCallController();
  ASSERT_NE(nullptr, call);
  CWnd& answer = window->control(VRQ::UI::DockableCall::Id::dockableCallSysTrayCallAnswer);
  EXPECT_TRUE(answer.IsWindowEnabled());
  ::SendMessage(::GetParent(answer.GetSafeHwnd()), WM_COMMAND,
                MAKEWPARAM(VRQ::UI::DockableCall::Id::dockableCallSysTrayCallAnswer, BN_CLICKED),
                reinterpret_cast<LPARAM>(answer.GetSafeHwnd()));
  run(500);
  EXPECT_EQ(4, call->getCallState()) << "connected";
  // The fixture's end expects no call still up.
  rig->endCalls();
  pumpUntilIdle();
}

// Bob answers a second after his phone rings and hangs up five seconds into
// the call.
const char* const kBobAnswersThenHangsUp = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob Stone", "ring": 1000,
                 "steps": [{"after": 5000, "do": "hangUp"}]}]
  },)";

// The session starts of a client signed in, over the rig's service and
// routing.
class SignedInSessionStarts : public VRQ::Controller::MakeSessionServices {
 public:
  explicit SignedInSessionStarts(SessionRig& rig) : rig_(rig) {}
  bool verifyConnection() override { return true; }
  VRQ::Net::INetwork& network() override { return rig_.s.net(); }
  VRQ::Controller::SessionListenersManager& sessions() override { return rig_.manager; }
  VRQ::ActionQueue* mainQueue() override { return &rig_.s.queue(); }
  int telvoxMode() override { return 0; }
  bool canOpenMoreWindows(int) override { return true; }

 private:
  SessionRig& rig_;
};

class DockedOutgoingRoadTest : public DockedCallRoadTest {
 public:
  DockedOutgoingRoadTest() : DockedCallRoadTest(kBobAnswersThenHangsUp), starts(*rig) {
    client_.context.use(starts);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }
  SignedInSessionStarts starts;
  VRQTest::ClientState client_;
};

TEST_F(DockedOutgoingRoadTest, ACallFromTheBuddyListIsDockedRingsIsAnsweredAndGoesWhenTheCalleeHangsUp) {
  const int placed = VRQ::Controller::ClientContext::current().buddyList().makePhoneCall(
      L"sip:bob@example.test", nullptr, VRQ::Net::MlppResourcePriority(), 0);
  EXPECT_EQ(VRQ::Controller::MakeSessionUtils::CallPlaced, placed);
  run(500);
  ASSERT_NE(nullptr, window) << "routing made no docked call for the outgoing call: " << ::testing::PrintToString(take());
  VRQ::Controller::CallController* call = session->getCallController();
  ASSERT_NE(nullptr, call);
  EXPECT_FALSE(call->getCallInfo().incoming);
  EXPECT_EQ(window.get(), callDock->getActiveDockClient());
  EXPECT_EQ(::GetParent(window->GetSafeHwnd()),
            callDock->control(CallDock::Id::callDockActiveCallContainer).GetSafeHwnd());
  ASSERT_EQ(1u, rows().size());
  EXPECT_NE(std::string::npos, rows()[0].find("Bob")) << rows()[0];
  EXPECT_FALSE(callDock->control(CallDock::Id::callDockNewCallContainer).IsWindowVisible())
      << "the call takes the box's place";
  const int ringing = call->getCallState();
  EXPECT_NE(4, ringing) << "Bob has not answered yet";

  run(1000);
  EXPECT_EQ(4, call->getCallState()) << "connected after ringing in state " << ringing;
  EXPECT_EQ(1u, rows().size());

  run(5000);
  EXPECT_EQ(nullptr, window) << "the docked call goes with its session";
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(nullptr, callDock->getActiveDockClient());
  EXPECT_TRUE(callDock->control(CallDock::Id::callDockNewCallContainer).IsWindowVisible())
      << "the new-call box is back";
}

}  // namespace
}  // namespace VRQTest
