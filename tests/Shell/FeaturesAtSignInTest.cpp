// The features the main window offers come from the service package the
// service sends at sign-in: the client started as the program starts it,
// signed in to the demo service through its sign-in window, and the main
// window's feature word is the demo user's package.
#include <unistd.h>
#include <win/modal.h>
#include <win/testing.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "DemoWizard.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/ActionWindow.h"
#include "Misc/StringUtils.h"
#include "UI/Login/LoginDialog.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/ScopedQuenbyHome.h"
#include "support/UiInput.h"
#include "support/WindowTexts.h"
#include "vrqdata/ProvisioningManager.h"
#include "support/OwnRun.h"

namespace VRQTest {
namespace {

// Bits of the demo user's package that the main window shows as buttons.
constexpr std::uint32_t kCalls = 0x00800000;
constexpr std::uint32_t kInstantMessages = 0x20;
constexpr std::uint32_t kChat = 0x4;

// The demo service for this test.
struct DemoScenario {
  DemoScenario() { setenv("QUENBY_SCENARIO", QUENBY_RESOURCES_DIR "/scenarios/demo.json", 1); }
  ~DemoScenario() { unsetenv("QUENBY_SCENARIO"); }
};

std::uint32_t windowFeatures() {
  auto* window = dynamic_cast<VRQ::UI::MainWindow*>(
      VRQ::UI::ViewManager::instance().getView(VRQ::UI::MainWindow::Id::mainWindowID));
  return window != nullptr && window->ops() != nullptr ? window->ops()->getEnabledFeatures() : 0;
}

// Runs the client's queues until its main window has features, or a
// generous guard against a hang runs out.
std::uint32_t waitForWindowFeatures(TestApp& app) {
  app.runQueuesUntil([] { return windowFeatures() != 0; }, std::chrono::seconds(60));
  return windowFeatures();
}

// The tip of the day's view.
constexpr unsigned long kTipOfTheDay = 5385;

bool tipOpen() { return VRQ::UI::ViewManager::instance().hasView(kTipOfTheDay); }

// Made on the command line, or by the configuration wizard of a first start
// without it: the password typed in the sign-in window signs the profile in.
// The tip of the day comes after the boxes of the start (the wizard, the
// sign-in window, the emergency warning), never over them.
TEST_F(AppTest, SignedInToTheDemoServiceTheMainWindowHasThePackagesFeatures) {
  const struct {
    const char* name;
    std::vector<std::wstring> arguments;
  } cases[] = {
      {"createprofile", {L"quenby", L"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"}},
      {"configuration wizard", {L"quenby"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A run of its own, the client going before its managers.
    const OwnRun run([] {}, [this] { app_.reset(); });
    ScopedQuenbyHome home;  // a first start of its own
    DemoScenario demo;
    app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
    app_->setArguments(c.arguments);
    bool passwordTyped = false;
    bool wizardShown = false;
    // The start's own boxes; others (a presence request) come when the
    // service sends them.
    std::vector<std::wstring> boxesUnderTheTip;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      CWnd* shown = CWnd::FromHandlePermanent(loop.window());
      const std::wstring title = windowText(loop.window());
      const bool startBox = dynamic_cast<VRQ::UI::ConfigWizardDialog*>(shown) != nullptr ||
                            dynamic_cast<VRQ::UI::LoginDialog*>(shown) != nullptr ||
                            title == L"Emergency Services Warning";
      if (startBox && tipOpen()) boxesUnderTheTip.push_back(title);
      if (auto* wizard = dynamic_cast<VRQ::UI::ConfigWizardDialog*>(CWnd::FromHandlePermanent(loop.window()))) {
        wizardShown = true;
        finishTheWizardWithTheDemoAccount(*wizard);
        return;
      }
      auto* dialog = dynamic_cast<VRQ::UI::LoginDialog*>(CWnd::FromHandlePermanent(loop.window()));
      if (dialog == nullptr) {
        loop.end(IDOK);
        return;
      }
      dialog->SetForegroundWindow();
      dialog->passwordEdit_.SetFocus();
      typeText(L"demo1234");
      pumpUntilIdle();
      passwordTyped = dialog->isOkEnabled();
      pressKey(VK_RETURN);
    });
    ASSERT_TRUE(app_->InitInstance());
    EXPECT_EQ(0u, windowFeatures()) << "features before any service package";

    const std::uint32_t features = waitForWindowFeatures(*app_);
    EXPECT_EQ(c.arguments.size() == 1, wizardShown);
    EXPECT_TRUE(passwordTyped);
    EXPECT_EQ(kCalls, features & kCalls);
    EXPECT_EQ(kInstantMessages, features & kInstantMessages);
    EXPECT_EQ(kChat, features & kChat);
    EXPECT_EQ(features, app_->mainController()->getEnabledFeatures()) << "the window and the controller agree";
    EXPECT_EQ(std::vector<std::wstring>{}, boxesUnderTheTip);
    app_->runQueuesUntil(tipOpen, std::chrono::seconds(60));
    EXPECT_TRUE(tipOpen()) << "the tip of the day after the sign-in";
    app_->ExitInstance();
    endRun();
  }
}

}  // namespace
}  // namespace VRQTest
