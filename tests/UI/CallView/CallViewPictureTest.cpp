// The call panel as a person sees it, in the test frame: ringing, in a
// call, held, with the transfer panel open and after the call; and the
// precedence choosers of a ringing flash call and of the redial after it.

#include <kernel/thread.h>

#include "CallViewFixture.h"
#include "support/MessagePump.h"
#include "support/MlppPackage.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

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
  click(CallView::Id::callViewTransContainerButton);
  notify(CallView::Id::callViewTransferContactCombo, CBN_EDITCHANGE);
  EXPECT_TRUE(drawnAs("call-transfer.png"));
}

TEST_F(CallViewPictureTest, TheChoosersOfAFlashCallAndOfItsRedialAreDrawnAsTheirPictures) {
  services.features |= VRQ::Data::ServicePackage::Precedence;
  VRQ::Data::ProvisioningManager::instance().setServicePackage(mlppPackage());
  open();
  newCall(true);
  controller.info().priority = VRQ::Net::MlppResourcePriority("dsn", 3);
  callStatus(3);
  EXPECT_TRUE(drawnAs("call-ringing-flash.png"));
  callStatus(6);
  callStatus(10);
  EXPECT_TRUE(drawnAs("call-ended-precedence.png"));
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
}

}  // namespace
}  // namespace VRQTest
