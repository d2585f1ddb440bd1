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
constexpr int kUserInterfaceRowX = 60, kUserInterfaceRowY = 216;
constexpr int kThemeListX = 410, kThemeListY = 97;
constexpr int kApplyX = 450, kApplyY = 159;
constexpr int kOkX = 350, kOkY = 539;

class PreferencesRoad : public Road {};

TEST_P(PreferencesRoad, AThemeAppliedFromTheUserInterfacePageReskinsTheMainWindowAtOnce) {
  // A first run makes the profile, in the web client's mode, which keeps
  // the theme it is given; the next start is the desktop client's.
  unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  ASSERT_TRUE(storeProfilePreference("UserSettings", "NivoMode", "0"));
  // The main window where an earlier run left it, to the right.
  ASSERT_TRUE(storeProfilePreference("UserSettings", "Window.5326", "560 40 300 640 0"));

  startClient({});
  mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  // The docked-call theme, before the preferences window (which opens
  // centred on the screen, over the main window) is asked for.
  expectShows(kMainWindowTitle, "main-docked-theme.png");
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("p");
  const unsigned long preferences = desk_.waitForWindow(kPreferencesTitle, kWindowGuard);
  ASSERT_NE(0u, preferences) << client_->output();
  expectShows(kPreferencesTitle, "preferences-user.png");
  clickIn(kPreferencesTitle, kUserInterfaceRowX, kUserInterfaceRowY);
  expectShows(kPreferencesTitle, "preferences-user-interface.png");
  // The second theme, chosen in the open list with the keyboard.
  clickIn(kPreferencesTitle, kThemeListX, kThemeListY);
  pressIn(kPreferencesTitle, "Down");
  pressIn(kPreferencesTitle, "Return");
  clickIn(kPreferencesTitle, kApplyX, kApplyY);
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  // The pointer, left where OK was, now over the list: onto the window's
  // header, so that no row shows its hover or its tip.
  {
    const ScreenRect main = desk_.geometry(mainWindow);
    desk_.movePointer(main.x + 250, main.y + 60);
  }
  expectShows(kMainWindowTitle, "main-classic-theme.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, PreferencesRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
