// The call dock as a person meets it, signed in to the demo service: a name
// typed into the dock's new-call box, its drop list opened on the contacts
// found.
#include <gtest/gtest.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// In the main window's coordinates: the dock's number field.
constexpr int kDockRoadDialX = 100, kDockRoadDialY = 492;
// The drop list, a window of its own without a title.
constexpr const char* kDockRoadDropListTitle = "";
// The tip of the day a new profile shows, and its close cross in its own
// coordinates.
constexpr const char* kDockRoadTipTitle = "Tip of the Day";
constexpr int kDockRoadTipCloseX = 321, kDockRoadTipCloseY = 16;

class CallDockRoad : public Road {
 protected:
  // The first run's sign-in, and the tip of the day closed, so that keys
  // reach the main window.
  unsigned long signInAndCloseTheTip() {
    startFirstRun();
    const unsigned long mainWindow = signInAtFirstRun();
    if (mainWindow == 0) return 0;
    const unsigned long tip = desk_.waitForWindow(kDockRoadTipTitle, kWindowGuard);
    if (tip == 0) return 0;
    clickIn(kDockRoadTipTitle, kDockRoadTipCloseX, kDockRoadTipCloseY);
    return desk_.waitUntilGone(tip, kWindowGuard) ? mainWindow : 0;
  }
};

TEST_P(CallDockRoad, ANameTypedIntoTheDockOffersTheContactsFoundInItsDropList) {
  const unsigned long mainWindow = signInAndCloseTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  clickIn(kMainWindowTitle, kDockRoadDialX, kDockRoadDialY);
  desk_.type("an");
  // The search runs half a second after the last letter; its answer fills
  // the list, which opens under the field.
  ASSERT_TRUE(waitUntilDrawn("an", kWindowGuard));
  ASSERT_NE(0u, desk_.waitForWindow(kDockRoadDropListTitle, kWindowGuard));
  expectShows(kDockRoadDropListTitle, "dock-drop-list.png");
  desk_.press("Escape");
  expectShows(kMainWindowTitle, "main-dock-typed.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, CallDockRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
