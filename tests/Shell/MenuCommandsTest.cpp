// The main window's menus in a started client: every command either opens a
// window this build has, runs an action of its own, or shows disabled; and
// the support-log capture of the Help menu asks its question.
#include <win/modal.h>

#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Misc/StringUtils.h"
#include "UI/MainWindow/AppMainWindowOps.h"
#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/WindowTexts.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;

MainWindow* mainWindow() {
  return dynamic_cast<MainWindow*>(VRQ::UI::ViewManager::instance().getView(MainWindow::MAIN_WINDOW_ID));
}

// The commands that open no window but run what the client has: signing in
// and out, the exit, the links of the skin, the update and the log capture.
const std::set<int> kActions = {MainWindow::ID_LOGIN,        MainWindow::ID_LOGIN_WITH_DIALOG,
                                MainWindow::ID_LOGOUT,       MainWindow::ID_EXIT,
                                MainWindow::ID_ROUTES,       MainWindow::ID_PORTIVO,
                                MainWindow::ID_CONTENTS,     MainWindow::ID_SOFTWARE_UPDATE,
                                MainWindow::ID_CAPTURE_LOGS, MainWindow::ID_ASSISTANT_ROUTE,
                                MainWindow::ID_LAUNCH_MEET_ME};

TEST_F(AppTest, EveryMenuCommandOpensARegisteredViewRunsItsActionOrIsDisabled) {
  // The sign-in window would take the first modal loop.
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [this] {
    VRQ::UI::ViewManager& views = VRQ::UI::ViewManager::instance();
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    std::vector<std::wstring> dialogs;
    answerFirst_ = [&dialogs](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::Menu) return false;
      dialogs.push_back(windowText(loop.window()));
      loop.end(IDCANCEL);
      return true;
    };
    int opened = 0;
    int disabled = 0;
    for (MainWindow::MenuItems* items : {&window->loginMenuItems(), &window->viewMenuItems(),
                                         &window->toolsMenuItems(), &window->helpMenuItems()}) {
      for (const MainWindow::MenuItem& item : *items) {
        if (item.isPopup) continue;
        const int id = static_cast<int>(item.id);
        const unsigned long view = VRQ::UI::AppMainWindowOps::viewOfCommand(id);
        if (view == 0) {
          EXPECT_EQ(kActions.count(id) != 0, item.built) << "command " << id;
          if (!item.built) ++disabled;
          continue;
        }
        EXPECT_EQ(views.isViewKindRegistered(view), item.built) << "command " << id << ", view " << view;
        if (!item.built) {
          ++disabled;
          continue;
        }
        const size_t before = dialogs.size();
        window->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        // A command that needs the service queues its not-connected box.
        pumpUntilIdle();
        EXPECT_TRUE(views.hasView(view) || dialogs.size() > before) << "command " << id << " opened nothing";
        ++opened;
      }
    }
    answerFirst_ = nullptr;
    // Quick start, the buddy list, the tip of the day, About, the directory,
    // the call logs, the make-session dialogs and the advanced-user window
    // are built; the preferences and voice mail are not yet.
    EXPECT_GE(opened, 6);
    EXPECT_GE(disabled, 2);
  });
}

// Without a preferences window the voice-mail command has only its number
// to call: with one (the service's, once the account has it) the Tools
// entry is usable at the next features change.
TEST_F(AppTest, VoiceMailIsUsableOnceTheUserHasANumberToCall) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    const auto built = [window] {
      for (const MainWindow::MenuItem& item : window->toolsMenuItems())
        if (item.id == MainWindow::ID_VOICE_MAIL) return item.built;
      return false;
    };
    VRQ::Data::VoiceMailPrefs& voiceMail = VRQ::Data::PreferencesManager::instance().getVoiceMailPrefs();
    voiceMail.setPhoneNumber(L"");
    window->onEnabledFeaturesChanged();
    EXPECT_FALSE(built());
    voiceMail.setPhoneNumber(L"*98");
    window->onEnabledFeaturesChanged();
    EXPECT_TRUE(built());
    voiceMail.setPhoneNumber(L"");
  });
}

TEST_F(AppTest, CaptureLogsInTheHelpMenuAsksWhereTheLogsGo) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [this] {
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    // Cancelled: nothing is packed, and no folder is opened.
    answerFirst_ = [this](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::Menu) return false;
      boxes_.push_back({windowText(loop.window()), loop.description});
      loop.end(IDCANCEL);
      return true;
    };
    boxes_.clear();
    window->SendMessage(WM_COMMAND, MainWindow::ID_CAPTURE_LOGS, 0);
    answerFirst_ = nullptr;
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(L"Capture Support Logs", boxes_[0].title);
    EXPECT_NE(std::wstring::npos, boxes_[0].text.find(L"gather all your logs")) << VRQ::toUtf8(boxes_[0].text);
  });
}

}  // namespace
}  // namespace VRQTest
