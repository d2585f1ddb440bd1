// The preferences' User page in its window: the user-name checks at OK, what
// OK stores (the passwords only when typed), the automatic start and sign-in
// boxes with their twin on the Network page, the address, the identity
// section and what Close puts back, and its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/MainWindow/IdentityDialogController.h"
#include "Controls/WindowText.h"
#include "Misc/StringUtils.h"
#include "PagesFixture.h"
#include "support/CaptureLogger.h"
#include "support/ReferencePicture.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"

namespace prefspages {
namespace {

using VRQ::UI::UserPrefsPage;
using VRQ::UI::windowTextOf;
using Texts = std::vector<std::wstring>;

class UserPrefsPageTest : public PagesTest {
 protected:
  UserPrefsPageTest() {
    VRQ::Data::NetworkConfig server;
    server.proxyAddress = L"proxy.demo.test";
    server.domain = L"demo.test";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, true, false);
    user().setUserName(L"ann");
    user().setSipUserName(L"ann");
    user().setActiveIPAddr(L"192.0.2.10");
    user().setPrimaryDid(L"+1 555 0100");
    EXPECT_TRUE(prefs().savePrefs(false));
  }
  static VRQ::Data::UserPrefs& user() { return prefs().getUserPrefs(); }
  UserPrefsPage& page() { return window()->userPage_; }
  bool collapsed() { return page().identityContainer_.getCollapsedState() != 0; }
};

struct NameRow {
  const char* name;
  const wchar_t* typed;
  bool signedIn;
  bool localDirectory;
  bool dontWarnBefore;
  int answer;
  bool ticked;
  Texts boxes;
  bool closed;
  const wchar_t* storedName;
  const wchar_t* editAfter;  // the edit's text when the window stayed open
  bool dontWarnAfter;
};

const wchar_t* const kQuestion =
    L"PREFERENCES_USERNAMECHANGETITLE: PREFERENCES_USERNAMECHANGEMSG [MAINWINDOW_DONTSHOWAGAIN]";

class UserNameTest : public UserPrefsPageTest, public ::testing::WithParamInterface<NameRow> {};

TEST_P(UserNameTest, TheUserNameIsCheckedAtOK) {
  const NameRow& row = GetParam();
  VRQ::Data::KeswinIni::instance().readKeswinIniText(row.localDirectory ? "[Client]\nUseLocalDirectory=true\n"
                                                                        : "[Client]\nUseLocalDirectory=false\n");
  prefs().getUserIntfPrefs().setDontWarnOnUserNameChangeInPrefs(row.dontWarnBefore);
  signIn(row.signedIn);
  dialogs_.answers = {row.answer};
  dialogs_.ticked = row.ticked;
  ASSERT_NE(nullptr, open());
  type(page().userNameEdit_, row.typed);

  EXPECT_EQ(row.closed, ok());
  EXPECT_EQ(row.boxes, dialogs_.asked);
  EXPECT_EQ(row.dontWarnAfter, prefs().getUserIntfPrefs().getDontWarnOnUserNameChangeInPrefsValue());
  if (!row.closed) {
    EXPECT_EQ(row.editAfter, windowTextOf(page().userNameEdit_));
    EXPECT_TRUE(close());
  }
  stored([&](PreferencesManager& disk) { EXPECT_EQ(row.storedName, disk.getUserPrefs().getUserName()); });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserNameTest,
    ::testing::Values(
        NameRow{"AnInvalidCharacter",
                L"ann smith",
                false,
                false,
                false,
                VRQ::kAnswerYes,
                false,
                {L"PREFERENCES_USERNAMEERR_TITLE: PREFERENCES_USERNAMEERR_MSG"},
                false,
                L"ann",
                L"ann smith",
                false},
        NameRow{"TheSameNameInOtherLetterCase",
                L"ANN",
                true,
                false,
                false,
                VRQ::kAnswerYes,
                false,
                {},
                true,
                L"ANN",
                L"",
                false},
        NameRow{"ANewNameWhileSignedInIsReset",
                L"bob",
                true,
                false,
                false,
                VRQ::kAnswerYes,
                false,
                {L"PREFERENCES_LOGOUTNEEDED: PREFERENCES_LOGOUTCHANGENAME"},
                false,
                L"ann",
                L"ann",
                false},
        NameRow{
            "AnsweredYes", L"bob", false, false, false, VRQ::kAnswerYes, false, {kQuestion}, true, L"bob", L"", false},
        NameRow{"AnsweredYesNotAgain",
                L"bob",
                false,
                false,
                false,
                VRQ::kAnswerYes,
                true,
                {kQuestion},
                true,
                L"bob",
                L"",
                true},
        NameRow{"AnsweredNoNotAgain", L"bob", false, false, false, 3, true, {kQuestion}, false, L"ann", L"bob", true},
        NameRow{"AnsweredNo", L"bob", false, false, false, 3, false, {kQuestion}, false, L"ann", L"bob", false},
        NameRow{"WithALocalDirectoryNoQuestion", L"bob", false, true, false, 3, false, {}, true, L"bob", L"", false},
        NameRow{"NoQuestionWhenNotWanted", L"bob", false, false, true, 3, false, {}, true, L"bob", L"", true}),
    [](const ::testing::TestParamInfo<NameRow>& info) { return std::string(info.param.name); });

struct PasswordRow {
  const char* name;
  bool remembered;
  bool typePassword;  // else only the auto-start box changes
  const wchar_t* typed;
  bool rememberAfter;
  const wchar_t* passwordOnDisk;
  const wchar_t* sipPasswordOnDisk;
};

class PasswordTest : public UserPrefsPageTest, public ::testing::WithParamInterface<PasswordRow> {};

TEST_P(PasswordTest, OKStoresThePasswordsOnlyWhenOneWasTyped) {
  const PasswordRow& row = GetParam();
  user().setLoginInfo(VRQ::SelfCleanWString(L"secret-one"), row.remembered);
  user().setSipPassword(VRQ::SelfCleanWString(L"sip-secret"));
  ASSERT_TRUE(prefs().savePrefs(false));
  VRQTest::ScopedCapture capture;
  ASSERT_NE(nullptr, open());
  EXPECT_EQ(row.remembered ? L"secret-one" : L"", windowTextOf(page().passwordEdit_));
  if (row.typePassword) {
    type(page().passwordEdit_, row.typed);
  } else {
    toggle(page(), page().autoStartCheckBox_);
  }
  ASSERT_TRUE(ok());
  stored([&](PreferencesManager& disk) {
    EXPECT_EQ(row.rememberAfter, disk.getUserPrefs().getRememberPassword());
    EXPECT_EQ(row.passwordOnDisk, std::wstring(disk.getUserPrefs().getPassword().c_str()));
    EXPECT_EQ(row.sipPasswordOnDisk, std::wstring(disk.getUserPrefs().getSipPassword().c_str()));
    EXPECT_EQ(!row.typePassword, disk.getUserPrefs().getAutoStartInOutlook());
  });
  for (const char* secret : {"secret-one", "sip-secret", "typed-pw"})
    EXPECT_FALSE(capture.logger().contains(secret)) << secret;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PasswordTest,
    ::testing::Values(PasswordRow{"RememberedAndUntouched", true, false, L"", true, L"secret-one", L"sip-secret"},
                      PasswordRow{"NotRememberedAndUntouched", false, false, L"", false, L"", L"sip-secret"},
                      PasswordRow{"TypedWhileNotRemembered", false, true, L"typed-pw", true, L"typed-pw", L"typed-pw"},
                      PasswordRow{"TypedWhileRemembered", true, true, L"typed-pw", true, L"typed-pw", L"typed-pw"},
                      PasswordRow{"EmptiedWhileRemembered", true, true, L"", false, L"", L""}),
    [](const ::testing::TestParamInfo<PasswordRow>& info) { return std::string(info.param.name); });

TEST_F(UserPrefsPageTest, ACommittedNewNameReachesTheUserNameListenersOnce) {
  // The main controller is one of them: it clears the previous user's cache.
  struct Listener : VRQ::Data::Prefs::IUsernameHandler {
    void onUsernameChanged() override { ++calls; }
    int calls = 0;
  } listener;
  user().usernameHandlers_.add(&listener);
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nUseLocalDirectory=true\n");
  ASSERT_NE(nullptr, open());
  toggle(page(), page().autoStartCheckBox_);
  ASSERT_TRUE(ok());
  EXPECT_EQ(0, listener.calls) << "the same name is no change";
  ASSERT_NE(nullptr, open());
  type(page().userNameEdit_, L"bob");
  ASSERT_TRUE(ok());
  EXPECT_EQ(1, listener.calls);
  EXPECT_EQ(L"bob", user().getSipUserName());
  user().usernameHandlers_.remove(&listener);
}

TEST_F(UserPrefsPageTest, AutomaticStartGatesAutomaticSignInWhichTheNetworkPageFollows) {
  ASSERT_NE(nullptr, open());
  auto& login = page().autoLoginCheckBox_;
  auto& network = window()->networkPage_.signInCheckBox_;
  EXPECT_FALSE(page().autoStartCheckBox_.isChecked());
  EXPECT_FALSE(login.isChecked());
  EXPECT_FALSE(login.IsWindowEnabled()) << "no sign-in at start without a start";

  toggle(page(), page().autoStartCheckBox_);
  EXPECT_TRUE(login.IsWindowEnabled());
  EXPECT_FALSE(login.isChecked());
  toggle(page(), login);
  EXPECT_TRUE(network.isChecked()) << "the twin follows";
  toggle(window()->networkPage_, network);
  EXPECT_FALSE(login.isChecked()) << "and leads";
  toggle(window()->networkPage_, network);
  EXPECT_TRUE(login.isChecked());

  toggle(page(), page().autoStartCheckBox_);
  EXPECT_FALSE(login.isChecked());
  EXPECT_FALSE(login.IsWindowEnabled());
  EXPECT_TRUE(network.isChecked()) << "unchecking the start tells nobody";
  toggle(page(), page().autoStartCheckBox_);
  toggle(page(), login);
  ASSERT_TRUE(ok());
  stored([](PreferencesManager& disk) {
    EXPECT_TRUE(disk.getUserPrefs().getAutoStartInOutlook());
    EXPECT_TRUE(disk.getNetworkPrefs().getAutoSignIn());
  });
}

TEST_F(UserPrefsPageTest, WithoutALocalAddressNoConnectionIsShownAndStored) {
  for (bool connected : {true, false}) {
    SCOPED_TRACE(connected);
    addresses_ = connected ? std::vector<std::string>{"192.0.2.10"} : std::vector<std::string>{};
    ASSERT_NE(nullptr, open());
    const std::wstring expected = connected ? L"192.0.2.10" : L"No Connection";
    EXPECT_EQ(1, page().ipAddrCombo_.GetCount());
    EXPECT_EQ(0, page().ipAddrCombo_.GetCurSel());
    EXPECT_EQ(expected, windowTextOf(page().ipAddrCombo_));
    EXPECT_EQ(expected, windowTextOf(page().ipAddrText_));
    EXPECT_EQ(L"+1 555 0100", windowTextOf(page().phoneNumberEdit_));
    EXPECT_TRUE(page().phoneNumberEdit_.GetStyle() & ES_READONLY);
    toggle(page(), page().autoStartCheckBox_);
    ASSERT_TRUE(ok());
    stored([&](PreferencesManager& disk) { EXPECT_EQ(expected, disk.getUserPrefs().getActiveIPAddr()); });
  }
}

TEST_F(UserPrefsPageTest, TheIdentitySectionShowsWhenAllowedAndTheServiceSentIdentities) {
  struct Row {
    const char* ini;
    Texts uris;
    bool shown;
  } rows[] = {{"[SIP]\nAllowPreferredId=true\n", {L"<sip:ann@demo.test>", L"<sip:ann.smith@demo.test>"}, true},
              {"[SIP]\nAllowPreferredId=false\n", {L"<sip:ann@demo.test>", L"<sip:ann.smith@demo.test>"}, false},
              {"[SIP]\nAllowPreferredId=true\n", {}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ini);
    VRQ::Data::KeswinIni::instance().readKeswinIniText(row.ini);
    user().setAssociatedURIs(row.uris);
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(row.shown, !collapsed());
    EXPECT_TRUE(close());
  }
  // No identities yet: they arrive while the window is open.
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[SIP]\nAllowPreferredId=true\n");
  user().setAssociatedURIs({});
  ASSERT_NE(nullptr, open());
  EXPECT_TRUE(collapsed());
  user().setAssociatedURIs({L"<sip:ann@demo.test>", L"<sip:ann.smith@demo.test>"});
  EXPECT_FALSE(collapsed()) << "shown on arrival";
  user().setPreferredIdentity(L"<sip:ann.smith@demo.test>");
  EXPECT_EQ(L"sip:ann.smith@demo.test", windowTextOf(page().currentIdentityText_));

  // Once an OK has begun (here refused), news no longer reaches the page.
  type(page().userNameEdit_, L"not valid");
  EXPECT_FALSE(ok());
  user().setAssociatedURIs({});
  EXPECT_FALSE(collapsed());
  user().setPreferredIdentity(L"<sip:ann@demo.test>");
  EXPECT_EQ(L"sip:ann.smith@demo.test", windowTextOf(page().currentIdentityText_));
}

TEST_F(UserPrefsPageTest, CloseRestoresTheIdentitySeenAtOpeningAndSignedInTheDialogIsRefused) {
  user().setAssociatedURIs({L"<sip:ann@demo.test>", L"<sip:ann.smith@demo.test>"});
  user().setPreferredIdentity(L"<sip:ann@demo.test>");
  dialogs_.onDialog = [](unsigned long viewId, void*) {
    EXPECT_EQ(VRQ::Controller::IdentityDialogController::kViewId, viewId);
    VRQ::Controller::IdentityDialogController chooser;
    chooser.onOKButtonClicked(L"sip:ann.smith@demo.test");
    return 0;
  };
  ASSERT_NE(nullptr, open());
  EXPECT_EQ(L"sip:ann@demo.test", windowTextOf(page().currentIdentityText_));

  signIn(true);
  click(page(), UserPrefsPage::Id::userPrefsChangeIdentityButton);
  EXPECT_EQ(Texts{L"PREFERENCES_LOGOUTNEEDED: PREFERENCES_LOGOUTCHANGEIDENTITY"}, dialogs_.asked);
  EXPECT_EQ(L"<sip:ann@demo.test>", user().getPreferredIdentity());

  signIn(false);
  dialogs_.asked.clear();
  click(page(), UserPrefsPage::Id::userPrefsChangeIdentityButton);
  EXPECT_EQ(Texts{L"dialog 5323"}, dialogs_.asked);
  EXPECT_EQ(L"<sip:ann.smith@demo.test>", user().getPreferredIdentity()) << "stored at once";
  EXPECT_EQ(L"sip:ann.smith@demo.test", windowTextOf(page().currentIdentityText_));

  ASSERT_TRUE(close());
  EXPECT_EQ(L"<sip:ann@demo.test>", user().getPreferredIdentity());
  stored(
      [](PreferencesManager& disk) { EXPECT_EQ(L"<sip:ann@demo.test>", disk.getUserPrefs().getPreferredIdentity()); });
}

// The service's identities come in after the page was filled: Close did not
// change them, so it puts nothing back over them.
TEST_F(UserPrefsPageTest, CloseKeepsAnIdentityTheServiceSentWhileTheWindowWasOpen) {
  ASSERT_NE(nullptr, open());
  user().setAssociatedURIs({L"<sip:ann@demo.test>", L"<sip:ann.smith@demo.test>"});
  user().setPreferredIdentity(L"<sip:ann@demo.test>");
  EXPECT_EQ(L"sip:ann@demo.test", windowTextOf(page().currentIdentityText_));
  ASSERT_TRUE(close());
  EXPECT_EQ(L"<sip:ann@demo.test>", user().getPreferredIdentity());
  stored(
      [](PreferencesManager& disk) { EXPECT_EQ(L"<sip:ann@demo.test>", disk.getUserPrefs().getPreferredIdentity()); });
}

TEST_F(UserPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  // Signed in to the demo service, which sends these two identities.
  signIn(true);
  user().setUserName(L"demo");
  user().setSipUserName(L"demo");
  user().setAssociatedURIs({L"sip:demo@demo.quenby.test", L"tel:+15550100"});
  user().setPreferredIdentity(L"sip:demo@demo.quenby.test");
  prefs().getNetworkPrefs().setActiveLocationId(7, L"Head Office");
  PreferencesWindow* w = open();
  ASSERT_NE(nullptr, w);
  EXPECT_TRUE(theme_.errors.empty()) << (theme_.errors.empty() ? "" : VRQ::toUtf8(theme_.errors[0]));
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "user-page.png"));
}

}  // namespace
}  // namespace prefspages
