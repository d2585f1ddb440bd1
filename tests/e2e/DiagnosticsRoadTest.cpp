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
#include <vector>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kDiagnosticsTitle = "Advanced User - Debug Information";
constexpr const char* kSrvRecordsTitle = "SRV Records";
// In the advanced-user window's coordinates, with the test font, on a bare
// screen (the window's own caption under its menu bar).
constexpr int kLogsTabX = 69, kLogsTabY = 48;
constexpr int kOptionsMenuX = 55, kOptionsMenuY = 9;
// The button row under the tabs: Save and Close.
constexpr int kSaveX = 420, kCloseX = 525, kButtonRowY = 348;
// The messages' rows and their scroll bar, which follow the messages as the
// service answers: painted over.
const ScreenRect kMessageRows{0, 60, 585, 270};
constexpr const char* kSaveAsTitle = "Save As";
// In the SRV-records window's coordinates: its Cancel button.
constexpr int kSrvCancelX = 245, kSrvCancelY = 146;

// The advanced-user channel is written only when it is opened.
class DiagnosticsRoad : public Road {
 protected:
  DiagnosticsRoad() { traceChannels_ = "ADVUSERLOG"; }
  // Tools > Advanced User in the main window's menu: the window, or 0.
  unsigned long openDiagnostics() {
    const std::vector<unsigned long> shown = desk_.shownWindows();
    clickIn(kMainWindowTitle, kToolsMenuX, kToolsMenuY);
    if (!desk_.waitForNewWindow(shown, kWindowGuard)) {
      ADD_FAILURE() << "the Tools menu did not open";
      return 0;
    }
    desk_.type("u");
    return desk_.waitForWindow(kDiagnosticsTitle, kWindowGuard);
  }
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
  ASSERT_NE(0u, openDiagnostics()) << "Tools > Advanced User opened no advanced-user window; the client said:\n"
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

// On a bare screen the advanced-user window and the SIP message panel it
// opens carry a caption of their own (title and close cross, under the
// window's menu bar): dragged, the window follows; the cross closes it.
// Under a window manager its caption does that, and the windows show none
// of their own.
using OwnCaptionRoad = DiagnosticsRoad;

TEST_P(OwnCaptionRoad, TheWindowAndItsMessagePanelAreMovedAndClosedByACaption) {
  // In the advanced-user window's coordinates: its menu bar's height, and
  // the room its own caption takes below it on a bare screen.
  constexpr int kMenuBarHeight = 19, kOwnCaptionHeight = 20;
  const int captionRoom = managed() ? 0 : kOwnCaptionHeight;
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  const unsigned long diagnostics = openDiagnostics();
  ASSERT_NE(0u, diagnostics) << client_->output();
  EXPECT_TRUE(waitUntilDrawn("RECV | SIP/2.0 200 OK", kWindowGuard)) << drawnSoFar();
  // Where the window manager gives the caption, the rows start higher.
  const int raised = kOwnCaptionHeight - captionRoom;
  const ScreenRect rows{kMessageRows.x, kMessageRows.y - raised, kMessageRows.width, kMessageRows.height + raised};
  // The window opened stands in front of the main window it was opened from,
  // which lies under its left, and stays there when the service package
  // comes and the main window shows its start-up view, the buddy list.
  EXPECT_TRUE(waitUntilDrawn("Ana Ribeiro (Available)", kWindowGuard)) << "the buddy list has no rows";
  expectShowsBlanking(kDiagnosticsTitle, managed() ? "diagnostics-caption-openbox.png" : "diagnostics-messages.png",
                      {rows});

  // A message double-clicked opens its panel.
  const std::vector<unsigned long> shown = desk_.shownWindows();
  {
    const ScreenRect at = desk_.geometry(diagnostics);
    desk_.doubleClick(at.x + 100, at.y + kMenuBarHeight + captionRoom + 30);
  }
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "no message panel opened";
  const std::vector<unsigned long> opened = desk_.windowsSince(shown);
  ASSERT_EQ(1u, opened.size());
  const unsigned long panel = opened.front();
  if (managed()) {
    // The window manager's close.
    desk_.askToClose(panel);
    EXPECT_TRUE(desk_.waitUntilGone(panel, kWindowGuard)) << "the panel stayed";
    clickIn(kDiagnosticsTitle, kCloseX, kButtonRowY);
    EXPECT_TRUE(desk_.waitUntilGone(kDiagnosticsTitle, kWindowGuard)) << "Close left the window open";
  } else {
    // The panel's caption, its title on it; the message below it changes
    // from run to run.
    const ScreenRect panelAt = desk_.geometry(panel);
    const ScreenRect message{0, kOwnCaptionHeight, panelAt.width, panelAt.height - kOwnCaptionHeight};
    std::string panelTitle;
    for (const std::string& t : desk_.shownTitles())
      if (desk_.findWindow(t) == panel) panelTitle = t;
    ASSERT_FALSE(panelTitle.empty());
    expectShowsBlanking(panelTitle, "diagnostics-panel-caption-bare.png", {message});
    // Its cross closes it.
    desk_.click(panelAt.x + panelAt.width - 10, panelAt.y + kOwnCaptionHeight / 2);
    EXPECT_TRUE(desk_.waitUntilGone(panel, kWindowGuard)) << "its cross left the panel open";
    // The window's caption drags it.
    const ScreenRect before = desk_.geometry(diagnostics);
    const int grabX = before.x + 200, grabY = before.y + kMenuBarHeight + kOwnCaptionHeight / 2;
    desk_.drag(grabX, grabY, grabX + 120, grabY + 80, 1);
    // The client moves it once it has read the drag (a guard against hangs
    // only).
    ScreenRect after = before;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kWindowGuard));
    while (std::chrono::steady_clock::now() < end && after.x != before.x + 120) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      after = desk_.geometry(diagnostics);
    }
    EXPECT_EQ(before.x + 120, after.x);
    EXPECT_EQ(before.y + 80, after.y);
    desk_.click(after.x + after.width - 10, after.y + kMenuBarHeight + kOwnCaptionHeight / 2);
    EXPECT_TRUE(desk_.waitUntilGone(kDiagnosticsTitle, kWindowGuard)) << "its cross left the window open";
  }
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, OwnCaptionRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, DiagnosticsRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
