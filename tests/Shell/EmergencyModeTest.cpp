// An emergency call in a started client: while the session routing is in
// emergency mode, the main window refuses a suspend, do-not-disturb is on
// and the other windows are disabled; once the call has ended all is as
// before.
#include "AppFixture.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;

TEST_F(AppTest, AnEmergencyCallRefusesASuspendAndSilencesTheClientUntilItEnds) {
  // The sign-in window would take the first modal loop.
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    auto* window = dynamic_cast<MainWindow*>(VRQ::UI::ViewManager::instance().getView(MainWindow::Id::mainWindowID));
    ASSERT_NE(nullptr, window);
    VRQ::Data::UserSettings& user = VRQ::Data::PreferencesManager::instance().getUserSettings();
    user.setDoNotDisturb(false);
    VRQ::Controller::SessionListenersManager& routing = VRQ::Controller::SessionListenersManager::instance();

    const bool enabledBefore = window->IsWindowEnabled() != FALSE;

    routing.activateEmergencyMode(7001);
    pumpUntilIdle();
    EXPECT_EQ(BROADCAST_QUERY_DENY, window->SendMessage(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND));
    EXPECT_TRUE(user.getDoNotDisturb());
    EXPECT_FALSE(window->IsWindowEnabled()) << "the other windows wait while the emergency call runs";

    routing.deactivateEmergencyMode();
    pumpUntilIdle();
    EXPECT_FALSE(user.getDoNotDisturb());
    EXPECT_EQ(enabledBefore, window->IsWindowEnabled() != FALSE);
  });
  EXPECT_TRUE(started_);
}

}  // namespace
}  // namespace VRQTest
