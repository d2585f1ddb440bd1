// The road of an incoming call in the docked skin mode, with the call dock
// in the main window: the service's call is routed, its docked call made and
// docked, its row shown in the dock; it is answered from the docked call and
// ends when the caller hangs up, which takes its row and its window away.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DockedCallFixture.h"
#include "MainWindowFixture.h"
#include "Controller/CallDockController.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "UI/CallView/CallView.h"
#include "support/MainWindowCallDock.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallDock;
using VRQ::UI::DockableCall;
using VRQ::UI::MainWindow;
using Package = VRQ::Data::ServicePackage;

// Carol calls a second after the sign-in and hangs up a minute after the
// answer.
const char* const kCarolCalls = R"("calls": {
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol Lewis",
                  "steps": [{"after": 60000, "do": "hangUp"}]}]
  },)";

constexpr std::uint32_t kFeatures = Package::Calls | Package::InstantMessaging | Package::SendFile;

// The view manager of the docked skin mode as routing meets it: a docked
// call per call session, docked in the call dock.
class DockedViews : public VRQ::Controller::ISessionViews {
 public:
  std::function<unsigned long(VRQ::Controller::SessionViewParams&)> open;
  bool canOpenMoreWindows(int) override { return true; }
  unsigned long createSessionView(int, VRQ::Controller::SessionViewParams* params, bool) override {
    return open(*params);
  }
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring&, const std::wstring&, int, int) override {}
};

class DockedCallRoadTest : public DockedCallTest {
 public:
  DockedCallRoadTest() : DockedCallTest(kCarolCalls) {
    services.features = kFeatures;
    rig->services.realTexts = true;
    ops.features = kFeatures;
    VRQ::Data::ProvisioningManager::instance().setServicePackage(std::make_shared<Package>(kFeatures, true));
    VRQ::UI::CallDockViews::setInstance(&dockViews);
    mainWindow_ = std::make_unique<MainWindow>(nullptr, &ops);
    mainWindow_->setUserValue(MainWindow::MAIN_WINDOW_ID);
    VRQ::Skin::SkinManager::instance().skinWindow(mainWindow_.get(), MainWindow::MAIN_WINDOW_ID);
    callDock = std::make_unique<CallDock>(&dockController, nullptr);
    dockIntoMainWindow(*mainWindow_, *callDock);
    mainWindow_->SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    mainWindow_->ShowWindow(SW_SHOWNA);
    views.open = [this](VRQ::Controller::SessionViewParams& params) {
      session = new VRQ::Controller::DockableCallController(params);
      const unsigned long id = rig->nextView++;
      rig->live[id] = session;
      window = std::make_unique<DockableCall>(static_cast<int>(id), session, callDock.get(), &services);
      VRQ::Skin::SkinManager::instance().skinWindow(
          window.get(), DockableCall::viewIdFor(session->isConvergedSession(), services.telvox));
      callDock->initiateDocking(0, 0, window.get());
      return id;
    };
    rig->manager.setViews(&views);
    pumpUntilIdle();
  }
  ~DockedCallRoadTest() override {
    rig->manager.setViews(&rig->windows);
    window.reset();
    pumpUntilIdle();
    callDock->DestroyWindow();
    callDock.reset();
    mainWindow_.reset();
    pumpUntilIdle();
    VRQ::UI::CallDockViews::setInstance(nullptr);
    VRQ::Data::ProvisioningManager::instance().reset();
  }

  // The dock's call rows, by their text.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    VRQ::UI::SkinGrid& list = callDock->callList();
    for (unsigned i = 0; i < list.getItemCount(); ++i)
      out.push_back(VRQ::toUtf8(list.getItem(static_cast<int>(i))->getSubItem(1)->getText()));
    return out;
  }
  // Moves the service's time on and lets the client handle what came.
  void run(long long ms) {
    rig->run(ms);
    pumpUntilIdle();
  }
  ::testing::AssertionResult mainWindowDrawnAs(const std::string& name) {
    mainWindow_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpUntilIdle();
    return look.drawnAsReference(mainWindow_->m_hWnd, QUENBY_UIDOCKABLECALL_DATA, name);
  }

  ReferenceLook look;
  RecordingOps ops;
  QuietCallDockViews dockViews;
  DockedViews views;
  VRQ::Controller::CallDockController dockController;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<CallDock> callDock;
};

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
