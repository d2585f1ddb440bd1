/*
 * Exercises the login dialog in its three views: password only, password with location, and
 * location only. Tests set up the fake settings and the request, open the dialog, act on it with
 * real keys and clicks, and read the answers back from the request. Where the result of the modal
 * run matters, a modal answer is installed before showModal, which returns 0 for OK and 1 for a
 * cancelled dialog.
 */
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "Skin/ControlIds.h"
#include "support/MessagePump.h"
#include "support/PreTranslatedKeys.h"
#include "support/UiInput.h"

namespace VRQTest {
namespace {

using VRQ::UI::LoginDialog;
using Id = VRQ::Skin::ControlId;

// Types into a control of the dialog as a person would: the window in front,
// the control focused, the keys through the thread's input.
void typeInto(LoginDialog& dialog, CWnd& control, const std::wstring& text) {
  dialog.SetForegroundWindow();
  control.SetFocus();
  typeText(text);
  // After this the dialog has handled the keys, so callers can check at once whether OK is
  // enabled.
  pumpUntilIdle();
}

void clickLocation(LoginDialog& dialog, std::uint32_t id) {
  HTREEITEM item = dialog.locationTree_.findLocationItem(id);
  // A failed assertion leaves this helper only; the calling test goes on.
  ASSERT_NE(nullptr, item);
  // An item inside a folded folder has no rectangle to click, so it is brought into view first.
  dialog.locationTree_.EnsureVisible(item);
  pumpUntilIdle();
  RECT rect{};
  // TRUE asks for the rectangle of the text alone, so a point 3 pixels in from its left falls on
  // the label and not on the folder's expand button.
  dialog.locationTree_.GetItemRect(item, &rect, TRUE);
  clickAt(dialog.locationTree_.m_hWnd, POINT{rect.left + 3, (rect.top + rect.bottom) / 2});
  pumpUntilIdle();
}

struct LoginDialogTest : ::testing::Test {
  LoginFixture fixture;
  // The locations stay the same for the whole test; the location id and the settings are what the
  // cases vary.
  LoginDialogTest() { fixture.request.locationInfo = demoLocations(); }
  LoginDialog& open(int viewId) {
    LoginDialog& dialog = fixture.open(viewId);
    dialog.ShowWindow(SW_SHOW);
    pumpUntilIdle();
    return dialog;
  }
};

// One row of the table below: what is stored beforehand, what the person does, and the state the
// dialog must then be in.
struct GateCase {
  const char* name;
  int viewId;
  // Runs before the dialog opens, on settings that were just reset.
  std::function<void(LoginFixture&)> given;
  // What the person does once the dialog is up.
  std::function<void(LoginDialog&)> then;
  bool okEnabled;
  bool rememberEnabled;
  // Text expected in the password box, whether typed or filled in from the stored one.
  std::wstring passwordShown;
};

TEST_F(LoginDialogTest, OkIsOfferedOnlyOnceEverythingAskedIsGiven) {
  const auto nothing = [](LoginFixture&) {};
  const auto storedAndRemembered = [](LoginFixture& f) {
    f.settings.remember = true;
    f.settings.storedPassword = L"demo1234";
  };
  const auto typePassword = [](LoginDialog& d) { typeInto(d, d.passwordEdit_, L"secret"); };
  const auto idle = [](LoginDialog&) {};
  // OK needs whatever the view asks for: a user name that is not blank and a password in the
  // password views, a selected leaf in the location views. The remember box follows rules of its
  // own. With a blank user name and a typed password, OK is off but the box is on; a remembered
  // password in a secure build gives the reverse.
  const std::vector<GateCase> cases = {
      {"no stored password", Id::loginOnlyDialogID, nothing, idle, false, false, L""},
      {"typed password", Id::loginOnlyDialogID, nothing, typePassword, true, true, L"secret"},
      {"typed then erased", Id::loginOnlyDialogID, nothing,
       [](LoginDialog& d) {
         typeInto(d, d.passwordEdit_, L"ab");
         // Two presses for the two characters, which leaves the box empty and takes OK away again.
         pressKey(VK_BACK);
         pressKey(VK_BACK);
         pumpUntilIdle();
       },
       false, false, L""},
      {"remembered password", Id::loginOnlyDialogID, storedAndRemembered, idle, true, true, L"demo1234"},
      {"stored but not remembered", Id::loginOnlyDialogID,
       [](LoginFixture& f) { f.settings.storedPassword = L"demo1234"; }, idle, false, false, L""},
      {"remembered in a secure build", Id::loginOnlyDialogID,
       [&](LoginFixture& f) {
         // Same start as the remembered row, so the secure build alone accounts for the disabled
         // remember box.
         storedAndRemembered(f);
         f.settings.buildSecure = true;
       },
       idle, true, false, L"demo1234"},
      {"user name of blanks", Id::loginOnlyDialogID, [](LoginFixture& f) { f.settings.userName = L"   "; },
       typePassword, false, true, L"secret"},
      {"web-client mode, typed", Id::loginOnlyDialogID, [](LoginFixture& f) { f.settings.nivoMode = true; },
       typePassword, true, false, L"secret"},
      {"web-client mode, remembered", Id::loginOnlyDialogID,
       [&](LoginFixture& f) {
         // In this mode the remember box is disabled after typing a password but enabled when one
         // was already remembered, as these two rows show.
         storedAndRemembered(f);
         f.settings.nivoMode = true;
       },
       idle, true, true, L"demo1234"},
      {"location view, password but no location", Id::loginLocationDialogID, nothing, typePassword, false, true,
       L"secret"},
      {"location view, password and preselected leaf", Id::loginLocationDialogID,
       [](LoginFixture& f) { f.request.locationId = 4; }, typePassword, true, true, L"secret"},
      {"location view, leaf clicked", Id::loginLocationDialogID, nothing,
       [&](LoginDialog& d) {
         // The password alone leaves OK disabled, as the row without a location shows; the click
         // on leaf 3 completes it.
         typePassword(d);
         clickLocation(d, 3);
       },
       true, true, L"secret"},
      {"select view, nothing selected", Id::selectLocationDialogID, nothing, idle, false, false, L""},
      {"select view, folder preselected", Id::selectLocationDialogID, [](LoginFixture& f) { f.request.locationId = 1; },
       idle, false, false, L""},
      {"select view, leaf preselected", Id::selectLocationDialogID, [](LoginFixture& f) { f.request.locationId = 2; },
       idle, true, false, L""},
      {"select view, folder then leaf clicked", Id::selectLocationDialogID,
       [](LoginFixture& f) { f.request.locationId = 1; }, [](LoginDialog& d) { clickLocation(d, 4); }, true, false,
       L""},
      {"select view, unknown location preselected", Id::selectLocationDialogID,
       [](LoginFixture& f) { f.request.locationId = 99; }, idle, false, false, L""},
  };
  for (const GateCase& c : cases) {
    // Names the row in a failure message, since the rows share the same checks.
    SCOPED_TRACE(c.name);
    // Both are reset so that nothing a row stored carries over into the next one.
    fixture.settings = FakeLoginSettings();
    fixture.request.locationId = VRQ::UI::LocationTree::kNoLocation;
    c.given(fixture);
    LoginDialog& dialog = open(c.viewId);
    c.then(dialog);
    EXPECT_EQ(c.okEnabled, dialog.isOkEnabled());
    EXPECT_EQ(c.rememberEnabled, dialog.rememberCheck_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.passwordShown, textOf(dialog.passwordEdit_));
    // Each row gets a new dialog, because the settings and the request are prepared before
    // opening.
    fixture.close();
  }
}

TEST_F(LoginDialogTest, TheWindowShowsTheUserTheProxyAndTheStoredChoices) {
  fixture.settings.autoSignIn = true;
  fixture.settings.remember = true;
  LoginDialog& dialog = open(Id::loginOnlyDialogID);
  EXPECT_EQ(L"Authorization Required", textOf(dialog));
  EXPECT_EQ(L"demo@demo.quenby.test", textOf(dialog.userStatic_));
  EXPECT_EQ(L"(Proxy: sip.demo.quenby.test)", textOf(dialog.proxyStatic_));
  EXPECT_TRUE(dialog.signMeCheck_.isChecked());
  EXPECT_TRUE(dialog.rememberCheck_.isChecked());
  EXPECT_EQ(L"Cancel", textOf(dialog.cancelButton_));

  // A proxy given in the request is shown as it stands, port included, the next time the dialog
  // opens.
  fixture.request.proxy = L"10.1.2.3:5061";
  LoginDialog& again = open(Id::loginOnlyDialogID);
  EXPECT_EQ(L"(Proxy: 10.1.2.3:5061)", textOf(again.proxyStatic_));
}

// A profile without an account (the wizard cancelled) has no user, domain or
// proxy: the window shows no lone "@" and no empty proxy label.
TEST_F(LoginDialogTest, WhatOfTheAccountIsNotSetIsLeftOut) {
  struct Row {
    const wchar_t* user;
    const wchar_t* domain;
    const wchar_t* shown;
  };
  // Nothing set, a user alone, a domain alone: the "@" belongs only between two parts that are
  // both there.
  for (const Row& row : {Row{L"", L"", L""}, Row{L"ann", L"", L"ann"}, Row{L"", L"demo.test", L"demo.test"}}) {
    SCOPED_TRACE(row.shown);
    fixture.settings.userName = row.user;
    fixture.settings.domain = row.domain;
    // Both sources of the proxy text are emptied, or the label would still have something to show.
    fixture.settings.proxyAddress.clear();
    fixture.request.proxy.clear();
    LoginDialog& dialog = open(Id::loginOnlyDialogID);
    EXPECT_EQ(row.shown, textOf(dialog.userStatic_));
    EXPECT_EQ(L"", textOf(dialog.proxyStatic_));
  }
}

TEST_F(LoginDialogTest, WithoutAutomaticSignInTheBoxFoldsAwayAndOkHandsTheStoredChoiceBack) {
  fixture.settings.allowAutoSignIn = false;
  // The stored choice is on while the box is hidden. OK must hand back true, so a user who could
  // not see the box does not lose the setting.
  fixture.settings.autoSignIn = true;
  LoginDialog& dialog = open(Id::loginOnlyDialogID);
  EXPECT_FALSE(dialog.signMeCheck_.IsWindowEnabled());
  // Not zero means folded away.
  EXPECT_NE(0, dialog.signMeCheck_.getCollapsedState());
  typeInto(dialog, dialog.passwordEdit_, L"pw");
  // SendMessage returns after the command has been handled, so the request can be checked on the
  // next line. The bare id leaves the high word 0, the code of a button click.
  dialog.SendMessage(WM_COMMAND, LoginDialog::Id::loginDialogOKButton, 0);
  EXPECT_TRUE(fixture.request.signInAutomatically);
}

TEST_F(LoginDialogTest, ARefusedPasswordWhileSignedInOffersLogoutUnlessWithheld) {
  struct Case {
    bool withheld;
    bool newPresence;
    const wchar_t* cancelText;
    bool boxesVisible;
  };
  // Logout is offered in the first row only, where it is not withheld. The check boxes disappear
  // in the last row, where logout is withheld and the new presence setting is on; withholding
  // alone leaves them visible.
  for (const Case& c : {Case{false, false, L"Logout", true}, Case{true, false, L"Cancel", true},
                        Case{true, true, L"Cancel", false}}) {
    SCOPED_TRACE(testing::Message() << "withheld=" << c.withheld << " newPresence=" << c.newPresence);
    // The settings are not reset between rows, so each row writes every value it depends on.
    fixture.request.passwordChallenged = true;
    fixture.request.logoutWithheld = c.withheld;
    fixture.settings.connected = true;
    fixture.settings.newPresenceAlgorithm = c.newPresence;
    LoginDialog& dialog = open(Id::loginOnlyDialogID);
    // Zero means unfolded: the note asking for the password again is shown in all three rows.
    EXPECT_EQ(0, dialog.reEnterNote_.getCollapsedState());
    EXPECT_EQ(c.cancelText, textOf(dialog.cancelButton_));
    EXPECT_EQ(c.boxesVisible, dialog.rememberCheck_.IsWindowVisible() != FALSE);
    EXPECT_EQ(c.boxesVisible, dialog.signMeCheck_.IsWindowVisible() != FALSE);
  }
  // Not signed in: a refused password is an ordinary sign-in.
  fixture.settings.connected = false;
  LoginDialog& dialog = open(Id::loginOnlyDialogID);
  EXPECT_NE(0, dialog.reEnterNote_.getCollapsedState());
}

TEST_F(LoginDialogTest, OkHandsTheAnswersBackAndWipesThePasswordFromTheBox) {
  // Starts on a folder, so OK becomes available only through the click on leaf 3, and the 3 handed
  // back must come from that click.
  fixture.request.locationId = 1;
  LoginDialog& dialog = open(Id::loginLocationDialogID);
  // Neither of the values showModal returns in these tests, so it cannot be mistaken for an
  // outcome.
  int result = -2;
  // The lambda does not end the loop itself; the Enter it leaves behind does.
  win::ScopedModalAnswer answer([&](win::ModalLoop&) {
    typeInto(dialog, dialog.passwordEdit_, L"demo1234");
    dialog.rememberCheck_.SetCheck(BST_CHECKED);
    clickLocation(dialog, 3);
    // The loop takes Enter itself, through the dialog's pre-translation.
    pressKey(VK_RETURN);
  });
  result = dialog.showModal();
  EXPECT_EQ(0, result);
  EXPECT_EQ(L"demo", fixture.request.userName);
  EXPECT_EQ(VRQ::SelfCleanWString(L"demo1234"), fixture.request.password.get());
  EXPECT_TRUE(fixture.request.rememberPassword);
  EXPECT_FALSE(fixture.request.signInAutomatically);
  EXPECT_EQ(3u, fixture.request.locationId);
  // Exactly one write, and its value is false.
  EXPECT_EQ(std::vector<bool>{false}, fixture.settings.forwardWrites);
  // The password has moved to the request, and no copy of it may stay in the window.
  EXPECT_EQ(0, dialog.passwordEdit_.GetWindowTextLength());
  EXPECT_EQ(0, fixture.settings.cancels);
}

TEST_F(LoginDialogTest, TheLocationViewReturnsOnlyTheLocation) {
  fixture.request.locationId = 4;
  LoginDialog& dialog = open(Id::selectLocationDialogID);
  dialog.SendMessage(WM_COMMAND, LoginDialog::Id::loginDialogOKButton, 0);
  EXPECT_EQ(4u, fixture.request.locationId);
  // The settings do hold a user name, but this view did not ask for it, so it is not handed back.
  EXPECT_TRUE(fixture.request.userName.empty());
  EXPECT_TRUE(fixture.request.password.empty());
}

TEST_F(LoginDialogTest, CancelAndCloseTellTheNetworkLibraryTheSystemCloseDoesNot) {
  struct Case {
    const char* name;
    std::function<void(LoginDialog&)> end;
    // How often the settings must be told of the cancel.
    int cancels;
  };
  const std::vector<Case> cases = {
      {"Cancel", [](LoginDialog& d) { clickAt(d.cancelButton_.m_hWnd, POINT{5, 5}); }, 1},
      {"Close", [](LoginDialog& d) { clickAt(d.closeButton_.m_hWnd, POINT{5, 5}); }, 1},
      {"system close", [](LoginDialog& d) { d.PostMessage(WM_CLOSE, 0, 0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture outlives the rows, so the count starts again for each.
    fixture.settings.cancels = 0;
    LoginDialog& dialog = open(Id::loginOnlyDialogID);
    win::ScopedModalAnswer answer([&](win::ModalLoop&) {
      // Gives the dialog something to wipe: with an empty box the checks on the password would
      // prove nothing.
      typeInto(dialog, dialog.passwordEdit_, L"half typed");
      c.end(dialog);
      // Lets the click or the posted close reach the dialog before the lambda returns.
      pumpUntilIdle();
    });
    // All three ways out give the same result and drop the password; they differ only in the
    // cancel call.
    EXPECT_EQ(1, dialog.showModal());
    EXPECT_EQ(c.cancels, fixture.settings.cancels);
    EXPECT_TRUE(fixture.request.password.empty());
    EXPECT_EQ(0, dialog.passwordEdit_.GetWindowTextLength());
  }
}

// Tab walks the controls in the order the window makes them: from the
// password to the check boxes, then the button, Cancel and the cross last;
// Shift+Tab walks back.
TEST_F(LoginDialogTest, TabWalksFromThePasswordToTheCheckBoxesThenTheButtons) {
  LoginDialog& dialog = open(Id::loginOnlyDialogID);
  std::vector<HWND> walked;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    // An empty password would leave the remember box and OK disabled, and Tab passes over disabled
    // controls.
    typeInto(dialog, dialog.passwordEdit_, L"x");
    // Five steps from the password: remember, automatic sign-in, OK, Cancel, close.
    for (int step = 0; step < 5; ++step) {
      // The keys take the path a message loop gives them, through the
      // windows' pre-translation.
      pressPreTranslated(VK_TAB);
      walked.push_back(::GetFocus());
    }
    // Tab does not end the dialog, so the loop is ended by hand.
    loop.end(1);
  });
  dialog.showModal();
  const std::vector<HWND> expected = {dialog.rememberCheck_.m_hWnd, dialog.signMeCheck_.m_hWnd,
                                      dialog.okButton_.m_hWnd, dialog.cancelButton_.m_hWnd,
                                      dialog.closeButton_.m_hWnd};
  EXPECT_EQ(expected, walked);
}

TEST_F(LoginDialogTest, TheDialogIsPurelyModal) {
  LoginDialog& dialog = open(Id::loginOnlyDialogID);
  // Showing it as an ordinary view still returns true; the log line is what tells the caller that
  // it is not meant to be used so.
  EXPECT_TRUE(dialog.showView(0));
  EXPECT_TRUE(fixture.capture.logger().contains("This dialog is purely modal"));
}

TEST_F(LoginDialogTest, ALocationViewWithoutTheLocationFeatureIsReportedAndStillWorks) {
  // The view is opened although the settings say locations are not in use. That is logged, and the
  // preselected leaf 2 still enables OK.
  fixture.settings.useLocation = false;
  fixture.request.locationId = 2;
  LoginDialog& dialog = open(Id::selectLocationDialogID);
  EXPECT_TRUE(fixture.capture.logger().contains("getUseLocation()"));
  EXPECT_TRUE(dialog.isOkEnabled());
}

}  // namespace
}  // namespace VRQTest
