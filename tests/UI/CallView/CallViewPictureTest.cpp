// The call panel as a person sees it, in the test frame: ringing, in a
// call, held, with the transfer panel open and after the call.

#include <kernel/thread.h>

#include "CallViewFixture.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;

class CallViewPictureTest : public CallViewTest {
 protected:
  ::testing::AssertionResult drawnAs(const std::string& name) {
    host->ShowWindow(SW_SHOWNA);
    host->UpdateWindow();
    pumpUntilIdle();
    return look.drawnAsReference(host->m_hWnd, QUENBY_UICALLVIEW_DATA, name);
  }
  void callStatus(int status) {
    controller.setStatus(status);
    controller.tellStatus(status);
  }

  ReferenceLook look;
};

TEST_F(CallViewPictureTest, RingingInACallHeldAndEndedAreDrawnAsTheirPictures) {
  open();
  newCall(true);
  callStatus(3);
  EXPECT_TRUE(drawnAs("call-ringing.png"));
  callStatus(6);
  win::AdvanceClock(65 * 1000);
  view().onNetworkMonitoringUpdated(2, 20000);
  view().onNetworkMonitoringUpdated(3, 900);
  view().onNetworkMonitoringUpdated(4, 2);
  EXPECT_TRUE(drawnAs("call-active.png"));
  callStatus(8);
  EXPECT_TRUE(drawnAs("call-held.png"));
  callStatus(10);
  EXPECT_TRUE(drawnAs("call-ended.png"));
}

TEST_F(CallViewPictureTest, TheTransferPanelIsDrawnAsItsPicture) {
  open();
  newCall(false);
  callStatus(6);
  view().onNetworkMonitoringUpdated(4, 0);
  view().transferCombo().SetWindowText(L"Ben Okafor");
  click(CallView::kTransContainerButton);
  notify(CallView::kTransferContactCombo, CBN_EDITCHANGE);
  EXPECT_TRUE(drawnAs("call-transfer.png"));
}

}  // namespace
}  // namespace VRQTest
