// Signed in, the main window shows the demo user's contacts in the buddy
// list with their presence; when a contact's presence changes at the
// service, the list shows it without anyone touching the client.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

TEST_F(Road, TheBuddyListShowsAContactsPresenceChanging) {
  // Long enough after the sign-in for the list to show the first state on
  // a loaded machine; the test waits for the change, it does not pace it.
  useDemoScenario("Ana Ribeiro", "On the Phone", 10000);
  startFirstRun();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  desk_.type(kPassword);
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, mainWindow) << client_->output();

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

}  // namespace
}  // namespace VRQTest
