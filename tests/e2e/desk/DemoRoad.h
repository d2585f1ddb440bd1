#pragma once
// What a person meets on the demo's road, shared by the end-to-end test and
// the start-up benchmark: the windows' titles, where their controls are, and
// the demo service's account.

#include <string>
#include <vector>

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

// The line the client prints once signed in while it has no main window.
constexpr const char* kSignedInLine = "quenby: signed in";

}  // namespace demo
}  // namespace VRQTest
