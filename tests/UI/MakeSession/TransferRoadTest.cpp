// A transfer as a person makes it: the call controller's transfer command
// opens the transfer dialog, the target is typed into it and the transfer
// button pressed, and the service carries the transfer out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CallFixture.h"
#include "Misc/StringUtils.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Misc/MainActionQueue.h"
#include "SmallDialogFixture.h"
#include "UI/MakeSession/MakeSessionDialog.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace dialogtest {
namespace {

// Connected, as far as the dialog's checks go.
class Connected : public VRQ::Controller::MakeSessionServices {
 public:
  bool verifyConnection() override { return true; }
};

class TransferRoadTest : public SmallDialogFixture {
 protected:
  TransferRoadTest() {
    VRQ::UI::registerMakeSessionViews(*views_);
    // The dialog's directory panel schedules its searches on the main queue.
    VRQ::setMainActionQueue(&mainQueue_);
    client_.context.use(services_);
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    VRQ::Data::PreferencesManager::instance().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(0x7fffffffu, true));
  }
  ~TransferRoadTest() override {
  }
  Connected services_;
  VRQTest::ManualActionQueue mainQueue_;
  VRQTest::ClientState client_;
};

TEST_F(TransferRoadTest, ATargetTypedIntoTheTransferDialogIsWhereTheServiceTransfersTheCall) {
  struct Case {
    const wchar_t* typed;
    bool transferred;  // the service knows erin; nobody is refused (404)
  };
  for (const Case& t : {Case{L"erin", true}, Case{L"nobody", false}}) {
    SCOPED_TRACE(VRQ::toUtf8(t.typed));
    VRQTest::CallRig r;
    VRQTest::TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
    r.services.dialog = [this, &t](unsigned long viewId, void* record) {
      return runDialog(viewId, record, [&t](HWND dialog) {
        VRQTest::pumpUntilIdle();
        HWND edit = CWnd::FromHandle(dialog)->GetDescendantWindow(5818)->m_hWnd;
        ::SetFocus(edit);
        typeChars(edit, t.typed);
        VRQTest::pumpUntilIdle();
        click(CWnd::FromHandle(dialog)->GetDescendantWindow(5866)->m_hWnd);
      });
    };
    VRQTest::ScopedCapture capture("ENTRY");
    c.onTransferCommand();
    r.run(500);
    EXPECT_FALSE(capture.logger().linesWith("callHandler_Transfer").empty());
    const VRQTest::Lines lines = r.take();
    EXPECT_EQ("dialog 5809", lines.front());
    EXPECT_EQ(t.transferred, std::find(lines.begin(), lines.end(), "bob 10") != lines.end());
    EXPECT_EQ(!t.transferred, c.isCallAlive());
  }
}

}  // namespace
}  // namespace dialogtest
