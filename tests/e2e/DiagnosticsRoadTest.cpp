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
constexpr int kDiagnosticsPaneX = 150, kDiagnosticsPaneY = 300;
// In the advanced-user window's coordinates, with the test font.
constexpr int kLogsTabX = 69, kLogsTabY = 28;
constexpr int kOptionsMenuX = 55, kOptionsMenuY = 9;
constexpr int kDiagnosticsPageX = 300, kDiagnosticsPageY = 200;
// In the SRV-records window's coordinates: its Cancel button.
constexpr int kSrvCancelX = 245, kSrvCancelY = 146;

// The advanced-user channel is written only when it is opened.
class DiagnosticsRoad : public Road {
 protected:
  DiagnosticsRoad() { traceChannels_ = "ADVUSERLOG"; }
};

TEST_P(DiagnosticsRoad, TheWindowListsTheSignInsMessagesAndTheLogLinesAsTheyCome) {
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  clickIn(kMainWindowTitle, kDiagnosticsPaneX, kDiagnosticsPaneY);
  desk_.pressWithControlShift("u");
  ASSERT_NE(0u, desk_.waitForWindow(kDiagnosticsTitle, kWindowGuard))
      << "Ctrl+Shift+U opened no advanced-user window; the client said:\n"
      << client_->output();
  EXPECT_TRUE(waitUntilDrawn("SENT | REGISTER sip:demo.quenby.test SIP/2.0", kWindowGuard)) << drawnSoFar();
  EXPECT_TRUE(waitUntilDrawn("RECV | SIP/2.0 200 OK", kWindowGuard)) << drawnSoFar();

  // A line the client writes on its advanced-user channel while the window
  // is open: opening the SRV-records window from the Options menu.
  clickIn(kDiagnosticsTitle, kLogsTabX, kLogsTabY);
  clickIn(kDiagnosticsTitle, kOptionsMenuX, kOptionsMenuY);
  desk_.type("r");
  ASSERT_NE(0u, desk_.waitForWindow(kSrvRecordsTitle, kWindowGuard)) << client_->output();
  EXPECT_TRUE(waitUntilDrawn("createView id:5751==srvrecordswindowid", kWindowGuard)) << drawnSoFar();

  // Both close as a person closes them; the advanced-user window lies over
  // the main window's menu.
  clickIn(kSrvRecordsTitle, kSrvCancelX, kSrvCancelY);
  EXPECT_TRUE(desk_.waitUntilGone(kSrvRecordsTitle, kWindowGuard));
  clickIn(kDiagnosticsTitle, kDiagnosticsPageX, kDiagnosticsPageY);
  desk_.pressWithControlShift("x");
  EXPECT_TRUE(desk_.waitUntilGone(kDiagnosticsTitle, kWindowGuard)) << "Ctrl+Shift+X left the window open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, DiagnosticsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
