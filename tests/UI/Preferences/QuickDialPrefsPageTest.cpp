// The quick-dial page in the preferences window: rows added and removed,
// the limit, the checks at OK and what an OK or a Close stores.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GridEditing.h"
#include "PrefsPageFixture.h"
#include "UI/Preferences/QuickDialPrefsPage.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/QuickDialPrefs.h"

namespace prefspagetest {
namespace {

using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
using VRQ::UI::QuickDialPrefsPage;
using VRQ::UI::SkinGrid;
using Table = std::map<std::wstring, std::wstring>;

VRQ::Data::QuickDialPrefs& quickDials() { return VRQ::Data::PreferencesManager::instance().getQuickDialPrefs(); }

const std::wstring kEmpty = L"Quick Dial entries should not be empty.";
const std::wstring kNotUnique = L"Quick Dial entries should have unique names.";

// Opens the window with the quick-dial page alone and works on its grid. page_ is set while the
// window is being created, so the helpers that use it need a successful openQuickDial() first.
class QuickDialPrefsPageTest : public PrefsPageFixture {
 protected:
  QuickDialPrefsPage* openQuickDial() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          // pages_ owns the page and page_ merely points at it. Closing the window does not empty
          // pages_, so after a second opening the earlier page still exists while page_ names the
          // newer one.
          pages.push_back(std::make_unique<QuickDialPrefsPage>(controller, services));
          page_ = static_cast<QuickDialPrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::QUICKDIAL, QuickDialPrefsPage::VIEW_ID}};
        },
        L"Quick Dial Numbers");
    // page_ may be set although no window came up, so the result depends on the window.
    return opened != nullptr ? page_ : nullptr;
  }
  VRQ::UI::SkinGridEdit& grid() { return page_->quickDialGrid_; }
  std::wstring cell(int row, int column) { return cellText(grid(), row, column); }
  void typeCell(int row, int column, const std::wstring& text) { typeIntoCell(grid(), row, column, text); }
  void pressClose() {
    window()->SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowCancelButton, BN_CLICKED), 0);
    VRQTest::pumpUntilIdle();
    ASSERT_EQ(nullptr, window());
  }
  void add() { clickButton(*page_, QuickDialPrefsPage::ADD_BUTTON); }
  // Writes straight into the cells and replaces all rows, without the cell editor. The checks thus
  // get blanks and empty names exactly as given.
  void fill(const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
    grid().clear();
    for (const auto& row : rows) {
      SkinGrid::Item* item = grid().addItem();
      item->getSubItem(0)->setText(row.first);
      item->getSubItem(1)->setText(row.second);
    }
  }

  QuickDialPrefsPage* page_ = nullptr;
};

// The entries are handed over out of order. Of the two adds in a row the second has no effect,
// because an empty row is already there: 3 becomes 4. Once that row has a name, even without a
// number, the next add appends another and makes 5.
TEST_F(QuickDialPrefsPageTest, RowsComeInNameOrderAndAddTwiceGivesOneEmptyRow) {
  quickDials().setQuickDialMap({{L"zed", L"5550300"}, {L"Ann", L"5550100"}, {L"bob", L"5550200"}});
  QuickDialPrefsPage* page = openQuickDial();
  ASSERT_NE(nullptr, page);
  ASSERT_EQ(3u, grid().getItemCount());
  EXPECT_EQ(L"Ann", cell(0, 0));
  EXPECT_EQ(L"bob", cell(1, 0));
  EXPECT_EQ(L"zed", cell(2, 0));
  EXPECT_EQ(L"5550300", cell(2, 1));
  add();
  add();
  EXPECT_EQ(4u, grid().getItemCount());
  typeCell(3, 0, L"desk");
  add();
  EXPECT_EQ(5u, grid().getItemCount());
  EXPECT_TRUE(page->isDirty());
}

TEST_F(QuickDialPrefsPageTest, TheLimitRefusesAnotherRowUntilOneIsRemoved) {
  Table full;
  // Fills the table to its limit with q0 = 100, q1 = 101 and so on. The expected text and counts
  // below say 5, so they have to change together with maximumEntries_.
  for (unsigned i = 0; i < VRQ::Data::QuickDialPrefs::maximumEntries_; ++i)
    full[L"q" + std::to_wstring(i)] = std::to_wstring(100 + i);
  quickDials().setQuickDialMap(full);
  QuickDialPrefsPage* page = openQuickDial();
  ASSERT_NE(nullptr, page);
  add();
  EXPECT_EQ(std::vector<std::wstring>{L"No more than 5 Quick Dial numbers can be defined."}, takeBoxes());
  EXPECT_EQ(5u, grid().getItemCount());
  // A refused add must not mark the page as changed.
  EXPECT_FALSE(page->isDirty());
  // Remove works on the selected row. It brings the count to 4, which leaves room for the
  // following add to reach 5 without a box.
  grid().setSelected(0);
  clickButton(*page, QuickDialPrefsPage::REMOVE_BUTTON);
  add();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(5u, grid().getItemCount());
}

// The button follows the row count: enabled with one row, disabled with none, and enabled again by
// the add, although the new row is still empty.
TEST_F(QuickDialPrefsPageTest, RemovingTheLastRowDisablesRemoveAndAddingEnablesIt) {
  quickDials().setQuickDialMap({{L"a", L"1"}});
  QuickDialPrefsPage* page = openQuickDial();
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(page->removeButton_.IsWindowEnabled());
  grid().setSelected(0);
  clickButton(*page, QuickDialPrefsPage::REMOVE_BUTTON);
  EXPECT_FALSE(page->removeButton_.IsWindowEnabled());
  add();
  EXPECT_TRUE(page->removeButton_.IsWindowEnabled());
}

// An empty `box` means that the rows are accepted. Cells are judged after trimming, so " " counts
// as empty and " ann" collides with "ann". Names are compared with case, so "Ann" and "ann" may
// stand side by side, and a number may repeat.
TEST_F(QuickDialPrefsPageTest, OkChecksTheRows) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    std::wstring box;
  } cases[] = {
      {"an empty row", {{L"a", L"1"}, {L"", L""}}, kEmpty},
      {"a name without a number", {{L"a", L" "}}, kEmpty},
      {"a number without a name", {{L"  ", L"1"}}, kEmpty},
      {"names that collide after trimming", {{L" ann", L"1"}, {L"ann", L"2"}}, kNotUnique},
      {"the first bad row decides", {{L"a", L"1"}, {L"a", L"2"}, {L"", L""}}, kNotUnique},
      {"names differing in case only", {{L"Ann", L"1"}, {L"ann", L"2"}}, L""},
      {"two names on one number", {{L"a", L"1"}, {L"b", L"1"}}, L""},
  };
  QuickDialPrefsPage* page = openQuickDial();
  ASSERT_NE(nullptr, page);
  // Rows are examined from the top and the first bad one ends the check. With a, a and an empty
  // row, the repeated name in the second row is reported and the empty third is never reached.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(c.rows);
    PreferencesPage::ConflictSet conflicts;
    EXPECT_EQ(c.box.empty(), page->validateData(conflicts));
    EXPECT_EQ(c.box.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.box}, takeBoxes());
  }
}

TEST_F(QuickDialPrefsPageTest, OkStoresTheTrimmedTableAndCloseStoresNothing) {
  quickDials().setQuickDialMap({{L"old", L"1"}});
  QuickDialPrefsPage* page = openQuickDial();
  ASSERT_NE(nullptr, page);
  add();
  // Row 0 holds "old", so the added entry is row 1.
  typeCell(1, 0, L" desk ");
  typeCell(1, 1, L" 5550|100 ");
  // Typing drops the "|" but keeps the blanks around the number; trimming happens at OK.
  EXPECT_EQ(L" 5550100 ", cell(1, 1)) << "\"|\" never reaches a cell";
  pressClose();
  EXPECT_EQ((Table{{L"old", L"1"}}), quickDials().getQuickDialMap());

  // The second window is filled from the preferences, which still hold just "old", so the added
  // row has index 1 again.
  page = openQuickDial();
  ASSERT_NE(nullptr, page);
  add();
  typeCell(1, 0, L" desk ");
  typeCell(1, 1, L"+1 555 0100");
  pressOk();
  EXPECT_EQ(nullptr, window());
  // The blanks around " desk " are gone, while those inside "+1 555 0100" stay.
  EXPECT_EQ((Table{{L"desk", L"+1 555 0100"}, {L"old", L"1"}}), quickDials().getQuickDialMap());
}

TEST_F(QuickDialPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  quickDials().setQuickDialMap({{L"Front desk", L"5550100"}, {L"Helpdesk", L"5550142"}, {L"Mobile", L"+15550199"}});
  QuickDialPrefsPage* page = openQuickDial();
  ASSERT_NE(nullptr, page);
  PreferencesWindow* w = window();
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "quick-dial-page.png"));
}

}  // namespace
}  // namespace prefspagetest
