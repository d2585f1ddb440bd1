// Who may see the user's presence, as a person looks: after the demo's
// sign-in, the watcher window lists the request that waited from before on
// its Pending list.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

class PresenceRoad : public Road {
 protected:
  nlohmann::json& demoUser(nlohmann::json& scenario) {
    for (nlohmann::json& user : scenario["users"])
      if (user["name"] == "demo") return user;
    ADD_FAILURE() << "the demo scenario has no demo user";
    return scenario;
  }
  // The demo's request that waited from before the sign-in, put back.
  void keepTheWaitingRequest() {
    std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
    const nlohmann::json demoScenario = nlohmann::json::parse(in);
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    for (const nlohmann::json& user : demoScenario["users"])
      if (user["name"] == "demo") demoUser(scenario)["lists"]["pending"] = user["lists"]["pending"];
    std::ofstream(scenario_) << scenario.dump(2);
  }
};

TEST_P(PresenceRoad, TheWatcherWindowListsTheWaitingRequestOnItsPendingList) {
  keepTheWaitingRequest();
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("w");
  ASSERT_NE(0u, desk_.waitForWindow(kWatchersTitle, kWindowGuard)) << client_->output();
  expectShows(kWatchersTitle, "presence-watchers-pending.png");
  const unsigned long watchers = desk_.waitForWindow(kWatchersTitle, kWindowGuard);
  clickIn(kWatchersTitle, kWatchersCloseX, kWatchersCloseY);
  ASSERT_TRUE(desk_.waitUntilGone(watchers, kWindowGuard)) << "Close left the watcher window open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// ---- Requests to watch the user, answered as they come ----

constexpr const char* kRequestTitle = "Presence Authorization Request";
constexpr const char* kListsTitle = "Presence Authorization";
// The request pop-up's Allow and Block, in its own coordinates.
constexpr int kAllowX = 126, kAllowY = 175;
constexpr int kBlockX = 208, kBlockY = 175;
// The lists window's Blocked tab (second while the pending list is empty)
// and its Cancel.
constexpr int kBlockedTabX = 117, kTabsY = 50;
constexpr int kListsCancelX = 428, kListsCancelY = 498;

class AuthorizationRoad : public PresenceRoad {
 protected:
  // The server's presence lists, through the run's own client ini.
  void usePresenceLists() { useClientIni("[Presence]\nNewPresenceAlgorithm=true\nUsePresenceLists=true\n"); }
  // Two requests to watch the user after the sign-in: from Hugo, whom the
  // address book holds, and, well after it, from an address nobody knows.
  void askToWatchAfterTheSignIn(int firstAtMs, int secondAtMs) {
    nlohmann::json scenario = nlohmann::json::parse(std::ifstream(scenario_));
    demoUser(scenario)["watchRequests"] = nlohmann::json::array(
        {{{"at", firstAtMs}, {"uri", "sip:hugo.schmidt@demo.quenby.test"}, {"name", "Hugo Schmidt"}},
         {{"at", secondAtMs}, {"uri", "sip:pat.nguyen@elsewhere.example"}, {"name", "Pat Nguyen"}}});
    std::ofstream(scenario_) << scenario.dump(2);
  }
  // A request's pop-up comes with the lists window, which a bare screen
  // shows over it: the lists window closed, the pop-up (as the picture of
  // that name, unless none is given) answered with the button at x, y.
  // The pop-up opens minimised, calling for attention.
  void answerTheRequest(int x, int y, const std::string& picture) {
    ASSERT_NO_FATAL_FAILURE(turnToTheWindowCallingForAttention(kRequestTitle));
    const unsigned long popUp = desk_.waitForWindow(kRequestTitle, kWindowGuard);
    ASSERT_NE(0u, popUp) << client_->output();
    const unsigned long lists = desk_.waitForWindow(kListsTitle, kWindowGuard);
    ASSERT_NE(0u, lists) << client_->output();
    clickIn(kListsTitle, kListsCancelX, kListsCancelY);
    ASSERT_TRUE(desk_.waitUntilGone(lists, kWindowGuard)) << "Cancel left the lists window open";
    if (!picture.empty()) expectShows(kRequestTitle, picture);
    clickIn(kRequestTitle, x, y);
    ASSERT_TRUE(desk_.waitUntilGone(popUp, kWindowGuard)) << "the answer left the pop-up open";
  }
};

TEST_P(AuthorizationRoad, ARequestAllowedAndOneBlockedFromTheirPopUpsAreOnTheListsPages) {
  usePresenceLists();
  askToWatchAfterTheSignIn(3000, 15000);
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  answerTheRequest(kAllowX, kAllowY, "authorization-request.png");
  answerTheRequest(kBlockX, kBlockY, "");
  // The lists window again, from the keyboard: Ctrl+Shift+W.
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControlShift("w");
  const unsigned long lists = desk_.waitForWindow(kListsTitle, kWindowGuard);
  ASSERT_NE(0u, lists) << client_->output();
  expectShows(kListsTitle, "authorization-lists.png");
  clickIn(kListsTitle, kBlockedTabX, kTabsY);
  expectShows(kListsTitle, "authorization-lists-blocked.png");
  clickIn(kListsTitle, kListsCancelX, kListsCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(lists, kWindowGuard)) << "Cancel left the lists window open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// ---- A note of the user's own, added through Manage Notes ----

// In the manage-notes window's own coordinates (it bears the main window's
// title): Insert and OK.
constexpr int kInsertNoteX = 470, kInsertNoteY = 59;
constexpr int kNotesOkX = 384, kNotesOkY = 267;
// The new note's dialog.
constexpr const char* kNewNoteTitle = "New Presence State";
constexpr const char* kNote = "Back at three";

// The note's dialog is typed into and confirmed from the keyboard: a run of
// its own under a window manager too.
class PresenceNoteRoad : public PresenceRoad {};

TEST_P(PresenceNoteRoad, ANoteAddedThroughManageNotesIsOfferedInTheStatusMenu) {
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  // Manage Notes, the last entry of the status menu.
  std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kStatusX, kStatusY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the status menu did not open";
  desk_.press("Up");
  desk_.press("Return");
  const unsigned long notes = desk_.waitForWindowOver(mainWindow, kMainWindowTitle, kWindowGuard);
  ASSERT_NE(0u, notes) << client_->output();
  clickIn(kMainWindowTitle, kInsertNoteX, kInsertNoteY);
  ASSERT_NE(0u, desk_.waitForWindow(kNewNoteTitle, kWindowGuard)) << client_->output();
  // The dialog opens with the keyboard on its note field, and Return is OK.
  restPointerOn(kNewNoteTitle);
  typeIn(kNewNoteTitle, kNote);
  expectShows(kNewNoteTitle, "new-note-typed.png");
  pressIn(kNewNoteTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kNewNoteTitle, kWindowGuard));
  expectShows(kMainWindowTitle, "manage-notes-added.png");
  clickIn(kMainWindowTitle, kNotesOkX, kNotesOkY);
  ASSERT_TRUE(desk_.waitUntilGone(notes, kWindowGuard)) << "OK left the notes window open";

  // The status menu offers the note among the user's own: the menu draws it
  // (read from the record of drawn texts; a menu bears no title).
  const auto drawn = [this] {
    std::ifstream in(drawnText_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const size_t before = drawn().size();
  shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kStatusX, kStatusY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the status menu did not open";
  const std::vector<unsigned long> menu = desk_.windowsSince(shown);
  EXPECT_TRUE(desk_.waitForPicture(
      "", [&](const Picture&) { return drawn().find(kNote, before) != std::string::npos; }, kPictureGuard))
      << "the status menu does not offer the note";
  desk_.press("Escape");
  // The Login menu is told from the windows shown once the status menu has gone.
  ASSERT_TRUE(desk_.waitUntilGone(menu, kWindowGuard)) << "Escape left the status menu open";
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, AuthorizationRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, PresenceRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });
INSTANTIATE_TEST_SUITE_P(, PresenceNoteRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
