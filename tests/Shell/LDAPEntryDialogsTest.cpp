// The shell's prompts for an LDAP address book and its credentials, as the
// LDAP preference group asks them: what they show, what OK hands back, and
// that Cancel hands back nothing.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Shell/LDAPEntryDialogs.h"
#include "support/WindowTexts.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQTest {
namespace {

using VRQ::Data::LDAPConfig;
using VRQ::Data::LDAPCredentials;
using VRQ::UI::LDAPAddressBookDialog;
using VRQ::UI::LDAPCredentialsDialog;

// gtest makes a new fixture for each test, so the string tables are loaded before each test body
// and no test sees an editor_ another one has used.
class LDAPEntryDialogsTest : public ::testing::Test {
 protected:
  LDAPEntryDialogsTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getStringTablesPath());
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  }
  // Replaces whatever the field held, so a preset such as the port need not be cleared first.
  static void set(HWND dialog, int id, const wchar_t* text) { SetWindowTextW(GetDlgItem(dialog, id), text); }
  // Sent, not posted: the dialog's handler has run when this returns. A box that the handler opens
  // is therefore answered inside this call, by the same modal answer, entered a second time.
  static void press(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  VRQ::UI::LDAPEntryEditor editor_;
};

TEST_F(LDAPEntryDialogsTest, TheAddressBookPromptHandsBackWhatWasTyped) {
  std::wstring title;
  std::wstring port;
  // In place before the prompt is asked for: editAddressBook returns only when its modal loop has
  // ended, and this answer is what ends it.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND dialog = loop.window();
    title = windowText(dialog);
    // Read before the field is overwritten below, so it is the value the prompt opens with.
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
  // The typed text "636" comes back as a number.
  EXPECT_EQ(636, config.port);
  EXPECT_EQ(L"dc=demo,dc=test", config.searchBase);
}

// What the address book cannot be used with is refused at OK with a box
// that says why, and the prompt stays open; nothing reaches the group.
TEST_F(LDAPEntryDialogsTest, BadInputIsRefusedWithABoxAndThePromptStaysOpen) {
  // The first row leaves all three fields empty and expects the name's box, so the name is checked
  // before the server and the port. A name of blanks counts as none. For the port, 70000 and 0 lie
  // outside 1 to 65535, the empty text is no number, and 65535 is the highest value accepted.
  struct Case {
    const wchar_t *name, *server, *port;
    const wchar_t* box;  // null: accepted
  } cases[] = {
      {L"", L"", L"", L"Enter a name for the address book."},
      {L"  ", L"ldap.demo.test", L"389", L"Enter a name for the address book."},
      {L"Corporate", L"", L"389", L"Enter the name or address of the LDAP server."},
      {L"Corporate", L"ldap.demo.test", L"70000",
       L"The port must be a number from 1 to 65535 (the standard LDAP port is 389)."},
      {L"Corporate", L"ldap.demo.test", L"0",
       L"The port must be a number from 1 to 65535 (the standard LDAP port is 389)."},
      {L"Corporate", L"ldap.demo.test", L"", L"The port must be a number from 1 to 65535 (the standard LDAP port is 389)."},
      {L"Corporate", L"ldap.demo.test", L"65535", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(std::wstring(c.name) + L"|" + c.server + L"|" + c.port));
    HWND prompt = nullptr;
    std::wstring box;
    bool openUnderTheBox = false;
    // A refused row comes here twice: first for the prompt, whose OK opens the box, then for the
    // box while that first call is still inside press.
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::MessageBox) {
        box = windowText(loop.window()) + L" | " + loop.description;
        openUnderTheBox = IsWindow(prompt) && IsWindowVisible(prompt);
        loop.end(IDOK);
        // Posted, so the prompt gets it once the box is gone and its own loop runs again. The
        // cancel is what makes editAddressBook return false.
        PostMessageW(prompt, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
      }
      prompt = loop.window();
      set(prompt, LDAPAddressBookDialog::NAME, c.name);
      set(prompt, LDAPAddressBookDialog::SERVER, c.server);
      set(prompt, LDAPAddressBookDialog::PORT, c.port);
      press(prompt, IDOK);
      // Refused without a word: fail, not hang.
      if (c.box != nullptr && box.empty()) PostMessageW(prompt, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    LDAPConfig config;
    const bool accepted = editor_.editAddressBook(config, true);
    if (c.box == nullptr) {
      EXPECT_TRUE(accepted);
      EXPECT_TRUE(box.empty()) << VRQ::toUtf8(box);
      EXPECT_EQ(65535, config.port);
      continue;
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(std::wstring(L"LDAP Address Book | ") + c.box, box);
    EXPECT_TRUE(openUnderTheBox);
    // 389 is what a fresh LDAPConfig holds: the refused 70000 and 0 never got into it, and neither
    // did the name "Corporate".
    EXPECT_EQ(389, config.port);
    EXPECT_EQ(L"", config.addressBookName);
  }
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
    // Reads the style of the live control: with ES_PASSWORD an edit control draws a mask character
    // in place of each typed one.
    masked = (GetWindowLongW(GetDlgItem(dialog, LDAPCredentialsDialog::PASSWORD), GWL_STYLE) & ES_PASSWORD) != 0;
    set(dialog, LDAPCredentialsDialog::PASSWORD, L"new-secret");
    // Cancelled after a new password was typed, so a prompt that wrote its fields back on Cancel
    // would lose "old-secret" and fail the last check.
    press(dialog, IDCANCEL);
  });
  EXPECT_FALSE(editor_.editCredentials(credentials));
  EXPECT_EQ(L"Credentials for Corporate", title);
  EXPECT_TRUE(masked);
  // Made a std::wstring so that the characters are compared, not two pointers.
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
