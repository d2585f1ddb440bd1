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
#include "UI/MainWindow/MainWindowDisplayWindow.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "ViewKit/Dialogs/SingleFieldDialog.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/WindowTexts.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqnetwork/INetwork.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;

MainWindow* mainWindow() {
  return dynamic_cast<MainWindow*>(VRQ::UI::ViewManager::instance().getView(MainWindow::Id::mainWindowID));
}

// The Tools menu's entry of a command; null when there is none.
const MainWindow::MenuItem* toolsItem(MainWindow& window, INT_PTR id) {
  for (const MainWindow::MenuItem& item : window.toolsMenuItems())
    if (item.id == id) return &item;
  return nullptr;
}

// The commands that open no window but run what the client has: signing in
// and out, the exit, the links of the skin, the update, the log capture and
// voice mail (its number, or the preferences at their page).
const std::set<int> kActions = {MainWindow::ID_LOGIN,
                                MainWindow::ID_LOGIN_WITH_DIALOG,
                                MainWindow::ID_LOGOUT,
                                MainWindow::ID_EXIT,
                                MainWindow::Id::mainWindowRoutes,
                                MainWindow::Id::mainWindowPortivo,
                                MainWindow::Id::mainWindowContents,
                                MainWindow::ID_SOFTWARE_UPDATE,
                                MainWindow::ID_CAPTURE_LOGS,
                                MainWindow::Id::mainWindowAssistantRoute,
                                MainWindow::ID_LAUNCH_MEET_ME,
                                MainWindow::Id::mainWindowVoiceMail};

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
    for (MainWindow::MenuItems* items :
         {&window->loginMenuItems(), &window->viewMenuItems(), &window->toolsMenuItems(), &window->helpMenuItems()}) {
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
        // A command that needs the service queues its not-connected box, which
        // a busy queue shows from its resume timer.
        EXPECT_TRUE(VRQTest::pumpUntil([&] { return views.hasView(view) || dialogs.size() > before; }))
            << "command " << id << " opened nothing";
        pumpUntilIdle();
        ++opened;
      }
    }
    answerFirst_ = nullptr;
    // Quick start, the buddy list, the tip of the day, About, the directory,
    // the call logs, the make-session dialogs, the preferences (with voice
    // mail, which opens them without a number) and the advanced-user window
    // are built.
    EXPECT_GE(opened, 6);
    EXPECT_GE(opened + disabled, 8);
  });
}

// With a number the voice-mail command calls it; without one it opens the
// preferences at their page. So without a preferences window only the
// number makes the Tools entry usable, at the next features change, and with
// the window it is usable either way.
TEST_F(AppTest, VoiceMailIsUsableWithANumberToCallOrThePreferencesToOpen) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    const auto built = [window] {
      const MainWindow::MenuItem* item = toolsItem(*window, MainWindow::Id::mainWindowVoiceMail);
      return item != nullptr && item->built;
    };
    VRQ::UI::ViewManager& views = VRQ::UI::ViewManager::instance();
    VRQ::Data::VoiceMailPrefs& voiceMail = VRQ::Data::PreferencesManager::instance().getVoiceMailPrefs();
    const struct {
      bool preferences;
      const wchar_t* number;
      bool built;
    } cases[] = {{false, L"", false}, {false, L"*98", true}, {true, L"", true}, {true, L"*98", true}};
    for (const auto& c : cases) {
      if (c.preferences)
        VRQ::UI::registerPreferencesView(views);
      else
        views.registerViewKind(VRQ::UI::PreferencesWindow::Id::preferencesWindowID, VRQ::UI::ViewKind());
      voiceMail.setPhoneNumber(c.number);
      window->onEnabledFeaturesChanged();
      EXPECT_EQ(c.built, built()) << "preferences " << c.preferences << " number " << VRQ::toUtf8(c.number);
    }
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

TEST_F(AppTest, ToolsPreferencesOpensThePreferencesWindowAndOkClosesIt) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    VRQ::UI::ViewManager& views = VRQ::UI::ViewManager::instance();
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    constexpr unsigned long kPreferences = 5423;
    window->SendMessage(WM_COMMAND, MainWindow::Id::mainWindowPreferences, 0);
    pumpUntilIdle();
    ASSERT_TRUE(views.hasView(kPreferences));
    auto* preferences = dynamic_cast<CWnd*>(views.getView(kPreferences));
    ASSERT_NE(nullptr, preferences);
    EXPECT_EQ(L"User Preferences", windowText(preferences->GetSafeHwnd()));
    EXPECT_TRUE(preferences->IsWindowVisible());
    // Again: the open window comes to the front, no second one is made.
    window->SendMessage(WM_COMMAND, MainWindow::Id::mainWindowPreferences, 0);
    pumpUntilIdle();
    EXPECT_EQ(preferences, dynamic_cast<CWnd*>(views.getView(kPreferences)));
    preferences->SendMessage(WM_COMMAND, MAKEWPARAM(5424, BN_CLICKED), 0);
    pumpUntilIdle();
    EXPECT_FALSE(views.hasView(kPreferences)) << "OK with nothing changed closes";
  });
}

// Retrieve Parked Call is offered as the service package's park service
// allows the retrieval of a call by its code.
TEST_F(AppTest, RetrieveParkedCallFollowsTheParkServiceOfThePackage) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    const auto built = [window] {
      const MainWindow::MenuItem* item = toolsItem(*window, MainWindow::ID_RETRIEVE_PARKED);
      return item != nullptr && item->enabled && item->built;
    };
    for (const auto& c : {std::make_pair(L"2", true), std::make_pair(L"1", false), std::make_pair(L"4", false)}) {
      auto package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::CallPark, true);
      package->setValue(L"ParkService", c.first);
      VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
      window->onEnabledFeaturesChanged();
      EXPECT_EQ(c.second, built()) << "park service " << VRQ::toUtf8(c.first);
    }
    VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  });
}

// The main window reads the VoIP modes' names for the mode indicator's
// tooltip, and the retrieval's kind, from the service package in use.
TEST_F(AppTest, TheMainWindowReadsTheModesNamesAndTheParkServiceOfThePackage) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    VRQ::UI::MainWindowDisplayWindow display(*window);
    EXPECT_EQ(L"", display.mobileModeLabel()) << "no package";
    auto package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::CallPark, true);
    package->setValue(L"MobileModeLabel", L"On the road");
    package->setValue(L"FixedModeLabel", L"At the desk");
    package->setValue(L"ParkService", L"2");
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
    EXPECT_EQ(L"On the road", display.mobileModeLabel());
    EXPECT_EQ(L"At the desk", display.fixedModeLabel());
    EXPECT_EQ(2, display.retrieveWithIdType());
    VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  });
}

// Tools > Retrieve Parked Call: the code typed in its dialog is the one the
// network is asked to retrieve.
TEST_F(AppTest, RetrieveParkedCallHandsTheTypedCodeToTheNetwork) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [this] {
    MainWindow* window = mainWindow();
    ASSERT_NE(nullptr, window);
    int dialogs = 0;
    answerFirst_ = [&dialogs](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::Menu || loop.kind() == win::ModalKind::MessageBox) return false;
      ++dialogs;
      CWnd* dialog = CWnd::FromHandle(loop.window());
      CWnd* edit = dialog->GetDescendantWindow(VRQ::UI::SingleFieldDialog::Id::singleEditDlgEditBox);
      CWnd* ok = dialog->GetDescendantWindow(VRQ::UI::SingleFieldDialog::Id::singleEditDlgOkButton);
      EXPECT_NE(nullptr, edit);
      EXPECT_NE(nullptr, ok);
      if (edit == nullptr || ok == nullptr) return false;
      // Typed, as OK is offered only while the field holds text.
      for (wchar_t c : std::wstring(L"72")) edit->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
      ok->SendMessage(BM_CLICK, 0, 0);
      return true;
    };
    const int before = VRQ::Net::INetwork::instance()->values().callRetrievals;
    window->SendMessage(WM_COMMAND, MainWindow::ID_RETRIEVE_PARKED, 0);
    pumpUntilIdle();
    answerFirst_ = nullptr;
    EXPECT_EQ(1, dialogs);
    const VRQ::Net::INetwork::Values values = VRQ::Net::INetwork::instance()->values();
    EXPECT_EQ(before + 1, values.callRetrievals);
    EXPECT_EQ(L"72", values.retrievedCallToken);
  });
}

}  // namespace
}  // namespace VRQTest
