// The window tree: parents, owners, z-order walks, searches.

#include <gtest/gtest.h>
#include <windows.h>
#include <win/childontop.h>

#include <algorithm>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"

using WinTest::RecordingWindow;

namespace {

class WindowTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = RecordingWindow::createTop(L"WinTest tree top");
    a = RecordingWindow::createChild(top, 1, L"a");
    b = RecordingWindow::createChild(top, 2, L"b");
    c = RecordingWindow::createChild(top, 3, L"c");
    a1 = RecordingWindow::createChild(a, 11, L"a1");
  }
  void TearDown() override {
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }

  static BOOL CALLBACK collect(HWND hwnd, LPARAM lParam) {
    auto* list = reinterpret_cast<std::vector<HWND>*>(lParam);
    list->push_back(hwnd);
    return list->size() < 100;
  }

  HWND top, a, b, c, a1;
};

TEST_F(WindowTreeTest, SiblingsWalkInCreationOrder) {
  struct Step {
    HWND from;
    UINT cmd;
    HWND expected;
  };
  const Step steps[] = {
      {top, GW_CHILD, a},     {a, GW_HWNDNEXT, b},  {b, GW_HWNDNEXT, c}, {c, GW_HWNDNEXT, nullptr},
      {c, GW_HWNDPREV, b},    {a, GW_HWNDPREV, nullptr}, {b, GW_HWNDFIRST, a}, {a, GW_HWNDLAST, c},
      {a1, GW_CHILD, nullptr}, {a, GW_CHILD, a1},
  };
  for (const Step& s : steps) EXPECT_EQ(s.expected, GetWindow(s.from, s.cmd)) << "cmd " << s.cmd;
}

std::vector<HWND> childrenOf(HWND parent) {
  std::vector<HWND> list;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    list.push_back(child);
  return list;
}

// The children read at once are those the walk finds, in its order; a
// window that is gone has none and says so.
TEST_F(WindowTreeTest, ChildWindowsReadAtOnceAreTheWalksInItsOrder) {
  HWND gone = RecordingWindow::createChild(top, 4, L"gone");
  HWND goneChild = RecordingWindow::createChild(gone, 41, L"gone's own");
  DestroyWindow(gone);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  struct Case {
    HWND parent;
    BOOL found;
    std::vector<HWND> expected;
  };
  const Case cases[] = {
      {top, TRUE, {b, c, a}}, {a, TRUE, {a1}}, {a1, TRUE, {}}, {gone, FALSE, {}}, {goneChild, FALSE, {}},
  };
  for (const Case& k : cases) {
    std::vector<HWND> children{top};  // what was in it before does not stay
    EXPECT_EQ(k.found, win::GetChildWindows(k.parent, children)) << k.parent;
    EXPECT_EQ(k.expected, children) << k.parent;
    EXPECT_EQ(childrenOf(k.parent), children) << k.parent;
  }
}

HWND g_toldInsertAfter = nullptr;
LRESULT CALLBACK noteInsertAfter(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) g_toldInsertAfter = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->hwndInsertAfter;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A child asked for on top is made in front of its older siblings; the next
// ones, its own children and those of other parents stand where they would.
TEST_F(WindowTreeTest, AChildAskedForOnTopIsMadeInFrontOfItsSiblingsAndOnlyIt) {
  HHOOK hook = SetWindowsHookExW(WH_CBT, &noteInsertAfter, nullptr, GetCurrentThreadId());
  HWND front, inner, later, elsewhere;
  {
    win::ChildMadeOnTop onTop(top);
    EXPECT_EQ(nullptr, onTop.placed());
    elsewhere = RecordingWindow::createChild(a, 12, L"a2");
    EXPECT_EQ(HWND_BOTTOM, g_toldInsertAfter);
    front = RecordingWindow::createChild(top, 4, L"front");
    EXPECT_EQ(HWND_TOP, g_toldInsertAfter) << "the hooks are told where it stands";
    EXPECT_EQ(front, onTop.placed());
    inner = RecordingWindow::createChild(front, 41, L"front's own");
    later = RecordingWindow::createChild(top, 5, L"later");
    EXPECT_EQ(HWND_BOTTOM, g_toldInsertAfter);
  }
  EXPECT_EQ((std::vector<HWND>{front, a, b, c, later}), childrenOf(top));
  EXPECT_EQ((std::vector<HWND>{a1, elsewhere}), childrenOf(a));
  EXPECT_EQ((std::vector<HWND>{inner}), childrenOf(front));

  // Nested: the inner request holds while it lives, the outer one after.
  HWND second, third;
  {
    win::ChildMadeOnTop outer(top);
    {
      win::ChildMadeOnTop inner2(a);
      second = RecordingWindow::createChild(a, 13, L"a3");
      EXPECT_EQ(second, inner2.placed());
      EXPECT_EQ(nullptr, outer.placed());
    }
    third = RecordingWindow::createChild(top, 6, L"third");
    EXPECT_EQ(third, outer.placed());
  }
  EXPECT_EQ(second, GetWindow(a, GW_CHILD));
  EXPECT_EQ(third, GetWindow(top, GW_CHILD));
  EXPECT_EQ(later, GetWindow(a, GW_HWNDLAST));
  UnhookWindowsHookEx(hook);
}

TEST_F(WindowTreeTest, ParentsAndOwnersAnswerAsWindowsDoes) {
  HWND popup = RecordingWindow::createTop(L"popup", WS_POPUP, a);
  HWND owned = RecordingWindow::createTop(L"owned", WS_OVERLAPPED, top);
  EXPECT_EQ(a, GetParent(a1));
  EXPECT_EQ(top, GetParent(popup)) << "a pop-up answers its owner, the top-level window above the one given";
  EXPECT_EQ(top, GetWindow(popup, GW_OWNER));
  EXPECT_EQ(nullptr, GetParent(owned)) << "an overlapped window answers no parent";
  EXPECT_EQ(top, GetWindow(owned, GW_OWNER));
  EXPECT_EQ(GetDesktopWindow(), GetAncestor(top, GA_PARENT));
  EXPECT_EQ(top, GetAncestor(a1, GA_ROOT));
  EXPECT_EQ(top, GetAncestor(popup, GA_ROOTOWNER));
  EXPECT_TRUE(IsChild(top, a1));
  EXPECT_FALSE(IsChild(top, popup));
  EXPECT_EQ(GetWindow(top, GW_HWNDFIRST), owned) << "the newest top-level window is in front";
  // The one-lookup check of a remembered child agrees with GetParent and GetDlgCtrlID.
  for (HWND parent : {top, a, static_cast<HWND>(nullptr)}) {
    for (HWND h : {a, a1, popup, owned, static_cast<HWND>(nullptr)}) {
      for (int id : {0, 1, 11}) {
        const bool expected = GetParent(h) == parent && GetDlgCtrlID(h) == id;
        EXPECT_EQ(expected, win::IsChildWithId(parent, h, id) != FALSE) << parent << " " << h << " " << id;
        const bool below = IsChild(parent, h) && GetDlgCtrlID(h) == id;
        EXPECT_EQ(below, win::IsDescendantWithId(parent, h, id) != FALSE) << parent << " " << h << " " << id;
      }
    }
  }
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
  EXPECT_FALSE(IsWindow(owned));
  top = RecordingWindow::createTop();
}

// Owners keep their own list of owned windows: a window owned no more, or
// destroyed first, is not taken along; a new owner takes it along instead.
TEST_F(WindowTreeTest, OwnershipFollowsTheOwnersListThroughChangesAndDestruction) {
  HWND other = RecordingWindow::createTop(L"other", WS_OVERLAPPED);
  HWND moved = RecordingWindow::createTop(L"moved", WS_POPUP, top);
  HWND early = RecordingWindow::createTop(L"early", WS_POPUP, top);
  HWND stays = RecordingWindow::createTop(L"stays", WS_POPUP, top);
  SetWindowLongPtrW(moved, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(other));
  EXPECT_EQ(other, GetWindow(moved, GW_OWNER));
  DestroyWindow(early);
  EXPECT_FALSE(IsWindow(early));
  HWND ownedByOwned = RecordingWindow::createTop(L"second level", WS_POPUP, stays);
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(stays));
  EXPECT_FALSE(IsWindow(ownedByOwned)) << "what an owned window owns goes too";
  EXPECT_TRUE(IsWindow(moved)) << "a window given to another owner stays";
  DestroyWindow(other);
  EXPECT_FALSE(IsWindow(moved));
  top = RecordingWindow::createTop();
}

TEST_F(WindowTreeTest, SetParentMovesASubtreeAndRefusesCycles) {
  EXPECT_EQ(a, SetParent(a1, b));
  EXPECT_EQ(b, GetParent(a1));
  EXPECT_EQ(nullptr, GetWindow(a, GW_CHILD));
  EXPECT_EQ(a1, GetDlgItem(b, 11));
  SetLastError(0);
  EXPECT_EQ(nullptr, SetParent(b, a1)) << "a window cannot go under its own child";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(top, GetParent(b));
}

TEST_F(WindowTreeTest, EnumChildWindowsVisitsEveryDescendantDepthFirst) {
  std::vector<HWND> seen;
  EnumChildWindows(top, collect, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ((std::vector<HWND>{a, a1, b, c}), seen);
}

TEST_F(WindowTreeTest, DlgItemsAndSearchesByClassAndTitle) {
  EXPECT_EQ(b, GetDlgItem(top, 2));
  EXPECT_EQ(nullptr, GetDlgItem(top, 11)) << "only direct children";
  EXPECT_EQ(top, FindWindowW(RecordingWindow::className(), L"WinTest tree top"));
  EXPECT_EQ(top, FindWindowW(nullptr, L"winTEST TREE TOP"));
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"a")) << "FindWindow looks at top-level windows only";
  EXPECT_EQ(b, FindWindowExW(top, a, nullptr, nullptr));
  EXPECT_EQ(c, FindWindowExW(top, nullptr, nullptr, L"c"));

  HWND hidden = CreateWindowExW(0, RecordingWindow::className(), L"WinTest message only", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, hidden);
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"WinTest message only"));
  EXPECT_EQ(hidden, FindWindowExW(HWND_MESSAGE, nullptr, nullptr, L"WinTest message only"));
  EXPECT_EQ(nullptr, GetParent(hidden));
  std::vector<HWND> tops;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&tops));
  EXPECT_EQ(0, std::count(tops.begin(), tops.end(), hidden));
  DestroyWindow(hidden);
}

}  // namespace
