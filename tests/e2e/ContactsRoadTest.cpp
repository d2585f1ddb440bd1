// Signed in, the main window shows the demo user's contacts in the buddy
// list with their presence; when a contact's presence changes at the
// service, the list shows it without anyone touching the client.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until the client has drawn the text; false after `seconds`.
bool waitForDrawn(const std::string& drawnFile, const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  while (contentsOf(drawnFile).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// With QUENBY_README_PICTURE set to a file, the road runs with the machine's
// fonts and the main window, once the change has been drawn and the window
// has held still, goes to that file (the README's picture); nothing is
// compared.
TEST_P(Road, TheBuddyListShowsAContactsPresenceChanging) {
  const char* readmePicture = std::getenv("QUENBY_README_PICTURE");
  realFonts_ = readmePicture != nullptr;
  // Long enough after the sign-in for the list to show the first state on
  // a loaded machine; the test waits for the change, it does not pace it.
  useDemoScenario("Ana Ribeiro", "On the Phone", 10000);
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();

  if (readmePicture != nullptr) {
    ASSERT_TRUE(waitForDrawn(drawnText_, "Ana Ribeiro (On the Phone)", kWindowGuard)) << client_->output();
    ASSERT_TRUE(saveOnceStill(kMainWindowTitle, readmePicture));
    return;
  }
  // The change comes ten seconds after the sign-in; a picture taken before
  // it would be the wrong one to keep.
  ASSERT_TRUE(waitForDrawn(drawnText_, "Ana Ribeiro (On the Phone)", kWindowGuard)) << client_->output();
  expectShows(kMainWindowTitle, "main-contact-changed.png");
  // The row was drawn available before it was drawn on the phone.
  const std::string drawn = contentsOf(drawnText_);
  const auto before = drawn.find("Ana Ribeiro (Available)");
  const auto after = drawn.find("Ana Ribeiro (On the Phone)");
  ASSERT_NE(std::string::npos, before) << "the first state was never shown";
  ASSERT_NE(std::string::npos, after) << "the change was never shown";
  EXPECT_LT(before, after);

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// The keyboard in the new call's box, the pointer over the buddy list: the
// wheel scrolls the list, as it does the list under the pointer anywhere on
// the desktop.
TEST_P(Road, TheWheelScrollsTheBuddyListWhileTheKeyboardIsInTheNewCallBox) {
  // In the main window's coordinates: the new call's box, a row of the
  // buddy list, and a place off both where no tip comes up.
  constexpr int kNewCallBoxX = 100, kNewCallBoxY = 492;
  constexpr int kBuddyRowX = 150, kBuddyRowY = 290;
  constexpr int kAsideX = 200, kAsideY = 150;
  useDemoScenario();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  // A digit typed shows that the box has the keyboard.
  clickIn(kMainWindowTitle, kNewCallBoxX, kNewCallBoxY);
  typeIn(kMainWindowTitle, "5");
  const ScreenRect at = desk_.geometry(mainWindow);
  desk_.turnWheel(at.x + kBuddyRowX, at.y + kBuddyRowY, 2);
  desk_.movePointer(at.x + kAsideX, at.y + kAsideY);
  expectShows(kMainWindowTitle, "main-buddy-list-wheeled.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

}  // namespace
}  // namespace VRQTest
