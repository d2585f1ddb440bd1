// What the whiteboard asks its renderer to draw, shape by shape.

#include <gtest/gtest.h>

#include <memory>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Controller/Whiteboard/WhiteboardRenderingVisitor.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardFakes.h"

using namespace VRQ::Controller;
using namespace VRQ::Data;
using Calls = std::vector<std::string>;

namespace {

const int kRed = static_cast<int>(0xFFFF0000u);

// Sends the shape through the visitor to a fresh renderer, so the returned calls belong to this
// one drawing, in order.
Calls render(GraphicObject& shape) {
  VRQTest::RecordingRenderer renderer;
  WhiteboardRenderingVisitor visitor(&renderer);
  shape.accept(&visitor);
  return renderer.calls();
}

TEST(WhiteboardRendering, EachKindDrawsItselfAndItsSelectionMarks) {
  GraphicLine line(10, 20, kRed, 3);
  // A new shape is selected with its end point being dragged, so this moves only the end, from
  // (10, 20) to (40, 60).
  line.move(30, 40);
  EXPECT_EQ((Calls{"line 10,20 40,60 w3 ffff0000", "selection 10,20 40,60", "handle 10,20", "handle 40,60"}),
            render(line));
  line.deselect();
  EXPECT_EQ((Calls{"line 10,20 40,60 w3 ffff0000"}), render(line));

  // The last argument is true for an outline and false for a filled shape.
  GraphicOval oval(10, 20, kRed, 2, false);
  oval.move(30, 40);
  // The marks are the four sides of the box, followed by its corners in the order start, (end.x,
  // start.y), (start.x, end.y), end.
  EXPECT_EQ((Calls{"ellipse 10,20 40,60 w2 ffff0000 filled", "selection 10,20 40,20", "selection 40,20 40,60",
                   "selection 40,60 10,60", "selection 10,60 10,20", "handle 10,20", "handle 40,20", "handle 10,60",
                   "handle 40,60"}),
            render(oval));
  GraphicRect rect(1, 2, kRed, 1, true);
  rect.move(3, 4);
  rect.deselect();
  EXPECT_EQ((Calls{"rect 1,2 4,6 w1 ffff0000 outline"}), render(rect));
}

TEST(WhiteboardRendering, PolygonsOfOneAndTwoPoints) {
  GraphicPoly dot(10, 10, kRed, 3, true);
  dot.deselect();
  // A single point is still passed on as a polygon.
  EXPECT_EQ((Calls{"polygon 10,10 w3 ffff0000 outline"}), render(dot));

  GraphicPoly solid(10, 10, kRed, 2, false);
  solid.addPoint(50, 30);
  // Here a filled polygon is followed by its outline at width 1, whatever its own width. The same
  // selection line is expected twice.
  EXPECT_EQ((Calls{"polygon 10,10 50,30 w2 ffff0000 filled", "polygon 10,10 50,30 w1 ffff0000 outline",
                   "handle 10,10", "handle 50,30", "selection 10,10 50,30", "selection 10,10 50,30"}),
            render(solid));
  solid.addPoint(10, 30);
  // With a third point and no selection, only the filled polygon remains.
  solid.deselect();
  EXPECT_EQ((Calls{"polygon 10,10 50,30 10,30 w2 ffff0000 filled"}), render(solid));
}

TEST(WhiteboardRendering, ATextBeingPlacedShowsABoxUntilItHasItsText) {
  GraphicText text(5, 6, kRed);
  // The placeholder measures 60 by 20 from the origin and is drawn in ff000000, not in the text's
  // own colour.
  EXPECT_EQ((Calls{"rect 5,6 65,26 w1 ff000000 outline"}), render(text));
  // The given size sets the selection box: 5 + 14 = 19 and 6 + 12 = 18. A text has side lines but
  // no handles.
  text.setText(L"Hi", 14, 12);
  EXPECT_EQ((Calls{"text 5,6 Hi ffff0000", "selection 5,6 19,6", "selection 19,6 19,18", "selection 19,18 5,18",
                   "selection 5,18 5,6"}),
            render(text));
  text.deselect();
  EXPECT_EQ((Calls{"text 5,6 Hi ffff0000"}), render(text));
}

TEST(WhiteboardRendering, TheControllerDrawsTheSelectionRectangleWhileItIsDragged) {
  VRQTest::RecordingWhiteboardConsumer consumer;
  WhiteboardParams params;
  params.consumer_ = &consumer;
  WhiteboardController controller(&params);
  // No tool is set, so this relies on the controller starting with one that opens a selection
  // rectangle when the press hits nothing.
  controller.onMouseDown(10, 10, false);
  controller.onMouseMove(40, 30);
  VRQTest::RecordingRenderer renderer;
  // Rendered before any release, while the rectangle still exists. The board has no shapes, so it
  // is the only call.
  controller.render(renderer);
  EXPECT_EQ((Calls{"rect 10,10 40,30 w1 ffff0000 outline"}), renderer.calls());
}

}  // namespace
