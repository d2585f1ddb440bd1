// The preferences' LDAP page in its window over the LDAP preference group,
// the entry data given by a test editor: the buttons by list and
// credentials-only switch, the removal question, editing, the schema map's
// dialog, and Close giving back the entries of the last OK.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "support/ReferencePicture.h"
#include "vrqdata/LDAPPrefs.h"
#include "vrqdata/UserIntfPrefs.h"

namespace prefspages {
namespace {

using VRQ::Data::LDAPConfig;
using VRQ::Data::LDAPCredentials;
using VRQ::Data::LDAPPrefs;
using VRQ::UI::LDAPPrefsPage;
using Texts = std::vector<std::wstring>;

// Gives the next prepared entry, or cancels when none is left.
struct Editor : LDAPPrefs::IEntryEditor {
  // The call is logged before config is replaced, so an edit that renames a book is listed under
  // its old name. With no entry prepared the method returns false and leaves config as it was,
  // which stands for a cancelled editor.
  bool editAddressBook(LDAPConfig& config, bool adding) override {
    calls.push_back((adding ? L"add" : L"edit ") + config.addressBookName);
    if (configs.empty()) return false;
    config = configs.front();
    configs.pop_front();
    return true;
  }
  // Accepts each time and changes only the user name and the password, so a test can recognise
  // edited credentials by ann and ldap-secret.
  bool editCredentials(LDAPCredentials& credentials) override {
    calls.push_back(L"credentials " + credentials.addressBookName);
    credentials.userName = L"ann";
    credentials.password = VRQ::SelfCleanWString(L"ldap-secret");
    return true;
  }
  // Used up from the front, one entry for each accepted add or edit.
  std::deque<LDAPConfig> configs;
  Texts calls;
};

LDAPConfig book(const wchar_t* name, const wchar_t* server = L"ldap.demo.test") {
  LDAPConfig config;
  config.addressBookName = name;
  config.server = server;
  config.searchBase = L"dc=demo,dc=test";
  return config;
}

// The entry editor is a member of the fixture, and the preference group holds a pointer to it for
// the length of a test.
class LDAPPrefsPageTest : public PagesTest {
 protected:
  LDAPPrefsPageTest() {
    // Set before a test opens the window, so the page is built under these switches.
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nAllowGAB=true\nAllowLDAP=true\n");
    ldap().setEntryEditor(&editor_);
  }
  // Takes the pointer out while editor_ still exists, since members are destroyed after this body.
  // The group would otherwise keep a dangling pointer.
  ~LDAPPrefsPageTest() override { ldap().setEntryEditor(nullptr); }
  static LDAPPrefs& ldap() { return prefs().getLDAPPrefs(); }
  // Reads through window(), so it can be used only while the preferences window is open, not after
  // ok() or close() has ended it.
  LDAPPrefsPage& page() { return window()->ldapPage_; }
  PreferencesWindow* openLdap() { return open(L"LDAP"); }
  // Adds a book through the data group without the page, so it works before the window is open.
  // The entry is queued first because addLDAPAddressBook() asks the editor for it. The call leaves
  // an entry in editor_.calls.
  void add(const LDAPConfig& config) {
    editor_.configs.push_back(config);
    ASSERT_TRUE(ldap().addLDAPAddressBook());
  }
  Texts listed() {
    Texts texts;
    for (int i = 0; i < page().serverList_.GetCount(); ++i) {
      // GetText also writes the terminating null, which GetTextLen does not count. For Corporate
      // the buffer has 10 characters and is cut back to 9 afterwards.
      std::wstring text(static_cast<size_t>(page().serverList_.GetTextLen(i)) + 1, L'\0');
      page().serverList_.GetText(i, &text[0]);
      text.resize(text.size() - 1);
      texts.push_back(text);
    }
    return texts;
  }
  static Texts names(const std::vector<LDAPConfig>& configs) {
    Texts texts;
    for (const LDAPConfig& c : configs) texts.push_back(c.addressBookName);
    return texts;
  }
  bool enabled(CWnd& button) { return button.IsWindowEnabled() != FALSE; }

  Editor editor_;
};

TEST_F(LDAPPrefsPageTest, AnEmptyListOffersOnlyAddAndTheFirstBookEnablesEditAndRemove) {
  ASSERT_NE(nullptr, openLdap());
  EXPECT_EQ(L"LDAP", window()->currentPageName());
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(enabled(page().addButton_));
  EXPECT_FALSE(enabled(page().editButton_));
  EXPECT_FALSE(enabled(page().removeButton_));
  // Any dialog opened from here on fails the test. This is how the click on Advanced with an empty
  // list is shown to do nothing.
  dialogs_.onDialog = [](unsigned long, void*) {
    ADD_FAILURE() << "no schema map without a book";
    return 1;
  };
  click(page(), LDAPPrefsPage::Id::ldapPrefsAdancedButton);
  click(page(), LDAPPrefsPage::Id::ldapPrefsEditButton);
  EXPECT_TRUE(editor_.calls.empty());

  // One entry for two clicks on Add: the first takes it, and the second finds the queue empty and
  // counts as cancelled.
  editor_.configs = {book(L"Corporate")};
  click(page(), LDAPPrefsPage::Id::ldapPrefsAddButton);
  EXPECT_EQ(Texts{L"Corporate"}, listed());
  EXPECT_EQ(0, page().serverList_.GetCurSel());
  EXPECT_TRUE(enabled(page().editButton_));
  EXPECT_TRUE(enabled(page().removeButton_));
  click(page(), LDAPPrefsPage::Id::ldapPrefsAddButton);
  EXPECT_EQ(Texts{L"Corporate"}, listed()) << "a cancelled add changes nothing";
}

TEST_F(LDAPPrefsPageTest, CredentialsOnlyFixesTheListAndEditsOnlyTheCredentials) {
  add(book(L"Corporate"));
  add(book(L"Partners", L"ldap.partner.test"));
  // Set before the window opens, because the buttons are checked straight after opening.
  VRQ::Data::KeswinIni::instance().ldapCredentialsOnly = true;
  ASSERT_NE(nullptr, openLdap());
  EXPECT_FALSE(enabled(page().addButton_));
  EXPECT_FALSE(enabled(page().removeButton_));
  EXPECT_TRUE(enabled(page().editButton_));
  page().serverList_.SetCurSel(1);
  // Drops the entries that the two add() calls logged, so only the click on Edit is compared.
  editor_.calls.clear();
  click(page(), LDAPPrefsPage::Id::ldapPrefsEditButton);
  // The same button asks for credentials instead of the whole address book, and for the selected
  // second book.
  EXPECT_EQ(Texts{L"credentials Partners"}, editor_.calls);
  EXPECT_EQ(1, page().serverList_.GetCurSel());
  EXPECT_EQ(L"ldap.partner.test", ldap().getListofCurrentLDAPConfigs()[1].server);
  ASSERT_TRUE(ok());
  stored([](PreferencesManager& disk) {
    const std::vector<LDAPCredentials> credentials = disk.getLDAPPrefs().getListofCurrentLDAPCredentials();
    // The size is asserted before the entries are indexed. The empty user name of the first book
    // shows that only the selected one was edited.
    ASSERT_EQ(2u, credentials.size());
    EXPECT_EQ(L"ann", credentials[1].userName);
    EXPECT_EQ(std::wstring(L"ldap-secret"), credentials[1].password.c_str());
    EXPECT_EQ(L"", credentials[0].userName);
  });
}

// The tick counts even though the answer keeps the book: the preference is set, the list is
// unchanged and the page is not dirty. The next click on Remove then takes Corporate out without
// asking.
TEST_F(LDAPPrefsPageTest, TheRemovalQuestionKeepsTheBookOnNoAndIsNotAskedOnceTicked) {
  add(book(L"Corporate"));
  add(book(L"Partners"));
  ASSERT_NE(nullptr, openLdap());
  dialogs_.answers = {3};
  dialogs_.ticked = true;
  click(page(), LDAPPrefsPage::Id::ldapPrefsRemoveButton);
  EXPECT_EQ(Texts{L"LDAP_REMOVE_CONFIG: Are you sure you want to remove the configuration for Corporate? "
                  L"[MAINWINDOW_DONTSHOWAGAIN]"},
            dialogs_.asked);
  EXPECT_EQ((Texts{L"Corporate", L"Partners"}), listed());
  EXPECT_TRUE(prefs().getUserIntfPrefs().getDontWarnOnRemoveLDAPConfigValue());
  EXPECT_FALSE(page().isDirty());

  // No answer is prepared for this click, and the count of questions staying at 1 shows that none
  // was needed.
  click(page(), LDAPPrefsPage::Id::ldapPrefsRemoveButton);
  EXPECT_EQ(1u, dialogs_.asked.size()) << "not asked again";
  EXPECT_EQ(Texts{L"Partners"}, listed());
  // Nothing is selected by hand here, so the removal before must have left the remaining book
  // selected.
  click(page(), LDAPPrefsPage::Id::ldapPrefsRemoveButton);
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(enabled(page().editButton_));
  EXPECT_FALSE(enabled(page().removeButton_));
}

TEST_F(LDAPPrefsPageTest, EditingTheSecondBookKeepsItSelected) {
  add(book(L"Corporate"));
  add(book(L"Partners"));
  ASSERT_NE(nullptr, openLdap());
  page().serverList_.SetCurSel(1);
  editor_.configs = {book(L"Suppliers", L"ldap.suppliers.test")};
  click(page(), LDAPPrefsPage::Id::ldapPrefsEditButton);
  EXPECT_EQ((Texts{L"Corporate", L"Suppliers"}), listed());
  EXPECT_EQ(1, page().serverList_.GetCurSel());
  EXPECT_TRUE(page().isDirty());
  VRQ::Data::LDAPSchemaMap map;
  // Schema maps are looked up by book name. If the rename did not carry the map along, there would
  // be none under Suppliers.
  EXPECT_TRUE(ldap().getSchemaMap(L"Suppliers", map));
  EXPECT_EQ(LDAPPrefs::defaultSchemaMap(), map) << "the map goes with the new name";
}

TEST_F(LDAPPrefsPageTest, CloseReturnsToTheLastOK) {
  add(book(L"Corporate"));
  // Lets the editor give Corporate a password, which the end of the test uses to see whether the
  // credentials come back too.
  ldap().editLDAPCredentials(L"Corporate");
  ASSERT_TRUE(prefs().savePrefs(false));
  ASSERT_NE(nullptr, openLdap());
  // The first session ends with OK, so Corporate and Partners become the state that a later Close
  // has to restore.
  editor_.configs = {book(L"Partners")};
  click(page(), LDAPPrefsPage::Id::ldapPrefsAddButton);
  ASSERT_TRUE(ok());
  EXPECT_EQ((Texts{L"Corporate", L"Partners"}), names(ldap().getListofCurrentLDAPConfigs()));

  ASSERT_NE(nullptr, openLdap());
  editor_.configs = {book(L"Suppliers")};
  click(page(), LDAPPrefsPage::Id::ldapPrefsAddButton);
  // Switches the removal question off, so the click on Remove acts at once. It takes out
  // Corporate, which leaves Partners and the newly added Suppliers.
  prefs().getUserIntfPrefs().setDontWarnOnRemoveLDAPConfig(true);
  click(page(), LDAPPrefsPage::Id::ldapPrefsRemoveButton);
  EXPECT_EQ((Texts{L"Partners", L"Suppliers"}), listed());
  ASSERT_TRUE(close());
  EXPECT_EQ((Texts{L"Corporate", L"Partners"}), names(ldap().getListofCurrentLDAPConfigs()));
  // Corporate was removed in the closed session, so its credentials must be restored along with
  // its entry. Bringing back only the name would lose the password.
  const std::vector<LDAPCredentials> credentials = ldap().getListofCurrentLDAPCredentials();
  EXPECT_EQ(std::wstring(L"ldap-secret"), credentials[0].password.c_str()) << "back whole";
  stored([](PreferencesManager& disk) {
    EXPECT_EQ((Texts{L"Corporate", L"Partners"}), names(disk.getLDAPPrefs().getListofCurrentLDAPConfigs()));
  });
}

TEST_F(LDAPPrefsPageTest, AdvancedOpensTheSelectedBooksMapAndAChangedMapMarksThePage) {
  add(book(L"Corporate"));
  add(book(L"Partners"));
  ASSERT_NE(nullptr, openLdap());
  std::wstring asked;
  int answer = 1;
  // The dialog's data is a pointer to the book's name, which is copied out here. answer is
  // captured by reference, so the later assignment changes what the next click gets back.
  dialogs_.onDialog = [&](unsigned long viewId, void* data) {
    EXPECT_EQ(6185u, viewId);
    asked = *static_cast<std::wstring*>(data);
    return answer;
  };
  page().serverList_.SetCurSel(1);
  click(page(), LDAPPrefsPage::Id::ldapPrefsAdancedButton);
  EXPECT_EQ(L"Partners", asked);
  EXPECT_FALSE(page().isDirty());
  // 0 is what the schema map's dialog returns after OK and 1 after Cancel, so only the second
  // click marks the page as changed.
  answer = 0;
  click(page(), LDAPPrefsPage::Id::ldapPrefsAdancedButton);
  EXPECT_TRUE(page().isDirty());
}

TEST_F(LDAPPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  add(book(L"Corporate"));
  add(book(L"Partners"));
  PreferencesWindow* w = openLdap();
  ASSERT_NE(nullptr, w);
  // Checked before the picture, so a theme that failed to load is reported as such and not only as
  // a difference in the drawing.
  EXPECT_TRUE(theme_.errors.empty());
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "ldap-page.png"));
}

}  // namespace
}  // namespace prefspages
