// The advanced-user window of a signed-in client, opened from the Tools
// menu: the sign-in's SIP messages as the service logged them, the client's
// log lines as they come, saved to a file the user names; Close ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kDiagnosticsTitle = "Advanced User - Debug Information";
constexpr const char* kSrvRecordsTitle = "SRV Records";
// In the advanced-user window's coordinates, with the test font.
constexpr int kLogsTabX = 69, kLogsTabY = 28;
constexpr int kOptionsMenuX = 55, kOptionsMenuY = 9;
// The button row under the tabs: Save and Close.
constexpr int kSaveX = 420, kCloseX = 525, kButtonRowY = 348;
// The messages' rows and their scroll bar, which follow the messages as the
// service answers: painted over.
const ScreenRect kMessageRows{0, 40, 585, 290};
constexpr const char* kSaveAsTitle = "Save As";
// In the SRV-records window's coordinates: its Cancel button.
constexpr int kSrvCancelX = 245, kSrvCancelY = 146;

// The advanced-user channel is written only when it is opened.
class DiagnosticsRoad : public Road {
 protected:
  DiagnosticsRoad() { traceChannels_ = "ADVUSERLOG"; }
  // Waits until the file holds the text (a guard against hangs only).
  bool waitForFileHolding(const std::string& path, const std::string& text) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(path);
      std::stringstream held;
      held << in.rdbuf();
      if (held.str().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_P(DiagnosticsRoad, TheWindowListsTheSignInsMessagesAndTheLogLinesAsTheyCome) {
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kToolsMenuX, kToolsMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the Tools menu did not open";
  desk_.type("u");
  ASSERT_NE(0u, desk_.waitForWindow(kDiagnosticsTitle, kWindowGuard))
      << "Tools > Advanced User opened no advanced-user window; the client said:\n"
      << client_->output();
  EXPECT_TRUE(waitUntilDrawn("SENT | REGISTER sip:demo.quenby.test SIP/2.0", kWindowGuard)) << drawnSoFar();
  EXPECT_TRUE(waitUntilDrawn("RECV | SIP/2.0 200 OK", kWindowGuard)) << drawnSoFar();
  expectShowsBlanking(kDiagnosticsTitle, "diagnostics-messages.png", {kMessageRows});

  // A line the client writes on its advanced-user channel while the window
  // is open: opening the SRV-records window from the Options menu.
  clickIn(kDiagnosticsTitle, kLogsTabX, kLogsTabY);
  clickIn(kDiagnosticsTitle, kOptionsMenuX, kOptionsMenuY);
  desk_.type("r");
  ASSERT_NE(0u, desk_.waitForWindow(kSrvRecordsTitle, kWindowGuard)) << client_->output();
  EXPECT_TRUE(waitUntilDrawn("createView id:5751==srvrecordswindowid", kWindowGuard)) << drawnSoFar();

  clickIn(kSrvRecordsTitle, kSrvCancelX, kSrvCancelY);
  EXPECT_TRUE(desk_.waitUntilGone(kSrvRecordsTitle, kWindowGuard));
  // Save writes the tab's lines to the file named in the box it opens.
  const std::string saved = home_ + "/advanced-user-log.txt";
  clickIn(kDiagnosticsTitle, kSaveX, kButtonRowY);
  ASSERT_NE(0u, desk_.waitForWindow(kSaveAsTitle, kWindowGuard)) << client_->output();
  // On the bare screen the box has the keyboard once the pointer is on it;
  // its name field has the focus.
  clickIn(kSaveAsTitle, 8, 8);
  typeIn(kSaveAsTitle, saved);
  pressIn(kSaveAsTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kSaveAsTitle, kWindowGuard));
  EXPECT_TRUE(waitForFileHolding(saved, "createView id:5751==srvrecordswindowid")) << "nothing saved to " << saved;
  clickIn(kDiagnosticsTitle, kCloseX, kButtonRowY);
  EXPECT_TRUE(desk_.waitUntilGone(kDiagnosticsTitle, kWindowGuard)) << "Close left the window open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, DiagnosticsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
