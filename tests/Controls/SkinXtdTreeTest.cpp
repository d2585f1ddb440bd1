// The extended tree's rows, layout and painting: the row base, what the
// tree does to rows it takes and gives back, the display walk around
// collapsed rows, row rectangles and hit tests under scrolling, the
// double-buffered paint, the focus row when rows go, and its properties.

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "Controls/ComponentExceptions.h"
#include "XtdTreeFixture.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/WinEventRecorder.h"
#include "SkinTestParent.h"

namespace VRQTest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::UI::SkinXtdTree;
using VRQ::UI::SkinXtdTreeItem;

// Counts what a tree hears from one row.
class ChangeCounter : public SkinXtdTree::ISkinXtdTreeListener {
 public:
  void onSelectionUpdated() override { ++updates; }
  int updates = 0;
};

LOGFONTW testFace(int height) {
  LOGFONTW face{};
  face.lfHeight = height;
  std::wcsncpy(face.lfFaceName, gdi::kTestFontFace, LF_FACESIZE - 1);
  return face;
}

std::vector<DWORD> eventsOf(const WinEventRecorder& recorder) {
  std::vector<DWORD> out;
  for (const WinEventRecord& record : recorder.events()) out.push_back(record.event);
  return out;
}

TEST(SkinXtdTreeItemTest, ARowOutsideATreeKeepsItsValuesAndTellsNoOne) {
  SkinXtdTreeItem row;
  SkinXtdTreeItem::LookInfo look;
  row.getLookInfo(look);
  EXPECT_FALSE(look.fontValid);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), look.selectedBackgroundColor);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), look.unfocusedSelectedBackgroundColor);
  EXPECT_EQ(6, row.getItemHeight()) << "no font yet";
  look.font = testFace(-13);
  row.setLookInfo(look);
  EXPECT_EQ(19, row.getItemHeight()) << "the height follows the font";
  row.setText(L"Ann");
  row.setCollapsed(true);
  EXPECT_EQ(L"Ann", row.getAccessibleName());
  EXPECT_TRUE(row.isCollapsed());
  EXPECT_EQ(nullptr, row.getTree());
}

TEST_F(MultiSelectTree, ARowTellsItsTreeOfEveryChangeButAnEqualCollapsedState) {
  const TreeNodeID ann = add(L"Ann");
  WinEventRecorder heard;
  row(ann).setCollapsed(false);
  EXPECT_TRUE(heard.events().empty()) << "same collapsed state: nothing";
  row(ann).setText(L"Ann");
  EXPECT_EQ((std::vector<DWORD>{EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE}), eventsOf(heard))
      << "the same text still counts";
  EXPECT_EQ(1, heard.events()[0].idChild) << "child id of the row";
}

TEST_F(MultiSelectTree, InsertedRowsTakeTheTreesFontAndBackgroundAndLeaveWithoutTheTree) {
  const LOGFONTW face = testFace(-12);
  HFONT font = CreateFontIndirectW(&face);
  tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  tree.setProperty(L"bgcolor", L"10, 20, 30");
  WinEventRecorder heard;
  const TreeNodeID ann = add(L"Ann");
  SkinXtdTreeItem::LookInfo look;
  row(ann).getLookInfo(look);
  EXPECT_TRUE(look.fontValid);
  EXPECT_EQ(-12, look.font.lfHeight);
  EXPECT_EQ(RGB(10, 20, 30), look.backgroundColor);
  EXPECT_EQ(&tree, row(ann).getTree());
  EXPECT_EQ((std::vector<DWORD>{EVENT_OBJECT_REORDER}), eventsOf(heard));

  const LOGFONTW larger = testFace(-20);
  HFONT second = CreateFontIndirectW(&larger);
  tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(second), 0);
  row(ann).getLookInfo(look);
  EXPECT_EQ(-20, look.font.lfHeight) << "a font change reaches every row";

  TestRow* kept = rows.back().get();
  tree.remove(ann);
  EXPECT_EQ(nullptr, kept->getTree()) << "alive, without a tree";
  bool deleted = false;
  tree.setAutoDeleteItems(true);
  tree.remove(tree.insert(new TestRow(L"Bob", 10, &deleted), InvalidTreeNodeID, InvalidTreeNodeID));
  EXPECT_TRUE(deleted);
  DeleteObject(font);
  DeleteObject(second);
}

TEST_F(MultiSelectTree, TheDisplayWalkSkipsTheChildrenOfCollapsedRows) {
  const TreeNodeID friends = add(L"Friends");
  add(L"Ann", friends);
  const TreeNodeID bob = add(L"Bob", friends);
  add(L"Bobby", bob);
  const TreeNodeID work = add(L"Work");
  const TreeNodeID cleo = add(L"Cleo", work);
  EXPECT_EQ(L"Friends Ann Bob Bobby Work Cleo", displayed());
  tree.setCollapsed(bob, true);
  EXPECT_EQ(L"Friends Ann Bob Work Cleo", displayed());
  tree.setCollapsed(friends, true);
  EXPECT_EQ(L"Friends Work Cleo", displayed());
  EXPECT_EQ(bob, tree.getNextItem(tree.getFirstChild(friends), false)) << "all rows when not visible only";
  EXPECT_EQ(work, tree.getNextItem(tree.getFirstChild(bob), false)) << "back up past the parents";
  EXPECT_EQ(InvalidTreeNodeID, tree.getNextItem(cleo, true));

  const RECT hidden = tree.getItemRect(bob);
  EXPECT_TRUE(IsRectEmpty(&hidden));
  const RECT shown = tree.getItemRect(cleo);
  EXPECT_EQ((std::vector<LONG>{20, 20, clientWidth(), 30}),
            (std::vector<LONG>{shown.left, shown.top, shown.right, shown.bottom}))
      << "indented by its depth, under the two rows above it";
}

// A row's change repaints the strip where the latest layout put it, as rows
// above it unfold and fold again, and nothing while its own group is folded.
TEST_F(MultiSelectTree, AChangedRowRepaintsWhereTheLatestLayoutPutIt) {
  const TreeNodeID ann = add(L"Ann");
  add(L"Ann's child", ann);
  const TreeNodeID work = add(L"Work");
  const TreeNodeID cleo = add(L"Cleo", work);
  tree.setCollapsed(ann, true);
  tree.ShowWindow(SW_SHOWNA);
  const auto repaintedBy = [&](TreeNodeID changed) {
    tree.UpdateWindow();
    tree.ValidateRect(nullptr);
    row(changed).setText(row(changed).getText());
    RECT dirty{};
    if (!tree.GetUpdateRect(&dirty, FALSE)) return std::vector<LONG>{};
    return std::vector<LONG>{dirty.left, dirty.top, dirty.right, dirty.bottom};
  };
  const std::vector<LONG> thirdRow{0, 20, clientWidth(), 30};
  EXPECT_EQ(thirdRow, repaintedBy(cleo));
  tree.setCollapsed(ann, false);
  EXPECT_EQ((std::vector<LONG>{0, 30, clientWidth(), 40}), repaintedBy(cleo)) << "a row lower";
  tree.setCollapsed(ann, true);
  EXPECT_EQ(thirdRow, repaintedBy(cleo)) << "back in its place";
  tree.setCollapsed(work, true);
  EXPECT_EQ(std::vector<LONG>{}, repaintedBy(cleo)) << "out of sight";
}

TEST_F(MultiSelectTree, RowsLieByTheirHeightsAndAreFoundUnderScrolling) {
  // Heights 10, 20, 30, ... 100: 550 pixels in all, the client is 100 high.
  std::vector<TreeNodeID> ids;
  for (int i = 1; i <= 10; ++i) ids.push_back(add((L"Row" + std::to_wstring(i)).c_str(), InvalidTreeNodeID, 10 * i));
  tree.updateScrolls();
  EXPECT_EQ(ids[1], tree.hitTest(POINT{5, 15}, false));
  EXPECT_EQ(ids[3], tree.hitTest(POINT{5, 60}, false));
  EXPECT_EQ(InvalidTreeNodeID, tree.hitTest(POINT{5, 100}, false)) << "below the client area";

  tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 65), 0);
  EXPECT_EQ(65, tree.GetScrollPos(SB_VERT));
  // Row 4 spans 60..100: its top is 5 pixels above the client top.
  const RECT partly = tree.getItemRect(ids[3]);
  EXPECT_EQ(-5, partly.top);
  EXPECT_EQ(35, partly.bottom);
  EXPECT_EQ(ids[3], tree.hitTest(POINT{5, 0}, true));
  EXPECT_EQ(ids[4], tree.hitTest(POINT{5, 40}, false));
  EXPECT_EQ(ids[5], tree.hitTest(POINT{5, 99}, false));

  tree.ensureVisible(ids[0]);
  EXPECT_EQ(0, tree.GetScrollPos(SB_VERT)) << "scrolled up to the row";
  tree.ensureVisible(ids[5]);  // 150..210
  EXPECT_EQ(110, tree.GetScrollPos(SB_VERT)) << "its bottom at the client bottom";
  const RECT none = tree.getItemRect(InvalidTreeNodeID + 1);
  EXPECT_EQ(550 - 110, none.top) << "a row not in the tree: no height, after the last";
  EXPECT_EQ(none.top, none.bottom);

  tree.SendMessage(WM_VSCROLL, SB_TOP, 0);
  row(ids[1]).setText(L"same height");
  EXPECT_EQ(30, tree.getItemRect(ids[2]).top);
  row(ids[1]).height = 45;
  row(ids[1]).setText(L"taller");
  EXPECT_EQ(55, tree.getItemRect(ids[2]).top) << "a row that grows pushes the rows below it";
}

// 5,000 rows of 20 pixels: a range past the 16 bits a scroll message holds.
TEST_F(MultiSelectTree, ADragOfTheThumbReachesTheEndOfALongList) {
  TreeNodeID last = InvalidTreeNodeID;
  for (int i = 0; i < 5000; ++i) last = add(L"Row", InvalidTreeNodeID, 20);
  tree.updateScrolls();
  VRQTest::dragVerticalThumbToTheEnd(tree.m_hWnd);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(tree.GetScrollLimit(SB_VERT), tree.GetScrollPos(SB_VERT));
  EXPECT_EQ(last, tree.hitTest(POINT{5, 95}, false)) << "the last row at the bottom";
}

TEST_F(MultiSelectTree, ScrollingIntoViewCountsRowsAddedSinceTheLastPaint) {
  TreeNodeID last = InvalidTreeNodeID;
  for (int i = 0; i < 20; ++i) last = add(L"Row");
  tree.ensureVisible(last);
  EXPECT_EQ(100, tree.GetScrollPos(SB_VERT));
}

// A contact added below the shown rows repaints nothing, so the bar's range
// is the last paint's: the wheel and the bar's own scrolling still reach
// the new last row.
TEST_F(MultiSelectTree, TheWheelAndTheBarReachRowsAddedSinceTheLastPaint) {
  struct Way {
    const char* name;
    std::function<void(SkinXtdTree&)> scroll;
  };
  const std::vector<Way> ways = {
      {"wheel",
       [](SkinXtdTree& t) {
         t.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-10 * WHEEL_DELTA)) << 16, 0);
       }},
      {"bottom", [](SkinXtdTree& t) { t.SendMessage(WM_VSCROLL, SB_BOTTOM, 0); }},
      {"page down",
       [](SkinXtdTree& t) {
         for (int i = 0; i < 10; ++i) t.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
       }},
      {"line down",
       [](SkinXtdTree& t) {
         for (int i = 0; i < 30; ++i) t.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    tree.clear();
    rows.clear();
    TreeNodeID last = InvalidTreeNodeID;
    for (int i = 0; i < 12; ++i) last = add(L"Row");
    paint();
    way.scroll(tree);
    ASSERT_EQ(last, tree.hitTest(POINT{5, 95}, false)) << "the twelfth row at the bottom";
    for (int i = 0; i < 2; ++i) last = add(L"Added");
    way.scroll(tree);
    EXPECT_EQ(last, tree.hitTest(POINT{5, 95}, false)) << "the added last row at the bottom";
    EXPECT_EQ(tree.GetScrollLimit(SB_VERT), tree.GetScrollPos(SB_VERT));
  }
}

TEST_F(MultiSelectTree, TheFirstPaintOfALongListLeavesRoomForTheScrollBar) {
  for (int i = 0; i < 20; ++i) add(L"Row");
  ASSERT_EQ(200, clientWidth());
  paint();
  ASSERT_FALSE(rows[0]->painted.empty());
  EXPECT_EQ(200 - GetSystemMetrics(SM_CXVSCROLL), rows[0]->painted.back().width);
  tree.clear();
  rows.clear();
  paint();
  EXPECT_EQ(200, clientWidth()) << "an emptied tree drops its bar";
}

// Rows that fill the client area exactly need no bar, and the last one ends
// at the client bottom rather than a pixel above it.
TEST_F(MultiSelectTree, RowsThatJustFitShowNoBarAndTheEndOfALongListMeetsTheBottom) {
  for (int i = 0; i < 10; ++i) add(L"Row");
  paint();
  EXPECT_EQ(200, clientWidth()) << "ten rows of ten fill the hundred pixels";
  TreeNodeID last = add(L"Row");
  paint();
  tree.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(10, tree.GetScrollPos(SB_VERT));
  EXPECT_EQ(100, tree.getItemRect(last).bottom);
}

TEST_F(MultiSelectTree, PaintingWalksOnlyTheRowsInTheClientArea) {
  tree.setProperty(L"alternatecolor", L"200, 200, 255");
  std::vector<TreeNodeID> ids;
  for (int i = 0; i < 30; ++i) ids.push_back(add((L"Row" + std::to_wstring(i)).c_str(), InvalidTreeNodeID, 10));
  tree.updateScrolls();
  tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 105), 0);
  paint();
  int paintedRows = 0;
  for (int i = 0; i < 30; ++i) {
    const auto& painted = rows[static_cast<std::size_t>(i)]->painted;
    paintedRows += static_cast<int>(painted.size());
    if (i < 10 || i > 20) {
      EXPECT_TRUE(painted.empty()) << i;
    }
  }
  EXPECT_EQ(11, paintedRows) << "rows 10 to 20: one partly out at the top";
  const SkinXtdTreeItem::PaintContext& context = rows[10]->painted.at(0);
  EXPECT_EQ(-5, context.top);
  EXPECT_EQ(10, context.rowIndex) << "counted from the first row of the tree";
  EXPECT_EQ(clientWidth(), context.width);
  ASSERT_EQ(1u, context.columns.size());
  EXPECT_EQ(-1, context.columns[0].first);
  // Row 11 (odd) lies at 5..15 on the alternate colour, row 12 at 15..25 on the background.
  EXPECT_EQ(RGB(200, 200, 255), pixel(100, 10));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(100, 20));
}

TEST_F(MultiSelectTree, TheBaseRowHighlightsItsTextAndDrawsTheFocusRectangle) {
  const LOGFONTW face = testFace(-10);
  HFONT font = CreateFontIndirectW(&face);
  tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  const TreeNodeID group = add(L"Group", InvalidTreeNodeID, 16);
  const TreeNodeID ann = add(L"Ann", group, 16);
  const TreeNodeID longName = add(L"AVeryLongNameThatDoesNotFitIntoTheTreeAtAll", group, 16);
  for (auto& r : rows) r->basePaint = true;
  // Rows are 16 high: the group at 0, Ann at 16 from x 20, the long name at 32.
  EXPECT_EQ(16, tree.getItemRect(ann).top);
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, 20));
  tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 20));
  ASSERT_EQ(::GetFocus(), tree.m_hWnd);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), pixel(22, 20)) << "the text, 2 pixels in";
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), pixel(21, 20)) << "the fill behind it";
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), pixel(35, 20)) << "a text of 15 in a band of 17";
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(37, 20)) << "the highlight covers the text only";
  EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), pixel(20, 16)) << "the focus rectangle on the edge";

  owner.SetFocus();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixel(21, 20)) << "selected in a tree without the focus";
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), pixel(22, 20));

  // The long name is cut at the client's right edge with an ellipsis.
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), pixel(clientWidth() - 8, 36));
  (void)longName;
  DeleteObject(font);
}

TEST_F(MultiSelectTree, ABackgroundPictureSitsScaledInTheBottomRightCorner) {
  ScratchFolder folder;
  const std::wstring picture = writeSolidPng(folder, "logo.png", 400, 300, RGB(255, 0, 0));
  tree.setBounds(0, 0, 200, 180);
  tree.setProperty(L"image", picture);
  // Half the client is 100 by 90: the picture shrinks by 1/4 to 100 by 75.
  ASSERT_EQ(200, clientWidth());
  EXPECT_EQ(RGB(255, 0, 0), pixel(100, 105));
  EXPECT_EQ(RGB(255, 0, 0), pixel(199, 179));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(99, 150));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pixel(150, 104));

  ScopedCapture capture;
  try {
    tree.setProperty(L"image", folder.wfile("missing.png"));
    FAIL() << "no exception";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ("Error loading the image file", e.what());
  }
  EXPECT_THROW(tree.setLayoutProperty(L"x", L"1", 3), VRQ::UI::NotAContainerException);
  EXPECT_THROW(tree.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);
}

TEST_F(MultiSelectTree, TheFocusRowMovesToItsPreviousSiblingThenItsParentWhenItGoes) {
  struct Case {
    const char* removed;
    const wchar_t* focusBefore;
    const wchar_t* focusAfter;  // empty: none
  };
  // Friends(Ann, Bob), Work(Cleo)
  const Case cases[] = {
      {"Bob", L"Bob", L"Ann"},     {"Ann", L"Ann", L"Friends"}, {"Friends", L"Bob", L"Work"},
      {"Work", L"Work", L"Friends"}, {"Cleo", L"Cleo", L"Work"},
  };
  for (const Case& test : cases) {
    tree.clear();
    rows.clear();
    const TreeNodeID friends = add(L"Friends");
    add(L"Ann", friends);
    add(L"Bob", friends);
    const TreeNodeID work = add(L"Work");
    add(L"Cleo", work);
    auto find = [this](const std::wstring& text) {
      for (TreeNodeID id = tree.getNextItem(InvalidTreeNodeID, false); id != InvalidTreeNodeID;
           id = tree.getNextItem(id, false))
        if (tree.getNode(id)->getText() == text) return id;
      return InvalidTreeNodeID;
    };
    const TreeNodeID focus = find(test.focusBefore);
    tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, tree.getItemRect(focus).top + 1));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, tree.getItemRect(focus).top + 1));
    ASSERT_EQ(focus, tree.getFocusItem()) << test.removed;
    const std::wstring removed(test.removed, test.removed + std::strlen(test.removed));
    tree.remove(find(removed));
    const TreeNodeID after = tree.getFocusItem();
    EXPECT_EQ(std::wstring(test.focusAfter), after == InvalidTreeNodeID ? L"" : tree.getNode(after)->getText())
        << test.removed;
    EXPECT_TRUE(tree.getSelection().empty() || tree.isValidNode(tree.getSelection().front()));
  }
  tree.clear();
  rows.clear();
  const TreeNodeID only = add(L"Only");
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  WinEventRecorder heard;
  tree.remove(only);
  EXPECT_EQ(InvalidTreeNodeID, tree.getFocusItem()) << "the candidate is the row itself";
  ASSERT_FALSE(heard.events().empty());
  EXPECT_EQ(static_cast<DWORD>(EVENT_OBJECT_FOCUS), heard.events()[0].event);
  EXPECT_EQ(CHILDID_SELF, heard.events()[0].idChild) << "the tree itself";
}

TEST_F(MultiSelectTree, CollapsingDropsTheHiddenRowsFromTheSelectionAndTellsOnce) {
  ChangeCounter counter;
  tree.listeners_.add(&counter);
  const TreeNodeID friends = add(L"Friends");
  add(L"Ann", friends);
  const TreeNodeID bob = add(L"Bob", friends);
  add(L"Bobby", bob);
  add(L"Work");
  tree.selectAll();
  EXPECT_EQ(L"Friends Ann Bob Bobby Work", selected());
  counter.updates = 0;
  tree.setCollapsed(friends, true);
  EXPECT_EQ(L"Friends Work", selected());
  EXPECT_EQ(1, counter.updates);
  tree.setCollapsed(friends, false);
  EXPECT_EQ(L"Friends Work", selected()) << "expanding selects nothing";
  EXPECT_EQ(1, counter.updates);
  tree.listeners_.remove(&counter);
}

TEST_F(MultiSelectTree, DoneSkinningReloadsEveryRowAndDestroyingTheWindowReleasesThem) {
  const TreeNodeID friends = add(L"Friends");
  const TreeNodeID ann = add(L"Ann", friends);
  tree.setCollapsed(friends, true);
  tree.doneSkinning();
  EXPECT_EQ(1, row(ann).resets) << "hidden rows too";
  TestRow* annRow = &row(ann);
  tree.DestroyWindow();
  EXPECT_EQ(nullptr, annRow->getTree());
  annRow->setText(L"later");  // tells no one
}

}  // namespace
}  // namespace VRQTest
