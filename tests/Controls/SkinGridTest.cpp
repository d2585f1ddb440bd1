#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridFixture.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::SkinGrid;
using VRQTest::GridFixture;
using VRQTest::pump;

typedef GridFixture SkinGridItemsTest;

TEST_F(SkinGridItemsTest, AddInsertAndRemoveKeepTheStoreAndTheRowsTogether) {
  SkinGrid::Item* b = addRow({L"b"});
  SkinGrid::Item* c = addRow({L"c"});
  SkinGrid::Item* a = grid.addItem(false);
  a->getSubItem(0)->setText(L"a");
  EXPECT_EQ(texts(), L"a b c");
  EXPECT_EQ(grid.GetItemCount(), 3);
  EXPECT_EQ(a->getSubItem(2)->getColumn(), 2);
  EXPECT_EQ(a->getSubItem(2)->getParent(), a);
  EXPECT_EQ(a->getParent(), &grid);

  grid.insertItem(c)->getSubItem(0)->setText(L"bc");
  grid.insertItem(nullptr)->getSubItem(0)->setText(L"end");
  EXPECT_EQ(texts(), L"a b bc c end");

  // An Item of another grid is not here: logged, and the new one appended.
  GridFixture::Parent otherParent;
  SkinGrid other;
  other.create(&otherParent, 7, 3, false);
  SkinGrid::Item* foreign = other.addItem(true);
  {
    VRQTest::ScopedCapture capture;
    grid.insertItem(foreign)->getSubItem(0)->setText(L"last");
    EXPECT_TRUE(capture.logger().contains("nSeekIndex > -1"));
  }
  EXPECT_EQ(texts(), L"a b bc c end last");

  grid.removeItem(b);
  EXPECT_EQ(texts(), L"a bc c end last");
  EXPECT_EQ(grid.GetItemCount(), 5);

  for (int i : {0, 1, 2, 4}) grid.getItem(i)->setUserData(i == 4 ? 9 : 7);
  grid.removeItems(7);
  EXPECT_EQ(texts(), L"end last");
  EXPECT_EQ(grid.findItem(9)->getSubItem(0)->getText(), L"last");
  EXPECT_EQ(grid.findItem(7), nullptr);

  grid.clear();
  EXPECT_EQ(grid.getItemCount(), 0u);
  EXPECT_EQ(grid.GetItemCount(), 0);
  EXPECT_EQ(grid.getFirstItem(), nullptr);
  EXPECT_EQ(grid.getSelectedItem(), nullptr);
  EXPECT_TRUE(grid.getSelectedItems().empty());
  VRQTest::ScopedCapture capture;
  EXPECT_EQ(grid.getItem(0), nullptr);
  EXPECT_TRUE(capture.logger().contains("id >= 0 && id < (int)getItemCount()"));
}

TEST_F(SkinGridItemsTest, NeighboursAndMovesLeaveSelectionOnRowPositions) {
  SkinGrid::Item* a = addRow({L"a"});
  SkinGrid::Item* b = addRow({L"b"});
  SkinGrid::Item* c = addRow({L"c"});
  EXPECT_EQ(grid.getSuccessor(a), b);
  EXPECT_EQ(grid.getPredecessor(b), a);
  EXPECT_EQ(grid.getSuccessor(c), nullptr);
  EXPECT_EQ(grid.getPredecessor(a), nullptr);
  EXPECT_EQ(grid.indexFromItem(c), 2);
  EXPECT_EQ(grid.indexFromItem(nullptr), -1);

  grid.setSelected(2);
  grid.moveItemUp(c);
  EXPECT_EQ(texts(), L"a c b");
  // Row 2 stays selected and now shows the former predecessor.
  EXPECT_EQ(selectedRows(), (std::vector<int>{2}));
  EXPECT_EQ(grid.getSelectedItem(), b);

  grid.moveItemUp(a);
  grid.moveItemDn(b);
  EXPECT_EQ(texts(), L"a c b");

  grid.clearSelection();
  grid.moveItemDn(a);
  EXPECT_EQ(texts(), L"c a b");
  EXPECT_EQ(selectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(grid.GetSelectionMark(), 0);

  VRQTest::ScopedCapture capture;
  grid.swapItems(a, nullptr);
  EXPECT_TRUE(capture.logger().contains("NULL != pLeft && NULL != pRight"));
  EXPECT_EQ(texts(), L"c a b");
}

TEST_F(SkinGridItemsTest, TheKeysStartFromTheRowTheProgramSelected) {
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) addRow({t});
  grid.setColumnWidth(0, 60, 0);
  grid.setSelected(2);
  EXPECT_EQ(grid.GetNextItem(-1, LVNI_FOCUSED), 2);
  parent.SetFocus();
  grid.SetFocus();
  VRQTest::pressKey(VK_DOWN, false, false);
  VRQTest::pumpTranslated();
  EXPECT_EQ(selectedRows(), (std::vector<int>{3}));
  VRQTest::pressKey(VK_UP, false, false);
  VRQTest::pressKey(VK_UP, false, false);
  VRQTest::pumpTranslated();
  EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
}

TEST_F(SkinGridItemsTest, CtrlASelectsEveryRowAndTakesTheFocusCtrlPlusIsSwallowed) {
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) addRow({t});
  grid.setColumnWidth(0, 60, 0);
  parent.SetFocus();
  grid.SetFocus();
  VRQTest::pressKey('A', false, true);
  VRQTest::pumpTranslated();
  EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(::GetFocus(), grid.m_hWnd);
  std::deque<SkinGrid::Item*> selected = grid.getSelectedItems();
  ASSERT_EQ(selected.size(), 4u);
  EXPECT_EQ(selected[3]->getSubItem(0)->getText(), L"d");

  VRQTest::pressKey(VK_ADD, false, true);
  VRQTest::pumpTranslated();
  EXPECT_EQ(grid.GetColumnWidth(0), 60);
}

TEST_F(SkinGridItemsTest, AClickLeavingNoSelectionIsReportedAndItsDoubleClickSwallowed) {
  GridFixture::Parent adviseParent;
  SkinGrid advising(false, true);
  advising.create(&adviseParent, 8, 2, false);
  advising.doneSkinning();
  advising.setBounds(0, 0, 200, 150);
  advising.addItem(true);
  pump();
  VRQTest::clickAt(advising.m_hWnd, POINT{20, 120});
  pump();
  EXPECT_EQ(adviseParent.noSelection, 1);
  VRQTest::doubleClickAt(advising.m_hWnd, POINT{20, 120});
  pump();
  EXPECT_GE(adviseParent.noSelection, 2);
  EXPECT_EQ(adviseParent.doubleClicks, 0) << "the double click on no row reaches nobody";
}

typedef GridFixture SkinGridColumnsTest;

TEST_F(SkinGridColumnsTest, DisplayedColumnsMapBothWaysWithWidthsAndTitlesInShownOrder) {
  GridFixture::Parent p;
  SkinGrid shown;
  shown.create(&p, 9, 3, true);
  shown.setProperty(L"columndisplayed", L"2,1");
  shown.setProperty(L"columnwidths", L"50,70");
  shown.setProperty(L"columnnames", L"GRID_SECOND, GRID_FIRST");
  shown.doneSkinning();
  EXPECT_EQ(shown.getVisibleColumnCount(), 2u);
  EXPECT_EQ(shown.getColumnIndexFromHeader(0), 1);
  EXPECT_EQ(shown.getColumnIndexFromHeader(1), 0);
  EXPECT_EQ(shown.getColumnIndexFromHeader(2), -1);
  EXPECT_EQ(shown.getColumnIndexFromHeader(-1), -1);
  EXPECT_EQ(shown.getHeaderIndexFromColumn(2), -1);
  EXPECT_EQ(shown.GetColumnWidth(0), 50);
  EXPECT_EQ(shown.GetColumnWidth(1), 70);
  wchar_t title[32] = {};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT;
  column.pszText = title;
  column.cchTextMax = 32;
  shown.GetColumn(0, &column);
  EXPECT_STREQ(title, L"Second");
}

TEST_F(SkinGridColumnsTest, BadColumnDefinitionsFailTheSkinning) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    const char* message;
  };
  const Case cases[] = {
      {L"columndisplayed", L"1,1", "You cannot use the same column twice"},
      {L"columndisplayed", L"0", "Column index out of bounds"},
      {L"columndisplayed", L"4", "Column index out of bounds"},
      {L"columndisplayed", L"1,2,3,1", "Too many columns specified"},
      {L"columnwidths", L"1,2,3,4", "Too many column widths specified"},
      {L"columnnames", L"A,B,C,D", "Too many column titles specified"},
  };
  for (const Case& c : cases) {
    GridFixture::Parent p;
    SkinGrid bad;
    bad.create(&p, 9, 3, true);
    bad.setProperty(c.name, c.value);
    try {
      bad.doneSkinning();
      ADD_FAILURE() << c.message;
    } catch (const VRQ::UI::InvalidPropertyValueException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(SkinGridColumnsTest, HeaderClicksSortStablyAndToggleTheArrow) {
  addRow({L"pear", L"1"});
  addRow({L"Apple", L"2"});
  addRow({L"apple", L"3"});
  addRow({L"fig", L"4"});
  clickHeader(0);
  EXPECT_EQ(texts(), L"Apple apple fig pear") << "equal texts keep their order";
  EXPECT_EQ(headerFormat(0) & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTUP);
  clickHeader(0);
  EXPECT_EQ(texts(), L"pear fig Apple apple");
  EXPECT_EQ(headerFormat(0) & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTDOWN);
  EXPECT_FALSE(grid.isSortAscending());
  clickHeader(1);
  EXPECT_EQ(texts(), L"pear Apple apple fig");
  EXPECT_EQ(headerFormat(0) & (HDF_SORTUP | HDF_SORTDOWN), 0);
  EXPECT_EQ(headerFormat(1) & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTUP);
  EXPECT_TRUE(parent.columnClicks.empty()) << "the header click is the grid's own";

  // A new row is put in place by reSort.
  addRow({L"zz", L"0"});
  grid.reSort();
  EXPECT_EQ(texts(), L"zz pear Apple apple fig");
}

// Orders by the number in the cell, as an owner's rule would.
struct NumberOrder : SkinGrid::ICompareSubItemsHandler {
  std::vector<int> columns;
  bool onCompareSubItems(SkinGrid::SubItem* first, SkinGrid::SubItem* second) override {
    columns.push_back(first->getColumn());
    return std::stoi(first->getText()) > std::stoi(second->getText());
  }
};

TEST_F(SkinGridColumnsTest, ACompareHandlerDecidesTheOrder) {
  addRow({L"a", L"10"});
  addRow({L"b", L"9"});
  addRow({L"c", L"100"});
  NumberOrder order;
  grid.setCompareSubItemsHandler(&order);
  grid.sortColumn(1, true);
  EXPECT_EQ(texts(), L"b a c");
  grid.sortColumn(1, false);
  EXPECT_EQ(texts(), L"c a b");
  ASSERT_FALSE(order.columns.empty());
  for (int column : order.columns) EXPECT_EQ(column, 1);
}

TEST_F(SkinGridColumnsTest, OrderWidthsAndHiddenColumns) {
  EXPECT_EQ(grid.getColumnOrder(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(grid.setColumnOrder({1, 0}));
  EXPECT_TRUE(grid.setColumnOrder({2, 0, 1}));
  EXPECT_EQ(grid.getColumnOrder(), (std::vector<int>{2, 0, 1}));
  std::vector<int> order(3);
  grid.GetColumnOrderArray(order.data(), 3);
  EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));

  grid.setColumnVisible(1, false);
  EXPECT_EQ(grid.GetColumnWidth(1), 1);
  grid.setColumnVisible(1, false);
  grid.ResizeColumns(true);
  EXPECT_EQ(grid.GetColumnWidth(1), 1) << "a hidden column keeps its pixel";
  EXPECT_EQ(sendHeaderNotify(HDN_BEGINTRACKW, 1), 1) << "its divider does not move";
  EXPECT_EQ(sendHeaderNotify(HDN_DIVIDERDBLCLICKW, 1), 1);
  EXPECT_EQ(grid.GetColumnWidth(1), 1);
  grid.setColumnVisible(1, true);
  EXPECT_EQ(grid.GetColumnWidth(1), 70);

  grid.setColumnWidth(2, 90, 0);
  EXPECT_EQ(grid.GetColumnWidth(2), 90);
}

TEST_F(SkinGridColumnsTest, ADroppedHeaderItemsOrderIsReadAfterTheHeaderIsDone) {
  std::vector<int> dropped{1, 2, 0};
  grid.GetHeaderCtrl()->SetOrderArray(3, dropped.data());
  EXPECT_EQ(grid.getColumnOrder(), (std::vector<int>{0, 1, 2})) << "not yet read";
  EXPECT_EQ(sendHeaderNotify(HDN_ENDDRAG, 0), 0) << "the drop goes ahead";
  pump();
  EXPECT_EQ(grid.getColumnOrder(), dropped);
}

TEST_F(SkinGridColumnsTest, DraggingADividerToNothingLeavesOnePixelAndTellsTheOwner) {
  struct Heard : SkinGrid::IResizeColumnsHandler {
    std::vector<int> widths;
    void onColumnResized(int width, int, int column) override { widths.push_back(column * 1000 + width); }
  } heard;
  grid.setResizeColumnsHandler(&heard);
  CHeaderCtrl* header = grid.GetHeaderCtrl();
  RECT item;
  header->GetItemRect(0, &item);
  VRQTest::dragFrom(header->m_hWnd, POINT{item.right - 1, 5}, POINT{item.left - 30, 5});
  pump();
  EXPECT_EQ(grid.GetColumnWidth(0), 1);
  EXPECT_EQ(heard.widths, (std::vector<int>{1}));
}

TEST_F(SkinGridColumnsTest, DividerDoubleClickFitsTheWidestText) {
  addRow({L"short"});
  addRow({L"a much longer text than the title"});
  sendHeaderNotify(HDN_DIVIDERDBLCLICKW, 0);
  const int text = grid.GetStringWidth(L"a much longer text than the title");
  EXPECT_EQ(grid.GetColumnWidth(0), text + 2);
}

// An autosizing grid 204 pixels wide with the skin's widths.
void makeAutosizing(SkinGrid& sized, CWnd* parent, unsigned int columns, const wchar_t* widths) {
  sized.create(parent, 9, columns, true);
  sized.setBounds(0, 0, 204, 100);
  sized.setProperty(L"columnwidths", widths);
  sized.setProperty(L"columnautoresize", L"true");
  sized.doneSkinning();
}

TEST_F(SkinGridColumnsTest, AnAutosizingGridKeepsEachColumnsShare) {
  GridFixture::Parent p(500, 300);
  SkinGrid sized;
  makeAutosizing(sized, &p, 2, L"50,150");
  pump();
  RECT client;
  sized.GetClientRect(&client);
  sized.setBounds(0, 0, 204 + client.right, 100);
  pump();
  EXPECT_EQ(sized.GetColumnWidth(0), 100);
  EXPECT_EQ(sized.GetColumnWidth(1), 300);
  // A saved width is scaled from the grid width it was saved with.
  sized.GetClientRect(&client);
  sized.setColumnWidth(0, 25, client.right / 2);
  EXPECT_EQ(sized.GetColumnWidth(0), 50);
}

// The skin's widths are shares of an autosizing grid's width, whatever size
// the grid has when it is skinned: none yet (a window laid out later), or
// one the widths were not meant for.
TEST_F(SkinGridColumnsTest, AnAutosizingGridTakesTheSkinsSharesHoweverItWasSizedWhenSkinned) {
  struct Case {
    const char* what;
    int skinnedWidth;  // 0: no size yet
  } cases[] = {{"no size yet", 0}, {"narrower than the widths", 104}, {"wider than the widths", 404}};
  GridFixture::Parent p(600, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinGrid sized;
    sized.create(&p, 9, 2, true);
    sized.setBounds(0, 0, c.skinnedWidth, c.skinnedWidth == 0 ? 0 : 100);
    sized.setProperty(L"columnwidths", L"50,150");
    sized.setProperty(L"columnautoresize", L"true");
    sized.doneSkinning();
    pump();
    for (int width : {c.skinnedWidth, 304}) {
      if (width == 0) continue;
      sized.setBounds(0, 0, width, 100);
      pump();
      RECT client;
      sized.GetClientRect(&client);
      SCOPED_TRACE(client.right);
      EXPECT_NEAR(sized.GetColumnWidth(0), client.right / 4, 1) << "a quarter";
      EXPECT_NEAR(sized.GetColumnWidth(1), client.right * 3 / 4, 1) << "three quarters";
    }
  }
}

TEST_F(SkinGridColumnsTest, ResizingColumnsAfterTheLastSizeChangeSpreadsThemOverAnAutosizingGrid) {
  GridFixture::Parent p(500, 300);
  SkinGrid sized;
  makeAutosizing(sized, &p, 3, L"60,60,80");
  sized.setBounds(0, 0, 104, 100);
  pump();
  RECT client;
  sized.GetClientRect(&client);
  const std::vector<int> spread{sized.GetColumnWidth(0), sized.GetColumnWidth(1), sized.GetColumnWidth(2)};
  ASSERT_LE(spread[0] + spread[1] + spread[2], client.right);
  // No size change follows: the skin's widths, far wider than the grid, are
  // spread at once.
  sized.ResizeColumns(false);
  EXPECT_EQ(spread, (std::vector<int>{sized.GetColumnWidth(0), sized.GetColumnWidth(1), sized.GetColumnWidth(2)}));
  pump();
  EXPECT_EQ(spread, (std::vector<int>{sized.GetColumnWidth(0), sized.GetColumnWidth(1), sized.GetColumnWidth(2)}));
}

TEST_F(SkinGridColumnsTest, ResizingColumnsOfAGridThatDoesNotAutosizeGivesBackTheStoredWidths) {
  grid.setColumnVisible(1, false);
  grid.ResizeColumns(true);
  grid.setColumnVisible(1, true);
  grid.ResizeColumns(false);
  EXPECT_EQ(grid.GetColumnWidth(0), 60);
  EXPECT_EQ(grid.GetColumnWidth(1), 70);
  EXPECT_EQ(grid.GetColumnWidth(2), 80);
}

}  // namespace
