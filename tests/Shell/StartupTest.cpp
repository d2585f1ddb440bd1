// Start-up as a list of steps, with each way it can end early, and the
// clean-up that follows whatever start-up reached.
#include <kernel/handles.h>
#include <kernel/userinstance.h>
#include <win/modal.h>
#include <win/testing.h>
#include <win/queue.h>
#include <win/messages.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Misc/Functor.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/DiskFullVfs.h"
#include "support/RecordingShellLauncher.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqmisc/UserDataPath.h"

namespace VRQTest {
namespace {

using Steps = std::vector<std::string>;

const Steps kBeforeTheIni = {"timer scheduler",
                             "COM",
                             "command line",
                             "framework",
                             "automation server registration",
                             "automation type library",
                             "automation object"};
const Steps kUpToTheUpdateLauncher = {"SOAP runtime debug logs",
                                      "client ini",
                                      "single instance",
                                      "action windows",
                                      "string tables",
                                      "crash texts",
                                      "Office add-in guard",
                                      "add-in update check",
                                      "update launcher"};
const Steps kCleanupOfAFullRun = {"start",          "devices and plug-ins", "instability flag",   "preferences saved",
                                  "managers",       "profiles",             "action windows",     "logs and audio",
                                  "connection manager", "instance markers", "timer scheduler",    "COM"};
const Steps kCleanupBeforeTheLibraries = {"start", "instance markers", "timer scheduler", "COM"};

Steps concat(std::initializer_list<Steps> parts) {
  Steps all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

void makeProgram(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
}

bool contains(const Steps& steps, const std::string& step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

TEST_F(AppTest, TheRegisterOptionEndsBeforeAnyIniIsRead) {
  run({L"-Register"});
  EXPECT_FALSE(started_);
  EXPECT_EQ(kBeforeTheIni, app_->startupSteps());
  EXPECT_EQ("the option Register was given", app_->stopReason());
  EXPECT_EQ(kCleanupBeforeTheLibraries, app_->cleanupSteps());
}

TEST_F(AppTest, AFullStartRunsEveryStepInOrderUpToTheSignIn) {
  run({});
  EXPECT_TRUE(started_);
  const Steps& steps = app_->startupSteps();
  const Steps expectedStart = concat({kBeforeTheIni, kUpToTheUpdateLauncher,
                                      {"network and data libraries", "profile manager window class", "profile choice",
                                       "USB keypad", "preferences", "logging", "locale",
                                       "splash window", "authentication", "network library set-up",
                                       "machine identity", "themes", "singletons"}});
  ASSERT_GE(steps.size(), expectedStart.size());
  EXPECT_EQ(expectedStart, Steps(steps.begin(), steps.begin() + expectedStart.size()));
  // A new profile meets the configuration wizard before the sign-in.
  const Steps expectedEnd = {"video",
                             "main controller",
                             "main window",
                             "start-up sound",
                             "configuration wizard",
                             "sign-in",
                             "tips at start-up",
                             "memory-usage log"};
  ASSERT_GE(steps.size(), expectedEnd.size());
  EXPECT_EQ(expectedEnd, Steps(steps.end() - expectedEnd.size(), steps.end()));
  EXPECT_EQ("", app_->stopReason());
  EXPECT_EQ(kCleanupOfAFullRun, app_->cleanupSteps());
  // The only profile there is, made on the first run, is the current one.
  EXPECT_EQ(L"Default", VRQ::Data::ProfilesManager::instance().getCurrentProfile());
  // Every marker is gone with the clean-up.
  EXPECT_EQ(nullptr, OpenUserMarkerW(VRQ::VRQApp::kRunningEventName));
}

// No step is skipped: the data library's managers, the audio themes, the tip
// of the day, the Office add-in guard and the skins' pre-parsing all run.
TEST_F(AppTest, AFullStartRunsEveryStep) {
  // The tip of the day is asked of the main window, as its Help menu asks it.
  bool tipAsked = false;
  // A profile with its account: no wizard comes before the tip; and no
  // sign-in at start, whose window the tip would wait for.
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({L"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"}, [&tipAsked] {
    MSG posted{};
    while (::PeekMessageW(&posted, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (LOWORD(posted.wParam) == 5385) tipAsked = true;
  });
  ASSERT_TRUE(started_);
  EXPECT_TRUE(tipAsked);
  Steps skipped;
  for (const std::string& step : app_->startupSteps())
    if (step.size() > 10 && step.compare(step.size() - 10, 10, " (skipped)") == 0) skipped.push_back(step);
  EXPECT_EQ(Steps{}, skipped);
  const Steps& steps = app_->startupSteps();
  for (const char* ran : {"Office add-in guard", "skin pre-parsing"})
    EXPECT_NE(steps.end(), std::find(steps.begin(), steps.end(), ran)) << ran;
  const std::string log = advancedUserLog();
  for (const char* built : {"user status manager", "MWI manager", "TR87 session event manager", "assistant route",
                            "start-up sound", "tips at start-up", "session listeners manager",
                            "chat listeners factory", "preemption manager"})
    EXPECT_EQ(std::string::npos, log.find(std::string(built) + " skipped")) << built;
}

TEST_F(AppTest, ASecondInstanceShowsTheRunTwiceBoxWhenTheFirstCannotComeForward) {
  // The first instance holds the marker but answers no hand-over.
  HANDLE first = CreateUserMarkerW(VRQ::VRQApp::kRunningEventName);
  run({});
  EXPECT_EQ(concat({kBeforeTheIni, {"SOAP runtime debug logs", "client ini", "single instance"}}),
            app_->startupSteps());
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(L"Orvelle Startup Error", boxes_[0].title);
  EXPECT_EQ(L"More than one Orvelle not allowed", boxes_[0].text);
  EXPECT_EQ(kCleanupBeforeTheLibraries, app_->cleanupSteps());
  // The second instance's clean-up leaves the first one's marker alone.
  EXPECT_NE(nullptr, OpenUserMarkerW(VRQ::VRQApp::kRunningEventName));
  CloseHandle(first);
}

TEST_F(AppTest, AStartWhileAnotherInstanceExitsShowsOnlyTheExitingBox) {
  TestApp exiting(VRQ::fromCurrentCodePage(installation_.path()));
  exiting.onExitCommence();
  run({});
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(L"Another instance of the Orvelle is currently exiting. Please wait and try starting the Orvelle later.",
            boxes_[0].text);
  EXPECT_EQ("single instance", app_->startupSteps().back());
  exiting.doCleanup();
  EXPECT_EQ(nullptr, OpenUserMarkerW(VRQ::VRQApp::kExitingEventName));
}

TEST_F(AppTest, AlreadyRunningEndsAfterTheStringTablesWithTheRunTwiceBox) {
  run({L"-alreadyRunning"});
  EXPECT_EQ("already running", app_->startupSteps().back());
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(L"More than one Orvelle not allowed", boxes_[0].text);
}

TEST_F(AppTest, AWaitingUpdateStartsTheUpdateLauncherAndEnds) {
  makeProgram(installation_.write("bin/Olvaran", "#!/bin/sh\n"));
  const std::string scratch = VRQ::toCurrentCodePage(VRQ::getASUScratchLocation());
  std::filesystem::create_directories(scratch);
  writeFile(scratch + "/Olvaran.script", "steps\n");
  {
    RecordingShellLauncher launcher;
    run({L"-showProfileMgr"});
    ASSERT_EQ(1u, launcher.started().size());
    EXPECT_EQ((std::vector<std::string>{installation_.file("bin/Olvaran"), "-showProfileMgr"}),
              launcher.started()[0]);
  }
  EXPECT_EQ(concat({kBeforeTheIni, kUpToTheUpdateLauncher}), app_->startupSteps());
  EXPECT_EQ("the update launcher was started", app_->stopReason());

  // With noOlvaran the update waits.
  RecordingShellLauncher launcher;
  run({L"-noOlvaran"});
  EXPECT_TRUE(launcher.started().empty());
  EXPECT_TRUE(contains(app_->startupSteps(), "profile choice"));
}

TEST_F(AppTest, ACancelledProfileChoiceEndsAfterTheLibrariesStarted) {
  makeProfile(L"Home");
  makeProfile(L"Work");
  win::ScopedModalAnswer cancel([](win::ModalLoop& loop) { PostMessageW(loop.window(), WM_CLOSE, 0, 0); });
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  EXPECT_FALSE(app_->InitInstance());
  app_->ExitInstance();
  EXPECT_EQ("profile choice", app_->startupSteps().back());
  EXPECT_EQ("no profile was chosen", app_->stopReason());
  EXPECT_EQ((Steps{"start", "connection manager", "instance markers", "timer scheduler", "COM"}),
            app_->cleanupSteps());
}

TEST_F(AppTest, AProfileNameThatCannotBeOneFolderIsRefusedWithABoxThatSaysWhy) {
  const std::wstring tooLong(300, L'x');
  for (const std::wstring& name : {std::wstring(L"../outside"), std::wstring(L"a/b"), std::wstring(L".."), tooLong}) {
    boxes_.clear();
    run({L"-profile", name});
    const std::string shown = VRQ::toCurrentCodePage(name.substr(0, 20));
    EXPECT_EQ("the profile \"" + VRQ::toCurrentCodePage(name) + "\" cannot be used: Invalid profile name",
              app_->stopReason());
    ASSERT_EQ(1u, boxes_.size()) << shown;
    EXPECT_EQ(L"Orvelle Startup Error", boxes_[0].title);
    EXPECT_EQ(0u, boxes_[0].text.find(L"The profile \"" + name + L"\" cannot be used (Invalid profile name).")) << shown;
    EXPECT_NE(std::wstring::npos, boxes_[0].text.find(L"at most 255 characters")) << shown;
  }
  EXPECT_FALSE(fileExists(home_.path() + "/outside"));
  EXPECT_EQ(0, VRQ::Data::ProfilesManager::instance().numProfiles());
}

TEST_F(AppTest, AProfilesFolderThatCannotBeWrittenEndsWithABoxNamingIt) {
  // Even root cannot make a folder inside a file.
  writeFile(home_.file("Profiles"), "not a folder");
  run({L"-profile", L"Travel"});
  EXPECT_EQ("the profile \"Travel\" cannot be used: Cannot create the profile folder", app_->stopReason());
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_NE(std::wstring::npos, boxes_[0].text.find(VRQ::fromCurrentCodePage(home_.file("Profiles"))))
      << VRQ::toCurrentCodePage(boxes_[0].text);
  // The first run without an option makes the default profile there too.
  boxes_.clear();
  run({});
  EXPECT_EQ("the profile \"Default\" cannot be used: Cannot create the profile folder", app_->stopReason());
  EXPECT_EQ(1u, boxes_.size());
}

TEST_F(AppTest, AFolderForSettingsThatCannotBeWrittenIsNotTakenForAnotherInstance) {
  writeFile(home_.file("file"), "a file");
  const std::string unwritable = home_.file("file/home");
  ::setenv("QUENBY_HOME", unwritable.c_str(), 1);
  run({});
  ::setenv("QUENBY_HOME", home_.path().c_str(), 1);
  EXPECT_EQ("single instance", app_->startupSteps().back());
  EXPECT_EQ("the per-user folder cannot be written", app_->stopReason());
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(L"Orvelle Startup Error", boxes_[0].title);
  EXPECT_EQ(0u, boxes_[0].text.find(L"The Orvelle cannot write to the folder that keeps your profiles and settings:\n" +
                                    VRQ::fromCurrentCodePage(unwritable)))
      << VRQ::toCurrentCodePage(boxes_[0].text);
}

TEST_F(AppTest, TheProfileOptionCreatesAMissingProfile) {
  run({L"-profile", L"Travel"});
  EXPECT_TRUE(VRQ::Data::ProfilesManager::instance().profileExists(L"Travel"));
  EXPECT_EQ(L"Travel", VRQ::Data::ProfilesManager::instance().getCurrentProfile());
}

TEST_F(AppTest, OneInstancePerProfileRefusesAProfileInUse) {
  writeIni("[Client]\nAllowMultipleInstances=true\n");
  HANDLE other = CreateUserMarkerW(L"VRQDetectAppRunningEventSameProfileHome");
  run({L"-profile", L"Home"});
  EXPECT_EQ("profile instance", app_->startupSteps().back());
  EXPECT_FALSE(contains(app_->startupSteps(), "single instance"));
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(L"Profile In Use", boxes_[0].title);
  EXPECT_EQ(L"This profile is in use. Please select another profile.", boxes_[0].text);

  // Another profile starts.
  boxes_.clear();
  run({L"-profile", L"Work"});
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(contains(app_->startupSteps(), "preferences"));
  CloseHandle(other);
}

TEST_F(AppTest, CreateProfileSeedsTheNewProfilesPreferences) {
  run({L"-createprofile:Home,alice,corp.example,5060,proxy.corp.example,hi,,5070"});
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(VRQ::Data::ProfilesManager::instance().getCurrentProfileDataPath(), false));
  EXPECT_EQ(L"Home", VRQ::Data::ProfilesManager::instance().getCurrentProfile());
  EXPECT_TRUE(prefs.getUserSettings().isNivoMode());
  EXPECT_EQ(L"alice", prefs.getUserPrefs().getUserName());
  EXPECT_EQ(VRQ::Data::ConnectionSpeed::High, prefs.getConnectionPrefs().getConnectionSpeed());
  const auto proxies = prefs.getNetworkPrefs().getProxies();
  ASSERT_EQ(1u, proxies.size());
  EXPECT_EQ(L"proxy.corp.example", proxies[0].proxyAddress);
  EXPECT_EQ(L"corp.example", proxies[0].domain);
  EXPECT_EQ(5060, proxies[0].udpPort);
  EXPECT_EQ(5061, proxies[0].tlsPort);
  EXPECT_EQ(5070, proxies[0].tcpPort);
}

TEST_F(AppTest, CreateProfileWithBadNumbersKeepsTheDefaultsAndGoesOn) {
  run({L"-createprofile:Home,alice,corp,50x0,proxy1,fastest"});
  EXPECT_TRUE(started_);
  // A profile made on the command line needs no wizard.
  EXPECT_FALSE(contains(app_->startupSteps(), "configuration wizard"));
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(VRQ::Data::ProfilesManager::instance().getCurrentProfileDataPath(), false));
  const auto proxies = prefs.getNetworkPrefs().getProxies();
  ASSERT_EQ(1u, proxies.size());
  EXPECT_EQ(-1, proxies[0].udpPort);
}

TEST_F(AppTest, CreateProfileWithAFullPathUsesItsFolderForProfiles) {
  ScratchFolder elsewhere;
  run({VRQ::fromCurrentCodePage("-createprofile:" + elsewhere.path() + "/Lab,alice,corp,5060,proxy1")});
  EXPECT_EQ(L"Lab", VRQ::Data::ProfilesManager::instance().getCurrentProfile());
  EXPECT_TRUE(std::filesystem::is_directory(elsewhere.path() + "/Lab"));
}

TEST_F(AppTest, TheSoapDebugLogsAreDeletedFromTheUsersFolderOnly) {
  const std::string folder = VRQ::toCurrentCodePage(VRQ::getUserDataPath());
  for (const char* name : {"RECV.log", "SENT.log", "TEST.log"}) writeFile(folder + "/" + name, "x");
  run({L"-noOlvaran", L"-Register"});
  EXPECT_TRUE(fileExists(folder + "/RECV.log"));  // Register ends before
  run({});
  for (const char* name : {"RECV.log", "SENT.log", "TEST.log"}) EXPECT_FALSE(fileExists(folder + "/" + name));
}

TEST_F(AppTest, TheLocaleOfTheLcidOptionComesFirst) {
  // The advanced-user channel writes to the profile's log once logging started.
  ScopedCapture capture("ADVUSERLOG");
  run({L"-lcid=407"});
  EXPECT_EQ("de_DE", VRQ::Data::ResourcesManager::instance().getCurrentLocaleCode());
  EXPECT_NE(std::string::npos,
            advancedUserLog().find(
                "VRQ::initInstance - using lcid locale - language = de, country = DE, codePage = 1252"));
  run({L"-lcid=40x"});  // not given: the system's locale
  EXPECT_NE(std::string::npos, advancedUserLog().find("VRQ::initInstance - using system's locale"));
}

TEST_F(AppTest, TheRollBackHelperStartsOnlyWhenHelperAndFolderExist) {
  {
    RecordingShellLauncher launcher;
    makeProgram(installation_.write("bin/Orrick", "#!/bin/sh\n"));
    run({});
    EXPECT_TRUE(launcher.started().empty());
  }
  installation_.write("asurollback/step1", "");
  RecordingShellLauncher launcher;
  run({});
  ASSERT_EQ(1u, launcher.started().size());
  EXPECT_EQ((std::vector<std::string>{installation_.file("bin/Orrick"),
                                      "cleanASURollback:" + installation_.file("asurollback")}),
            launcher.started()[0]);
  EXPECT_TRUE(contains(app_->cleanupSteps(), "roll-back clean-up"));
}

TEST_F(AppTest, EveryShutdownThatSavesThePreferencesRecordsTheInstabilityFlag) {
  VRQ::Functor::nullPointerDetected = true;
  run({});
  VRQ::Functor::nullPointerDetected = false;
  // What each start left in the profile, read over its own run's managers.
  auto stored = [] {
    VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
    EXPECT_TRUE(prefs.loadPrefs(VRQ::Data::ProfilesManager::instance().getCurrentProfileDataPath(), false));
    return prefs.getUserPrefs().getInstabilityDetected();
  };
  EXPECT_TRUE(stored());
  run({});
  EXPECT_FALSE(stored());
}

// A full disk at the exit: the settings of the run (a window's place) are
// lost, and the error log says so with the reason.
TEST_F(AppTest, SettingsThatCannotBeStoredAtTheExitAreLoggedWithTheReason) {
  ScopedCapture capture("ERROR");
  DiskFullVfs disk;
  run({}, [&disk] {
    // The run's lines come to the test rather than to the run's log store.
    VRQ::DbgMsg::setAdvUserLogDest(nullptr);
    VRQ::DbgMsg::initChannels("ERROR");
    VRQ::Data::PreferencesManager::instance().getUserSettings().setWindowSettings(6079, 700, 60, 230, 400, 0);
    disk.setFull(true);
  });
  disk.setFull(false);
  // The data's files close over the full disk's file system: before it goes.
  endRun();
  const std::vector<std::string> told = capture.logger().linesWith("The settings could not be stored at the exit: ");
  ASSERT_EQ(1u, told.size()) << ::testing::PrintToString(capture.logger().lines());
  EXPECT_NE(std::string::npos, told[0].find("full")) << told[0];
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

// The tip-of-the-day command waiting in the queue for the main window.
bool tipCommandWaits(HWND mainWindow) {
  MSG msg;
  while (PeekMessageW(&msg, mainWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    if (msg.wParam == 5385) return true;
  }
  return false;
}

TEST_F(AppTest, TheTipOfTheDayOpensAtStartOnlyWhileItsBoxIsTicked) {
  bool asked = false;
  afterStart_ = [&] {
    CWnd* main = VRQ::UI::ViewManager::instance().getMainWindow();
    asked = main != nullptr && tipCommandWaits(main->m_hWnd);
    // The box unticked in the tip window is stored for the next start.
    VRQ::Data::PreferencesManager::instance().getUserSettings().setShowTipsAtStartup(false);
  };
  // A profile with its account, so that no wizard holds the tip back, nor
  // a sign-in window at start.
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({L"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"});
  EXPECT_TRUE(asked);
  endRun();
  asked = true;
  run({});
  EXPECT_FALSE(asked);
}

TEST_F(AppTest, EveryFolderOfTheProfileIsThereAfterTheStart) {
  const char* const folders[] = {"Data", "Cache", "Logs", "TextChat", "SupportLogs", "Incoming", "Whiteboard"};
  run({});
  ASSERT_TRUE(started_);
  const std::filesystem::path profile = VRQ::toUtf8(VRQ::Data::ProfilesManager::instance().getCurrentProfilePath());
  ASSERT_FALSE(profile.empty());
  for (const char* folder : folders) EXPECT_TRUE(std::filesystem::is_directory(profile / folder)) << folder;
  endRun();
  // A profile that lost folders (or was made before they existed) gets
  // them back at its next start, with what the others hold kept.
  std::filesystem::remove_all(profile / "Cache");
  std::filesystem::remove_all(profile / "Whiteboard");
  writeFile((profile / "Incoming" / "kept.txt").string(), "kept");
  run({});
  ASSERT_TRUE(started_);
  for (const char* folder : folders) EXPECT_TRUE(std::filesystem::is_directory(profile / folder)) << folder;
  EXPECT_EQ("kept", readFile((profile / "Incoming" / "kept.txt").string()));
}

}  // namespace
}  // namespace VRQTest
