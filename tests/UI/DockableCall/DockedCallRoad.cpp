#include "DockedCallRoad.h"
#include "Controller/Context/ClientContext.h"

#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "support/MainWindowRun.h"
#include "support/MessagePump.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {

const char* const kCarolCalls = R"("calls": {
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol Lewis",
                  "steps": [{"after": 60000, "do": "hangUp"}]}]
  },)";

namespace {

using Package = VRQ::Data::ServicePackage;
constexpr std::uint32_t kDockedRoadFeatures = Package::Calls | Package::InstantMessaging | Package::SendFile;

}  // namespace

DockedCallRoadTest::DockedCallRoadTest(const std::string& calls) : DockedCallTest(calls) {
  using VRQ::UI::DockableCall;
  using VRQ::UI::MainWindow;
  services.features = kDockedRoadFeatures;
  rig->services.realTexts = true;
  ops.features = kDockedRoadFeatures;
  VRQ::Data::ProvisioningManager::instance().setServicePackage(std::make_shared<Package>(kDockedRoadFeatures, true));
  client_.context.use(dockViews);
  mainWindow_ = std::make_unique<MainWindow>(nullptr, &ops, VRQTest::runMainWindowServices());
  mainWindow_->setUserValue(MainWindow::Id::mainWindowID);
  VRQ::Skin::SkinManager::instance().skinWindow(mainWindow_.get(), MainWindow::Id::mainWindowID);
  callDock = std::make_unique<VRQ::UI::CallDock>(&dockController, nullptr);
  dockIntoMainWindow(*mainWindow_, *callDock);
  mainWindow_->SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  mainWindow_->ShowWindow(SW_SHOWNA);
  views.open = [this](VRQ::Controller::SessionViewParams& params) {
    session = new VRQ::Controller::DockableCallController(VRQ::Controller::ClientContext::current(), params);
    const unsigned long id = rig->nextView++;
    rig->live[id] = session;
    window = std::make_unique<DockableCall>(static_cast<int>(id), session, callDock.get(), &services);
    VRQ::Skin::SkinManager::instance().skinWindow(window.get(),
                                                  DockableCall::viewIdFor(session->isConvergedSession(), services.telvox));
    callDock->initiateDocking(0, 0, window.get());
    return id;
  };
  rig->manager.setViews(&views);
  pumpUntilIdle();
}

DockedCallRoadTest::~DockedCallRoadTest() {
  rig->manager.setViews(&rig->windows);
  window.reset();
  pumpUntilIdle();
  callDock->DestroyWindow();
  callDock.reset();
  mainWindow_.reset();
  pumpUntilIdle();
}

std::vector<std::string> DockedCallRoadTest::rows() {
  std::vector<std::string> out;
  VRQ::UI::SkinGrid& list = callDock->callList();
  for (unsigned i = 0; i < list.getItemCount(); ++i)
    out.push_back(VRQ::toUtf8(list.getItem(static_cast<int>(i))->getSubItem(1)->getText()));
  return out;
}

void DockedCallRoadTest::run(long long ms) {
  rig->run(ms);
  pumpUntilIdle();
}

::testing::AssertionResult DockedCallRoadTest::mainWindowDrawnAs(const std::string& name) {
  mainWindow_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpUntilIdle();
  return look.drawnAsReference(mainWindow_->m_hWnd, QUENBY_UIDOCKABLECALL_DATA, name);
}

}  // namespace VRQTest
