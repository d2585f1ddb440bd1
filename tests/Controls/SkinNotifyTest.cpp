#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <windows.h>

#include "TestWindowClass.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinNotify.h"

namespace skinnotifytest {
namespace {

using namespace VRQ::UI;

// What a parent's onVRQNotify saw, copied out of the sender's block.
struct Seen {
  HWND window;
  UINT message;
  notifyHeader header;
  LPARAM lParam;
  std::vector<int> data;  // the ints after the header, as many as the test asks for
};

std::vector<Seen> g_seen;
std::size_t g_dataInts = 0;
LRESULT g_answer = 0;

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VRQNOTIFY) {
    Seen seen{hwnd, message, *notifyHeaderOf(wParam), lParam, {}};
    const int* data = reinterpret_cast<const int*>(reinterpret_cast<const char*>(wParam) + sizeof(notifyHeader));
    seen.data.assign(data, data + g_dataInts);
    g_seen.push_back(seen);
    // A receiver that takes a redirection click over says so in the block.
    if (seen.header.code == NOTIFY_REDIRECTION_CLICK) {
      reinterpret_cast<notifyRedirectionClick*>(wParam)->handled = true;
    }
    return g_answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR parentClass() { return uitest::testWindowClass(L"SkinNotifyTest.Parent", parentProc); }

class SkinNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_dataInts = 0;
    g_answer = 0;
    parent_ = CreateWindowExW(0, parentClass(), L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    child_ = CreateWindowExW(0, parentClass(), L"child", WS_CHILD, 0, 0, 10, 10, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(1234)), nullptr, nullptr);
    ASSERT_NE(child_, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }

  HWND parent_ = nullptr;
  HWND child_ = nullptr;
};

TEST(SkinNotifyLayout, MessageAndCodes) {
  EXPECT_EQ(WM_VRQNOTIFY, static_cast<UINT>(WM_APP + 1));
  EXPECT_EQ(NOTIFY_COLLAPSE, 1);
  EXPECT_EQ(NOTIFY_COMPOSITE_CHANGED, 2);
  EXPECT_EQ(NOTIFY_SPLITTER_MOVED, 3);
  EXPECT_EQ(NOTIFY_SIZE_CHANGE, 4);
  EXPECT_EQ(NOTIFY_LISTBOX_RBUTTONUP, 10);
  EXPECT_EQ(NOTIFY_LISTBOX_KEY, 11);
  EXPECT_EQ(NOTIFY_REDIRECTION_CLICK, 17);
  EXPECT_EQ(NOTIFY_DIALPAD_BUTTON, 18);
  EXPECT_EQ(NOTIFY_RICHEDIT_COMMAND, 21);
}

TEST(SkinNotifyLayout, DataFollowsTheHeaderDirectly) {
  EXPECT_EQ(offsetof(notifyHeader, sender), 0u);
  EXPECT_EQ(offsetof(notifyCollapse, before), sizeof(notifyHeader));
  EXPECT_EQ(offsetof(notifyCollapse, after), sizeof(notifyHeader) + sizeof(RECT));
  EXPECT_EQ(offsetof(notifyCollapse, previousState), sizeof(notifyHeader) + 2 * sizeof(RECT));
  EXPECT_EQ(offsetof(notifyCollapse, newState), offsetof(notifyCollapse, previousState) + sizeof(int));
  EXPECT_EQ(offsetof(notifyCollapse, affectsParentSize), offsetof(notifyCollapse, newState) + sizeof(int));
  EXPECT_EQ(offsetof(notifySizeChange, dx), sizeof(notifyHeader));
  EXPECT_EQ(offsetof(notifySizeChange, dMaxHeight), sizeof(notifyHeader) + 5 * sizeof(int));
  EXPECT_EQ(offsetof(notifySplitterMoved, dy), sizeof(notifyHeader) + sizeof(int));
  EXPECT_EQ(offsetof(notifyListBoxKey, flags), sizeof(notifyHeader) + 2 * sizeof(int));
  EXPECT_EQ(offsetof(notifyRedirectionClick, handled), sizeof(notifyHeader));
  EXPECT_EQ(offsetof(notifyDialPadButton, buttonId), sizeof(notifyHeader));
}

TEST_F(SkinNotifyTest, SizeChangeReachesTheParentWithItsSixValues) {
  notifySizeChange change;
  initNotifyHeader(change.header, child_, GetDlgCtrlID(child_), NOTIFY_SIZE_CHANGE);
  change.dx = 10;
  change.dy = -20;
  change.dMinWidth = 1;
  change.dMinHeight = 2;
  change.dMaxWidth = -3;
  change.dMaxHeight = 4;
  g_dataInts = 6;
  EXPECT_EQ(sendSkinNotify(GetParent(child_), change.header), 0);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].window, parent_);
  EXPECT_EQ(g_seen[0].header.sender, child_);
  EXPECT_EQ(g_seen[0].header.id, 1234);
  EXPECT_EQ(g_seen[0].header.code, 4);
  EXPECT_EQ(g_seen[0].lParam, 0);
  EXPECT_EQ(g_seen[0].data, (std::vector<int>{10, -20, 1, 2, -3, 4}));
}

TEST_F(SkinNotifyTest, CollapseCarriesBothRectanglesAndStates) {
  notifyCollapse collapse;
  initNotifyHeader(collapse.header, child_, 1234, NOTIFY_COLLAPSE);
  collapse.before = RECT{0, 0, 100, 50};
  collapse.after = RECT{100, 0, 100, 50};
  collapse.previousState = COLLAPSE_NONE;
  collapse.newState = COLLAPSE_LEFT_RIGHT;
  collapse.affectsParentSize = true;
  g_dataInts = 10;
  sendSkinNotify(parent_, collapse.header);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].header.code, 1);
  EXPECT_EQ(g_seen[0].data, (std::vector<int>{0, 0, 100, 50, 100, 0, 100, 50, 0, 1}));
}

TEST_F(SkinNotifyTest, TheReceiverCanAnswerInTheBlockAndItsResultComesBack) {
  notifyRedirectionClick click;
  initNotifyHeader(click.header, child_, 1234, NOTIFY_REDIRECTION_CLICK);
  click.handled = false;
  g_answer = 7;
  EXPECT_EQ(sendSkinNotify(parent_, click.header), 7);
  EXPECT_TRUE(click.handled);
}

TEST_F(SkinNotifyTest, NoReceiverSendsNothing) {
  notifyHeader header;
  initNotifyHeader(header, child_, 1234, NOTIFY_COMPOSITE_CHANGED);
  EXPECT_EQ(sendSkinNotify(nullptr, header), 0);
  EXPECT_TRUE(g_seen.empty());
}

}  // namespace
}  // namespace skinnotifytest
