// The client's own windows brought up through the client API: which view,
// docked or not, shown how, and the modal dialogs deferred to the recursive
// action window.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using Api = VRQ::ClientAPI::AppCaller2Impl;

struct WindowCase {
  const char* name;
  std::function<void(Api&)> request;
  Lines views;       // what the view manager's windows saw
  Lines mainWindow;  // what the main controller's views saw at once
  Lines deferred;    // what they saw once the recursive action window ran
  Lines window;      // what the main window heard then
};

const std::vector<WindowCase>& windowCases() {
  static const std::vector<WindowCase> cases = {
      {"preferences", [](Api& a) { a.displayPrefsWindowImpl(); }, {"create 5423", "show 5423 0"}, {}, {}, {}},
      {"edit groups", [](Api& a) { a.displayEditGroupsImpl(); }, {"create 6001", "show 6001 4"}, {}, {}, {}},
      {"incoming calls",
       [](Api& a) { a.displayIncomingCallsImpl(); },
       {"create 6028", "docked 6028", "show 6028 0", "tell 6028 0"},
       {"show 5326 4"},
       {},
       {}},
      {"outgoing calls",
       [](Api& a) { a.displayOutgoingCallsImpl(); },
       {"create 6028", "docked 6028", "show 6028 0", "tell 6028 2"},
       {"show 5326 4"},
       {},
       {}},
      {"presence watchers",
       [](Api& a) { a.displayPresenceWatchersImpl(); },
       {"create 6418", "docked 6418", "show 6418 4"},
       {},
       {},
       {}},
      {"call pickup", [](Api& a) { a.displayCallPickupWindowImpl(); }, {"create 6405", "show 6405 4"}, {}, {}, {}},
      {"about", [](Api& a) { a.displayAboutImpl(); }, {}, {"show 5326 4"}, {"dialog 6099"}, {}},
      {"new note", [](Api& a) { a.displayNewNotesImpl(); }, {}, {"show 5326 4"}, {"dialog 6104"}, {}},
      {"manage notes", [](Api& a) { a.displayManageNotesImpl(); }, {}, {"show 5326 4"}, {"dialog 6272"}, {}},
      {"missed calls", [](Api& a) { a.displayMissedCallsImpl(); }, {}, {"show 5326 4"}, {}, {"show missed calls"}},
      {"main window shown", [](Api& a) { a.showMainWindowImpl(true); }, {}, {"show 5326 4"}, {}, {}},
      {"main window hidden", [](Api& a) { a.showMainWindowImpl(false); }, {}, {"show 5326 1"}, {}, {}},
  };
  return cases;
}

void expectCase(ApiFixture& a, const WindowCase& c) {
  c.request(a.api);
  EXPECT_EQ(c.views, a.journal.take());
  EXPECT_EQ(c.mainWindow, a.f.views.take());
  a.f.window.take();
  a.f.recursiveQueue.runAll();
  EXPECT_EQ(c.deferred, a.f.views.take());
  EXPECT_EQ(c.window, a.f.window.take());
}

TEST(ApiWindows, EachOperationOpensItsViewSignedInOrNot) {
  for (bool signedIn : {true, false}) {
    for (const WindowCase& c : windowCases()) {
      VRQ::Misc::Runtime run;  // the row starts with the managers new
      SCOPED_TRACE(std::string(c.name) + (signedIn ? ", signed in" : ", signed out"));
      ApiFixture a;
      if (signedIn) {
        a.startSignedIn();
      } else {
        a.startSignedOut();
      }
      expectCase(a, c);
    }
  }
}

TEST(ApiWindows, WithoutAMainControllerOnlyTheViewsOfTheirOwnOpen) {
  for (const WindowCase& c : windowCases()) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ApiFixture a;
    a.startSignedOut();
    a.host.mainWindowController = nullptr;
    c.request(a.api);
    // The views open all the same; only the main window stays where it is.
    EXPECT_EQ(c.views, a.journal.take());
    EXPECT_TRUE(a.f.views.take().empty());
    EXPECT_EQ(0u, a.f.recursiveQueue.size());
  }
}

TEST(ApiWindows, TheBuddyListNeedsThePresenceFeatureAndFollowsTheNetworkPresenceSwitch) {
  const struct {
    const char* name;
    bool signedIn;  // the demo's package has bit 13
    const char* ini;
    Lines views;
  } cases[] = {
      {"no package, no presence", false, "", {}},
      {"friends online", true, "", {"create 6079", "docked 6079", "show 6079 0"}},
      {"network presence", true, "[Presence]\nUseNetworkPresence=1\n", {"create 6088", "docked 6088", "show 6088 0"}},
  };
  for (const auto& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    VRQ::Data::KeswinIni::instance().readKeswinIniText(c.ini);
    ApiFixture a;
    if (c.signedIn) {
      a.startSignedIn();
    } else {
      a.startSignedOut();
    }
    a.api.displayMyFriendsImpl();
    EXPECT_EQ(c.views, a.journal.take());
    EXPECT_EQ(Lines{"show 5326 4"}, a.f.views.take()) << "the main window comes to the front in any case";
  }
}

TEST(ApiWindows, HidingTheMainWindowWhileThePreferencesAreOpenLeavesItShownWithItsMessage) {
  ApiFixture a;
  a.startSignedIn();
  a.f.views.openViews = {5423};
  a.api.showMainWindowImpl(false);
  EXPECT_EQ(Lines{"ask CLOSE_PREFS_WINDOW / CLOSE_PREFS_WINDOW_TITLE type 0 icon 0"}, a.f.views.take());
}

}  // namespace
}  // namespace VRQTest
