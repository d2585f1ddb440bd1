// The shell's prompts for an LDAP address book and its credentials, as the
// LDAP preference group asks them: what they show, what OK hands back, and
// that Cancel hands back nothing.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>

#include "Misc/ResourcesManager.h"
#include "Shell/LDAPEntryDialogs.h"
#include "support/WindowTexts.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQTest {
namespace {

using VRQ::Data::LDAPConfig;
using VRQ::Data::LDAPCredentials;
using VRQ::UI::LDAPAddressBookDialog;
using VRQ::UI::LDAPCredentialsDialog;

class LDAPEntryDialogsTest : public ::testing::Test {
 protected:
  LDAPEntryDialogsTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getStringTablesPath());
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  }
  static void set(HWND dialog, int id, const wchar_t* text) { SetWindowTextW(GetDlgItem(dialog, id), text); }
  static void press(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  VRQ::UI::LDAPEntryEditor editor_;
};

TEST_F(LDAPEntryDialogsTest, TheAddressBookPromptHandsBackWhatWasTyped) {
  std::wstring title;
  std::wstring port;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND dialog = loop.window();
    title = windowText(dialog);
    port = windowText(GetDlgItem(dialog, LDAPAddressBookDialog::PORT));
    set(dialog, LDAPAddressBookDialog::NAME, L"Corporate");
    set(dialog, LDAPAddressBookDialog::SERVER, L"ldap.demo.test");
    set(dialog, LDAPAddressBookDialog::PORT, L"636");
    set(dialog, LDAPAddressBookDialog::SEARCH_BASE, L"dc=demo,dc=test");
    press(dialog, IDOK);
  });
  LDAPConfig config;
  ASSERT_TRUE(editor_.editAddressBook(config, true));
  EXPECT_EQ(L"Add LDAP Address Book", title);
  EXPECT_EQ(L"389", port) << "the standard port to start with";
  EXPECT_EQ(L"Corporate", config.addressBookName);
  EXPECT_EQ(L"ldap.demo.test", config.server);
  EXPECT_EQ(636, config.port);
  EXPECT_EQ(L"dc=demo,dc=test", config.searchBase);
}

TEST_F(LDAPEntryDialogsTest, TheCredentialsPromptMasksThePasswordAndCancelKeepsThem) {
  LDAPCredentials credentials;
  credentials.addressBookName = L"Corporate";
  credentials.userName = L"ann";
  credentials.password = VRQ::SelfCleanWString(L"old-secret");
  bool masked = false;
  std::wstring title;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND dialog = loop.window();
    title = windowText(dialog);
    masked = (GetWindowLongW(GetDlgItem(dialog, LDAPCredentialsDialog::PASSWORD), GWL_STYLE) & ES_PASSWORD) != 0;
    set(dialog, LDAPCredentialsDialog::PASSWORD, L"new-secret");
    press(dialog, IDCANCEL);
  });
  EXPECT_FALSE(editor_.editCredentials(credentials));
  EXPECT_EQ(L"Credentials for Corporate", title);
  EXPECT_TRUE(masked);
  EXPECT_EQ(std::wstring(L"old-secret"), credentials.password.c_str());
}

TEST_F(LDAPEntryDialogsTest, OKHandsBackTheNewCredentials) {
  LDAPCredentials credentials;
  credentials.addressBookName = L"Corporate";
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    set(loop.window(), LDAPCredentialsDialog::USER_NAME, L"ann");
    set(loop.window(), LDAPCredentialsDialog::PASSWORD, L"new-secret");
    press(loop.window(), IDOK);
  });
  ASSERT_TRUE(editor_.editCredentials(credentials));
  EXPECT_EQ(L"ann", credentials.userName);
  EXPECT_EQ(std::wstring(L"new-secret"), credentials.password.c_str());
}

}  // namespace
}  // namespace VRQTest
