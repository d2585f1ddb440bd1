#pragma once
// What a person meets on the demo's road, shared by the end-to-end test and
// the start-up benchmark: the windows' titles, where their controls are, and
// the demo service's account.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "desk/ClientRun.h"
#include "desk/XDesk.h"

namespace VRQTest {
namespace demo {

// As run.sh makes the profile on a first run.
inline std::vector<std::string> firstRunArguments() {
  return {"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"};
}
constexpr const char* kPassword = "demo1234";

constexpr const char* kSignInTitle = "Authorization Required";
// In the sign-in window's own coordinates, as its skin places the controls.
constexpr int kPasswordX = 180, kPasswordY = 115;
constexpr int kSignInButtonX = 149, kSignInButtonY = 184;
constexpr int kCancelButtonX = 244, kCancelButtonY = 185;
constexpr int kCloseCrossX = 271, kCloseCrossY = 19;

// A point of a message box, `up` pixels above its bottom: the box lays its
// buttons out from its bottom, and its height follows its message.
struct AboveBottom {
  int x;
  int up;
};

// The first sign-in of a profile warns about emergency services, in a box
// of this title; the check box that keeps it from coming back (two margins
// above the buttons), and its OK.
constexpr const char* kEmergencyWarningTitle = "Emergency Services Warning";
constexpr AboveBottom kDontWarnAgain{62, 12 + 23 + 24 + 19 / 2};
constexpr AboveBottom kEmergencyOk{266, 12 + 23 / 2};

// A refused password is told in a box of this title before the sign-in
// window asks again.
constexpr const char* kLoginIncorrectTitle = "Registration Problem";

// Signed in shows the main window; a build without one prints this line.
constexpr const char* kMainWindowTitle = "Orvelle";
constexpr const char* kSignedInLine = "quenby: signed in";
// In the main window's own coordinates: the Login menu, and the button that
// signs out, or in again.
constexpr int kLoginMenuX = 27, kLoginMenuY = 11;
// Its Tools menu.
constexpr int kToolsMenuX = 114, kToolsMenuY = 11;
constexpr int kConnectButtonX = 51, kConnectButtonY = 600;
// The user's presence status, which opens the status menu.
constexpr int kStatusX = 45, kStatusY = 75;
// The question before the exit (a box titled as the main window): its Yes.
constexpr AboveBottom kExitYes{90, 12 + 23 / 2};
// The same question during a call, which first says that calls are active.
constexpr AboveBottom kExitDuringACallYes{108, 12 + 23 / 2};
// And during a collaboration, which says that it will be cancelled.
constexpr AboveBottom kExitDuringACollaborationYes{118, 12 + 23 / 2};

// The window that adds a contact; in its own coordinates, as its skin
// places the controls.
constexpr const char* kAddContactTitle = "Contact Details> Add";
constexpr int kSipAddressX = 300, kSipAddressY = 73;
constexpr int kFriendX = 20, kFriendY = 382;
constexpr int kAddButtonX = 403, kAddButtonY = 441;

// The tip of the day a new profile shows after its first sign-in, and its
// close cross in its own coordinates.
constexpr const char* kTipTitle = "Tip of the Day";
constexpr int kTipCloseX = 321, kTipCloseY = 16;
// Inside the main window's contact pane, where nothing answers a click.
constexpr int kEmptyPaneX = 150, kEmptyPaneY = 300;
// In the main window's coordinates: the search field of the directory it
// docks, once shown.
constexpr int kDirectorySearchX = 60, kDirectorySearchY = 200;
constexpr const char* kPreferencesTitle = "User Preferences";
// The window of those who ask to watch the user's presence, and its Close
// in its own coordinates.
constexpr const char* kWatchersTitle = "Presence Watchers";
constexpr int kWatchersCloseX = 425, kWatchersCloseY = 216;

// Waits for either sign of a sign-in; false when neither came in `seconds`.
inline bool waitForSignedIn(const XDesk& desk, ClientRun& client, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  for (;;) {
    if (desk.findWindow(kMainWindowTitle) != 0 || client.output().find(kSignedInLine) != std::string::npos) return true;
    if (!client.running() || std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace demo
}  // namespace VRQTest
