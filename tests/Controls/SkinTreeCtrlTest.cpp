#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinTestParent.h"
#include "Controls/SkinTreeCtrl.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace skintreectrltest {
namespace {

using VRQ::UI::SkinTreeCtrl;
using VRQTest::pump;

const int kId = 1801;

// Keeps what the tree tells its parent and that the tree itself did not
// take back through reflection.
class TreeCtrlParent : public VRQTest::ComponentParent {
 public:
  struct Heard {
    UINT code;
    HTREEITEM item;
    HTREEITEM old;
    WORD key;
    UINT action;
  };
  TreeCtrlParent() : ComponentParent(300, 260) {}
  std::vector<Heard> heard;
  int byMouse(UINT code) const {
    int n = 0;
    for (const Heard& h : heard)
      if (h.code == code && h.action == TVC_BYMOUSE) ++n;
    return n;
  }
  int count(UINT code) const {
    int n = 0;
    for (const Heard& h : heard)
      if (h.code == code) ++n;
    return n;
  }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CWnd* child = CWnd::FromHandlePermanent(header->hwndFrom);
    if (child != nullptr && child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    Heard h{header->code, nullptr, nullptr, 0, 0};
    if (header->code == TVN_SELCHANGEDW || header->code == TVN_SELCHANGINGW) {
      h.action = reinterpret_cast<NMTREEVIEW*>(lParam)->action;
      h.item = reinterpret_cast<NMTREEVIEW*>(lParam)->itemNew.hItem;
      h.old = reinterpret_cast<NMTREEVIEW*>(lParam)->itemOld.hItem;
    }
    if (header->code == TVN_KEYDOWN) h.key = reinterpret_cast<NMTVKEYDOWN*>(lParam)->wVKey;
    heard.push_back(h);
    *pResult = 0;
    return TRUE;
  }
};

struct SkinTreeCtrlTest : ::testing::Test {
  TreeCtrlParent parent;
  SkinTreeCtrl tree;
  HTREEITEM a = nullptr, b = nullptr, c = nullptr, child = nullptr;

  void make(bool multiple) {
    tree.create(&parent, kId, multiple);
    tree.setBounds(10, 10, 200, 200);
    tree.setProperty(L"textfont", L"Quenby Test");
    tree.setProperty(L"textsize", L"10");
    a = tree.InsertItem(L"Alpha");
    b = tree.InsertItem(L"Bravo");
    c = tree.InsertItem(L"Charlie");
    child = tree.InsertItem(L"Delta", b);
    pump();
  }
  POINT labelOf(HTREEITEM item) {
    RECT r{};
    tree.GetItemRect(item, &r, TRUE);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void press(UINT message, HTREEITEM item, UINT keys = 0) {
    const POINT p = labelOf(item);
    tree.SendMessage(message, keys, MAKELPARAM(p.x, p.y));
  }
  void click(HTREEITEM item, UINT keys = 0) {
    press(WM_LBUTTONDOWN, item, keys | MK_LBUTTON);
    press(WM_LBUTTONUP, item, keys);
  }
  std::vector<HTREEITEM> selected() {
    std::vector<HTREEITEM> result;
    for (HTREEITEM i = tree.GetRootItem(); i != nullptr; i = tree.GetNextVisibleItem(i))
      if (tree.GetItemState(i, TVIS_SELECTED) & TVIS_SELECTED) result.push_back(i);
    return result;
  }
  void key(UINT vk, bool shift = false) {
    VRQTest::pressKey(vk, shift);
    pump();
  }
};

TEST_F(SkinTreeCtrlTest, ClicksWithShiftAndCtrlBuildASelection) {
  make(true);
  click(a);
  click(c, MK_SHIFT);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b, c}));
  EXPECT_EQ(tree.GetSelectedItem(), c);
  click(b, MK_CONTROL);  // loses its selection; the caret stays
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, c}));
  EXPECT_EQ(tree.GetSelectedItem(), c);
  EXPECT_EQ(tree.getSelectedCount(), 2u);

  // One changed notice per click, none of the tree view's own, and the
  // click on every release.
  EXPECT_EQ(parent.count(TVN_SELCHANGEDW), 3);
  EXPECT_EQ(parent.byMouse(TVN_SELCHANGINGW), 1);
  EXPECT_EQ(parent.count(NM_CLICK), 3);
  std::vector<TreeCtrlParent::Heard> changed;
  for (const auto& h : parent.heard)
    if (h.code == TVN_SELCHANGEDW) changed.push_back(h);
  EXPECT_EQ(changed[1].item, c);
  EXPECT_EQ(changed[1].old, a);
  EXPECT_EQ(changed[2].old, nullptr);  // a Ctrl click carries no old item

  click(b, MK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b, c}));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  tree.clearSelection();
  EXPECT_EQ(tree.getSelectedCount(), 0u);
}

TEST_F(SkinTreeCtrlTest, APressOnASelectedItemIsDecidedAtTheRelease) {
  make(true);
  click(a);
  click(b, MK_SHIFT);
  press(WM_LBUTTONDOWN, a, MK_LBUTTON);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b}));
  press(WM_LBUTTONUP, c);  // released elsewhere: nothing changes
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b}));
  press(WM_LBUTTONDOWN, a, MK_LBUTTON);
  press(WM_LBUTTONUP, a);
  EXPECT_EQ(selected(), std::vector<HTREEITEM>{a});
}

TEST_F(SkinTreeCtrlTest, RightClicksSelectOnlyAnUnselectedItem) {
  make(true);
  click(a);
  click(b, MK_SHIFT);
  press(WM_RBUTTONDOWN, a);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b}));
  press(WM_RBUTTONDOWN, c, MK_SHIFT);  // the modifiers do not count
  EXPECT_EQ(selected(), std::vector<HTREEITEM>{c});
  EXPECT_EQ(parent.count(NM_RCLICK), 2);
}

TEST_F(SkinTreeCtrlTest, CollapsingDropsTheSelectionOfHiddenChildren) {
  make(true);
  tree.Expand(b, TVE_EXPAND);
  pump();
  click(b);
  click(child, MK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{b, child}));
  tree.Expand(b, TVE_COLLAPSE);
  EXPECT_EQ(selected(), std::vector<HTREEITEM>{b});
  tree.Expand(b, TVE_EXPAND);
  EXPECT_FALSE(tree.GetItemState(child, TVIS_SELECTED) & TVIS_SELECTED);
}

TEST_F(SkinTreeCtrlTest, CtrlASelectsEveryVisibleItemButNotWithAlt) {
  make(true);
  tree.SetFocus();
  win::InjectKey(VK_CONTROL, true);
  pump();
  // As AltGr sends it: a plain key-down with the context bit set.
  MSG msg = {tree.m_hWnd, WM_KEYDOWN, 'A', 1 | (1 << 29), 0, {0, 0}};
  EXPECT_FALSE(tree.PreTranslateMessage(&msg));
  EXPECT_TRUE(selected().empty());
  win::InjectKey(VK_CONTROL, false);
  pump();

  VRQTest::pressKey('A', false, true);
  VRQTest::pumpTranslated();
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b, c}));  // Delta is folded away
}

TEST_F(SkinTreeCtrlTest, ShiftArrowsGrowTheRangeFromTheAnchor) {
  make(true);
  click(a);
  tree.SetFocus();
  parent.heard.clear();
  key(VK_DOWN, true);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b}));
  EXPECT_EQ(tree.GetSelectedItem(), b);
  ASSERT_EQ(parent.count(TVN_SELCHANGEDW), 1);
  // The tree view's own TVN_KEYDOWN for the Shift key comes first.
  EXPECT_EQ(parent.heard.back().code, static_cast<UINT>(TVN_KEYDOWN));
  EXPECT_EQ(parent.heard.back().key, VK_DOWN);
  key(VK_DOWN, true);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{a, b, c}));
  key(VK_UP, true);
  EXPECT_EQ(tree.GetSelectedItem(), b);

  key(VK_DOWN);  // without Shift the selection shrinks to the moved caret
  EXPECT_EQ(selected(), std::vector<HTREEITEM>{c});
  key(VK_UP, true);
  EXPECT_EQ(selected(), (std::vector<HTREEITEM>{b, c}));
}

TEST_F(SkinTreeCtrlTest, ShiftPagesSelectFromTheAnchorToTheMovedCaret) {
  make(true);
  std::vector<HTREEITEM> rows{a, b, c};
  for (int i = 0; i < 20; ++i) rows.push_back(tree.InsertItem(L"row"));
  pump();
  click(b);
  tree.SetFocus();
  key(VK_NEXT, true);
  const HTREEITEM caret = tree.GetSelectedItem();
  ASSERT_NE(caret, b);
  std::vector<HTREEITEM> expected;
  bool inside = false;
  for (HTREEITEM row : rows) {
    inside = inside || row == b;
    if (inside) expected.push_back(row);
    if (row == caret) break;
  }
  EXPECT_EQ(selected(), expected);
  EXPECT_EQ(parent.heard.back().code, static_cast<UINT>(TVN_SELCHANGEDW));
  EXPECT_EQ(parent.heard.back().item, caret);

  key(VK_PRIOR);  // without Shift the selection is the caret alone again
  EXPECT_EQ(selected().size(), 1u);
}

TEST_F(SkinTreeCtrlTest, SingleSelectionIsThePlainTreeViewWithClicksTold) {
  make(false);
  click(a);
  click(c, MK_CONTROL);
  EXPECT_EQ(tree.GetSelectedItem(), c);
  EXPECT_EQ(tree.getSelectedCount(), 1u);
  // Every release is told, whatever the tree view tells of the click itself.
  const int clicks = parent.count(NM_CLICK);
  press(WM_LBUTTONUP, a);
  EXPECT_EQ(parent.count(NM_CLICK), clicks + 1);
  EXPECT_FALSE(tree.selectRange(a, c));
  tree.selectAll();
  EXPECT_EQ(selected(), std::vector<HTREEITEM>{c});
  tree.clearSelection();
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(tree.getSelectedCount(), 0u);
}

TEST_F(SkinTreeCtrlTest, TheSkinFontIsDrawnAndSetsTheRowHeight) {
  make(false);
  EXPECT_EQ(tree.GetItemHeight(), 10 + 4);
  RECT label{};
  tree.GetItemRect(a, &label, TRUE);
  EXPECT_EQ(label.right - label.left, 5 * 5 + 4);  // "Alpha" in the test font, padded
  tree.setProperty(L"textsize", L"8");
  EXPECT_EQ(tree.getTextLogFont().lfHeight, -8);
  EXPECT_EQ(tree.GetItemHeight(), 8 + 4);
  tree.setProperty(L"textstyle", L"bold");
  EXPECT_EQ(tree.getTextLogFont().lfWeight, FW_BOLD);

  VRQTest::ScopedCapture capture;
  EXPECT_THROW(tree.setProperty(L"textfont", std::wstring(33, L'x')), VRQ::UI::InvalidPropertyValueException);
  EXPECT_TRUE(capture.logger().contains("textFont property must not exceed 32 characters"));
  EXPECT_STREQ(tree.getTextLogFont().lfFaceName, L"Quenby Test");
}

TEST_F(SkinTreeCtrlTest, TheWatermarkShowsOnlyWhereTheTreeShowsBackground) {
  VRQTest::ScratchFolder folder;
  const COLORREF red = RGB(220, 30, 30);
  const std::wstring picture = VRQTest::writeSolidPng(folder, "mark.png", 32, 32, red);
  make(false);
  tree.setProperty(L"image", picture);
  tree.setBounds(10, 10, 20, 50);
  pump();
  EXPECT_EQ(tree.getWatermarkSide(), 10);
  EXPECT_EQ(VRQTest::pixelOf(tree, 18, 48), ::GetSysColor(COLOR_WINDOW));

  tree.setBounds(10, 10, 40, 100);
  pump();
  EXPECT_EQ(tree.getWatermarkSide(), 20);
  EXPECT_EQ(VRQTest::pixelOf(tree, 39, 99), red);
  EXPECT_EQ(VRQTest::pixelOf(tree, 20, 80), red);
  EXPECT_EQ(VRQTest::pixelOf(tree, 19, 99), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(VRQTest::pixelOf(tree, 39, 79), ::GetSysColor(COLOR_WINDOW));

  // A label that runs into the square stays on top of the picture.
  tree.setBounds(10, 10, 120, 160);
  for (int i = 0; i < 4; ++i) tree.InsertItem(L"row");
  const HTREEITEM longRow = tree.InsertItem(L"WWWWWWWWWWWWWWWWW");
  pump();
  ASSERT_EQ(tree.getWatermarkSide(), 60);
  RECT row{};
  tree.GetItemRect(longRow, &row, TRUE);
  ASSERT_GT((row.top + row.bottom) / 2, 160 - 60);  // the row runs through the square
  bool ink = false, mark = false;
  for (int x = 60; x < row.right && x < 120; ++x) {
    const COLORREF p = VRQTest::pixelOf(tree, x, (row.top + row.bottom) / 2);
    ink = ink || p == ::GetSysColor(COLOR_WINDOWTEXT);
    mark = mark || p == red;
  }
  EXPECT_TRUE(ink);
  EXPECT_TRUE(mark);
}

TEST_F(SkinTreeCtrlTest, SkinFaceAnswersAsEveryControl) {
  make(false);
  EXPECT_EQ(tree.GetStyle(), 0x54030027u);
  EXPECT_FALSE(tree.GetExStyle() & WS_EX_CLIENTEDGE);
  tree.setProperty(L"border", L"true");
  EXPECT_TRUE(tree.GetExStyle() & WS_EX_CLIENTEDGE);
  tree.resetProperties();
  EXPECT_FALSE(tree.GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_EQ(
      tree.GetItemHeight(), 4 + [] {
        TEXTMETRICW tm{};
        HDC dc = ::CreateCompatibleDC(nullptr);
        ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextMetricsW(dc, &tm);
        ::DeleteDC(dc);
        return static_cast<int>(tm.tmHeight);
      }());
  EXPECT_THROW(tree.setProperty(L"image", L"/no/such/picture.png"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_THROW(tree.setProperty(L"bgcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(tree.setLayoutProperty(L"size", L"1,1", 2), VRQ::UI::NotAContainerException);
  EXPECT_THROW(tree.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);

  VRQTest::ScopedCapture capture;
  SkinTreeCtrl orphan;
  EXPECT_THROW(orphan.create(nullptr, 3, true), VRQ::UI::CreateSkinTreeCtrlException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinTreeCtrlException(\"Error creating SkinTreeCtrl.\")"));
}

}  // namespace
}  // namespace skintreectrltest
