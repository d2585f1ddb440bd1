// The SMS page in the preferences window: the sender numbers edited in the
// grid, the preferred one, the limit and the checks at OK in their order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GridEditing.h"
#include "PrefsPageFixture.h"
#include "UI/Preferences/SmsPrefsPage.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SmsPrefs.h"

namespace prefspagetest {
namespace {

using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
using VRQ::UI::SkinGrid;
using VRQ::UI::SmsPrefsPage;
using Senders = std::map<std::wstring, std::wstring>;

VRQ::Data::SmsPrefs& sms() { return VRQ::Data::PreferencesManager::instance().getSmsPrefs(); }

const std::wstring kNoPreferred = L"A preferred number must be defined.";

class SmsPrefsPageTest : public PrefsPageFixture {
 protected:
  SmsPrefsPage* openSms() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<SmsPrefsPage>(controller, services));
          page_ = static_cast<SmsPrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::SMS, SmsPrefsPage::Id::smsPrefsPage}};
        },
        L"SMS");
    return opened != nullptr ? page_ : nullptr;
  }
  VRQ::UI::SkinGridEdit& grid() { return page_->senderGrid_; }
  std::wstring cell(int row, int column) { return cellText(grid(), row, column); }
  std::vector<std::wstring> numbers() {
    std::vector<std::wstring> shown;
    for (unsigned i = 0; i < grid().getItemCount(); ++i) shown.push_back(cell(static_cast<int>(i), 1));
    return shown;
  }
  void typeCell(int row, int column, const std::wstring& text) { typeIntoCell(grid(), row, column, text); }
  void add() { clickButton(*page_, SmsPrefsPage::Id::smsPrefsAddButton); }

  SmsPrefsPage* page_ = nullptr;
};

TEST_F(SmsPrefsPageTest, RowsComeInNumberOrderWithThePreferredOneHighlighted) {
  sms().setSenderDns({{L"5550300", L"Home"}, {L"5550100", L"Office"}, {L"5550200", L"Mobile"}});
  sms().setPreferredPhoneNumber(L"5550200");
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ((std::vector<std::wstring>{L"5550100", L"5550200", L"5550300"}), numbers());
  EXPECT_EQ(L"Mobile", cell(1, 0));
  EXPECT_EQ(grid().getItem(1), grid().getHighLightRow());
  EXPECT_TRUE(page->removeButton_.IsWindowEnabled());
}

TEST_F(SmsPrefsPageTest, ASingleRowIsMadePreferredAtOk) {
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(page->removeButton_.IsWindowEnabled());
  EXPECT_FALSE(page->makeDefaultButton_.IsWindowEnabled());
  add();
  EXPECT_TRUE(page->removeButton_.IsWindowEnabled());
  typeCell(0, 0, L"Office");
  typeCell(0, 1, L"5550100");
  EXPECT_EQ(nullptr, grid().getHighLightRow());
  pressOk();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ((Senders{{L"5550100", L"Office"}}), sms().getSenderDns());
  EXPECT_EQ(L"5550100", sms().getPreferredPhoneNumber());
}

TEST_F(SmsPrefsPageTest, AllRowsRemovedIsRefused) {
  sms().setSenderDns({{L"5550100", L"Office"}, {L"5550200", L"Mobile"}});
  sms().setPreferredPhoneNumber(L"5550100");
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  for (int i = 0; i < 2; ++i) {
    grid().setSelected(0);
    clickButton(*page, SmsPrefsPage::Id::smsPrefsRemoveButton);
  }
  EXPECT_EQ(0u, grid().getItemCount());
  EXPECT_FALSE(page->removeButton_.IsWindowEnabled());
  EXPECT_FALSE(page->makeDefaultButton_.IsWindowEnabled());
  pressOk();
  EXPECT_EQ(std::vector<std::wstring>{kNoPreferred}, takeBoxes());
  ASSERT_NE(nullptr, window());
  EXPECT_EQ(2u, sms().getSenderDns().size());
}

TEST_F(SmsPrefsPageTest, TwoAddsGiveOneBlankRow) {
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  add();
  add();
  ASSERT_EQ(1u, grid().getItemCount());
  EXPECT_EQ(L" ", cell(0, 0));
  EXPECT_EQ(L" ", cell(0, 1));
  EXPECT_TRUE(page->isDirty());
  typeCell(0, 1, L"5550100");
  add();
  EXPECT_EQ(2u, grid().getItemCount());
  // The new row's name was never edited: its one blank counts as a name,
  // and the number's blank goes.
  grid().setSelected(0);
  clickButton(*page, SmsPrefsPage::Id::smsPrefsMakeDefaultButton);
  pressOk();
  EXPECT_EQ(std::vector<std::wstring>{L"There are invalid phone number(s)."}, takeBoxes());
  EXPECT_NE(nullptr, window());
}

TEST_F(SmsPrefsPageTest, BlanksGoFromEveryEditedCellAndANonDigitIsRefused) {
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  add();
  typeCell(0, 0, L"My Office");
  typeCell(0, 1, L"555 01\t00");
  EXPECT_EQ(L"MyOffice", cell(0, 0));
  EXPECT_EQ(L"5550100", cell(0, 1));
  typeCell(0, 1, L"555-0100");
  EXPECT_EQ(std::vector<std::wstring>{L"Phone number must contain numeric values only."}, takeBoxes());
  EXPECT_NE(nullptr, grid().getEditField()) << "the editor stays open";
  EXPECT_EQ(L"5550100", cell(0, 1));
}

TEST_F(SmsPrefsPageTest, TheSixteenthNumberIsRefused) {
  Senders fifteen;
  for (int i = 10; i < 25; ++i) fifteen[L"55501" + std::to_wstring(i)] = L"n" + std::to_wstring(i);
  sms().setSenderDns(fifteen);
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  add();
  EXPECT_EQ(std::vector<std::wstring>{L"No more than 15 phone numbers can be defined."}, takeBoxes());
  EXPECT_EQ(15u, grid().getItemCount());
  EXPECT_FALSE(page->isDirty());
}

TEST_F(SmsPrefsPageTest, OkChecksThePreferredNumberThenRowByRowNameNumberAndDuplicate) {
  struct Row {
    std::wstring name, number;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int preferred;  // row, -1 for none
    std::wstring box;
  } cases[] = {
      {"no preferred number, bad rows after", {{L"", L"1"}, {L"b", L"2"}}, -1, kNoPreferred},
      {"an empty name before an empty number", {{L"", L"1"}, {L"b", L""}}, 0, L"There are invalid phone name(s)."},
      {"an empty number", {{L"a", L"1"}, {L"b", L""}, {L"", L"3"}}, 0, L"There are invalid phone number(s)."},
      {"a number twice", {{L"a", L"1"}, {L"b", L"1"}, {L"", L"3"}}, 0, L"There are duplicated phone Number(s)."},
      {"all fine", {{L"a", L"1"}, {L"a", L"2"}}, 1, L""},
  };
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid().clear();
    for (const Row& row : c.rows) {
      SkinGrid::Item* item = grid().addItem();
      item->getSubItem(0)->setText(row.name);
      item->getSubItem(1)->setText(row.number);
    }
    if (c.preferred >= 0) grid().highLightRow(grid().getItem(c.preferred));
    PreferencesPage::ConflictSet conflicts;
    EXPECT_EQ(c.box.empty(), page->validateData(conflicts));
    EXPECT_EQ(c.box.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.box}, takeBoxes());
  }
  page->setDirty();
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ((Senders{{L"1", L"a"}, {L"2", L"a"}}), sms().getSenderDns());
  EXPECT_EQ(L"2", sms().getPreferredPhoneNumber());
}

TEST_F(SmsPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  sms().setSenderDns({{L"5550100", L"Office"}, {L"5550142", L"Mobile"}, {L"5550199", L"Home"}});
  sms().setPreferredPhoneNumber(L"5550142");
  SmsPrefsPage* page = openSms();
  ASSERT_NE(nullptr, page);
  PreferencesWindow* w = window();
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "sms-page.png"));
}

}  // namespace
}  // namespace prefspagetest
