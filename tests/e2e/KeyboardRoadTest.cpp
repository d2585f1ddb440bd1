// The demo's first run driven from the keyboard: Tab in the sign-in window
// walks from the password to the next control that takes the keyboard,
// Space presses the focused Sign In button, Return answers the emergency
// warning, the arrows walk the main menu bar in its order and Tab and
// Shift+Tab the main window's controls in the skin's order; a request
// that comes while the person types in the main window leaves the keyboard
// there.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <vector>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The main window's contacts label, where nothing answers a click.
constexpr int kQuietPaneX = 200, kQuietPaneY = 151;

TEST_P(Road, TabInTheSignInWindowWalksItsControlsInOrder) {
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  // Drawn and with the keyboard before the first key: each key below waits
  // for the window it is meant for to have the keyboard, and for what the
  // key before it did to show.
  expectShows(kSignInTitle, "signin.png");
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  typeIn(kSignInTitle, kPassword);
  // The password stands in its field before Tab leaves it (a loaded machine
  // may take its time with the click that gave the field the keyboard).
  expectShows(kSignInTitle, "signin-typed.png");
  // A profile made from the command line is seeded in Nivo mode, where
  // both check boxes are disabled: Tab skips them to the Sign In button,
  // which then wears the focus.
  pressIn(kSignInTitle, "Tab");
  expectShows(kSignInTitle, "signin-tab.png");
  pressIn(kSignInTitle, "space");
  ASSERT_NE(0u, desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard))
      << "Space on the focused Sign In button did not sign in; the client said:\n"
      << client_->output();
  // The warning opens with the keyboard: Return presses its default button.
  pressIn(kEmergencyWarningTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard))
      << "Return did not answer the warning; the client said:\n"
      << client_->output();
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();

  // The tip of the day a new profile shows, closed; then the main menu bar
  // from the keyboard: Alt highlights Login, and Right moves along the bar
  // to the menu beside it, as on any desktop.
  ASSERT_TRUE(closeTheTipOfTheDay());
  clickIn(kMainWindowTitle, kQuietPaneX, kQuietPaneY);
  // A window manager gives the keyboard to the window clicked in its own
  // time: the keys wait for it. (A bare screen's keyboard follows the
  // pointer, and the client reads the click before the keys.)
  if (managed()) {
    ASSERT_TRUE(desk_.waitForPicture(
        kMainWindowTitle, [&](const Picture&) { return desk_.focusWindow() == mainWindow; }, kWindowGuard))
        << "the main window did not take the keyboard";
  }
  desk_.press("Alt_L");
  desk_.press("Right");
  expectShows(kMainWindowTitle, "main-menu-right.png");
  desk_.press("Escape");
  // Escape again leaves the bar; Tab then starts where the skin's order
  // does, at the presence status in the top left corner.
  desk_.press("Escape");
  desk_.press("Tab");
  expectShows(kMainWindowTitle, "main-tab.png");
  // Shift+Tab walks the same order backwards: one Tab on and one back
  // leaves the focus where it was.
  desk_.press("Tab");
  desk_.pressWithShift("Tab");
  expectShows(kMainWindowTitle, "main-tab.png");
  // From the first control, Shift+Tab goes round to the last.
  desk_.pressWithShift("Tab");
  expectShows(kMainWindowTitle, "main-shift-tab.png");

  // A window opened from the keyboard and closed with Alt+F4 gives the
  // keyboard back to the control that had it.
  desk_.pressWithControl("o");
  const unsigned long phone = desk_.waitForWindow("Phone", kWindowGuard);
  ASSERT_NE(0u, phone) << client_->output();
  restPointerOn("Phone");
  ASSERT_TRUE(desk_.waitForKeyboard(phone, kWindowGuard)) << "the phone panel did not take the keyboard";
  desk_.pressWithAlt("F4");
  ASSERT_TRUE(desk_.waitUntilGone(phone, kWindowGuard)) << "Alt+F4 left the phone panel open";
  restPointerOn(kMainWindowTitle);
  ASSERT_TRUE(desk_.waitForKeyboard(mainWindow, kWindowGuard)) << "the main window did not take the keyboard back";
  expectShows(kMainWindowTitle, "main-shift-tab.png");

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}


// ---- A request that comes while the person types ----

namespace typing {
// Hugo asks to watch the user `atMs` after the sign-in.
void askToWatchAfterTheSignIn(const std::string& scenarioPath, int atMs) {
  nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenarioPath));
  for (nlohmann::json& user : scenario["users"])
    if (user["name"] == "demo")
      user["watchRequests"] = nlohmann::json::array(
          {{{"at", atMs}, {"uri", "sip:hugo.schmidt@demo.quenby.test"}, {"name", "Hugo Schmidt"}}});
  std::ofstream(scenarioPath) << scenario.dump(2);
}
}  // namespace typing
using namespace typing;

// On both screens: a window manager would focus the watcher window as it
// maps unless told that it comes without the person's asking.
class RequestWhileTypingRoad : public Road {};

TEST_P(RequestWhileTypingRoad, ARequestThatComesWhileThePersonTypesLeavesTheKeyboardWhereItWas) {
  // Late enough for the typing to have begun on a loaded machine.
  askToWatchAfterTheSignIn(scenario_, 12000);
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  clickIn(kMainWindowTitle, kQuietPaneX, kQuietPaneY);
  desk_.pressWithControl("d");
  expectShows(kMainWindowTitle, "main-directory.png");
  clickIn(kMainWindowTitle, kDirectorySearchX, kDirectorySearchY);
  desk_.type("Help");
  ASSERT_TRUE(waitUntilDrawn("Help", kWindowGuard)) << "the search field did not take the typing";
  ASSERT_EQ(0u, desk_.findWindow(kWatchersTitle)) << "the request came before the typing began";
  // The request comes: its watcher window shows in front, its pop-up
  // comes back beside from its minimised start, and the person types on.
  ASSERT_NE(0u, desk_.waitForWindow(kWatchersTitle, kWindowGuard)) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Hugo Schmidt", kWindowGuard)) << client_->output();
  // In front of the main window, which keeps the keyboard.
  const unsigned long arrived = desk_.findWindow(kWatchersTitle);
  EXPECT_TRUE(desk_.waitForPicture(
      kWatchersTitle,
      [&](const Picture&) {
        const std::vector<unsigned long> stacked = desk_.shownWindows();
        const auto main = std::find(stacked.begin(), stacked.end(), mainWindow);
        return std::find(main, stacked.end(), arrived) != stacked.end();
      },
      kWindowGuard))
      << "the watcher window opened behind the main window";
  // (A bare screen's keyboard follows the pointer; the client's own
  // keyboard stays with its foreground window either way.)
  if (managed()) { EXPECT_TRUE(desk_.hasKeyboard(mainWindow)) << "the watcher window took the keyboard"; }
  desk_.type("desk");
  EXPECT_TRUE(waitUntilDrawn("Helpdesk", kWindowGuard)) << "the typing after the request was lost:\n"
                                                        << drawnSoFar();
  // The watcher window closed, the main window shows the whole search.
  const unsigned long watchers = desk_.findWindow(kWatchersTitle);
  clickIn(kWatchersTitle, kWatchersCloseX, kWatchersCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(watchers, kWindowGuard)) << "Close left the watcher window open";
  expectShows(kMainWindowTitle, "main-typed-during-request.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, RequestWhileTypingRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
