// The extended tree under the mouse and the keyboard: selection by clicks
// with Ctrl and Shift, the key table, page targets, type-ahead on the
// manual clock, and what the owner hears, in order.

#include <gtest/gtest.h>

#include <commctrl.h>
#include <kernel/thread.h>

#include <string>
#include <vector>

#include "XtdTreeFixture.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/WinEventRecorder.h"

namespace VRQTest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;

typedef std::vector<std::string> Heard;

// Groups of contacts, rows 10 high, ten rows in the 100-pixel client:
// Friends(Ann, Bob, Bea, Cleo), Work(Bill, Dora, Ed, Fay, Gus, Hal, Ida).
class TreeInput : public MultiSelectTree {
 protected:
  TreeInput() {
    win::UseManualClock(10000);
    friends = add(L"Friends");
    for (const wchar_t* name : {L"Ann", L"Bob", L"Bea", L"Cleo"}) add(name, friends);
    work = add(L"Work");
    for (const wchar_t* name : {L"Bill", L"Dora", L"Ed", L"Fay", L"Gus", L"Hal", L"Ida"}) add(name, work);
    tree.updateScrolls();
    tree.SetFocus();
    pumpUntilIdle();
  }

  void key(UINT vk, bool shift = false, bool control = false) {
    pressKey(vk, shift, control);
    pumpUntilIdle();
  }
  void click(int y, UINT flags = 0) {
    tree.SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(5, y));
    tree.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(5, y));
  }
  std::wstring focus() {
    const TreeNodeID id = tree.getFocusItem();
    return id == InvalidTreeNodeID ? L"" : tree.getNode(id)->getText();
  }
  int rowOf(const std::wstring& text) {
    int y = 0;
    for (TreeNodeID id = tree.getNextItem(InvalidTreeNodeID, true); id != InvalidTreeNodeID;
         id = tree.getNextItem(id, true), y += 10)
      if (tree.getNode(id)->getText() == text) return y - tree.GetScrollPos(SB_VERT) + 5;
    return -1;
  }

  TreeNodeID friends = InvalidTreeNodeID;
  TreeNodeID work = InvalidTreeNodeID;
};

// Notes the listeners' turn among what the owner hears.
class HeardListener : public VRQ::UI::SkinXtdTree::ISkinXtdTreeListener {
 public:
  explicit HeardListener(Heard& heard) : heard_(heard) {}
  void onSelectionUpdated() override { heard_.push_back("listeners"); }

 private:
  Heard& heard_;
};

TEST_F(TreeInput, ClicksSelectWithCtrlAndShiftAndTellTheOwner) {
  HeardListener listener(owner.heard);
  tree.listeners_.add(&listener);
  WinEventRecorder events;
  click(rowOf(L"Ann"));
  EXPECT_EQ(L"Ann", selected());
  EXPECT_EQ((Heard{"skin 15", "listeners"}), owner.heard) << "the owner first, then the listeners";
  ASSERT_EQ(2u, events.events().size());
  EXPECT_EQ(static_cast<DWORD>(EVENT_OBJECT_FOCUS), events.events()[0].event);
  EXPECT_EQ(2, events.events()[0].idChild) << "Ann's child id";
  EXPECT_EQ(static_cast<DWORD>(EVENT_OBJECT_SELECTIONWITHIN), events.events()[1].event);
  EXPECT_EQ(CHILDID_SELF, events.events()[1].idChild) << "within the tree, which selects many";
  tree.listeners_.remove(&listener);
  click(rowOf(L"Bea"), MK_CONTROL);
  EXPECT_EQ(L"Bea Ann", selected()) << "toggled in at the front";
  click(rowOf(L"Ann"), MK_CONTROL);
  EXPECT_EQ(L"Bea", selected());
  click(rowOf(L"Bill"), MK_SHIFT);
  EXPECT_EQ(L"Bea Cleo Work Bill", selected()) << "the anchor stays first";
  click(rowOf(L"Ann"), MK_SHIFT);
  EXPECT_EQ(L"Bea Ann Bob", selected()) << "ranges start from the same anchor";

  owner.heard.clear();
  tree.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, rowOf(L"Bob")));
  tree.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, rowOf(L"Bob")));
  EXPECT_EQ(L"Bea Ann Bob", selected()) << "a right click keeps the selection it lands in";
  EXPECT_EQ((Heard{"rclick"}), owner.heard);
  owner.heard.clear();
  tree.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, rowOf(L"Ed")));
  tree.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, rowOf(L"Ed")));
  EXPECT_EQ(L"Ed", selected());
  EXPECT_EQ(L"Ed", focus());
  EXPECT_EQ((Heard{"skin 15", "rclick"}), owner.heard);

  owner.heard.clear();
  click(95 + 300);  // below every row
  EXPECT_EQ(L"Ed", selected());
  EXPECT_TRUE(owner.heard.empty());
}

TEST_F(TreeInput, ClicksAreTheRowsToHandleInRowCoordinates) {
  const int y = rowOf(L"Bob");  // Bob's top is at 20
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, y));
  tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 77));
  tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, 77));
  TestRow& bob = row(tree.getFocusItem());
  ASSERT_EQ(2u, bob.releases.size());
  EXPECT_EQ(30, bob.releases[0].x);
  EXPECT_EQ(y - 20, bob.releases[0].y);
  EXPECT_EQ(57, bob.releases[1].y) << "relative to the pressed row wherever it ends";

  owner.heard.clear();
  tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, y));
  EXPECT_EQ((Heard{"dblclk"}), owner.heard);
  bob.collapseButton = true;
  owner.heard.clear();
  tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(30, y));
  EXPECT_TRUE(owner.heard.empty()) << "the row's own button took it";
}

TEST_F(TreeInput, ArrowKeysMoveTheFocusRowAndStopAtTheEnds) {
  key(VK_DOWN);
  EXPECT_EQ(L"Friends", focus()) << "no focus row: the first row";
  key(VK_UP);
  EXPECT_EQ(L"Friends", focus());
  owner.heard.clear();
  WinEventRecorder heard;
  key(VK_UP);
  EXPECT_TRUE(owner.heard.empty()) << "up on the first row does nothing at all";
  EXPECT_TRUE(heard.events().empty());

  key(VK_DOWN);
  key(VK_DOWN, true);
  key(VK_DOWN, true);
  EXPECT_EQ(L"Ann Bob Bea", selected()) << "Shift extends from the first selected row";
  key(VK_DOWN, false, true);
  EXPECT_EQ(L"Cleo", focus());
  EXPECT_EQ(L"Ann Bob Bea", selected()) << "Ctrl moves the caret only";
  key(VK_SPACE, false, true);
  EXPECT_EQ(L"Ann Bob Bea Cleo", selected());
  key(VK_SPACE, false, true);
  EXPECT_EQ(L"Ann Bob Bea", selected()) << "Ctrl+Space takes it out again";

  key(VK_END);
  EXPECT_EQ(L"Ida", focus());
  EXPECT_EQ(L"Ida", selected());
  EXPECT_EQ(30, tree.GetScrollPos(SB_VERT)) << "scrolled into view: 13 rows, 10 shown";
  owner.heard.clear();
  key(VK_DOWN);
  EXPECT_TRUE(owner.heard.empty()) << "nothing below the last";
  key(VK_HOME);
  EXPECT_EQ(L"Friends", focus());
  EXPECT_EQ(0, tree.GetScrollPos(SB_VERT));
}

TEST_F(TreeInput, LeftRightAndTheKeypadFoldAndWalkTheGroups) {
  click(rowOf(L"Friends"));
  key(VK_LEFT);
  EXPECT_TRUE(row(friends).isCollapsed());
  key(VK_RIGHT);
  EXPECT_FALSE(row(friends).isCollapsed());
  key(VK_RIGHT);
  EXPECT_EQ(L"Ann", focus());
  EXPECT_EQ(L"Ann", selected());
  key(VK_LEFT);
  EXPECT_EQ(L"Friends", focus()) << "a leaf goes to its parent";
  key(VK_SUBTRACT);
  EXPECT_TRUE(row(friends).isCollapsed());
  key(VK_ADD);
  EXPECT_FALSE(row(friends).isCollapsed());
  key(VK_RETURN, true);
  EXPECT_TRUE(row(friends).isCollapsed()) << "Shift+Enter collapses";
  owner.heard.clear();
  key(VK_F5);
  EXPECT_EQ((Heard{"key " + std::to_string(VK_F5)}), owner.heard) << "keys the tree does not use";
}

TEST_F(TreeInput, PageKeysGoToTheEdgesOfTheViewThenAPageOn) {
  // Ten 10-pixel rows in view: the page is 100 / 10 - 1 = 9 rows.
  key(VK_HOME);
  key(VK_NEXT);
  EXPECT_EQ(L"Fay", focus()) << "the last fully visible row";
  key(VK_NEXT);
  EXPECT_EQ(L"Ida", focus()) << "the next multiple of the page after it, else the last row";
  EXPECT_EQ(L"Ida", selected());
  key(VK_PRIOR);
  EXPECT_EQ(L"Bea", focus()) << "the first fully visible row";
  key(VK_PRIOR);
  EXPECT_EQ(L"Friends", focus()) << "the page-up target";
}

TEST_F(TreeInput, TypingFindsContactsAndForgetsAfterASecond) {
  key('B');
  EXPECT_EQ(L"Bob", focus());
  key('B');
  EXPECT_EQ(L"Bea", focus()) << "the same letter steps to the next row with it";
  key('B');
  EXPECT_EQ(L"Bill", focus());
  win::AdvanceClock(1000);
  pumpUntilIdle();
  key('B');
  EXPECT_EQ(L"Bob", focus()) << "wrapped round after the search text expired";
  key('E');
  EXPECT_EQ(L"Bea", focus()) << "two letters search from the row itself";
  win::AdvanceClock(999);
  pumpUntilIdle();
  key('A');
  EXPECT_EQ(L"Bea", focus()) << "\"bea\": still within the second";
  win::AdvanceClock(1000);
  pumpUntilIdle();
  key('W');
  EXPECT_EQ(L"Bea", focus()) << "group rows are never reached by typing";
  EXPECT_EQ(L"Bea", selected());
}

TEST_F(TreeInput, TooltipTextsAreCopiedAtTheirOwnSize) {
  TTTOOLINFOW info{};
  const INT_PTR tool = tree.OnToolHitTest(CPoint(5, rowOf(L"Ann")), &info);
  ASSERT_NE(-1, tool);
  EXPECT_EQ(tree.m_hWnd, info.hwnd);
  EXPECT_EQ(10, info.rect.top);
  EXPECT_EQ(20, info.rect.bottom);
  EXPECT_EQ(-1, tree.OnToolHitTest(CPoint(5, 150), &info));

  // Sent as a tooltip window would send it (any window stands in for it).
  NMTTDISPINFOW wide{};
  wide.hdr = NMHDR{owner.m_hWnd, static_cast<UINT_PTR>(tool), TTN_NEEDTEXTW};
  owner.tip = L"Ann - available";
  tree.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
  EXPECT_EQ((Heard{"tip"}), owner.heard);
  EXPECT_EQ(256, owner.offeredTipSize);
  EXPECT_EQ(std::wstring(L"Ann - available"), wide.lpszText);

  // A text longer than the offer, handed over by pointer, arrives whole.
  owner.tip = std::wstring(700, L'x') + L"end";
  owner.pointTip = true;
  tree.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
  EXPECT_EQ(owner.tip, std::wstring(wide.lpszText));

  NMTTDISPINFOA narrow{};
  narrow.hdr = NMHDR{owner.m_hWnd, static_cast<UINT_PTR>(tool), TTN_NEEDTEXTA};
  tree.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow));
  EXPECT_EQ(std::string(700, 'x') + "end", std::string(narrow.lpszText)) << "no 80-character limit";
}

}  // namespace
}  // namespace VRQTest
