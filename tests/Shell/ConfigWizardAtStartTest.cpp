// Who meets the configuration wizard at start-up: a profile made without
// -createprofile, or still without an account, meets it before the sign-in;
// Finish stores the account and the sign-in shows its user; Cancel stores
// nothing, says so, and the next start asks again.
#include <win/modal.h>
#include <win/testing.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "DemoWizard.h"
#include "Misc/ActionWindow.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/Login/LoginDialog.h"
#include "UI/Wizards/ConfigWizardDialog.h"
#include "support/WindowTexts.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQTest {
namespace {

using VRQ::UI::ConfigWizardDialog;

struct StartRun {
  std::vector<std::wstring> dialogs;  // the titles, in order
  std::vector<std::wstring> boxes;
  std::wstring signInUser;
};

// Runs what start-up queued for the message loop: the wizard finished or
// closed, the sign-in window read and closed, boxes answered with OK.
StartRun runQueuedWork(TestApp& app, bool finish) {
  StartRun run;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() == win::ModalKind::MessageBox) {
      run.boxes.push_back(loop.description);
      loop.end(IDOK);
      return;
    }
    if (loop.kind() != win::ModalKind::Dialog) return;
    run.dialogs.push_back(windowText(loop.window()));
    auto* wizard = dynamic_cast<ConfigWizardDialog*>(CWnd::FromHandlePermanent(loop.window()));
    if (wizard != nullptr && finish) {
      finishTheWizardWithTheDemoAccount(*wizard);
      return;
    }
    if (HWND user = ::GetDlgItem(loop.window(), VRQ::UI::LoginDialog::Id::loginDialogUserNameEditBox))
      run.signInUser = windowText(user);
    SendMessageW(loop.window(), WM_CLOSE, 0, 0);
  });
  static_cast<VRQ::ActionWindow*>(app.getRecursiveActionWindow())->flush();
  return run;
}

void dropQuit() {
  MSG msg{};
  PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

std::wstring text(const wchar_t* key) { return VRQ::Data::ResourcesManager::instance().getString(key); }

class ConfigWizardAtStartTest : public AppTest {
 protected:
  StartRun start(const std::vector<std::wstring>& options, bool finish) {
    app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
    std::vector<std::wstring> arguments{L"quenby"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    app_->setArguments(arguments);
    EXPECT_TRUE(app_->InitInstance());
    StartRun run = runQueuedWork(*app_, finish);
    dropQuit();
    profileData_ = VRQ::Data::ProfilesManager::instance().getCurrentProfileDataPath();
    app_->ExitInstance();
    endRun();
    return run;
  }
  // What the profile holds once the client is gone.
  struct Stored {
    std::wstring user;
    size_t servers = 0;
    std::wstring proxy;
    bool flag = false;
  };
  Stored stored() const {
    VRQ::Data::PreferencesManager prefs;
    EXPECT_TRUE(prefs.loadPrefs(profileData_, false));
    Stored s;
    s.user = prefs.getUserPrefs().getUserName();
    const auto servers = prefs.getNetworkPrefs().getProxies();
    s.servers = servers.size();
    if (!servers.empty()) s.proxy = servers[0].proxyAddress;
    s.flag = prefs.getUserPrefs().getRunConfigWizard();
    prefs.close();
    return s;
  }
  std::wstring profileData_;
};

TEST_F(ConfigWizardAtStartTest, AFirstStartRunsTheWizardBeforeTheSignInAndFinishStoresTheAccount) {
  const StartRun run = start({}, true);
  EXPECT_EQ((std::vector<std::wstring>{text(L"CONFIGWIZARD_TITLE"), text(L"LOGIN_TITLE")}), run.dialogs);
  EXPECT_TRUE(run.boxes.empty()) << "no notice: the profile has its account";
  EXPECT_EQ(L"demo", run.signInUser);
  const Stored s = stored();
  EXPECT_EQ(L"demo", s.user);
  EXPECT_EQ(1u, s.servers);
  EXPECT_EQ(L"sip.demo.quenby.test", s.proxy);
  EXPECT_FALSE(s.flag);

  // The next start goes straight to the sign-in.
  const StartRun again = start({}, false);
  EXPECT_EQ(std::vector<std::wstring>{text(L"LOGIN_TITLE")}, again.dialogs);
}

TEST_F(ConfigWizardAtStartTest, CancelStoresNothingSaysSoAndTheNextStartAsksAgain) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const StartRun run = start({}, false);
    EXPECT_EQ((std::vector<std::wstring>{text(L"CONFIGWIZARD_TITLE"), text(L"LOGIN_TITLE")}), run.dialogs);
    ASSERT_EQ(1u, run.boxes.size());
    EXPECT_EQ(0u, run.boxes[0].find(L"The profile \"Default\" has no account yet")) << VRQ::toUtf8(run.boxes[0]);
    EXPECT_NE(std::wstring::npos, run.boxes[0].find(L"The configuration wizard will ask for one again at the next start"));
    // A person is told what comes next, not the developer's start options.
    EXPECT_EQ(std::wstring::npos, run.boxes[0].find(L"-createprofile")) << VRQ::toUtf8(run.boxes[0]);
    EXPECT_EQ(std::wstring::npos, run.boxes[0].find(L"run.sh")) << VRQ::toUtf8(run.boxes[0]);
    const Stored s = stored();
    EXPECT_EQ(L"", s.user);
    EXPECT_EQ(0u, s.servers);
  }
}

TEST_F(ConfigWizardAtStartTest, CreateProfileAndAnIniWithoutTheWizardNeverRunIt) {
  const struct {
    const char* name;
    const char* ini;
    std::vector<std::wstring> options;
    const wchar_t* notice;  // null: none
  } cases[] = {
      {"createprofile", "", {L"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"}, nullptr},
      {"wizard off", "[Client]\nConfigWizardEnabled=false\n", {}, L"To make one, close the sign-in window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeIni(c.ini);
    const StartRun run = start(c.options, false);
    EXPECT_EQ(std::vector<std::wstring>{text(L"LOGIN_TITLE")}, run.dialogs);
    if (c.notice == nullptr) {
      EXPECT_TRUE(run.boxes.empty());
    } else {
      ASSERT_EQ(1u, run.boxes.size());
      EXPECT_NE(std::wstring::npos, run.boxes[0].find(c.notice)) << VRQ::toUtf8(run.boxes[0]);
    }
    std::filesystem::remove_all(home_.file("Profiles"));
  }
}

}  // namespace
}  // namespace VRQTest
