// A video call as a person makes it in the shipped theme, where calls dock
// in the main window's call dock. The main window was left wide in the
// middle of the screen, with no room beside the dock for the remote video:
// an address typed into the dock and the Video button's "Make video call"
// place the call, and once it is answered the far party's picture is drawn
// in the dock's own video area. Dragged to the screen's left edge, the
// window leaves room on its right, and the picture slides out beside it.
// The simulated service holds its generated pictures still for the road, so
// that they can be compared with reference pictures.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CallRoad.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// Where the profile leaves the main window (its place is kept under this
// key, as "left top width height state"): wider than the theme's own size
// and in the middle of the 1024-pixel screen, so that the 320-pixel
// slide-out fits on neither side of the dock.
constexpr const char* kVideoRoadPlacementKey = "Window.5326";
constexpr int kVideoRoadWindowLeft = 302, kVideoRoadWindowWidth = 420, kVideoRoadWidening = 120;
// In the main window's coordinates: the dock's number field, its Video
// button in the tool row, and a free spot of the banner by which the window
// is dragged.
constexpr int kVideoRoadNumberX = 100, kVideoRoadNumberY = 492;
constexpr int kVideoRoadVideoButtonX = 205, kVideoRoadVideoButtonY = 568;
constexpr int kVideoRoadBannerX = 200, kVideoRoadBannerY = 36;
// The docked call's red end button.
constexpr int kVideoRoadEndX = 390, kVideoRoadEndY = 336 + kDockedFold;
// Over the buddy list's title, where no row shows a tip.
constexpr int kVideoRoadAsideX = 150, kVideoRoadAsideY = 150;
// The attached slide-out: its width and the gap to the dock.
constexpr int kVideoRoadSlideOutWidth = 320, kVideoRoadGap = 8;

class DockedVideoRoad : public CallRoad {
 protected:
  // The demo with media, whose generated pictures hold their first frame.
  void useStillVideoScenario() {
    useCallScenario(nlohmann::json::array());
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    scenario["calls"]["stillVideo"] = true;
    std::ofstream(scenario_) << scenario.dump(2);
  }
  // Where the first run left the main window, as the profile keeps it.
  std::string placementLeft() const {
    std::string value;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(profileDatabase(home_).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* read = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE grp = 'UserSettings' AND key = ?", -1, &read,
                             nullptr) == SQLITE_OK) {
        sqlite3_bind_text(read, 1, kVideoRoadPlacementKey, -1, SQLITE_STATIC);
        if (sqlite3_step(read) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
      }
      sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return value;
  }
  // The signed-in client with its buddy list drawn, or 0.
  unsigned long signedIn() {
    const unsigned long mainWindow = signInAtFirstRun();
    if (mainWindow == 0 || !waitUntilDrawn("Ana Ribeiro", kWindowGuard)) return 0;
    return mainWindow;
  }
  void pointerAside(unsigned long mainWindow) {
    const ScreenRect at = desk_.geometry(mainWindow);
    desk_.movePointer(at.x + kVideoRoadAsideX, at.y + kVideoRoadAsideY);
  }
  // Waits until the window stands with its left edge at x (a drag has been
  // handled); false after the guard.
  bool waitForLeft(unsigned long window, int x) {
    return desk_.waitForPicture(
        kMainWindowTitle, [&](const Picture&) { return desk_.geometry(window).x == x; }, kPictureGuard);
  }
  // Waits until the window's picture has the width given (the window grows
  // as the call docks); false after the guard.
  bool waitForWidth(int width) {
    return desk_.waitForPicture(
        kMainWindowTitle, [&](const Picture& p) { return p.width == width; }, kPictureGuard);
  }
};

// A video call to Ana shows her picture in the dock; dragged to the
// screen's left edge, the window makes room and the picture slides out
// beside it; hung up, the client ends cleanly.
TEST_P(DockedVideoRoad, AVideoCallShowsItsPictureInTheDockAndBesideItOnceThereIsRoom) {
  useStillVideoScenario();
  // A first run makes the profile; the main window is then left wide in the
  // middle of the screen.
  startFirstRun();
  unsigned long mainWindow = signedIn();
  ASSERT_NE(0u, mainWindow) << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  int left = 0, top = 0, width = 0, height = 0, state = 0;
  const std::string place = placementLeft();
  ASSERT_EQ(5, std::sscanf(place.c_str(), "%d %d %d %d %d", &left, &top, &width, &height, &state)) << place;
  ASSERT_TRUE(storeProfilePreference("UserSettings", kVideoRoadPlacementKey,
                                     std::to_string(kVideoRoadWindowLeft) + " " + std::to_string(top) + " " +
                                         std::to_string(width + kVideoRoadWidening) + " " +
                                         std::to_string(height) + " 0"));
  startClient({});
  mainWindow = signedIn();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_EQ(kVideoRoadWindowWidth, desk_.geometry(mainWindow).width);
  const std::vector<unsigned long> beforeCall = desk_.shownWindows();

  // Ana's address typed into the dock, and the Video button's first entry.
  clickIn(kMainWindowTitle, kVideoRoadNumberX, kVideoRoadNumberY);
  const std::vector<unsigned long> beforeList = desk_.shownWindows();
  desk_.type("ana.ribeiro@demo.quenby.test");
  // The contacts found drop down under the field; Escape puts them away.
  ASSERT_TRUE(desk_.waitForNewWindow(beforeList, kWindowGuard)) << "the contacts found did not drop down";
  const std::vector<unsigned long> dropList = desk_.windowsSince(beforeList);
  desk_.press("Escape");
  ASSERT_TRUE(desk_.waitUntilGone(dropList, kWindowGuard)) << "the drop list stayed";
  const std::vector<unsigned long> beforeMenu = desk_.shownWindows();
  clickIn(kMainWindowTitle, kVideoRoadVideoButtonX, kVideoRoadVideoButtonY);
  ASSERT_TRUE(desk_.waitForNewWindow(beforeMenu, kWindowGuard)) << "the video menu did not open";
  desk_.press("Down");
  desk_.press("Return");
  pointerAside(mainWindow);

  // Answered, her picture is drawn in the dock: there is no room beside it.
  // The docked call's running time, in its header, is painted over: it
  // counts on.
  expectShowsBlanking(kMainWindowTitle, "docked-video-embedded.png", {{348, 283, 56, 18}});

  // The window dragged by its banner to the screen's left edge: the picture
  // slides out on the right of the dock and the dock's own area closes.
  const ScreenRect before = desk_.geometry(mainWindow);
  // In one step: the client reads each step against where the window was.
  desk_.drag(before.x + kVideoRoadBannerX, before.y + kVideoRoadBannerY, kVideoRoadBannerX,
             before.y + kVideoRoadBannerY, 1);
  ASSERT_TRUE(waitForLeft(mainWindow, 0)) << "the main window was not dragged";
  pointerAside(mainWindow);
  const ScreenRect moved = desk_.geometry(mainWindow);
  const ScreenRect beside{0, moved.y, moved.width + kVideoRoadGap + kVideoRoadSlideOutWidth + 8, moved.height};
  expectAreaShowsBlanking(beside, "docked-video-attached.png", {{348, 443, 56, 18}});
  const std::vector<unsigned long> slideOut = desk_.windowsSince(beforeCall);
  ASSERT_FALSE(slideOut.empty()) << "the picture did not slide out";

  // Hung up from the docked call: the slide-out goes with the video.
  clickIn(kMainWindowTitle, kVideoRoadEndX, kVideoRoadEndY);
  pointerAside(mainWindow);
  // The call's row has its end; the slide-out goes too, though the row's
  // end can come first.
  ASSERT_TRUE(waitForCallLogRows(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}))
      << client_->output();
  ASSERT_TRUE(desk_.waitUntilGone(slideOut, kWindowGuard)) << "the slide-out stayed after the call";
  // The window gives the call's room back before the Login menu is clicked:
  // a click while it still changes lands elsewhere.
  expectShows(kMainWindowTitle, "docked-video-after-call.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
  EXPECT_EQ(std::vector<std::string>{"outgoing handled sip:ana.ribeiro@demo.quenby.test timed"}, callLogRows(home_));
}

INSTANTIATE_TEST_SUITE_P(, DockedVideoRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
