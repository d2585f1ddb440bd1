#include <gtest/gtest.h>

#include <memory>

#include <win/testing.h>

#include "Controller/IControllerViews.h"
#include "Controller/IpConnectivity.h"
#include "Controller/LoginRequest.h"
#include "Controller/MainWindowController.h"
#include "Controller/SignInSettings.h"
#include "LoginFixture.h"
#include "Misc/FileUtils.h"
#include "UI/Login/LoginViews.h"
#include "UI/Views/IController.h"
#include "UI/Views/IViewManagerHost.h"
#include "UI/Views/ViewManager.h"
#include "Skin/SkinManager.h"
#include "UI/Login/SignInLoginSettings.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQTest {
namespace {

using VRQ::Controller::LoginRequest;
using VRQ::Controller::MainWindowController;

struct Host : VRQ::UI::IViewManagerHost {
  VRQ::ActionQueue* getActionWindow() override { return &queue; }
  bool isActionWindowExecuting() override { return false; }
  ManualActionQueue queue;
};

// The parent controller of the dialogs, as the main window's would be.
struct ParentController : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

// The views the controller opens: its dialogs through the view manager, with
// the sign-in views registered; the boxes only counted.
class DialogViews : public VRQ::Controller::IControllerViews {
 public:
  explicit DialogViews(VRQ::UI::ViewManager& views) : views_(views) {}
  bool hasView(int) override { return false; }
  int showModalDialog(int viewId, void* data) override {
    ++dialogs;
    return views_.showModalDialog(static_cast<unsigned long>(viewId), &parent_, data);
  }
  void abortModalDialogs() override {}
  void infoBox(const std::wstring&, const std::wstring&, int, int, bool) override { ++boxes; }
  void infoBoxWithCheck(const std::wstring&, const std::wstring&, int, int, const std::wstring&) override { ++boxes; }
  int messageBox(const std::wstring&, const std::wstring&, int, int) override {
    ++boxes;
    return 1;
  }
  int dialogs = 0;
  int boxes = 0;

 private:
  VRQ::UI::ViewManager& views_;
  ParentController parent_;
};

// The whole road from the Login command to the registration with the demo
// service of the installed scenario, with a person typing in the dialog.
struct DemoSignInTest : ::testing::Test {
  LoginFixture ui;
  ManualActionQueue mainQueue;
  ManualActionQueue recursiveQueue;
  VRQ::Net::SimulatedService* service = nullptr;
  std::unique_ptr<VRQ::Net::INetwork> net;
  VRQ::Controller::SignInSettings settings;
  VRQ::Controller::IpConnectivity ip;
  std::unique_ptr<MainWindowController> controller;
  std::unique_ptr<VRQ::Controller::SignInLoginSettings> loginSettings;
  Host host;
  VRQ::UI::ViewManager viewManager{&host, VRQ::Skin::SkinManager::instance()};
  std::unique_ptr<DialogViews> views;

  DemoSignInTest() {
    auto backend = std::make_unique<VRQ::Net::SimulatedService>(
        VRQ::Net::Scenario::load(VRQ::getInstallationPath() + L"/scenarios/demo.json"),
        VRQ::Net::SimulatedService::ManualClock);
    service = backend.get();
    net = std::make_unique<VRQ::Net::INetwork>(std::move(backend));
    net->setCallbackQueue(&mainQueue);
    VRQ::Controller::ServerEntry entry;
    entry.proxyAddress = L"127.0.0.1";
    entry.domain = L"demo.quenby.test";
    settings.proxies = {entry};
    settings.activeIPAddr = L"192.168.1.20";
    loginSettings = std::make_unique<VRQ::Controller::SignInLoginSettings>(settings, net.get(), [this] {
      return service->isRegistered();
    });
    VRQ::UI::registerLoginViews(viewManager, *loginSettings);
    views = std::make_unique<DialogViews>(viewManager);
    VRQ::Controller::ControllerServices s;
    s.network = net.get();
    s.mainQueue = &mainQueue;
    s.recursiveQueue = &recursiveQueue;
    s.views = views.get();
    s.settings = &settings;
    s.ipConnectivity = &ip;
    s.reLoginJitter = [] { return 0.0; };
    controller = std::make_unique<MainWindowController>(s);
  }
  ~DemoSignInTest() override {
    controller->setExiting(true, true);
    if (controller->isRegistered()) controller->stopServices();
    net->stop(false);
    service->settle();
    runQueues();
    controller.reset();
    net->setCallbackQueue(nullptr);
  }
  void runQueues() {
    while (mainQueue.runAll() + recursiveQueue.runAll() != 0) {
    }
  }
  void advance(long long ms) {
    runQueues();
    for (; ms > 0; ms -= 50) {
      service->advance(50);
      runQueues();
    }
  }
};

// The window of the modal loop that is running: the sign-in dialog.
CWnd* runningDialog(win::ModalLoop& loop) { return CWnd::FromHandlePermanent(loop.window()); }

TEST_F(DemoSignInTest, TypedUserAndPasswordAndEnterReachTheRegisteredState) {
  bool okBeforeTyping = true;
  bool okAfterTyping = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    auto* dialog = dynamic_cast<VRQ::UI::LoginDialog*>(runningDialog(loop));
    ASSERT_NE(nullptr, dialog);
    okBeforeTyping = dialog->isOkEnabled();
    dialog->SetForegroundWindow();
    dialog->userNameEdit_.SetFocus();
    typeText(L"demo");
    pumpUntilIdle();
    dialog->passwordEdit_.SetFocus();
    typeText(L"demo1234");
    pumpUntilIdle();
    okAfterTyping = dialog->isOkEnabled();
    pressKey(VK_RETURN);
  });
  EXPECT_TRUE(controller->onLoginCommand(true));
  EXPECT_EQ(1, views->dialogs);
  EXPECT_FALSE(okBeforeTyping);
  EXPECT_TRUE(okAfterTyping);
  EXPECT_EQ(L"demo", settings.getUserName());
  advance(3000);
  EXPECT_TRUE(service->isRegistered());
  EXPECT_FALSE(controller->isLogout());
  EXPECT_EQ(0, views->boxes);
}

TEST_F(DemoSignInTest, CancelInTheDialogSignsNothingIn) {
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    auto* dialog = dynamic_cast<VRQ::UI::LoginDialog*>(runningDialog(loop));
    ASSERT_NE(nullptr, dialog);
    clickAt(dialog->cancelButton_.m_hWnd, POINT{5, 5});
  });
  EXPECT_FALSE(controller->onLoginCommand(true));
  advance(3000);
  EXPECT_FALSE(service->isRegistered());
  EXPECT_TRUE(controller->isLogout());
}

}  // namespace
}  // namespace VRQTest
