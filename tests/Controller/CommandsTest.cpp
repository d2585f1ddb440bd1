#include <gtest/gtest.h>

#include <memory>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "Misc/Runtime.h"

namespace {

using namespace VRQTest;
using Package = VRQ::Data::ServicePackage;
using Command = void (MainWindowController::*)();

constexpr std::uint32_t kPresence = Package::Presence;
constexpr std::uint32_t kCalls = Package::Calls;

// A service package with these features comes.
void receiveFeatures(std::uint32_t features, bool oldPresence = false) {
  auto package = std::make_shared<Package>(features, true);
  package->setHaveOldPresence(oldPresence);
  VRQ::Data::ProvisioningManager::instance().updateVoice(true, false);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
}

// A command and the view it opens.
struct ViewCommand {
  const char* name;
  Command command;
  int view;
};

TEST(Commands, EachFeatureCommandOpensItsViewDockedAndInFront) {
  const ViewCommand cases[] = {
      {"quick start", &MainWindowController::onQuickStartCommand, 5721},
      {"phone", &MainWindowController::onPhoneCommand, 6050},
      {"assistant console", &MainWindowController::onAssistantConsole, 6206},
      {"call dock", &MainWindowController::onCallDock, 6289},
      {"watchers", &MainWindowController::onPresenceWatchers, 6418},
      {"authorization for lists", &MainWindowController::onPresenceAuthorization, 6463},
      {"call pickup", &MainWindowController::onCallPickupCommand, 6405},
      {"directory", &MainWindowController::onDirectoryCommand, 5912},
      {"friends online", &MainWindowController::onFriendsOnlineCommand, 6079},
      {"network presence", &MainWindowController::onNetworkPresenceCommand, 6088},
      {"favorites", &MainWindowController::onFavoritesCommand, 6096},
      {"favorites presence", &MainWindowController::onFavoritesPresenceCommand, 6097},
  };
  ControllerFixture f;
  auto& ctl = f.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An open view is reused by the view manager: the command asks the same.
    f.views.openViews = {c.view};
    (ctl.*c.command)();
    const std::string id = std::to_string(c.view);
    EXPECT_EQ(f.views.take(), (Lines{"create " + id, "show " + id + " 0"}));
  }
}

// The main controller is the quick-start panel's controller too: its
// feature commands are the panel's, with the connection check and the call
// logs' data as the panel has them.
TEST(Commands, TheQuickStartCommandsAreTheMainControllersOwn) {
  ControllerFixture f;
  VRQ::Controller::QuickStartController& quickStart = f.start();
  int missed = 0;
  quickStart.onCallLogsCommand(&missed);
  EXPECT_EQ(f.views.take(), (Lines{"create 6028", "show 6028 0", "tell 6028"}));
  f.views.connected = false;
  quickStart.onSharingCommand();
  quickStart.onMakeACallCommand();
  EXPECT_TRUE(f.views.take().empty());
  f.views.connected = true;
  quickStart.onSharingCommand();
  quickStart.onMakeACallCommand();
  EXPECT_EQ(f.views.take(), (Lines{"create 5807", "show 5807 0", "make call 0"}));
}

TEST(Commands, SingleWindowsOpenOnlyWhenNotOpenYet) {
  const ViewCommand cases[] = {
      {"diagnostics", &MainWindowController::onAdvancedUser, 5001},
      {"tip of the day", &MainWindowController::showTipOfDay, 5385},
      {"UI recorder", &MainWindowController::openUIRecorder, 6389},
      {"signing out", &MainWindowController::openLoggingOutDialog, 6462},
  };
  ControllerFixture f;
  auto& ctl = f.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = std::to_string(c.view);
    f.views.openViews.clear();
    (ctl.*c.command)();
    EXPECT_EQ(f.views.take(), (Lines{"create " + id, "show " + id + " 0"}));
    f.views.openViews = {c.view};
    (ctl.*c.command)();
    EXPECT_EQ(f.views.take(), (Lines{"show " + id + " 0"}));
  }
  // Without the ini's advanced-user switch the diagnostics stay closed; the
  // signing-out view closes without keeping its placement, only when open.
  f.settings().keswinIni().readKeswinIniText("[Client]\nAdvancedUserEnabled=false\n");
  f.views.openViews.clear();
  ctl.onAdvancedUser();
  ctl.closeLoggingOutDialog();
  EXPECT_TRUE(f.views.take().empty());
  f.views.openViews = {6462};
  ctl.closeLoggingOutDialog();
  EXPECT_EQ(f.views.take(), (Lines{"destroy 6462"}));
}

TEST(Commands, PreferencePagesOpenAtTheirPageOnlyWhenThePreferencesAreClosed) {
  ControllerFixture f;
  auto& ctl = f.start();
  ctl.onVideoReceive();
  EXPECT_EQ(f.views.take(), (Lines{"create 5423 data", "show 5423 0"}));
  f.views.openViews = {5423};
  ctl.onK700X();
  EXPECT_EQ(f.views.take(), (Lines{"show 5423 0"}));
}

// Without a voice-mail number the voice-mail command opens the preferences
// at that page (or only raises them) and places no call.
TEST(Commands, VoiceMailWithoutANumberOpensItsPreferencesPage) {
  ControllerFixture f;
  auto& ctl = f.start();
  f.prefs().getVoiceMailPrefs().setPhoneNumber(L"");
  f.views.openViews.clear();
  ctl.onVoiceMail();
  EXPECT_EQ(f.views.take(), (Lines{"create 5423 data", "show 5423 0"}));
  f.views.openViews = {5423};
  ctl.onVoiceMail();
  EXPECT_EQ(f.views.take(), (Lines{"show 5423 0"}));
}

TEST(Commands, HidingAndClosingTheMainWindow) {
  ControllerFixture f;
  auto& ctl = f.start();
  receiveFeatures(kCalls);
  ctl.showMainWindow(true);
  ctl.showMainWindow(false);
  ctl.hideMainWindow();
  EXPECT_EQ(f.views.take(), (Lines{"show 5326 4", "show 5326 0", "show 5326 1"}));

  // The still-running notice (remembered), then the hide.
  ctl.close();
  EXPECT_EQ(f.views.take(),
            (Lines{"ask MAINWINDOW_WINDOWISMINIMIZED / MAINWINDOW_TITLE type 0 icon 0 check MAINWINDOW_DONTSHOWAGAIN "
                   "wrap 50 remember 0",
                   "show 5326 1"}));

  // With the preferences open the main window stays, after both notices.
  f.views.openViews = {5423};
  ctl.close();
  EXPECT_EQ(f.views.take(),
            (Lines{"ask MAINWINDOW_WINDOWISMINIMIZED / MAINWINDOW_TITLE type 0 icon 0 check MAINWINDOW_DONTSHOWAGAIN "
                   "wrap 50 remember 0",
                   "ask CLOSE_PREFS_WINDOW / CLOSE_PREFS_WINDOW_TITLE type 0 icon 0"}));

  // Web-client mode: the plain box every time, no check box.
  f.views.openViews.clear();
  f.prefs().getUserSettings().setNivoMode(true);
  ctl.close();
  EXPECT_EQ(f.views.take(), (Lines{"ask MAINWINDOW_WINDOWISMINIMIZED / MAINWINDOW_TITLE type 0 icon 0 wrap 50",
                                   "show 5326 1"}));
}

TEST(Commands, TheNoticeWithoutVoiceSaysSo) {
  ControllerFixture f;
  auto& ctl = f.start();
  receiveFeatures(kPresence);
  ctl.close();
  const Lines lines = f.views.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("ask MAINWINDOW_WINDOWISMINIMIZED_NO_VOICE /", 0), 0u) << lines[0];
}

TEST(StartupView, SavedViewMap) {
  const struct {
    int view;
    int saved;
  } cases[] = {{5721, 1}, {5912, 2}, {6079, 3}, {6088, 3}, {6096, 3}, {6097, 3},
               {6028, 4}, {6050, 5}, {6206, 6}, {6289, 7}, {5326, 0}, {6418, 0}};
  ControllerFixture f;
  auto& ctl = f.start();
  receiveFeatures(kPresence | kCalls);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    ctl.saveStartupClientView(c.view);
    EXPECT_EQ(f.prefs().getUserSettings().getMainWindowView(), c.saved);
    EXPECT_TRUE(f.views.take().empty());
  }
}

TEST(StartupView, APresenceListWithoutPresenceMovesToAViewThatExists) {
  const struct {
    const char* name;
    std::uint32_t features;
    bool oldPresence;
    const char* ini;
    Lines views;
    int saved;
  } cases[] = {
      {"voice: call logs", kCalls, false, "", {"create 6028", "show 6028 0"}, 4},
      {"no voice: directory", 0, false, "", {"create 5912", "show 5912 0"}, 2},
      {"old presence", kCalls, true, "", {}, 3},
      {"reduced mode", kCalls, false, "[Client]\nReducedMode=true\n", {}, 3},
  };
  for (const auto& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.setIni(c.ini);
    auto& ctl = f.start();
    receiveFeatures(c.features, c.oldPresence);
    f.views.take();  // what the new package itself opened
    ctl.saveStartupClientView(6079);
    EXPECT_EQ(f.views.take(), c.views);
    EXPECT_EQ(f.prefs().getUserSettings().getMainWindowView(), c.saved);
  }
}

TEST(StartupView, ShowsTheRememberedView) {
  const struct {
    const char* name;
    int saved;
    int skinMode;
    std::uint32_t features;
    const char* ini;
    Lines views;
    int savedAfter;
  } cases[] = {
      {"quick start", 1, 2, kCalls, "", {"create 5721", "show 5721 0"}, 1},
      {"directory", 2, 2, kCalls, "", {"create 5912", "show 5912 0"}, 2},
      {"friends online", 3, 2, kPresence, "", {"create 6079", "show 6079 0"}, 3},
      {"network presence", 3, 2, kPresence, "[Presence]\nUseNetworkPresence=true\n", {"create 6088", "show 6088 0"}, 3},
      {"presence gone, voice", 3, 2, kCalls, "", {"create 6028", "show 6028 0"}, 3},
      {"presence gone, no voice", 3, 2, 0, "", {}, 3},
      {"call logs", 4, 2, kCalls, "", {"create 6028", "show 6028 0"}, 4},
      {"call logs without voice", 4, 2, 0, "", {}, 4},
      {"phone", 5, 2, 0, "", {"create 6050", "show 6050 0"}, 5},
      {"assistant console", 6, 2, 0, "", {"create 6206", "show 6206 0"}, 6},
      {"call dock", 7, 2, 0, "", {"create 6289", "show 6289 0"}, 7},
      {"none, docked mode: the presence list", 0, 1, kPresence, "", {"create 6079", "show 6079 0"}, 0},
      {"none, other modes: nothing", 0, 2, kPresence, "", {}, 0},
      {"unknown value", 9, 2, kPresence, "", {}, 9},
      {"reduced mode: favorites", 5, 2, 0, "[Client]\nReducedMode=true\n", {"create 6096", "show 6096 0"}, 5},
      {"reduced mode with network presence", 5, 2, 0,
       "[Client]\nReducedMode=true\n[Presence]\nUseNetworkPresence=true\n", {"create 6097", "show 6097 0"}, 5},
  };
  for (const auto& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ControllerFixture f;
    f.setIni(c.ini);
    f.prefs().getUserSettings().setMainWindowView(c.saved);
    f.prefs().getUserIntfPrefs().setSkinMode(c.skinMode);
    auto& ctl = f.start();
    receiveFeatures(c.features);
    f.views.take();  // what the new package itself opened
    ctl.setStartupClientView();
    EXPECT_EQ(f.views.take(), c.views);
    EXPECT_EQ(f.prefs().getUserSettings().getMainWindowView(), c.savedAfter);
  }
}

TEST(Commands, TogglesFlipTheUserSettings) {
  ControllerFixture f;
  auto& ctl = f.start();
  VRQ::Data::UserSettings& user = f.prefs().getUserSettings();
  ctl.changeDoNotDisturbState();
  EXPECT_TRUE(user.getDoNotDisturb());
  ctl.changeDoNotDisturbState();
  EXPECT_FALSE(user.getDoNotDisturb());
  ctl.changeDoNotDisturbState();
  ctl.clearDoNotDisturbState();
  EXPECT_FALSE(user.getDoNotDisturb());
  ctl.toggleBlockCallID();
  EXPECT_TRUE(user.getCallerIdBlocking());
  ctl.toggleBlockCallID();
  EXPECT_FALSE(user.getCallerIdBlocking());
}

TEST(Queries, AnswerFromTheirSources) {
  ControllerFixture f;
  auto& ctl = f.start();
  // Signed out with a registration pending is not a logout.
  EXPECT_TRUE(ctl.isLogout());
  f.storeAlice();
  ctl.onLoginCommand(false);
  f.advance(100);
  EXPECT_TRUE(ctl.isRegistering());
  EXPECT_FALSE(ctl.isLogout());

  // Video: none before a service package, even when enabled.
  VRQ::Data::VideoPrefs& video = f.prefs().getVideoPrefs();
  video.setVideoEnabled(true);
  EXPECT_EQ(ctl.getVideoConfiguration(), 0);
  receiveFeatures(kCalls);
  EXPECT_EQ(ctl.getVideoConfiguration(), 2);
  video.setReceiveOnly(true);
  EXPECT_EQ(ctl.getVideoConfiguration(), 1);
  video.setVideoEnabled(false);
  EXPECT_EQ(ctl.getVideoConfiguration(), 0);

  // No session routing: no call, no collaboration.
  EXPECT_FALSE(ctl.onACall());
  EXPECT_FALSE(ctl.hasCollab());
  EXPECT_FALSE(ctl.isParkedCallWaiting());
  VRQ::Data::ParkingLotManager::instance().setParkedCalls(L"lot1", 1);
  EXPECT_TRUE(ctl.isParkedCallWaiting());
  VRQ::Data::ParkingLotManager::instance().setParkedCalls(L"lot1", 0);
}

TEST(Queries, ACallIsNotOursInAConvergedModeOtherThanTwo) {
  ControllerFixture f;
  bool collab = false;
  f.extras.hasActiveCall = [] { return true; };
  f.extras.hasActiveCollab = [&collab] { return collab; };
  auto& ctl = f.start();
  EXPECT_TRUE(ctl.onACall());
  EXPECT_FALSE(ctl.hasCollab());
  collab = true;
  EXPECT_TRUE(ctl.hasCollab());
  VRQ::Data::TelvoxModeManager& modes = VRQ::Data::TelvoxModeManager::instance();
  modes.setTelvoxMode(3);
  ASSERT_TRUE(modes.isConverged());
  EXPECT_FALSE(ctl.onACall());
  modes.setTelvoxMode(2);
  EXPECT_TRUE(ctl.onACall());
}

TEST(Commands, ClearPrivateDataOnlyWhenTheIniOffersIt) {
  ControllerFixture f;
  int imStops = 0;
  f.extras.stopIMSessions = [&imStops] { ++imStops; };
  auto& ctl = f.start();
  f.prefs().getUserSettings().setDoNotDisturb(true);
  ctl.clearPrivateData();
  EXPECT_EQ(imStops, 0);
  f.setIni("[Client]\nClearPrivateDataEnabled=true\n");
  ctl.clearPrivateData();
  EXPECT_EQ(imStops, 1);
}

}  // namespace
