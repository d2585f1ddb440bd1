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
class CallDockRoad : public Road {};

TEST_P(CallDockRoad, ANameTypedIntoTheDockOffersTheContactsFoundInItsDropList) {
  const unsigned long mainWindow = signInPastTheTip();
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
