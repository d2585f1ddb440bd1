// What the preferences window with its own pages leaves in the profile's
// database: opening it and Cancel store nothing, OK stores the values the
// user changed and nothing else.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <win/modal.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "PagesFixture.h"
#include "UI/Preferences/IMPrefsPage.h"
#include "UI/Preferences/PreferencesCategories.h"
#include "UI/Preferences/PresencePrefsPage.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/UserPrefs.h"

namespace prefsstoretest {
namespace {

using prefspages::PagesTest;
using VRQ::Data::PreferencesManager;
using VRQ::UI::PreferencesWindow;
namespace C = VRQ::UI::PrefsCategory;
using Rows = std::map<std::pair<std::string, std::string>, std::string>;

class PreferencesStoreTest : public PagesTest {
 protected:
  PreferencesStoreTest() {
    // A profile a user has used: a value here and there, most never set.
    prefs().getUserPrefs().setUserName(L"ann@example.com");
    prefs().getUserPrefs().setDisplayName(L"Ann Example");
    prefs().getAudioPrefs().setCallSoundsEnabled(false);
    prefs().getDisplayPrefs().setDisplayPrefsValues(true, true, 500);
    EXPECT_TRUE(prefs().savePrefs(true)) << prefs().getLastError();
  }
  // Every row of the profile's values, read from the file by a connection of
  // the test's own.
  Rows rows() const {
    Rows rows;
    sqlite3* db = nullptr;
    const std::string file = VRQ::toUtf8(profile()) + "/" + PreferencesManager::kDatabaseFileName;
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* row = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT grp, key, value FROM prefs", -1, &row, nullptr));
    while (row != nullptr && sqlite3_step(row) == SQLITE_ROW) {
      auto column = [row](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, i))); };
      rows[{column(0), column(1)}] = column(2);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    return rows;
  }
  // The rows of `after` that are new or differ from `before`, and those gone.
  static Rows changed(const Rows& before, const Rows& after) {
    Rows out;
    for (const auto& row : after) {
      auto was = before.find(row.first);
      if (was == before.end() || was->second != row.second) out.insert(row);
    }
    for (const auto& row : before)
      if (after.count(row.first) == 0) out[row.first] = "(gone)";
    return out;
  }
  static std::string shown(const Rows& rows) {
    std::string text;
    for (const auto& row : rows) text += row.first.first + "/" + row.first.second + "=" + row.second + "\n";
    return text;
  }
};

TEST_F(PreferencesStoreTest, OpeningAndCancelOnEveryPageStoreNothing) {
  const Rows before = rows();
  ASSERT_FALSE(before.empty());
  PreferencesWindow* opened = open();
  ASSERT_NE(nullptr, opened);
  EXPECT_EQ("", shown(changed(before, rows()))) << "written by the opening";
  // Every page shown once, as a user looking through them would.
  for (const std::wstring& category : opened->listedCategories()) {
    opened->categoryList_.SetCurSel(opened->categoryList_.FindStringExact(-1, category.c_str()));
    opened->SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowCategoryListBox, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(opened->categoryList_.GetSafeHwnd()));
  }
  VRQTest::pumpUntilIdle();
  ASSERT_TRUE(close());
  EXPECT_EQ("", shown(changed(before, rows()))) << "written by Cancel";
}

TEST_F(PreferencesStoreTest, OkStoresOnlyTheValueTheUserChanged) {
  const Rows before = rows();
  open(VRQ::Data::text(C::INSTANTMESSAGING));
  auto* im = dynamic_cast<VRQ::UI::IMPrefsPage*>(window()->pages().at(window()->currentPageName()));
  ASSERT_NE(nullptr, im);
  ASSERT_TRUE(im->soundAlertCheckBox_.isChecked());
  toggle(*im, im->soundAlertCheckBox_);
  const std::string page = VRQ::toUtf8(window()->currentPageName());
  ASSERT_TRUE(ok());
  // With the page the window was left at, which it opens at next time.
  EXPECT_EQ("IM/SoundAlertOn=0\nUserSettings/PreferencesCategory=" + page + "\n",
            shown(changed(before, rows())));
}

TEST_F(PreferencesStoreTest, AnOkThatAPageRefusesStoresNothing) {
  const Rows before = rows();
  open(VRQ::Data::text(C::PRESENCE));
  auto* presence = dynamic_cast<VRQ::UI::PresencePrefsPage*>(window()->pages().at(window()->currentPageName()));
  ASSERT_NE(nullptr, presence);
  ASSERT_TRUE(presence->timerEdit_.IsWindowEnabled());
  type(presence->timerEdit_, L"601");
  std::vector<std::wstring> boxes;
  win::ScopedModalAnswer answer([&boxes](win::ModalLoop& loop) {
    boxes.push_back(loop.description);
    loop.end(IDOK);
  });
  EXPECT_FALSE(ok());
  EXPECT_EQ(1u, boxes.size());
  EXPECT_EQ("", shown(changed(before, rows())));
  // Put right, the same OK stores it.
  type(presence->timerEdit_, L"30");
  ASSERT_TRUE(ok());
  EXPECT_NE(std::string::npos, shown(changed(before, rows())).find("Presence/InactiveTimer=30\n"));
}

}  // namespace
}  // namespace prefsstoretest
