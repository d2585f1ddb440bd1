// The schema map of one LDAP address book, run modally through the view
// manager: the 18 boxes filled from the stored map, the client ini's
// switches, what OK stores (the fields without a box kept), a refused map
// told and kept, Cancel and the close box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controller/MainWindow/LDAPSchemaMapConfigController.h"
#include "Controls/WindowText.h"
#include "ModalDialogFixture.h"
#include "UI/Preferences/LDAPSchemaMapConfigWindow.h"
#include "support/ReferencePicture.h"
#include "vrqdata/LDAPPrefs.h"

namespace ldapmaptest {
namespace {

using VRQ::Data::LDAPConfig;
using VRQ::Data::LDAPPrefs;
using VRQ::Data::LDAPSchemaMap;
using VRQ::UI::LDAPSchemaMapConfigWindow;
using VRQ::UI::windowTextOf;
using Texts = std::vector<std::wstring>;

// Answers the add with the one book that the tests use and refuses to edit credentials, which are
// not needed here.
struct OneBook : LDAPPrefs::IEntryEditor {
  bool editAddressBook(LDAPConfig& config, bool) override {
    config.addressBookName = L"Corporate";
    config.server = L"ldap.demo.test";
    return true;
  }
  bool editCredentials(VRQ::Data::LDAPCredentials&) override { return false; }
};

// The entries of the box in list order, duplicates included. The buffer has room for the
// terminating null that GetLBText writes, and the null is cut off again.
Texts choices(VRQ::UI::SkinComboBox& box) {
  Texts texts;
  for (int i = 0; i < box.GetCount(); ++i) {
    std::wstring text(static_cast<size_t>(box.GetLBTextLen(i)) + 1, L'\0');
    box.GetLBText(i, &text[0]);
    text.resize(text.size() - 1);
    texts.push_back(text);
  }
  return texts;
}

class LDAPSchemaMapConfigWindowTest : public prefsdialogs::ModalDialogTest {
 protected:
  LDAPSchemaMapConfigWindowTest() : ModalDialogTest(VRQ::UI::registerLDAPSchemaMapConfigView) {
    // The editor lives only in this constructor, so it is set for the single add and taken out
    // again before it goes out of scope.
    OneBook editor;
    ldap().setEntryEditor(&editor);
    EXPECT_TRUE(ldap().addLDAPAddressBook());
    ldap().setEntryEditor(nullptr);
  }
  static LDAPPrefs& ldap() { return prefs().getLDAPPrefs(); }
  // Reads the map from the preference group in memory. It expects the book to exist, so it cannot
  // be used once a test has removed Corporate.
  static LDAPSchemaMap storedMap() {
    LDAPSchemaMap map;
    EXPECT_TRUE(ldap().getSchemaMap(L"Corporate", map));
    return map;
  }

  // Hands the dialog a pointer to the book's name, the same data that the page's Advanced button
  // passes. name_ is a member and so stays valid for the whole modal run.
  int run(const std::function<void(LDAPSchemaMapConfigWindow&)>& step) {
    return runDialog<LDAPSchemaMapConfigWindow>(LDAPSchemaMapConfigWindow::VIEW_ID, &name_, step);
  }

  std::wstring name_ = L"Corporate";
};

TEST_F(LDAPSchemaMapConfigWindowTest, TheBoxesShowTheStoredMapAndOfferEveryNameItUses) {
  LDAPSchemaMap map = LDAPPrefs::defaultSchemaMap();
  // With mail used by two fields, the lists must offer it twice: they hold one name for each entry
  // of the map and do not merge equal ones.
  map[17] = L"mail";  // used twice
  map.erase(16);      // no entry: an empty box
  ASSERT_TRUE(ldap().setSchemaMap(L"Corporate", map));
  Texts all;
  // Collected in the map's own order, and the comparison with the lists checks that order too. The
  // entry for 12 is included although it has no box.
  for (const auto& entry : map) all.push_back(entry.second);
  EXPECT_EQ(0, run([&](LDAPSchemaMapConfigWindow& dialog) {
              EXPECT_TRUE(theme_.errors.empty());
              EXPECT_EQ(L"LDAP Schema Mapping - Corporate", windowTextOf(dialog));
              ASSERT_EQ(18u, dialog.fieldMap_.size());
              EXPECT_EQ(0u, dialog.fieldMap_.count(12)) << "no box for 12";
              for (auto& entry : dialog.fieldMap_) {
                SCOPED_TRACE(entry.first);
                EXPECT_TRUE(entry.second->IsWindowEnabled());
                // A field without an entry gets an enabled box with neither text nor choices,
                // while the other boxes offer all names.
                if (entry.first == 16) {
                  EXPECT_EQ(L"", windowTextOf(*entry.second));
                  EXPECT_TRUE(choices(*entry.second).empty());
                  continue;
                }
                EXPECT_EQ(map[entry.first], windowTextOf(*entry.second));
                EXPECT_EQ(all, choices(*entry.second)) << "ipPhone of 12 and mail twice";
              }
              dialog.fieldMap_[5]->SetWindowText(L"surname");
              click(dialog, LDAPSchemaMapConfigWindow::OK_BUTTON);
            }));
  // Built from the map that was set, not from the default one, so each field that was not touched
  // must come back unchanged.
  LDAPSchemaMap expected = map;
  expected[5] = L"surname";
  expected[16] = L"";
  EXPECT_EQ(expected, storedMap()) << "12 is kept; 16 written empty";
  EXPECT_TRUE(boxes_.empty());
}

// Any one of the three switches is enough to disable all boxes. OK stays enabled and ends the
// dialog with 0, but the stored map remains the default one.
TEST_F(LDAPSchemaMapConfigWindowTest, UnderTheIniSwitchesTheMapIsOnlyShown) {
  const char* const inis[] = {"[Client]\nUseLDAPIni=true\n", "[Client]\nUseLDAPProv=true\n",
                              "[Client]\nUseLDAPGab=false\n"};
  for (const char* ini : inis) {
    SCOPED_TRACE(ini);
    // Each row's switch alone: the others as an installation has them.
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nUseLDAPIni=false\nUseLDAPProv=false\nUseLDAPGab=true\n");
    // Read on top of the text before it, so only this row's switch differs. Without that first
    // reading, a switch set by an earlier row would still be in force.
    VRQ::Data::KeswinIni::instance().readKeswinIniText(ini);
    EXPECT_EQ(0, run([](LDAPSchemaMapConfigWindow& dialog) {
                for (auto& entry : dialog.fieldMap_) {
                  EXPECT_FALSE(entry.second->IsWindowEnabled());
                  // SetWindowText works on a disabled box too. When OK is clicked the boxes
                  // therefore differ from the stored map, and the check afterwards shows that OK
                  // really skipped the store.
                  entry.second->SetWindowText(L"changed");
                }
                EXPECT_TRUE(dialog.okButton_.IsWindowEnabled());
                click(dialog, LDAPSchemaMapConfigWindow::OK_BUTTON);
              }))
        << "the caller still sees OK";
    EXPECT_EQ(LDAPPrefs::defaultSchemaMap(), storedMap());
  }
}

// The first pass clicks Cancel and the second sends WM_CLOSE. Both return 1 and drop the changed
// text.
TEST_F(LDAPSchemaMapConfigWindowTest, CancelAndTheCloseBoxStoreNothing) {
  for (int way = 0; way < 2; ++way) {
    EXPECT_EQ(1, run([way](LDAPSchemaMapConfigWindow& dialog) {
                dialog.fieldMap_[2]->SetWindowText(L"changed");
                if (way == 0) {
                  click(dialog, LDAPSchemaMapConfigWindow::CANCEL_BUTTON);
                } else {
                  dialog.SendMessage(WM_CLOSE);
                }
              }));
    EXPECT_EQ(LDAPPrefs::defaultSchemaMap(), storedMap());
  }
}

TEST_F(LDAPSchemaMapConfigWindowTest, AMapTheDataLibraryRefusesIsToldAndKept) {
  // The result is 1 although OK was clicked, so a caller does not take the refused map for a
  // stored one.
  EXPECT_EQ(1, run([](LDAPSchemaMapConfigWindow& dialog) {
              dialog.fieldMap_[2]->SetWindowText(L"changed");
              // The address book went meanwhile: its map can no longer be stored.
              ASSERT_TRUE(ldap().removeLDAPAddressBook(L"Corporate"));
              click(dialog, LDAPSchemaMapConfigWindow::OK_BUTTON);
            }));
  // An ASSERT, because the next line reads the first box.
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_NE(std::wstring::npos, boxes_[0].find(L"The schema mapping could not be stored."));
}

TEST_F(LDAPSchemaMapConfigWindowTest, TheDialogIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "the dialog did not come up";
  // drawn holds a failure until the step replaces it, so the test cannot pass without the dialog
  // having been shown.
  run([&](LDAPSchemaMapConfigWindow& dialog) {
    dialog.UpdateWindow();
    VRQTest::pumpUntilIdle();
    drawn = look.drawnAsReference(dialog.m_hWnd, QUENBY_UIPREFERENCES_DATA, "ldap-map.png");
    dialog.SendMessage(WM_CLOSE);
  });
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace ldapmaptest
