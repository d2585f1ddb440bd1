// The program's own wiring, as the shell makes it: every hook of the main
// controller's services and of the desk-phone pairing's environment is set,
// and each answers from the client's parts;
// the controller and the main window are handed every manager they use; the
// hooks the shell sets itself are set once the client runs.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "AppFixture.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Shell/AppControllerViews.h"
#include "Shell/ClientWiring.h"
#include "Shell/SignInWatch.h"
#include "support/OneCallSession.h"
#include "support/RecordHooks.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/VideoDLL.h"

namespace {

using VRQ::Controller::SessionListenersManager;

// The pointer members a record of pointers leaves null, by position, and
// how many it has: found by their types, so that one added later is checked.
struct Pointers {
  size_t count = 0;
  std::vector<size_t> null;
};
template <class Record>
Pointers pointersOf(const Record& record) {
  Pointers result;
  size_t position = 0;
  VRQTest::recordhooks::forEachMember(record, [&](const auto& member) {
    if constexpr (std::is_pointer_v<std::decay_t<decltype(member)>>) {
      ++result.count;
      if (member == nullptr) result.null.push_back(position);
    }
    ++position;
  });
  return result;
}

TEST(ClientWiring, EveryHookOfTheMainControllersServicesIsSet) {
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(VRQ::ShellParts());
  const VRQTest::RecordHooks hooks = VRQTest::recordHooks(services);
  EXPECT_GE(hooks.hooks, 14u) << "the record's hooks were not found by their types";
  EXPECT_TRUE(hooks.unset.empty()) << ::testing::PrintToString(hooks.unset);
}

// The desk-phone pairing the client makes at start-up answers every hook
// from the client's own parts.
TEST(ClientWiring, EveryHookOfTheDeskPhonePairingsEnvironmentIsSet) {
  const VRQ::Controller::PellinetInterface::Environment environment =
      VRQ::Controller::PellinetInterface::defaultEnvironment();
  const VRQTest::RecordHooks hooks = VRQTest::recordHooks(environment);
  EXPECT_GE(hooks.hooks, 16u) << "the record's hooks were not found by their types";
  EXPECT_TRUE(hooks.unset.empty()) << ::testing::PrintToString(hooks.unset);
}

// The routing the shell hands down answers, not the process's.
TEST(ClientWiring, TheCallsAndSessionsAreSessionRoutings) {
  SessionListenersManager routing;
  VRQ::ShellParts parts;
  parts.sessions = &routing;
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(parts);
  VRQTest::OneCallSession<> session(routing);
  routing.registerListener(&session);
  EXPECT_FALSE(services.hasActiveCall());
  session.call.alive = true;
  EXPECT_TRUE(services.hasActiveCall()) << "Log Out and Exit see the call";
  EXPECT_EQ(std::vector<int>{0}, services.sessionCallStates()) << "the reminder sees the session's call";
  EXPECT_FALSE(services.hasActiveCollab());
  EXPECT_FALSE(services.isDeskPhonePairingActive()) << "no pairing is made here";
  services.stopIMSessions();
  EXPECT_EQ(session.stops, 0) << "a call session is not an instant-message one";
  services.shutdownSessions();
  EXPECT_EQ(session.stops, 1) << "exit ends every session";
  if (session.stops == 0) routing.unregisterListener(&session);
}

TEST(ClientWiring, TheCameraCheckRunsTheVideoConfiguratorsCheck) {
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(VRQ::ShellParts());
  auto& video = VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
  const int before = video.cameraChecks();
  video.setCameraConnected(false);
  EXPECT_FALSE(services.cameraCheck());
  video.setCameraConnected(true);
  EXPECT_TRUE(services.cameraCheck());
  EXPECT_EQ(video.cameraChecks(), before + 2);
}

}  // namespace

// The hooks the shell sets itself around the main controller, once the
// client runs: each is set, but the sign-in window after the user's own
// sign-out, for which the main window keeps its Sign In button.
namespace VRQTest {
TEST_F(AppTest, TheShellsOwnHooksAreSetOnceTheClientRuns) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [this] {
    const VRQ::SignInWatch* watch = app_->signInWatch();
    ASSERT_NE(nullptr, watch);
    EXPECT_TRUE(watch->signedOutByUser);
    EXPECT_TRUE(watch->showMainWindow);
    EXPECT_TRUE(watch->allowSleep);
    EXPECT_FALSE(watch->showSignIn) << "no sign-in window is pushed at the user";
    const VRQ::AppControllerViews* views = app_->controllerViews();
    ASSERT_NE(nullptr, views);
    EXPECT_TRUE(views->exitCommence);
    EXPECT_TRUE(views->endProcess);
    ASSERT_NE(nullptr, app_->mainController());
    EXPECT_TRUE(app_->mainController()->lookupSignInDone_);
  });
}
}  // namespace VRQTest

TEST(ClientWiring, TheMainControllerAndWindowAreHandedEveryManagerTheyUse) {
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(VRQ::ShellParts());
  const Pointers data = pointersOf(services.data);
  EXPECT_GE(data.count, 24u) << "the record's managers were not found by their types";
  EXPECT_TRUE(data.null.empty()) << "the controller's managers left unset at " << ::testing::PrintToString(data.null);
  EXPECT_EQ(services.preferences, &VRQ::Data::PreferencesManager::instance());
  EXPECT_NE(services.userStatus, nullptr);
  EXPECT_NE(services.ini, nullptr);
  EXPECT_EQ(services.data.provisioning, &VRQ::Data::ProvisioningManager::instance()) << "the run's own";

  const VRQ::UI::MainWindowServices window = VRQ::makeMainWindowServices();
  const Pointers windows = pointersOf(window);
  EXPECT_GE(windows.count, 15u) << "the record's managers were not found by their types";
  EXPECT_TRUE(windows.null.empty()) << "the main window's managers left unset at "
                                    << ::testing::PrintToString(windows.null);
  EXPECT_EQ(window.telvoxModes, &VRQ::Data::TelvoxModeManager::instance()) << "the run's own";
}
