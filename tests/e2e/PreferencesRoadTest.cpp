// A theme chosen on the preferences' user-interface page and applied
// re-skins the running client at once: the main window of the docked-call
// theme becomes the one of the theme with a session window per call, the
// preferences window still open over it.
#include <gtest/gtest.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kPreferencesTitle = "User Preferences";
constexpr int kEmptyPaneX = 150, kEmptyPaneY = 300;
// In the preferences window's own coordinates: the category row, the theme
// list, Apply and OK of the user-interface page.
constexpr int kUserInterfaceRowX = 60, kUserInterfaceRowY = 0;
constexpr int kThemeListX = 410, kThemeListY = 97;
constexpr int kApplyX = 450, kApplyY = 159;
constexpr int kOkX = 350, kOkY = 539;

class PreferencesRoad : public Road {};

TEST_P(PreferencesRoad, AThemeAppliedFromTheUserInterfacePageReskinsTheMainWindowAtOnce) {
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << "no main window";
  expectShows(kMainWindowTitle, "main.png");
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("p");
  ASSERT_NE(0u, desk_.waitForWindow(kPreferencesTitle, kWindowGuard)) << client_->output();
  expectShows(kPreferencesTitle, "preferences-user.png");
  clickIn(kPreferencesTitle, kUserInterfaceRowX, kUserInterfaceRowY);
  expectShows(kPreferencesTitle, "preferences-user-interface.png");
  // The second theme, chosen in the open list with the keyboard.
  clickIn(kPreferencesTitle, kThemeListX, kThemeListY);
  pressIn(kPreferencesTitle, "Down");
  pressIn(kPreferencesTitle, "Return");
  clickIn(kPreferencesTitle, kApplyX, kApplyY);
  expectShows(kMainWindowTitle, "main-classic-theme.png");
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, PreferencesRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
