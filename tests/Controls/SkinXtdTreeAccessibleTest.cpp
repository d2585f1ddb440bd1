// What the extended tree answers screen readers: rows as outline items in
// display order (hidden ones too), their states, navigation at the edges,
// selection, and the default actions of groups and contacts.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Misc/Texts.h"
#include "Controls/IAccessibleStd.h"
#include "XtdTreeFixture.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
namespace State = VRQ::UI::AccessibleState;
namespace Nav = VRQ::UI::AccessibleNavDir;

// Friends(Ann, Bob), Work(Cleo), then ten more groups to scroll by; rows
// 10 high in a 100-pixel client. Indexes: Friends 0, Ann 1, Bob 2, Work 3,
// Cleo 4, More0 5 ... More9 14.
class TreeAccessibility : public MultiSelectTree {
 protected:
  TreeAccessibility() {
    friends = add(L"Friends");
    ann = add(L"Ann", friends);
    add(L"Bob", friends);
    work = add(L"Work");
    cleo = add(L"Cleo", work);
    for (int i = 0; i < 10; ++i) add((L"More" + std::to_wstring(i)).c_str());
    tree.updateScrolls();
  }
  int index(const wchar_t* name) {
    for (int i = 0; i < 15; ++i)
      if (tree.getAccName(i) == name) return i;
    return -99;
  }

  TreeNodeID friends, ann, work, cleo;
};

TEST_F(TreeAccessibility, RowsAreOutlineItemsWithTheirDepthAndState) {
  int count = 0;
  tree.getAccChildCount(count);
  EXPECT_EQ(15, count);
  EXPECT_EQ(VRQ::UI::AccessibleRole::Outline, tree.getAccRole(-1));
  EXPECT_EQ(VRQ::UI::AccessibleRole::OutlineItem, tree.getAccRole(4));
  EXPECT_EQ(L"Cleo", tree.getAccName(4));
  std::wstring value;
  EXPECT_TRUE(tree.getAccValue(4, value));
  EXPECT_EQ(L"1", value);
  EXPECT_FALSE(tree.getAccValue(-1, value));
  EXPECT_EQ(State::Normal, tree.getAccState(-1));
  EXPECT_EQ(State::Unavailable, tree.getAccState(15));

  tree.SetFocus();
  tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 15));  // Ann
  tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 15));
  EXPECT_EQ(State::Selectable | State::Focusable | State::Selected | State::Focused, tree.getAccState(1));
  EXPECT_EQ(State::Selectable | State::Focusable | State::Expanded, tree.getAccState(0));
  EXPECT_EQ(State::Selectable | State::Focusable | State::OffScreen | State::Invisible, tree.getAccState(14))
      << "scrolled out below";
  tree.setCollapsed(work, true);
  EXPECT_EQ(State::Selectable | State::Focusable | State::Collapsed, tree.getAccState(3));
  EXPECT_EQ(State::Selectable | State::Focusable | State::OffScreen | State::Invisible, tree.getAccState(4))
      << "hidden in a collapsed group";
  RECT where{1, 1, 1, 1};
  tree.accLocation(4, where);
  EXPECT_TRUE(where.left == 0 && where.top == 0 && where.right == 0 && where.bottom == 0);

  tree.accLocation(1, where);
  POINT origin{0, 0};
  tree.ClientToScreen(&origin);
  EXPECT_EQ(origin.x + 20, where.left);
  EXPECT_EQ(origin.y + 10, where.top);
  int hit = -99;
  EXPECT_TRUE(tree.accHitTest(origin.x + 5, origin.y + 15, hit));
  EXPECT_EQ(1, hit);
  EXPECT_FALSE(tree.accHitTest(origin.x - 5, origin.y + 15, hit));

  owner.SetFocus();
  EXPECT_EQ(State::Selectable | State::Selected, tree.getAccState(1)) << "not focusable without the focus";
  bool focused = true;
  int child = 0;
  tree.getAccFocus(focused, child);
  EXPECT_FALSE(focused);
  EXPECT_EQ(-1, child);
}

TEST_F(TreeAccessibility, NavigationStopsAtTheEdges) {
  struct Case {
    int direction;
    int start;
    bool found;
    int end;
  };
  const Case cases[] = {
      {Nav::FirstChild, -1, true, 0}, {Nav::LastChild, -1, true, 14}, {Nav::Next, -1, false, 0},
      {Nav::Next, 14, false, 0},      {Nav::Next, 13, true, 14},      {Nav::Previous, 0, false, 0},
      {Nav::Previous, 1, true, 0},    {Nav::Down, 0, true, 3},        {Nav::Up, 0, false, 0},
      {Nav::Left, 2, true, 0},        {Nav::Left, 0, false, 0},       {Nav::Right, 3, true, 4},
      {Nav::Right, 4, false, 0},      {Nav::Up, 2, true, 1},          {Nav::Down, 15, false, 0},
  };
  tree.setCollapsed(work, true);  // hidden rows still count
  for (const Case& test : cases) {
    int end = -99;
    EXPECT_EQ(test.found, tree.accNavigate(test.direction, test.start, end))
        << test.direction << " from " << test.start;
    if (test.found) {
      EXPECT_EQ(test.end, end) << test.direction << " from " << test.start;
    }
  }
  tree.clear();
  int end = 0;
  EXPECT_FALSE(tree.accNavigate(Nav::FirstChild, -1, end));
}

TEST_F(TreeAccessibility, SelectionByAccessibilityClients) {
  bool noSuch = true;
  EXPECT_TRUE(tree.accSelect(0, 0x3, noSuch));  // take focus and selection
  EXPECT_FALSE(noSuch);
  EXPECT_TRUE(tree.accSelect(2, 0x8, noSuch));  // add Bob
  std::set<LONG> children;
  tree.getAccSelection(children);
  EXPECT_EQ((std::set<LONG>{1, 3}), children) << "child ids of the first and third rows";
  EXPECT_EQ((std::vector<std::string>{"skin 15", "skin 15"}), owner.heard);

  EXPECT_TRUE(tree.accSelect(4, 0x4, noSuch));  // extend from the focus row to Cleo
  EXPECT_EQ(L"Friends Bob Ann Work Cleo", selected());
  EXPECT_TRUE(tree.accSelect(1, 0x10, noSuch));
  EXPECT_EQ(L"Friends Bob Work Cleo", selected());

  tree.setCollapsed(friends, true);
  EXPECT_TRUE(tree.accSelect(1, 0x3, noSuch));
  EXPECT_FALSE(row(friends).isCollapsed()) << "its group opens to show it";
  EXPECT_EQ(L"Ann", selected());
  EXPECT_TRUE(tree.accSelect(40, 0x2, noSuch));
  EXPECT_TRUE(noSuch);
}

TEST_F(TreeAccessibility, DefaultActionsFoldGroupsAndDoubleClickContacts) {
  std::wstring action;
  EXPECT_TRUE(tree.getAccDefaultAction(0, action));
  // The texts of the keys, whichever string table another test loaded.
  EXPECT_EQ(VRQ::Data::text(L"ACCESSIBILITY_COLLAPSE"), action);
  EXPECT_TRUE(tree.getAccDefaultAction(1, action));
  EXPECT_EQ(VRQ::Data::text(L"ACCESSIBILITY_DOUBLECLICK"), action);
  EXPECT_FALSE(tree.getAccDefaultAction(-1, action));

  EXPECT_TRUE(tree.accDoDefaultAction(0));
  EXPECT_TRUE(row(friends).isCollapsed());
  EXPECT_TRUE(tree.getAccDefaultAction(0, action));
  EXPECT_EQ(VRQ::Data::text(L"ACCESSIBILITY_EXPAND"), action);
  EXPECT_TRUE(tree.accDoDefaultAction(0));
  EXPECT_FALSE(row(friends).isCollapsed()) << "a collapsed group expands";

  EXPECT_FALSE(tree.accDoDefaultAction(14)) << "scrolled out of view: nothing";
  EXPECT_FALSE(tree.accDoDefaultAction(-1));

  POINT before{7, 9};
  SetCursorPos(before.x, before.y);
  owner.heard.clear();
  EXPECT_TRUE(tree.accDoDefaultAction(4));
  EXPECT_EQ(L"Cleo", selected());
  EXPECT_EQ((std::vector<std::string>{"skin 15", "dblclk"}), owner.heard);
  POINT after{};
  GetCursorPos(&after);
  EXPECT_EQ(before.x, after.x) << "the mouse is put back";
  EXPECT_EQ(before.y, after.y);
}

TEST_F(SingleSelectTree, AddingToTheSelectionByAccessibilityOnlyRedraws) {
  add(L"Ann");
  bool noSuch = false;
  EXPECT_TRUE(tree.accSelect(0, 0x8, noSuch));
  EXPECT_TRUE(tree.getSelection().empty());
  EXPECT_TRUE(owner.heard.empty());
}

}  // namespace
}  // namespace VRQTest
