/*
 * Runs the sign-in dialog over preferences loaded from a scratch profile, in both directions.
 * Values written to the preferences must show up in the controls, and pressing OK must carry the
 * forward choice back to them and the password into the request.
 */
#include <gtest/gtest.h>

#include <string>

#include "LoginFixture.h"
#include "Misc/StringUtils.h"
#include "Skin/ControlIds.h"
#include "Skin/SkinManager.h"
#include "UI/Login/PrefsLoginSettings.h"
#include "support/ScratchFolder.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"

namespace VRQTest {
namespace {

// The dialog over the profile's stored preferences, as the program runs it.
TEST(PrefsLoginSettingsTest, TheDialogShowsTheProfilesPreferencesAndStoresTheForwardChoice) {
  // Declared first so that the folder outlives the preferences loaded from it.
  ScratchFolder folder;
  VRQ::Data::PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(folder.file("Profiles/me/Data")), false)) << prefs.getLastError();
  prefs.getUserPrefs().setUserName(L"demo");
  prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"demo1234"), true);
  VRQ::Data::NetworkConfig first;
  first.proxyAddress = L"sip1.demo.quenby.test";
  first.domain = L"other.test";
  VRQ::Data::NetworkConfig second;
  second.proxyAddress = L"sip.demo.quenby.test";
  second.domain = L"demo.quenby.test";
  // Index 1 selects `second`, so the dialog must show demo.quenby.test and its proxy, not
  // other.test.
  prefs.getNetworkPrefs().setNetworkPrefsValues({first, second}, 1, {}, true, true);

  VRQ::Controller::PrefsLoginSettings settings(prefs, nullptr);
  // Lends only the theme, the owner and the request; its own fake settings and open() stay unused.
  LoginFixture ui;
  VRQ::Controller::LoginDialogController controller(&ui.request, settings);
  VRQ::UI::LoginDialog dialog(&controller, ui.owner.get(), VRQ::Skin::ControlId::loginOnlyDialogID);
  VRQ::Skin::SkinManager::instance().skinWindow(&dialog, VRQ::Skin::ControlId::loginOnlyDialogID);
  EXPECT_EQ(L"demo@demo.quenby.test", textOf(dialog.userStatic_));
  EXPECT_EQ(L"(Proxy: sip.demo.quenby.test)", textOf(dialog.proxyStatic_));
  EXPECT_EQ(L"demo1234", textOf(dialog.passwordEdit_));
  EXPECT_TRUE(dialog.signMeCheck_.isChecked());
  EXPECT_TRUE(dialog.isOkEnabled());

  dialog.forwardCheck_.setChecked(true);
  // SendMessage returns after the handler has run, so the results can be checked at once.
  dialog.SendMessage(WM_COMMAND, VRQ::UI::LoginDialog::Id::loginDialogOKButton, 0);
  EXPECT_TRUE(prefs.getNetworkPrefs().isForwardFromMobile());
  EXPECT_EQ(VRQ::SelfCleanWString(L"demo1234"), ui.request.password.get());
}

}  // namespace
}  // namespace VRQTest
