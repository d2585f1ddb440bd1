// The sign-in that start-up shows: the main controller asks the view manager
// for the sign-in dialog, and while the main window is not built, closing
// that dialog ends the client.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <win/modal.h>
#include <win/queue.h>
#include <win/testing.h>

#include "AppFixture.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "Misc/ActionWindow.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/DiskFullVfs.h"
#include "support/FakeSecretStore.h"
#include "support/FileContents.h"
#include "support/MessagePump.h"
#include "support/WindowTexts.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQTest {
namespace {

// Runs what start-up queued for the message loop, answering each modal
// dialog by closing it; the titles of the dialogs shown.
// Message boxes are answered with OK, their texts kept in `boxes`.
std::vector<std::wstring> runQueuedWorkClosingDialogs(TestApp& app, std::vector<std::wstring>* boxes = nullptr) {
  std::vector<std::wstring> titles;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.kind() == win::ModalKind::MessageBox) {
      if (boxes != nullptr) boxes->push_back(loop.description);
      loop.end(IDOK);
      return;
    }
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

// A whole run of a client installed in `installation`: start-up, its queued
// work with every box and dialog closed, and its exit; the boxes' texts.
std::vector<std::wstring> runThrough(std::unique_ptr<TestApp>& app, const ScratchFolder& installation) {
  app = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation.path()));
  app->setArguments({L"quenby"});
  std::vector<std::wstring> boxes;
  if (!app->InitInstance()) {
    ADD_FAILURE() << "the client did not start";
    return boxes;
  }
  runQueuedWorkClosingDialogs(*app, &boxes);
  quitPosted();
  app->ExitInstance();
  return boxes;
}

TEST_F(AppTest, ANewProfileMeetsTheWizardThenTheSignInWindowAndClosingItEndsTheClient) {
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  ASSERT_TRUE(app_->InitInstance());
  ASSERT_NE(nullptr, app_->mainController());
  EXPECT_FALSE(quitPosted());

  std::vector<std::wstring> boxes;
  const auto titles = runQueuedWorkClosingDialogs(*app_, &boxes);
  VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
  EXPECT_EQ((std::vector<std::wstring>{texts.getString(L"CONFIGWIZARD_TITLE"), texts.getString(L"LOGIN_TITLE")}),
            titles);
  // The wizard closed, the profile still has no account: it is told so
  // before the sign-in that cannot sign it in.
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find(L"The profile \"Default\" has no account yet")) << VRQ::toUtf8(boxes[0]);
  // A person is told what comes next, not the developer's start options.
  EXPECT_EQ(std::wstring::npos, boxes[0].find(L"-createprofile")) << VRQ::toUtf8(boxes[0]);
  EXPECT_EQ(std::wstring::npos, boxes[0].find(L"run.sh")) << VRQ::toUtf8(boxes[0]);
  EXPECT_TRUE(VRQ::Controller::signInPart(*app_->mainController()).isLogout());
  EXPECT_TRUE(quitPosted());
  app_->ExitInstance();
  EXPECT_EQ(nullptr, app_->mainController());
}

// A profile whose settings cannot be read (damaged, empty) is told so, with
// what was kept of the file, before the sign-in; one read well is not.
TEST_F(AppTest, DamagedPreferencesAreToldBeforeTheSignIn) {
  const struct {
    const char* name;
    const char* bytes;
    const wchar_t* says;
  } cases[] = {
      {"empty", "", L"the file is empty"},
      {"noise", "not a database at all, just words someone saved over the file", L"not a database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = home_.file("Profiles/Default/Data");
    std::filesystem::create_directories(data);
    writeFile(data + "/profile.db", c.bytes);
    app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
    app_->setArguments({L"quenby"});
    ASSERT_TRUE(app_->InitInstance());
    std::vector<std::wstring> boxes;
    runQueuedWorkClosingDialogs(*app_, &boxes);
    ASSERT_EQ(2u, boxes.size());
    const std::string told = VRQ::toUtf8(boxes[0]);
    EXPECT_EQ(0u, boxes[0].find(L"The settings of the profile \"Default\" could not be read: ")) << told;
    EXPECT_NE(std::wstring::npos, boxes[0].find(c.says)) << told;
    EXPECT_NE(std::wstring::npos, boxes[0].find(L"kept as " + VRQ::fromUtf8(data) + L"/profile.db.corrupt-")) << told;
    EXPECT_EQ(0u, boxes[1].find(L"The profile \"Default\" has no account yet")) << VRQ::toUtf8(boxes[1]);
    quitPosted();
    app_->ExitInstance();
    endRun();
    std::filesystem::remove_all(home_.file("Profiles"));
  }
}

// A full disk is told as such, and not as damage or a missing account: the
// profile's file stays as it was, and nothing of it is set aside.
TEST_F(AppTest, AFullDiskIsToldAsSuchAndTheProfileIsLeftAsItWas) {
  runThrough(app_, installation_);
  endRun();
  const std::string data = home_.file("Profiles/Default/Data");
  const std::string before = fileContents(data + "/profile.db");
  ASSERT_FALSE(before.empty());

  DiskFullVfs disk;
  disk.setFull(true);
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  ASSERT_TRUE(app_->InitInstance());
  std::vector<std::wstring> boxes;
  runQueuedWorkClosingDialogs(*app_, &boxes);
  ASSERT_EQ(1u, boxes.size());
  const std::string told = VRQ::toUtf8(boxes[0]);
  EXPECT_EQ(0u, boxes[0].find(L"The disk is full: the settings of the profile \"Default\" in")) << told;
  EXPECT_NE(std::wstring::npos, boxes[0].find(VRQ::fromUtf8(data))) << told;
  quitPosted();
  app_->ExitInstance();
  endRun();
  disk.setFull(false);
  EXPECT_EQ(before, fileContents(data + "/profile.db"));
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    EXPECT_EQ(std::string::npos, entry.path().string().find(".corrupt")) << entry.path();
  }
}

// A password remembered in the desktop's secret service, in a run that has
// no service to ask (the tests' file store): a box before the sign-in says
// that the store cannot be reached and to type the password, rather than an
// empty password field with no word; the trace names the service, and the
// profile keeps its reference for the runs that reach it.
TEST_F(AppTest, APasswordInAnUnreachableStoreIsToldBeforeTheSignIn) {
  runThrough(app_, installation_);
  endRun();
  const std::wstring data = VRQ::fromUtf8(home_.file("Profiles/Default/Data"));
  FakeSecretStore service;
  {
    VRQ::Data::PreferencesManager prefs;
    prefs.setSecretStore(&service);
    ASSERT_TRUE(prefs.loadPrefs(data, false));
    prefs.getUserPrefs().setUserName(L"ann");
    prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"kept-outside-unique"), true);
    ASSERT_TRUE(prefs.savePrefs(true));
    prefs.close();
  }
  ASSERT_EQ(1u, service.items.size());
  const std::string before = fileContents(home_.file("Profiles/Default/Data/profile.db"));
  ASSERT_EQ(std::string::npos, before.find("kept-outside-unique"));

  const std::vector<std::wstring> boxes = runThrough(app_, installation_);
  ASSERT_EQ(1u, boxes.size());
  const std::string told = VRQ::toUtf8(boxes[0]);
  EXPECT_EQ(0u, boxes[0].find(L"The password store (the desktop's secret service) cannot be reached, so the "
                              L"remembered password of the profile \"Default\" could not be filled in.\nType the "
                              L"password to sign in."))
      << told;
  endRun();
  // The next run that reaches the service has the password again.
  VRQ::Data::PreferencesManager prefs;
  prefs.setSecretStore(&service);
  ASSERT_TRUE(prefs.loadPrefs(data, false));
  EXPECT_EQ(L"kept-outside-unique", std::wstring(prefs.getUserPrefs().getPassword().c_str()));
  prefs.close();
}

// A scenario that does not read is told before the sign-in, with its path,
// rather than by a sign-in that fails later for want of a network.
TEST_F(AppTest, ADamagedScenarioIsToldWithItsPathBeforeTheSignIn) {
  const std::string scenario = home_.file("broken.json");
  writeFile(scenario, "{\"users\": [ {\"name\": ");
  const char* earlier = std::getenv("QUENBY_SCENARIO");
  const std::string kept = earlier != nullptr ? earlier : "";
  ::setenv("QUENBY_SCENARIO", scenario.c_str(), 1);
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  const bool started = app_->InitInstance();
  std::vector<std::wstring> boxes;
  if (started) runQueuedWorkClosingDialogs(*app_, &boxes);
  if (earlier != nullptr) {
    ::setenv("QUENBY_SCENARIO", kept.c_str(), 1);
  } else {
    ::unsetenv("QUENBY_SCENARIO");
  }
  ASSERT_TRUE(started);
  ASSERT_FALSE(boxes.empty());
  const std::string told = VRQ::toUtf8(boxes[0]);
  EXPECT_EQ(0u, boxes[0].find(L"The demo's scenario is damaged and cannot be read:\n" + VRQ::fromUtf8(scenario)))
      << told;
  quitPosted();
  app_->ExitInstance();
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
    // The profile has no account yet: the wizard comes first each time.
    VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
    EXPECT_EQ((std::vector<std::wstring>{texts.getString(L"CONFIGWIZARD_TITLE"), texts.getString(L"LOGIN_TITLE")}),
              titles);
    EXPECT_TRUE(quitPosted());
    app_->ExitInstance();
    endRun();
  }
}

// A profile of the demo service whose sign-in asks a DNS server for the
// proxy's SRV records: its sign-in window comes once the lookup has ended,
// after a found proxy and after the failed lookup's Yes to the default
// proxy alike, and closing it ends the client as at the first start.
TEST_F(AppTest, TheSignInWindowAfterALookupAtStartEndsTheClientWhenClosed) {
  struct Case {
    const char* name;
    const char* ini;
    const wchar_t* proxy;
    int defaultProxyAnswer;  // to the box that offers the default proxy
    bool signInWindowShown;
  };
  const Case cases[] = {
      {"found proxy", "[SIP]\nSRVRecInquiryForProxy=1\n", L"_sip._udp.demo.quenby.test", IDYES, true},
      {"default proxy", "", L"sip.demo.quenby.test", IDYES, true},
      // No sign-in window follows; the client must not stay without one.
      {"default proxy declined", "", L"sip.demo.quenby.test", IDNO, false},
  };
  setenv("QUENBY_SCENARIO", QUENBY_RESOURCES_DIR "/scenarios/demo.json", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedQuenbyHome home;  // a first start of its own
    writeIni(c.ini);
    // The first start makes the profile and is left at its sign-in window.
    app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
    app_->setArguments({L"quenby", std::wstring(L"-createprofile:Default,demo,demo.quenby.test,5060,") + c.proxy});
    ASSERT_TRUE(app_->InitInstance());
    runQueuedWorkClosingDialogs(*app_);
    EXPECT_TRUE(quitPosted());
    app_->ExitInstance();
    const std::wstring prefsPath = VRQ::Data::ProfilesManager::instance().getCurrentProfileDataPath();
    endRun();
    {
      VRQ::Data::PreferencesManager prefs;
      ASSERT_TRUE(prefs.loadPrefs(prefsPath, false)) << prefs.getLastError();
      prefs.getNetworkPrefs().setUseSRVRecords(true);
      prefs.getNetworkPrefs().setDNSServer(L"127.0.0.53");
      ASSERT_TRUE(prefs.savePrefs(true)) << prefs.getLastError();
      prefs.close();
    }

    app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
    app_->setArguments({L"quenby"});
    ASSERT_TRUE(app_->InitInstance());
    std::vector<std::wstring> titles;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      titles.push_back(windowText(loop.window()));
      if (loop.kind() == win::ModalKind::MessageBox) loop.end(c.defaultProxyAnswer);
      if (loop.kind() == win::ModalKind::Dialog) SendMessageW(loop.window(), WM_CLOSE, 0, 0);
    });
    const std::wstring signInTitle = VRQ::Data::ResourcesManager::instance().getString(L"LOGIN_TITLE");
    EXPECT_TRUE(app_->runQueuesUntil([&] { return quitPosted(); }, std::chrono::seconds(60)));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(c.signInWindowShown, signInTitle == titles.back());
    EXPECT_TRUE(VRQ::Controller::signInPart(*app_->mainController()).isLogout());
    app_->ExitInstance();
    endRun();
  }
  unsetenv("QUENBY_SCENARIO");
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
