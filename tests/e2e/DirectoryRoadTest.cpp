// The directory dock as a person opens it: after the demo's sign-in, Ctrl+D
// shows the dock in the main window with the personal contacts as rows, and
// its card switch shows them as cards; a name typed with the global address
// book chosen in Look-in finds its entries.
#include <gtest/gtest.h>

#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// Inside the main window's contact pane, where nothing answers a click.
constexpr int kEmptyPaneX = 150, kEmptyPaneY = 300;
// The directory's card switch, once the dock is shown.
constexpr int kCardSwitchX = 163, kCardSwitchY = 200;
constexpr int kListSwitchX = 139, kLookInX = 230, kSearchX = 60;

class DirectoryRoad : public Road {};

TEST_P(DirectoryRoad, CtrlDShowsTheDirectoryDockInTheMainWindow) {
  useDemoScenario();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << "no main window";
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("d");
  expectShows(kMainWindowTitle, "main-directory.png");
  // The card switch beside the search field.
  clickIn(kMainWindowTitle, kCardSwitchX, kCardSwitchY);
  expectShows(kMainWindowTitle, "main-directory-cards.png");
  // Back to rows; the demo's global address book, last in Look-in, searched
  // for a name typed as a person would.
  clickIn(kMainWindowTitle, kListSwitchX, kCardSwitchY);
  const size_t shown = desk_.shownTitles().size();
  clickIn(kMainWindowTitle, kLookInX, kCardSwitchY);
  ASSERT_TRUE(desk_.waitForMoreWindows(shown, kWindowGuard)) << "Look-in did not open";
  desk_.press("End");
  desk_.press("Return");
  clickIn(kMainWindowTitle, kSearchX, kCardSwitchY);
  desk_.type("Ribeiro");
  expectShows(kMainWindowTitle, "main-directory-search.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, DirectoryRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
