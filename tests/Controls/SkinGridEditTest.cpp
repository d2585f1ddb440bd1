#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/SkinGridEdit.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::SkinGrid;
using VRQ::UI::SkinGridEdit;
using VRQTest::pumpTranslated;

// The SMS senders' grid: blanks and tabs stripped, column 1 digits only.
struct SkinGridEditTest : ::testing::Test {
  VRQTest::ScratchFolder scratch;
  VRQTest::ComponentParent parent{400, 300};
  SkinGridEdit grid{L" \t", {1}};
  std::vector<std::wstring> boxes;

  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(scratch.write(
        "t.properties", "PREFERENCES_SMS_NON_DIGITAL_PHONE_ERROR=Digits only\nPREFERENCES_SMS_ERROR=SMS\n"));
    grid.create(&parent, 1400, 2, false);
    grid.setBounds(0, 0, 300, 200);
    grid.setProperty(L"columnwidths", L"100,120");
    grid.doneSkinning();
    for (const wchar_t* name : {L"Home", L"Office", L"Mobile"}) {
      SkinGrid::Item* item = grid.addItem(true);
      item->getSubItem(0)->setText(name);
      item->getSubItem(1)->setText(L"555");
    }
    parent.SetFocus();
    VRQTest::pump();
  }

  // Types into the open editor and ends with a key.
  void edit(int row, int column, const std::wstring& text, UINT key = VK_RETURN, bool shift = false) {
    grid.startCellEditing(row, column);
    ASSERT_NE(grid.getEditField(), nullptr);
    grid.getEditField()->SetWindowText(text.c_str());
    win::ScopedModalAnswer answer([this](win::ModalLoop& loop) {
      if (loop.kind() == win::ModalKind::MessageBox) boxes.push_back(loop.description);
      loop.end(IDOK);
    });
    VRQTest::pressKey(key, shift);
    pumpTranslated();
  }
  std::wstring cell(int row, int column) {
    std::wstring text = L"?";
    grid.getCellContent(row, column, text);
    return text;
  }
  std::wstring editorText() {
    wchar_t text[64] = {};
    grid.getEditField()->GetWindowText(text, 64);
    return text;
  }
};

TEST_F(SkinGridEditTest, StrippedTextIsStoredAndNonDigitsAreRefused) {
  grid.setSelected(1);
  edit(1, 1, L"0 12\t34");
  EXPECT_EQ(cell(1, 1), L"01234");
  EXPECT_EQ(grid.getEditField(), nullptr);
  EXPECT_TRUE(grid.isModified());
  EXPECT_EQ(grid.GetNextItem(-1, LVNI_SELECTED), -1) << "opening the edit cleared the selection";

  edit(2, 1, L"12-34");
  EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Digits only"}));
  ASSERT_NE(grid.getEditField(), nullptr) << "the edit stays open";
  EXPECT_EQ(editorText(), L"12-34");
  EXPECT_EQ(::GetFocus(), grid.getEditField()->m_hWnd);
  EXPECT_EQ(cell(2, 1), L"555");

  grid.getEditField()->SetWindowText(L"");
  VRQTest::pressKey(VK_RETURN);
  pumpTranslated();
  EXPECT_EQ(cell(2, 1), L"") << "an empty text passes";
  EXPECT_EQ(grid.getEditField(), nullptr);

  edit(0, 0, L"Home 2");
  EXPECT_EQ(cell(0, 0), L"Home2") << "stripping applies to every column";
  EXPECT_EQ(boxes.size(), 1u) << "only column 1 is digits only";
}

TEST_F(SkinGridEditTest, EscapeKeepsTheCellAndChangesNothing) {
  edit(0, 1, L"999", VK_ESCAPE);
  EXPECT_EQ(grid.getEditField(), nullptr);
  EXPECT_EQ(cell(0, 1), L"555");
  EXPECT_FALSE(grid.isModified());

  // Enter with no edit open is consumed and does nothing else.
  grid.SetFocus();
  VRQTest::pressKey(VK_RETURN);
  pumpTranslated();
  EXPECT_FALSE(grid.isModified());
}

TEST_F(SkinGridEditTest, TabMovesAlongTheRowAndLeavesAfterTheLastColumn) {
  edit(1, 0, L"Desk", VK_TAB);
  EXPECT_EQ(cell(1, 0), L"Desk");
  ASSERT_NE(grid.getEditField(), nullptr);
  EXPECT_EQ(grid.getEditRow(), 1);
  EXPECT_EQ(grid.getEditColumn(), 1);
  EXPECT_EQ(editorText(), L"555");

  grid.getEditField()->SetWindowText(L"123");
  VRQTest::pressKey(VK_TAB, true);
  pumpTranslated();
  EXPECT_EQ(cell(1, 1), L"123");
  ASSERT_NE(grid.getEditField(), nullptr);
  EXPECT_EQ(grid.getEditColumn(), 0);

  // Shift+Tab in the first column, and Tab in the last: the grid's own
  // handling; the edit ends when the focus leaves.
  grid.startCellEditing(1, 1);
  parent.SetFocus();
  VRQTest::pump();
  EXPECT_EQ(grid.getEditField(), nullptr);
}

TEST_F(SkinGridEditTest, DoubleClickAndF2OpenTheEditor) {
  const RECT office = grid.getCellRect(1, 1);
  VRQTest::doubleClickAt(grid.m_hWnd, POINT{office.left + 10, office.top + 5});
  pumpTranslated();
  ASSERT_NE(grid.getEditField(), nullptr);
  EXPECT_EQ(grid.getEditRow(), 1);
  EXPECT_EQ(grid.getEditColumn(), 1);
  RECT placed;
  grid.getEditField()->GetWindowRect(&placed);
  grid.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, office.left + 1);
  EXPECT_EQ(placed.bottom, office.bottom - 1);

  grid.SetFocus();
  VRQTest::pump();
  grid.setSelected(2);
  VRQTest::pressKey(VK_F2);
  pumpTranslated();
  ASSERT_NE(grid.getEditField(), nullptr);
  EXPECT_EQ(grid.getEditRow(), 2);
  EXPECT_EQ(grid.getEditColumn(), 0);

  // Out of range: nothing opens; the accessors refuse.
  grid.SetFocus();
  VRQTest::pump();
  grid.startCellEditing(3, 0);
  grid.startCellEditing(0, 2);
  EXPECT_EQ(grid.getEditField(), nullptr);
  std::wstring text = L"kept";
  EXPECT_FALSE(grid.getCellContent(0, 2, text));
  EXPECT_EQ(text, L"kept");
  VRQTest::ScopedCapture capture;
  grid.setCellContent(5, 0, L"x");
  grid.setCellContent(0, 5, L"x");
  EXPECT_TRUE(capture.logger().contains("invalid row number"));
  EXPECT_TRUE(capture.logger().contains("invalid col number"));
}

TEST_F(SkinGridEditTest, TheHighlightedRowIsExtraBold) {
  SkinGrid::Item* office = grid.getItem(1);
  grid.highLightRow(office);
  EXPECT_TRUE(grid.isModified());
  EXPECT_EQ(grid.getHighLightRow(), office);
  LOGFONTW font{};
  ASSERT_NE(office->getSubItem(1)->getFont(), nullptr);
  office->getSubItem(1)->getFont()->GetLogFont(&font);
  EXPECT_EQ(font.lfWeight, 800);

  SkinGrid::Item* home = grid.getItem(0);
  grid.highLightRow(home);
  home->getSubItem(0)->getFont()->GetLogFont(&font);
  EXPECT_EQ(font.lfWeight, 800);
  office->getSubItem(0)->getFont()->GetLogFont(&font);
  EXPECT_LT(font.lfWeight, 800) << "the previous row gets the grid's font back";

  VRQTest::ScopedCapture capture;
  grid.removeItem(office);
  grid.highLightRow(office);
  grid.highLightRow(nullptr);
  EXPECT_EQ(capture.logger().linesWith("highlight a invalid row").size(), 2u);
  EXPECT_EQ(grid.getHighLightRow(), home);
}

TEST(SkinGridEditQuickDialTest, BarsAreStrippedAndEveryColumnTakesLetters) {
  VRQTest::ComponentParent parent;
  SkinGridEdit grid(L"|", {});
  grid.create(&parent, 1401, 2, false);
  grid.setBounds(0, 0, 300, 200);
  grid.setProperty(L"columnwidths", L"100,120");
  grid.doneSkinning();
  grid.addItem(true);
  grid.startCellEditing(0, 1);
  ASSERT_NE(grid.getEditField(), nullptr);
  grid.getEditField()->SetWindowText(L"a|b");
  VRQTest::pressKey(VK_RETURN);
  pumpTranslated();
  std::wstring text;
  ASSERT_TRUE(grid.getCellContent(0, 1, text));
  EXPECT_EQ(text, L"ab");
}

}  // namespace
