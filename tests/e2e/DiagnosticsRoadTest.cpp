// The advanced-user window of a signed-in client: the sign-in's SIP messages
// as the service logged them, and the client's log lines as they come.
#include <gtest/gtest.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kDiagnosticsTitle = "Advanced User - Debug Information";
constexpr const char* kSrvRecordsTitle = "SRV Records";
// In the main window's coordinates: a pane with nothing to click.
constexpr int kEmptyPaneX = 150, kEmptyPaneY = 300;
// In the advanced-user window's coordinates, with the test font.
constexpr int kLogsTabX = 73, kLogsTabY = 52;
constexpr int kOptionsMenuX = 58, kOptionsMenuY = 32;

class DiagnosticsRoad : public Road {};

TEST_P(DiagnosticsRoad, TheWindowListsTheSignInsMessagesAndTheLogLinesAsTheyCome) {
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControlShift("u");
  ASSERT_NE(0u, desk_.waitForWindow(kDiagnosticsTitle, kWindowGuard))
      << "Ctrl+Shift+U opened no advanced-user window; the client said:\n"
      << client_->output();
  EXPECT_TRUE(waitUntilDrawn("SENT\nREGISTER sip:", kWindowGuard) || waitUntilDrawn("REGISTER sip:", 1))
      << drawnSoFar();
  EXPECT_TRUE(waitUntilDrawn("SIP/2.0 200 OK", kWindowGuard)) << drawnSoFar();

  // A line the client writes on its advanced-user channel while the window
  // is open: opening the SRV-records window from the Options menu.
  clickIn(kDiagnosticsTitle, kLogsTabX, kLogsTabY);
  clickIn(kDiagnosticsTitle, kOptionsMenuX, kOptionsMenuY);
  desk_.type("r");
  ASSERT_NE(0u, desk_.waitForWindow(kSrvRecordsTitle, kWindowGuard)) << client_->output();
  EXPECT_TRUE(waitUntilDrawn("createView id:5751==srvRecordsWindowID", kWindowGuard)) << drawnSoFar();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, DiagnosticsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
