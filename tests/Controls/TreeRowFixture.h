#pragma once
// A world for the rows of the extended tree: a tree 200 by 100 in an owner
// window (for what rows tell it), an in-memory surface to paint rows on, the test font everywhere, the error channel
// captured, skin property sets defined on the spot (and dropped again), and
// a folder of small pictures of one colour each.

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ContainerTestWindows.h"
#include "Controls/SkinXtdTree.h"
#include "XtdTreeFixture.h"
#include "support/CaptureLogger.h"
#include "support/ImageFiles.h"

namespace VRQTest {

// "(l,t,r,b)" for comparing rectangles.
std::string str(const RECT& r);

class TreeRowTest : public ::testing::Test {
 protected:
  static constexpr COLORREF kBackground = RGB(20, 40, 60);

  TreeRowTest();
  ~TreeRowTest() override;

  // Defines a named property set of the skin manager; a name's first value
  // stays until the sets are dropped.
  void defineSet(const std::wstring& name, const std::vector<std::pair<std::wstring, std::wstring>>& properties);
  // A font description of the test face, `size` pixels high.
  void defineFont(const std::wstring& name, int size);
  // An opaque square picture of one colour; its full path.
  std::wstring picture(const std::string& name, COLORREF colour, int size = 6);
  // `count` pictures "<stem>0.png"... of colours stem-colour + i, comma joined.
  std::wstring pictures(const std::string& stem, int count, int size = 6);
  static COLORREF pictureColour(int i) { return RGB(10 * i + 5, 200, 100); }

  // A row kept by the fixture, so it outlives the tree.
  template <class Row, class... Args>
  Row& make(Args&&... args) {
    rows.push_back(std::make_unique<Row>(std::forward<Args>(args)...));
    return static_cast<Row&>(*rows.back());
  }
  // Inserts the row and gives it the test face of `height`.
  VRQ::TreeNodeID insert(VRQ::UI::SkinXtdTreeItem& row, VRQ::TreeNodeID parent = VRQ::InvalidTreeNodeID,
                         int height = -10);
  // Paints the row alone on a surface of the tree's size filled with the
  // background, as the tree would with these flags; pixel() reads it.
  void paint(VRQ::UI::SkinXtdTreeItem& row, int flags = 0, int top = 0, int indent = 0, int width = 200);
  COLORREF pixel(int x, int y) const;
  // The columns from x0 to x1 of row y, as 'o' where the colour is `colour`, '.' elsewhere.
  std::string scan(int y, int x0, int x1, COLORREF colour) const;
  // The expected half-way blend of the background and `colour`, channel by channel.
  static COLORREF halfWay(COLORREF background, COLORREF colour);
  // Whether `change` makes the tree repaint (the row told its tree).
  template <class Change>
  bool repaints(Change change) {
    tree.UpdateWindow();
    tree.ValidateRect(nullptr);
    change();
    RECT dirty;
    return tree.GetUpdateRect(&dirty) != FALSE;
  }
  void dropPropertySets();
  // The messages of the error lines that contain `text`, without their prefixes.
  std::vector<std::string> said(const std::string& text);
  std::vector<std::string> errors() { return capture.logger().lines(); }

  gdi::ScopedTestFontEverywhere testFont;
  ScopedCapture capture;
  ImageFolder images;
  std::vector<std::unique_ptr<VRQ::UI::SkinXtdTreeItem>> rows;
  XtdTreeOwner owner;
  std::vector<COLORREF> surface;
  int surfaceWidth = 0;
  VRQ::UI::SkinXtdTree tree;
  containertest::ElementIds elementIds;
};

}  // namespace VRQTest
