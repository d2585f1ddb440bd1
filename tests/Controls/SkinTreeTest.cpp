#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageEngine/ManagedImage.h"
#include "SkinTestParent.h"
#include "Controls/SkinTree.h"
#include "Controls/SkinTreeItem.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace skintreetest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::UI::SimpleTreeItem;
using VRQ::UI::SkinTree;
using VRQ::UI::SkinTreeItem;

const int kId = 1601;

// Counts the measurements, so that grouping changes can be seen.
class CountingItem : public SimpleTreeItem {
 public:
  explicit CountingItem(const std::wstring& text = L"") {
    setText(text);
    measured = 0;
  }
  int measured = 0;

 protected:
  void onPrepare(CDC* dc) override {
    ++measured;
    SimpleTreeItem::onPrepare(dc);
  }
};

SkinTreeItem::PaintInfo testLook(int size) {
  SimpleTreeItem probe;
  SkinTreeItem::PaintInfo info;
  probe.getPaintInfo(info);
  info.font = LOGFONTW{};
  info.font.lfHeight = -size;
  wcscpy(info.font.lfFaceName, L"Quenby Test");
  return info;
}

TEST(SimpleTreeItemTest, MeasuresImageGapAndTextOnlyWhenTheyChange) {
  CountingItem item;
  EXPECT_EQ(item.getSize().cx, 0);
  EXPECT_EQ(item.getSize().cy, 0);

  item.setPaintInfo(testLook(10));  // the test font: 5 pixels a character, 10 high
  item.setText(L"abcd");
  EXPECT_EQ(item.getSize().cx, 2 + 20);  // the gap after the (missing) image is the item's
  EXPECT_EQ(item.getSize().cy, 10);
  const int afterText = item.measured;
  item.setText(L"abcd");
  EXPECT_EQ(item.measured, afterText);
  SkinTreeItem::PaintInfo same;
  item.getPaintInfo(same);
  item.setPaintInfo(same);
  EXPECT_EQ(item.measured, afterText + 1);

  item.setAllowRedraw(false);
  item.setText(L"abcdefgh");
  item.setState(SkinTreeItem::STATE_COLLAPSED);
  EXPECT_EQ(item.getSize().cx, 22);
  item.setAllowRedraw(true);
  EXPECT_EQ(item.measured, afterText + 1);
  item.refresh();
  EXPECT_EQ(item.measured, afterText + 2);
  EXPECT_EQ(item.getSize().cx, 2 + 40);
}

TEST(SimpleTreeItemTest, PaintsTheImageAtTheTopAndTheTextCentredInSelectedColours) {
  VRQTest::ScratchFolder folder;
  const std::wstring picture = VRQTest::writeSolidPng(folder, "face.png", 8, 24, RGB(200, 0, 0));
  SimpleTreeItem item;
  SkinTreeItem::PaintInfo look = testLook(10);
  look.selectedBackgroundColor = RGB(0, 0, 160);
  look.selectedTextColor = RGB(255, 255, 0);
  item.setPaintInfo(look);
  item.setText(L"ab");
  item.setImage(VRQ::UI::ManagedImage(picture));
  ASSERT_EQ(item.getSize().cx, 8 + 2 + 10);
  ASSERT_EQ(item.getSize().cy, 24);

  item.setState(SkinTreeItem::STATE_SELECTED);
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  bitmap.CreateCompatibleBitmap(&screen, 40, 40);
  ::ReleaseDC(nullptr, screen.Detach());
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 40, 40, RGB(1, 2, 3));
  const RECT covered = item.paint(&memory, POINT{5, 5});
  EXPECT_EQ(covered.left, 5);
  EXPECT_EQ(covered.top, 5);
  EXPECT_EQ(covered.right, 25);
  EXPECT_EQ(covered.bottom, 29);
  EXPECT_EQ(memory.GetPixel(6, 6), RGB(200, 0, 0));      // the image from the top
  EXPECT_EQ(memory.GetPixel(20, 6), RGB(0, 0, 160));     // above the centred text: background
  EXPECT_EQ(memory.GetPixel(16, 17), RGB(255, 255, 0));  // inside the first glyph
  EXPECT_EQ(memory.GetPixel(30, 30), RGB(1, 2, 3));      // outside the item: untouched
  memory.SelectObject(old);
}

// Keeps the node of every notification of the tree.
class TreeParent : public VRQTest::ComponentParent {
 public:
  struct Heard {
    int code;
    TreeNodeID node;
  };
  std::vector<Heard> heard;

 protected:
  afx_msg LRESULT OnSkinNotify(WPARAM wParam, LPARAM) {
    const auto* n = reinterpret_cast<const VRQ::UI::notifySkinTree*>(VRQ::UI::notifyHeaderOf(wParam));
    heard.push_back(Heard{n->header.code, n->nodeId});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TreeParent, VRQTest::ComponentParent)
ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &TreeParent::OnSkinNotify)
END_MESSAGE_MAP()

struct SkinTreeTest : ::testing::Test {
  TreeParent parent;
  SkinTree tree;
  std::vector<CountingItem*> items;

  void SetUp() override {
    tree.create(&parent, kId);
    tree.setBounds(10, 10, 200, 100);
    tree.setProperty(L"textfont", L"Quenby Test");
    tree.setProperty(L"textsize", L"10");
  }
  void TearDown() override {
    tree.clear();
    for (CountingItem* item : items) delete item;
  }
  TreeNodeID add(const std::wstring& text, TreeNodeID under = InvalidTreeNodeID) {
    items.push_back(new CountingItem(text));
    return tree.insert(items.back(), under, InvalidTreeNodeID);
  }
  void repaint() {
    tree.Invalidate(FALSE);
    tree.UpdateWindow();
  }
  std::vector<int> codes() const {
    std::vector<int> result;
    for (const auto& h : parent.heard) result.push_back(h.code);
    return result;
  }
};

TEST_F(SkinTreeTest, RowsStackWithChildrenIndentedAndFoldOnDoubleClick) {
  const TreeNodeID alice = add(L"Alice");
  const TreeNodeID call = add(L"call 1", alice);
  const TreeNodeID bob = add(L"Bob");
  repaint();
  // Rows 10 pixels high; a child starts 20 pixels further right.
  EXPECT_EQ(tree.hitTest(POINT{3, 5}), alice);
  EXPECT_EQ(tree.hitTest(POINT{23, 15}), call);
  EXPECT_EQ(tree.hitTest(POINT{3, 15}), InvalidTreeNodeID);  // the indent is nobody's
  EXPECT_EQ(tree.hitTest(POINT{3, 25}), bob);
  EXPECT_EQ(tree.getItemsSize().cx, 20 + 2 + 30);
  EXPECT_EQ(tree.getItemsSize().cy, 30);

  VRQTest::doubleClickAt(tree.m_hWnd, POINT{3, 5});
  VRQTest::pump();
  EXPECT_EQ(codes(), (std::vector<int>{12, 13, 12}));
  EXPECT_EQ(parent.heard[1].node, alice);
  EXPECT_TRUE(items[0]->getState() & SkinTreeItem::STATE_COLLAPSED);
  EXPECT_EQ(tree.hitTest(POINT{3, 15}), bob);  // the child takes no room now
  EXPECT_EQ(tree.hitTest(POINT{23, 25}), InvalidTreeNodeID);

  VRQTest::doubleClickAt(tree.m_hWnd, POINT{3, 5});
  VRQTest::pump();
  EXPECT_FALSE(items[0]->getState() & SkinTreeItem::STATE_COLLAPSED);
  EXPECT_EQ(tree.hitTest(POINT{23, 15}), call);
}

TEST_F(SkinTreeTest, MouseBelowTheRowsReportsNoRowAndFoldsNothing) {
  add(L"Alice");
  repaint();
  parent.heard.clear();
  VRQTest::doubleClickAt(tree.m_hWnd, POINT{3, 60});
  VRQTest::clickAt(tree.m_hWnd, POINT{3, 60}, win::MouseButton::Right);
  VRQTest::pump();
  ASSERT_EQ(codes(), (std::vector<int>{12, 13, 12, 14}));
  for (const auto& h : parent.heard) EXPECT_EQ(h.node, InvalidTreeNodeID);
  EXPECT_EQ(items[0]->getState(), 0);
}

TEST_F(SkinTreeTest, ARowRemovedSinceThePaintIsNotReported) {
  const TreeNodeID alice = add(L"Alice");
  repaint();
  tree.remove(alice);
  VRQTest::clickAt(tree.m_hWnd, POINT{3, 5});
  VRQTest::pump();
  ASSERT_EQ(codes(), (std::vector<int>{12}));
  EXPECT_EQ(parent.heard[0].node, InvalidTreeNodeID);
  EXPECT_EQ(items[0]->getState(), 0);
}

// Rows of the test font's 10 pixels past the 16 bits a scroll message holds.
TEST_F(SkinTreeTest, ADragOfTheThumbReachesTheEndOfALongList) {
  TreeNodeID last = InvalidTreeNodeID;
  for (int i = 0; i < 8000; ++i) last = add(L"Row " + std::to_wstring(i));
  repaint();
  ASSERT_GT(tree.GetScrollLimit(SB_VERT), 0xFFFF);
  VRQTest::dragVerticalThumbToTheEnd(tree.m_hWnd);
  VRQTest::pump();
  EXPECT_EQ(tree.GetScrollLimit(SB_VERT), tree.GetScrollPos(SB_VERT));
  RECT client{};
  tree.GetClientRect(&client);
  EXPECT_EQ(tree.hitTest(POINT{3, client.bottom - 2}), last) << "the last row at the bottom";
}

TEST_F(SkinTreeTest, LinesScrollBy20PixelsAndStopAtTheEnds) {
  tree.setProperty(L"textsize", L"29");
  for (int i = 0; i < 5; ++i) add(L"row");  // 145 pixels in a 100-pixel window
  repaint();
  ASSERT_EQ(tree.GetScrollLimit(SB_VERT), 46);
  std::vector<int> down, up;
  for (int i = 0; i < 3; ++i) {
    tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    down.push_back(tree.GetScrollPos(SB_VERT));
  }
  for (int i = 0; i < 3; ++i) {
    tree.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    up.push_back(tree.GetScrollPos(SB_VERT));
  }
  EXPECT_EQ(down, (std::vector<int>{20, 40, 46}));
  EXPECT_EQ(up, (std::vector<int>{26, 6, 0}));

  tree.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(tree.GetScrollPos(SB_VERT), 46);
  EXPECT_NE(tree.hitTest(POINT{3, 98}), InvalidTreeNodeID);  // the last row, painted where it scrolled to
  tree.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(tree.GetScrollPos(SB_VERT), 0);
}

TEST_F(SkinTreeTest, AnEmptyTreeHasNoScrollRangeLeft) {
  tree.setProperty(L"textsize", L"29");
  for (int i = 0; i < 5; ++i) add(L"row");
  repaint();
  EXPECT_GT(tree.GetScrollLimit(SB_VERT), 0);
  tree.clear();
  repaint();
  EXPECT_EQ(tree.getItemsSize().cy, 0);
  EXPECT_EQ(tree.GetScrollLimit(SB_VERT), 0);
  EXPECT_EQ(VRQTest::pixelOf(tree, 5, 5), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(SkinTreeTest, ANewFontReachesOnlyRowsInsertedAfterIt) {
  add(L"old");
  tree.setProperty(L"textsize", L"20");
  add(L"new");
  repaint();
  EXPECT_EQ(items[0]->getSize().cy, 10);
  EXPECT_EQ(items[1]->getSize().cy, 20);
  EXPECT_EQ(tree.getItemsSize().cy, 30);
}

TEST_F(SkinTreeTest, SkinFaceAnswersAsEveryControl) {
  std::wstring value = L"x";
  tree.getProperty(L"anything", value);
  EXPECT_EQ(value, L"");
  EXPECT_THROW(tree.setLayoutProperty(L"size", L"1,1", 2), VRQ::UI::NotAContainerException);
  EXPECT_THROW(tree.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);
  EXPECT_THROW(tree.setProperty(L"bgcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  int x, y, w, h;
  tree.getBounds(x, y, w, h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(tree.getID(), kId);

  VRQTest::ScopedCapture capture;
  SkinTree orphan;
  EXPECT_THROW(orphan.create(nullptr, 3), VRQ::UI::CreateSkinTreeException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinTreeException(\"Error creating SkinTree.\")"));
}

}  // namespace
}  // namespace skintreetest
