// Starting calls as a person does, in the theme of session windows: the
// phone panel re-created at the start as the profile left it; the make-call
// dialog opened from the main window's button, a contact picked in its
// directory panel and called; that call transferred from its session window
// through the transfer dialog, whose directory panel gives another demo
// contact, and the service carries the transfer out. In the shipped theme
// the phone panel opened from the View menu and by its key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CallRoad.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// The phone panel's window, and the main window's Make a Call button (the
// first of its row) in the theme of session windows.
constexpr const char* kPhoneRoadPhoneTitle = "Phone";
constexpr int kPhoneRoadMakeACallX = 38, kPhoneRoadMakeACallY = 112;
// The make-call and transfer dialogs, in their own coordinates: the
// directory button beside the address, the directory's search field, its
// first row once the panel is open, and the buttons that act.
constexpr const char* kPhoneRoadMakeCallTitle = "Make a Call";
constexpr const char* kPhoneRoadTransferTitle = "Transfer Call";
constexpr int kPhoneRoadDirectoryButtonX = 362, kPhoneRoadDirectoryButtonY = 57;
// The top of the directory panel in each dialog; its search field and its
// first row below that.
constexpr int kPhoneRoadMakeCallPanelTop = 76, kPhoneRoadTransferPanelTop = 106;
constexpr int kPhoneRoadPanelSearchX = 100, kPhoneRoadPanelSearchDown = 11;
constexpr int kPhoneRoadPanelFirstRowX = 80, kPhoneRoadPanelFirstRowDown = 56;
constexpr int kPhoneRoadMakeCallCallX = 148, kPhoneRoadMakeCallCallY = 376;
constexpr int kPhoneRoadTransferDirectX = 61, kPhoneRoadTransferDirectY = 376;
// The session window's More button, and the Transfer Call entry of what it
// opens, each in its window's own coordinates.
constexpr int kPhoneRoadMoreX = 128, kPhoneRoadMoreY = 254;
constexpr int kPhoneRoadMoreTransferX = 70, kPhoneRoadMoreTransferY = 85;
constexpr const char* kPhoneRoadAnaTitle = "Ana Ribeiro (Available)";

// The main window's View menu in the shipped theme, and in the menu's own
// coordinates a point on its first entry; a point of the main window's
// header, where nothing answers a click or shows a tip.
constexpr int kPhoneRoadViewMenuX = 71, kPhoneRoadViewMenuY = 11;
constexpr int kPhoneRoadMenuEntryX = 30, kPhoneRoadFirstEntryY = 10;
constexpr int kPhoneRoadQuietX = 250, kPhoneRoadQuietY = 35;
// In the phone panel, beside its tabs, where nothing answers a click.
constexpr int kPhoneRoadPanelQuietX = 250, kPhoneRoadPanelQuietY = 86;

class PhoneRoad : public CallRoad {
 protected:
  // Alt+F4 pressed in the phone panel, which has the keyboard once clicked.
  void closeWithAltF4(unsigned long phone) {
    clickIn(kPhoneRoadPhoneTitle, kPhoneRoadPanelQuietX, kPhoneRoadPanelQuietY);
    ASSERT_TRUE(desk_.waitForKeyboard(phone, kWindowGuard));
    desk_.pressWithAlt("F4");
    ASSERT_TRUE(desk_.waitUntilGone(phone, kWindowGuard)) << "Alt+F4 left the phone panel open";
  }
  // A later start's sign-in, with the tip of the day it shows closed so that
  // it stands over nothing the road clicks: the main window, or 0.
  unsigned long signInAgainPastTheTip() {
    const unsigned long mainWindow = signInAtFirstRun();
    return mainWindow != 0 && closeTheTipOfTheDay() ? mainWindow : 0;
  }
  // The dialog's directory panel opened, the name typed into its search
  // field, and the first row picked once the search has found `found` (the
  // row's texts as the client draws them).
  void pickFromTheDirectoryPanel(const std::string& title, int panelTop, const std::string& name,
                                 const std::string& found) {
    clickIn(title, kPhoneRoadDirectoryButtonX, kPhoneRoadDirectoryButtonY);
    clickIn(title, kPhoneRoadPanelSearchX, panelTop + kPhoneRoadPanelSearchDown);
    desk_.type(name);
    ASSERT_TRUE(waitUntilDrawn(found, kWindowGuard)) << "the directory did not find " << name;
    clickIn(title, kPhoneRoadPanelFirstRowX, panelTop + kPhoneRoadPanelFirstRowDown);
  }
};

TEST_P(PhoneRoad, ACallStartedFromTheDirectoryIsTransferredToAnotherContact) {
  useCallScenario(nlohmann::json::array());
  // The first run makes the profile. Neither theme offers the phone command
  // in its menus or buttons, so the panel is left open in the profile's
  // window settings, as a run that closed with it open leaves it, beside
  // the main window; the next start re-creates it there. The theme of
  // session windows is chosen too.
  unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  ASSERT_TRUE(storeProfilePreference("UserIntf", "Theme", "Quenby Classic"));
  ASSERT_TRUE(storeProfilePreference("UserSettings", "Window.6050", "700 40 264 484 0"));

  startClient({});
  mainWindow = signInAgainPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_NE(0u, desk_.waitForWindow(kPhoneRoadPhoneTitle, kWindowGuard)) << client_->output();
  expectShows(kPhoneRoadPhoneTitle, "phone-panel.png");

  // The main window's Make a Call button opens the make-call dialog, a
  // window of its own in this theme; Ana is picked from its directory panel
  // and called.
  clickIn(kMainWindowTitle, kPhoneRoadMakeACallX, kPhoneRoadMakeACallY);
  ASSERT_NE(0u, desk_.waitForWindow(kPhoneRoadMakeCallTitle, kWindowGuard)) << client_->output();
  pickFromTheDirectoryPanel(kPhoneRoadMakeCallTitle, kPhoneRoadMakeCallPanelTop, "Ana", "\nRibeiro\nAna\n");
  if (HasFatalFailure()) return;
  expectShows(kPhoneRoadMakeCallTitle, "make-call-directory.png");
  clickIn(kPhoneRoadMakeCallTitle, kPhoneRoadMakeCallCallX, kPhoneRoadMakeCallCallY);
  ASSERT_NE(0u, desk_.waitForWindow(kPhoneRoadAnaTitle, kWindowGuard)) << client_->output();
  EXPECT_TRUE(desk_.waitUntilGone(kPhoneRoadMakeCallTitle, kWindowGuard)) << "the make-call dialog stayed";
  EXPECT_TRUE(waitForAudio(speaker(), [](const Samples& s) { return isTone(lastHalfSecond(s), 440); }));

  // Transfer Call, under More in the session window, opens the transfer
  // dialog; Ben, found in its directory panel, takes the call.
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kPhoneRoadAnaTitle, kPhoneRoadMoreX, kPhoneRoadMoreY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "More opened nothing";
  clickIn("", kPhoneRoadMoreTransferX, kPhoneRoadMoreTransferY);
  ASSERT_NE(0u, desk_.waitForWindow(kPhoneRoadTransferTitle, kWindowGuard)) << client_->output();
  pickFromTheDirectoryPanel(kPhoneRoadTransferTitle, kPhoneRoadTransferPanelTop, "Ben", "\nOkafor\nBen\n");
  if (HasFatalFailure()) return;
  expectShows(kPhoneRoadTransferTitle, "transfer-directory.png");
  clickIn(kPhoneRoadTransferTitle, kPhoneRoadTransferDirectX, kPhoneRoadTransferDirectY);
  EXPECT_TRUE(desk_.waitUntilGone(kPhoneRoadTransferTitle, kWindowGuard)) << "the transfer dialog stayed";
  // Transferred, the call is no longer the client's: its window closes.
  EXPECT_TRUE(desk_.waitUntilGone(kPhoneRoadAnaTitle, kWindowGuard)) << "the transferred call's window stayed\n"
                                                                   << client_->output();
  EXPECT_TRUE(waitForText([&] { return sipLog(); }, {"REFER ", "ana.ribeiro@demo.quenby.test", "Refer-To: <",
                                                      "ben.okafor@demo.quenby.test>"}));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
  EXPECT_EQ(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}, callLogRows(home_));
}

// In the shipped theme the View menu's first entry, Phone, opens the phone
// panel as a window of its own; closed, Ctrl+O, its key, brings it back.
TEST_P(PhoneRoad, TheViewMenusPhoneAndCtrlOOpenThePhonePanel) {
  useCallScenario(nlohmann::json::array());
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard)) << client_->output();

  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kPhoneRoadViewMenuX, kPhoneRoadViewMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the View menu did not open";
  const std::vector<unsigned long> menu = desk_.windowsSince(shown);
  const ScreenRect entries = desk_.geometry(menu.front());
  desk_.click(entries.x + kPhoneRoadMenuEntryX, entries.y + kPhoneRoadFirstEntryY);
  ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "the View menu stayed open";
  unsigned long phone = desk_.waitForWindow(kPhoneRoadPhoneTitle, kWindowGuard);
  ASSERT_NE(0u, phone) << "View, Phone opened no phone panel\n" << client_->output();
  expectShows(kPhoneRoadPhoneTitle, "phone-panel-opened.png");

  // Alt+F4 in the panel closes it; Ctrl+O in the main window opens it again.
  ASSERT_NO_FATAL_FAILURE(closeWithAltF4(phone));
  clickIn(kMainWindowTitle, kPhoneRoadQuietX, kPhoneRoadQuietY);
  ASSERT_TRUE(desk_.waitForKeyboard(mainWindow, kWindowGuard));
  desk_.pressWithControl("o");
  phone = desk_.waitForWindow(kPhoneRoadPhoneTitle, kWindowGuard);
  ASSERT_NE(0u, phone) << "Ctrl+O opened no phone panel\n" << client_->output();
  expectShows(kPhoneRoadPhoneTitle, "phone-panel-opened.png");
  // Put away again, so that it stands over none of the main window.
  ASSERT_NO_FATAL_FAILURE(closeWithAltF4(phone));

  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, PhoneRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
