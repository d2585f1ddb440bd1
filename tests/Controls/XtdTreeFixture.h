#pragma once
// A world for the extended tree: an owner window that notes, in order,
// everything the tree tells it, rows of chosen heights that note how they
// are painted and clicked, and a tree 200 by 100 in the owner.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdi/TestFont.h>

#include <memory>
#include <string>
#include <vector>

#include "Controls/SkinXtdTree.h"

namespace VRQTest {

class XtdTreeOwner : public CWnd {
 public:
  XtdTreeOwner();
  ~XtdTreeOwner() override;

  // "skin 15", "dblclk", "rclick", "key 65", "tip <id>".
  std::vector<std::string> heard;
  // What the owner answers a tooltip request with; written into the
  // offered buffer, or pointed at when `pointTip` is set.
  std::wstring tip;
  bool pointTip = false;
  int offeredTipSize = 0;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg LRESULT OnVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class TestRow : public VRQ::UI::SkinXtdTreeItem {
 public:
  explicit TestRow(std::wstring text, int height = 10, bool* deleted = nullptr);
  ~TestRow() override;

  int getItemHeight() override { return height; }
  void paintItem(const PaintContext& context) override;
  void onLButtonUp(const POINT& pressed, const POINT& released) override;
  bool isCollapseButtonClicked(const POINT& point) override;
  void resetProperties() override { ++resets; }

  int height;
  bool basePaint = false;
  bool collapseButton = false;
  std::vector<PaintContext> painted;
  std::vector<POINT> releases;  // press, release, press, release...
  std::vector<POINT> doubleClicks;
  int resets = 0;
  bool* deleted;
};

class XtdTreeTest : public ::testing::Test {
 protected:
  explicit XtdTreeTest(bool multiSelect = true);
  ~XtdTreeTest() override;

  // A row of `height` under `parent`, kept by the test.
  VRQ::TreeNodeID add(const wchar_t* text, VRQ::TreeNodeID parent = VRQ::InvalidTreeNodeID, int height = 10);
  TestRow& row(VRQ::TreeNodeID id) { return static_cast<TestRow&>(*tree.getNode(id)); }
  // The displayed rows' texts in order.
  std::wstring displayed();
  std::wstring selected();
  void paint();
  COLORREF pixel(int x, int y);
  int clientWidth();

  gdi::ScopedTestFontEverywhere testFont;
  XtdTreeOwner owner;
  std::vector<std::unique_ptr<TestRow>> rows;
  VRQ::UI::SkinXtdTree tree;
};

class MultiSelectTree : public XtdTreeTest {};
class SingleSelectTree : public XtdTreeTest {
 protected:
  SingleSelectTree() : XtdTreeTest(false) {}
};

}  // namespace VRQTest
