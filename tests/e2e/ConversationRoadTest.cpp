// A conversation as a person holds one: after the demo's sign-in, Send
// Instant Message in a contact's context menu opens the session window; a
// message typed with an emoticon and sent with Enter shows, the contact is
// and the contact's answer follows.
#include <gtest/gtest.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The tip of the day a new profile shows, and its close cross in its own
// coordinates: it would stand over the session window.
constexpr const char* kTipTitle = "Tip of the Day";
constexpr int kTipCloseX = 321, kTipCloseY = 16;
// In the main window's coordinates: Ana Ribeiro's row, first of the buddy
// list; she answers messages.
constexpr int kAnaRowX = 100, kAnaRowY = 214;
// The session window bears the party's name and presence.
constexpr const char* kConversationTitle = "Ana Ribeiro (Available)";

class ConversationRoad : public Road {};

// Off until the main window's Login menu opens again while a session window
// is open: a click on it then opens no menu, so the road cannot end through
// Exit.
TEST_P(ConversationRoad, DISABLED_AMessageTypedToTheDemosContactIsAnswered) {
  useDemoScenario();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  const unsigned long tip = desk_.waitForWindow(kTipTitle, kWindowGuard);
  ASSERT_NE(0u, tip) << client_->output();
  clickIn(kTipTitle, kTipCloseX, kTipCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(tip, kWindowGuard)) << "the tip of the day stayed";

  // Send Instant Message, third in the row's context menu.
  const ScreenRect at = desk_.geometry(mainWindow);
  const size_t shown = desk_.shownTitles().size();
  desk_.rightClick(at.x + kAnaRowX, at.y + kAnaRowY);
  ASSERT_TRUE(desk_.waitForMoreWindows(shown, kWindowGuard)) << "no context menu";
  desk_.press("Down");
  desk_.press("Down");
  desk_.press("Down");
  desk_.press("Return");
  ASSERT_NE(0u, desk_.waitForWindow(kConversationTitle, kWindowGuard)) << client_->output();

  // The entry field has the keyboard as the window opens.
  desk_.type("Hello Ana :-)");
  expectShows(kConversationTitle, "conversation-typed.png");
  desk_.press("Return");
  expectShows(kConversationTitle, "conversation-answered.png");

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, ConversationRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
