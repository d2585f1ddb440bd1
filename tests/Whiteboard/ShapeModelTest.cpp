// The shapes' hit tests, handles, drags and selection rectangles.

#include <gtest/gtest.h>

#include <memory>

#include "WhiteboardModel/GraphicShapes.h"

using namespace VRQ::Data;

namespace {

const int kBlack = static_cast<int>(0xFF000000u);

// A rectangle drawn from (x1, y1) to (x2, y2), left unselected as after its release.
std::unique_ptr<GraphicRect> drawnRect(int x1, int y1, int x2, int y2) {
  auto rect = std::make_unique<GraphicRect>(x1, y1, kBlack, 1, true);
  rect->move(x2 - x1, y2 - y1);
  rect->deselect();
  return rect;
}

std::unique_ptr<GraphicLine> drawnLine(int x1, int y1, int x2, int y2) {
  auto line = std::make_unique<GraphicLine>(x1, y1, kBlack, 1);
  line->move(x2 - x1, y2 - y1);
  line->deselect();
  return line;
}

struct RectHit {
  int x, y;
  bool hit;
  int handle;
};

TEST(WhiteboardShapes, RectangleHitsItsCornersWithinEightPixelsAndItsInsideStrictly) {
  const RectHit cases[] = {
      {18, 18, true, 1},   // 8 from the start corner in x and y
      {19, 18, true, 0},   // 9 from it: only the inside is hit
      {2, 2, true, 1},     // 8 outside the start corner
      {1, 10, false, 0},   // 9 outside it
      {100, 80, true, 4},  // the end corner
      {107, 72, true, 4},
      {100, 10, true, 2},  // (end.x, start.y)
      {10, 80, true, 3},   // (start.x, end.y)
      {50, 40, true, 0},   // inside
      {50, 90, false, 0},  // below
      {50, 80, false, 0},  // on the bottom edge, far from the corners: not strictly inside
  };
  for (const RectHit& c : cases) {
    auto rect = drawnRect(10, 10, 100, 80);
    EXPECT_EQ(c.hit, rect->hitTest(c.x, c.y, false)) << c.x << "," << c.y;
    EXPECT_EQ(c.handle, rect->getHandle()) << c.x << "," << c.y;
  }
}

TEST(WhiteboardShapes, DraggingTheCornerHandlesResizesTheRectangle) {
  struct Drag {
    int pressX, pressY;
    int startX, startY, endX, endY;
  } drags[] = {
      {10, 10, 15, 7, 50, 40},  // start corner
      {50, 10, 10, 7, 55, 40},  // (end.x, start.y)
      {10, 40, 15, 10, 50, 37},  // (start.x, end.y)
      {50, 40, 10, 10, 55, 37},  // end corner
      {30, 25, 15, 7, 55, 37},   // inside: the whole rectangle
  };
  for (const Drag& d : drags) {
    auto rect = drawnRect(10, 10, 50, 40);
    ASSERT_TRUE(rect->hitTest(d.pressX, d.pressY, false));
    rect->move(5, -3);
    EXPECT_EQ(GraphicPoint(d.startX, d.startY), rect->getStart()) << d.pressX << "," << d.pressY;
    EXPECT_EQ(GraphicPoint(d.endX, d.endY), rect->getEnd()) << d.pressX << "," << d.pressY;
  }
}

TEST(WhiteboardShapes, AnUnselectedShapeIgnoresTheDrag) {
  auto rect = drawnRect(10, 10, 50, 40);
  rect->move(5, 5);
  EXPECT_EQ(GraphicPoint(10, 10), rect->getStart());
}

TEST(WhiteboardShapes, LineHitsNearItsPointsAndAlongItself) {
  struct Case {
    int x1, y1, x2, y2;
    int x, y;
    bool hit;
    int handle;
  } cases[] = {
      {10, 50, 110, 50, 60, 43, true, 0},    // 7 above a horizontal line
      {10, 50, 110, 50, 60, 42, false, 0},   // 8 above it
      {10, 50, 110, 50, 120, 50, false, 0},  // beyond its end, 10 away
      {50, 10, 50, 110, 57, 60, true, 0},    // 7 beside a vertical line
      {50, 10, 50, 110, 58, 60, false, 0},   // 8 beside it
      {0, 0, 80, 60, 37, 34, true, 0},       // 5 from the middle of a sloped line
      {0, 0, 80, 60, 34, 38, false, 0},      // 10 from it
      {0, 0, 80, 60, 96, 72, false, 0},      // on its extension, 20 past the end
      {0, 0, 80, 60, 86, 65, true, 2},       // near the end point
      {0, 0, 80, 60, -8, 8, true, 1},        // near the start point
  };
  for (const Case& c : cases) {
    auto line = drawnLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(c.hit, line->hitTest(c.x, c.y, false)) << c.x << "," << c.y;
    EXPECT_EQ(c.handle, line->getHandle()) << c.x << "," << c.y;
  }
}

TEST(WhiteboardShapes, KeepLeavesASelectedShapeSelectedWhenTheClickMisses) {
  auto rect = drawnRect(10, 10, 50, 40);
  rect->select();
  EXPECT_TRUE(rect->hitTest(200, 200, true));
  EXPECT_FALSE(rect->hitTest(200, 200, false));
}

TEST(WhiteboardShapes, PolygonTakesThirtyPointsAndIsHitInsideItsBox) {
  GraphicPoly poly(0, 0, kBlack, 1, true);
  for (int i = 1; i < GraphicPoly::kMaxPoints; ++i) EXPECT_TRUE(poly.addPoint(i * 10, (i % 2) * 100));
  EXPECT_FALSE(poly.addPoint(5, 5));
  EXPECT_EQ(30, poly.getPointCount());
  EXPECT_EQ(29, poly.getSelectedPoint());
  EXPECT_EQ(290, poly.getExtentX());
  EXPECT_EQ(100, poly.getExtentY());

  // A zig-zag: (15, 90) lies between the teeth, outside the outline, inside the box.
  poly.deselect();
  EXPECT_TRUE(poly.hitTest(15, 90, false));
  EXPECT_EQ(-1, poly.getSelectedPoint());
  EXPECT_TRUE(poly.hitTest(28, 104, false));
  EXPECT_EQ(3, poly.getSelectedPoint());
  poly.move(1, 1);
  EXPECT_EQ(GraphicPoint(31, 101), poly.getPoint(3));
  EXPECT_EQ(GraphicPoint(10, 100), poly.getPoint(1));
}

TEST(WhiteboardShapes, TextIsHitInsideItsBoxOnlyOnceItHasOne) {
  GraphicText text(100, 100, kBlack);
  EXPECT_FALSE(text.hitTest(100, 100, false));
  text.setText(L"hello", 40, 12);
  EXPECT_TRUE(text.hitTest(120, 106, false));
  EXPECT_FALSE(text.hitTest(140, 106, false));
  text.move(5, 5);
  EXPECT_EQ(GraphicPoint(100, 100), text.getOrigin());
  text.select();
  text.move(5, 5);
  EXPECT_EQ(GraphicPoint(105, 105), text.getOrigin());
}

TEST(WhiteboardShapes, ASelectionRectangleCatchesOnlyShapesStrictlyInsideIt) {
  struct Case {
    int left, top, right, bottom;
    bool caught;
  } cases[] = {{0, 0, 60, 50, true}, {10, 10, 60, 50, false}, {0, 0, 50, 40, false}, {20, 0, 60, 50, false}};
  for (const Case& c : cases) {
    auto rect = drawnRect(50, 40, 10, 10);  // drawn backwards: normalised for the test
    auto line = drawnLine(50, 10, 10, 40);
    GraphicText text(10, 10, kBlack);
    text.setText(L"x", 40, 30);
    text.deselect();
    GraphicPoly poly(10, 40, kBlack, 1, false);
    poly.addPoint(50, 10);
    poly.deselect();
    EXPECT_EQ(c.caught, rect->selectInRect(c.left, c.top, c.right, c.bottom, false)) << c.left << "," << c.top;
    EXPECT_EQ(c.caught, line->selectInRect(c.left, c.top, c.right, c.bottom, false));
    EXPECT_EQ(c.caught, text.selectInRect(c.left, c.top, c.right, c.bottom, false));
    EXPECT_EQ(c.caught, poly.selectInRect(c.left, c.top, c.right, c.bottom, false));
  }
}

TEST(WhiteboardShapes, LocalShapesTakeConsecutiveIds) {
  const int first = GraphicObject::nextId();
  GraphicLine a(0, 0, kBlack, 1);
  GraphicText b(0, 0, kBlack);
  EXPECT_EQ(first, a.getId());
  EXPECT_EQ(first + 1, b.getId());
  a.assignNewId();
  EXPECT_EQ(first + 2, a.getId());
  EXPECT_EQ(first + 3, GraphicObject::nextId());
}

}  // namespace
