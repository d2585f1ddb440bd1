// The sign-in that start-up shows: the main controller asks the view manager
// for the sign-in dialog, and while the main window is not built, closing
// that dialog ends the client.
#include <win/modal.h>
#include <win/queue.h>
#include <win/testing.h>

#include "AppFixture.h"
#include "Controller/MainWindowController.h"
#include "Misc/ActionWindow.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/WindowTexts.h"

namespace VRQTest {
namespace {

// Runs what start-up queued for the message loop, answering each modal
// dialog by closing it; the titles of the dialogs shown.
std::vector<std::wstring> runQueuedWorkClosingDialogs(TestApp& app) {
  std::vector<std::wstring> titles;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() != win::ModalKind::Dialog) return;
    titles.push_back(windowText(loop.window()));
    SendMessageW(loop.window(), WM_CLOSE, 0, 0);
  });
  static_cast<VRQ::ActionWindow*>(app.getRecursiveActionWindow())->flush();
  return titles;
}

bool quitPosted() {
  MSG msg{};
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 0;
}

TEST_F(AppTest, ANewProfileGoesToTheSignInWindowAndClosingItEndsTheClient) {
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  ASSERT_TRUE(app_->InitInstance());
  ASSERT_NE(nullptr, app_->mainController());
  EXPECT_FALSE(quitPosted());

  const auto titles = runQueuedWorkClosingDialogs(*app_);
  EXPECT_EQ(std::vector<std::wstring>{VRQ::Data::ResourcesManager::instance().getString(L"LOGIN_TITLE")}, titles);
  EXPECT_TRUE(app_->mainController()->isLogout());
  EXPECT_TRUE(quitPosted());
  app_->ExitInstance();
  EXPECT_EQ(nullptr, app_->mainController());
}

// The tests start a client again in one process: the second runs its own
// sign-in through the same view manager, with nothing left of the first.
TEST_F(AppTest, AClientStartedAgainInTheSameProcessShowsItsOwnSignInWindow) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
    app_->setArguments({L"quenby"});
    ASSERT_TRUE(app_->InitInstance());
    const auto titles = runQueuedWorkClosingDialogs(*app_);
    EXPECT_EQ(std::vector<std::wstring>{VRQ::Data::ResourcesManager::instance().getString(L"LOGIN_TITLE")}, titles);
    EXPECT_TRUE(quitPosted());
    app_->ExitInstance();
    endRun();
  }
}

TEST_F(AppTest, NoSignInWindowWhenTheIniSuppressesItAtStart) {
  writeIni("[Client]\nSuppressLoginAtStart=true\n");
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  ASSERT_TRUE(app_->InitInstance());
  EXPECT_TRUE(runQueuedWorkClosingDialogs(*app_).empty());
  EXPECT_FALSE(quitPosted());
  app_->ExitInstance();
}

}  // namespace
}  // namespace VRQTest
