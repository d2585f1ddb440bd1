// A whole Setup run with its user interface, in this process: start-up
// shows the language chooser and the prerequisite check, the wizard opens
// on its welcome page, and scripted clicks on every page install the
// product into a temporary prefix.

#include <gtest/gtest.h>

#include <kernel/utf8.h>
#include <msi.h>
#include <win/modal.h>
#include <win/testing.h>

#include <chrono>
#include <string>

#include "Setup/MsiHelper.h"
#include "Setup/PageManager.h"
#include "Setup/ScreenSettings.h"
#include "Setup/SelectCulture.h"
#include "Setup/WizardPages.h"
#include "SetupWorld.h"
#include "platform/msi/MsiPackages.h"
#include "support/MessagePump.h"
#include "support/ScopedQuenbyHome.h"
#include "support/WindowTexts.h"

namespace {

using namespace VRQ::Setup;

void press(CWnd& button) { ::SendMessageW(button.GetSafeHwnd(), BM_CLICK, 0, 0); }

struct WizardRun : SetupTest::SetupWorld {
  ~WizardRun() override {
    // A test that ran new processes has none left.
    if (app_) app_->m_pMainWnd = nullptr;
    PageManager::destroyInstance();
  }
  template <class Page>
  Page& shown(Dialogs::Enum id) {
    auto* page = dynamic_cast<Page*>(PageManager::instance().getCurrentState());
    EXPECT_EQ(page, PageManager::instance().getDialog(id)) << "page " << id;
    return *page;
  }
  // Runs the UI thread's messages until `page` is shown (a guard of a minute).
  bool runUntilShown(Dialogs::Enum page) {
    PageManager& pages = PageManager::instance();
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (pages.getCurrentState() != pages.getDialog(page)) {
      if (std::chrono::steady_clock::now() > guard) return false;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      VRQTest::pumpUntilIdle();
    }
    return true;
  }
};

TEST_F(WizardRun, ScriptedClicksOnEveryPageInstallTheProduct) {
  usePayloads();
  app_->setCommandLine(L"setup /vINSTALLDIR=" + win::fromUtf8(prefix() + "/"));
  VRQ::Setup::SetupApplication::setCultureChoice(nullptr);
  bool chooserShown = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (::GetDlgItem(loop.window(), SelectCulture::IdLanguageList) != nullptr) {
      chooserShown = true;
      ::SendMessageW(loop.window(), WM_COMMAND, IDOK, 0);
      return;
    }
    // The prerequisite dialog ends by itself once its checks are done;
    // a message box would be a failure.
    if (loop.kind() == win::ModalKind::MessageBox) {
      ADD_FAILURE() << win::toUtf8(loop.description);
      loop.end(IDOK);
    }
  });
  ASSERT_TRUE(app_->InitInstance());
  EXPECT_TRUE(chooserShown);
  PageManager& pages = PageManager::instance();
  ASSERT_EQ(app_->m_pMainWnd, pages.getPropertySheet());
  EXPECT_TRUE(pages.getSkinningErrors().empty());
  const ScreenSettings screens(win::fromUtf8(scratch_.write("all.ini", "[Screens]\n")));
  pages.setScreenSettings(&screens);

  press(shown<WelcomeDialog>(Dialogs::Welcome).nextButton_);
  LicenseDialog& licence = shown<LicenseDialog>(Dialogs::License);
  press(licence.acceptRadioButton_);
  press(licence.nextButton_);
  press(shown<ReadmeDialog>(Dialogs::Readme).nextButton_);
  DestFolderDialog& folder = shown<DestFolderDialog>(Dialogs::DestFolder);
  EXPECT_EQ(SetupTest::SetupWorld::prefix() + "/", win::toUtf8(pages.getUserOptions().getInstallFolder()));
  press(folder.nextButton_);
  AdditionalTasksDialog& tasks = shown<AdditionalTasksDialog>(Dialogs::AdditionalTasks);
  tasks.desktopIconCheckbox_.setChecked(false);
  press(tasks.nextButton_);
  press(shown<ReadyToInstallDialog>(Dialogs::ReadyToInstall).nextButton_);
  InstallProgressDialog& run = shown<InstallProgressDialog>(Dialogs::InstallProgress);
  ASSERT_TRUE(runUntilShown(Dialogs::Complete)) << "ended on another page";
  EXPECT_EQ(run.progressBar_.getPos(), run.getProgressTotal()) << "the bar at its end";
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
  EXPECT_EQ(MsiHelper::instance().queryProductState(win::fromUtf8(MsiTest::kDemoProductCode).c_str()),
            INSTALLSTATE_DEFAULT);

  CompleteDialog& complete = shown<CompleteDialog>(Dialogs::Complete);
  complete.launchCheckbox_.setChecked(false);
  complete.onLaunchCheckboxClicked();
  press(complete.nextButton_);
  EXPECT_EQ(pages.getCurrentState(), nullptr);
  MSG quit;
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the finish ends the program";
  EXPECT_EQ(app_->ExitInstance(), 0);
}

TEST_F(WizardRun, CancellingOnTheWelcomePageEndsWithTheUsersCancel) {
  usePayloads();
  app_->setCommandLine(L"setup");
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() == win::ModalKind::MessageBox) loop.end(IDYES);
  });
  ASSERT_TRUE(app_->InitInstance());
  PageManager& pages = PageManager::instance();
  press(shown<WelcomeDialog>(Dialogs::Welcome).cancelButton_);
  FailedDialog& failed = shown<FailedDialog>(Dialogs::Failed);
  press(failed.nextButton_);
  MSG quit;
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(pages.getCurrentState(), nullptr);
  EXPECT_EQ(app_->ExitInstance(), 1602);
}

// Run again over an installed product, the wizard proposes the folder the
// product lies in, where its upgrade or repair goes, rather than the
// Program Files folder; a folder on the command line still wins.
TEST_F(WizardRun, OverAnInstalledProductTheFolderPageProposesTheProductsFolder) {
  const std::wstring code = win::fromUtf8(MsiTest::kDemoProductCode);
  const struct {
    const char* what;
    bool forTheMachine;
    const wchar_t* arguments;
    const wchar_t* proposed;
  } cases[] = {
      {"this user's", false, L"setup", L"/srv/apps/Corvane Orvelle/"},
      {"the machine's", true, L"setup", L"/srv/apps/Corvane Orvelle/"},
      {"a folder given on the command line", false, L"setup /vINSTALLDIR=/srv/given/", L"/srv/given/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess process(*this);
    VRQTest::ScopedQuenbyHome registry;
    usePayloads();
    SetupTest::addInstalledProduct(code, L"/srv/apps/Corvane Orvelle/", c.forTheMachine);
    app_->setCommandLine(c.arguments);
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      if (::GetDlgItem(loop.window(), SelectCulture::IdLanguageList) != nullptr) {
        ::SendMessageW(loop.window(), WM_COMMAND, IDOK, 0);
      } else if (loop.kind() == win::ModalKind::MessageBox) {
        ADD_FAILURE() << win::toUtf8(loop.description);
        loop.end(IDOK);
      }
    });
    ASSERT_TRUE(app_->InitInstance());
    PageManager& pages = PageManager::instance();
    EXPECT_EQ(pages.getExecutionMode(), 2) << "the product is installed";
    EXPECT_EQ(pages.getUserOptions().getInstallFolder(), c.proposed);
    DestFolderDialog& folder = *dynamic_cast<DestFolderDialog*>(pages.setCurrentState(Dialogs::DestFolder));
    EXPECT_EQ(VRQTest::windowText(folder.destinationEdit_.GetSafeHwnd()), c.proposed);
    app_->m_pMainWnd = nullptr;
    pages.resetRun();
  }
}

}  // namespace
