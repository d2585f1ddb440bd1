// The DL3 and CSTA call panels as a person sees them, drawn with the test
// font: a CSTA call ringing and a DL3 call in progress.

#include <kernel/thread.h>

#include "PairedPanelFixture.h"
#include "UI/PairedCalls/CSTACallView.h"
#include "UI/PairedCalls/DL3CallView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;

class PairedPanelPictureTest : public PairedPanelTest {
 protected:
  PairedPanelPictureTest() {
    controller.party = VRQ::Net::RemotePartyInfo(L"sip:+15550142@example.com;user=phone", L"Ana Ribeiro");
  }
  void call(bool incoming, int status) {
    VRQ::Controller::CallController::CallInfo info;
    info.incoming = incoming;
    controller.setStatus(3);
    controller.tellNewCall(info);
    controller.setStatus(status);
    controller.tellStatus(status);
  }

  RecordingCallController controller;
};

TEST_F(PairedPanelPictureTest, ACstaCallRingingIsDrawnAsItsPicture) {
  services.telvox = 3;
  services.sessionCalls = 1;
  VRQ::UI::CSTACallView view(&controller, &services);
  openPanel(view, VRQ::UI::CSTACallView::Id::cstaCallViewID);
  call(true, 3);
  EXPECT_TRUE(drawnAs("csta-call-ringing.png"));
}

TEST_F(PairedPanelPictureTest, ADL3CallInProgressIsDrawnAsItsPicture) {
  services.telvox = 2;
  VRQ::UI::DL3CallView view(&controller, &services);
  openPanel(view, CallView::Id::callViewID);
  call(false, 6);
  win::AdvanceClock(65 * 1000);
  pumpUntilIdle();
  EXPECT_TRUE(drawnAs("dl3-call-active.png"));
  VRQ::UI::DL3CallView::resetSharedFlags();
}

}  // namespace
}  // namespace VRQTest
