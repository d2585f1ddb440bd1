// Each tool's press, drag and release, and the lines the other party is sent.

#include <gtest/gtest.h>

#include <memory>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardFakes.h"

using namespace VRQ::Controller;
using namespace VRQ::Data;

namespace {

// Drives one controller with mouse events and reads the result from two sides: the controller's
// own object list, and the lines its consumer recorded.
class MouseEditingTest : public ::testing::Test {
 protected:
  MouseEditingTest() {
    params_.consumer_ = &consumer_;
    // The controller is handed the address of params_, which in turn points at consumer_. Both are
    // declared before controller_, so they are destroyed after it.
    controller_ = std::make_unique<WhiteboardController>(&params_);
    controller_->textRequest_.add(
        new TextRequestDelegate::TFunctor<MouseEditingTest>(this, &MouseEditingTest::textRequest));
  }

  // Stands in for the user typing: the controller calls this when it needs a text, and the answer
  // is given from within that call. Set typed_ before the click that places the text.
  void textRequest() {
    ++textRequests_;
    // The size is made up at 7 per character and 13 high, so the 11 characters of hello "you" give
    // 77 by 13, and an empty text gives 0 by 0.
    controller_->setText(typed_, static_cast<int>(typed_.size()) * 7, typed_.empty() ? 0 : 13);
  }
  // Goes through the midpoint so that a drag has more than one move, as a real one does. From (75,
  // 75) to (80, 85) the moves are (77, 80), by integer division, and then (80, 85).
  void drag(int x1, int y1, int x2, int y2, bool keep = false) {
    controller_->onMouseDown(x1, y1, keep);
    controller_->onMouseMove((x1 + x2) / 2, (y1 + y2) / 2);
    controller_->onMouseMove(x2, y2);
    controller_->onMouseUp(x2, y2, keep);
  }
  void click(int x, int y, bool keep = false) {
    controller_->onMouseDown(x, y, keep);
    controller_->onMouseUp(x, y, keep);
  }
  // What the other party makes of the lines sent so far, taken away from the record.
  std::vector<std::unique_ptr<GraphicObject>> takeSent() {
    // Parsing the recorded lines checks the written format as well as the shape. Clearing the
    // record means the next check sees only what was sent after this call.
    std::vector<std::unique_ptr<GraphicObject>> shapes;
    for (const std::string& line : consumer_.sent) shapes.emplace_back(parseGraphicObject(line));
    consumer_.sent.clear();
    return shapes;
  }
  std::size_t count() const { return controller_->getObjects().size(); }

  VRQTest::RecordingWhiteboardConsumer consumer_;
  WhiteboardParams params_;
  std::unique_ptr<WhiteboardController> controller_;
  std::wstring typed_;
  int textRequests_ = 0;
};

TEST_F(MouseEditingTest, EachDrawingToolMakesItsShapeAndSendsItOnceAtTheRelease) {
  struct Case {
    int tool;
    const char* kind;
  } cases[] = {{WhiteboardController::TOOL_LINE, "<Line "},          {WhiteboardController::TOOL_EMPTY_OVAL, "<Oval "},
               {WhiteboardController::TOOL_SOLID_OVAL, "<Blob "},     {WhiteboardController::TOOL_EMPTY_RECT, "<Rectangle "},
               {WhiteboardController::TOOL_SOLID_RECT, "<SolidRect "}};
  // The value does not fit a signed int when written as a literal, hence the unsigned literal and
  // the cast.
  controller_->setPenColor(static_cast<int>(0xFF0000FFu));
  controller_->setPenWidth(4);
  for (const Case& c : cases) {
    controller_->setTool(c.tool);
    controller_->onMouseDown(10, 20, false);
    controller_->onMouseMove(60, 50);
    // Still in mid-drag: nothing may go out until the button is released.
    EXPECT_TRUE(consumer_.sent.empty()) << c.kind;
    controller_->onMouseMove(110, 120);
    controller_->onMouseUp(110, 120, false);
    ASSERT_EQ(1u, consumer_.sent.size()) << c.kind;
    // Position 0 means that the line begins with the tag.
    EXPECT_EQ(0u, consumer_.sent[0].find(c.kind)) << consumer_.sent[0];
    auto shapes = takeSent();
    EXPECT_EQ(static_cast<int>(0xFF0000FFu), shapes[0]->getColor());
    EXPECT_EQ(4, shapes[0]->getWidth());
    // 110 - 10 and 120 - 20 both give 100, so the extent follows the release point and not the
    // halfway move.
    EXPECT_EQ(100, shapes[0]->getExtentX()) << c.kind;
    EXPECT_EQ(100, shapes[0]->getExtentY()) << c.kind;
    EXPECT_FALSE(controller_->getObjects().back()->isSelected());
    EXPECT_EQ(nullptr, controller_->getCurrentObject());
  }
  // Taking the sent lines does not touch the controller's objects, so all five shapes are still
  // there.
  EXPECT_EQ(5u, count());
}

TEST_F(MouseEditingTest, EachPolygonPressSendsTheWholePolygonUnderOneId) {
  controller_->setTool(WhiteboardController::TOOL_EMPTY_POLYGON);
  click(10, 10);
  click(100, 10);
  // The press adds the third point at (100, 100), and the drag carries that point to (90, 110)
  // before the release sends it.
  drag(100, 100, 90, 110);
  auto shapes = takeSent();
  ASSERT_EQ(3u, shapes.size());
  for (int i = 0; i < 3; ++i) {
    auto* poly = dynamic_cast<GraphicPoly*>(shapes[static_cast<std::size_t>(i)].get());
    ASSERT_NE(nullptr, poly);
    // The lines hold one, two and three points in turn. The shared id is what lets the receiver
    // treat them as one growing polygon.
    EXPECT_EQ(i + 1, poly->getPointCount());
    EXPECT_EQ(shapes[0]->getId(), poly->getId());
  }
  EXPECT_EQ(GraphicPoint(90, 110), dynamic_cast<GraphicPoly*>(shapes[2].get())->getPoint(2));
  EXPECT_EQ(1u, count());

  // The other kind of polygon starts a new one.
  controller_->setTool(WhiteboardController::TOOL_SOLID_POLYGON);
  click(200, 200);
  EXPECT_EQ(2u, count());
  EXPECT_NE(shapes[0]->getId(), takeSent().at(0)->getId());
}

TEST_F(MouseEditingTest, TheThirtyFirstPolygonPointIsRefusedAndTheNextPressStartsAnew) {
  controller_->setTool(WhiteboardController::TOOL_SOLID_POLYGON);
  // Fills the polygon to its limit in a zigzag, with y alternating between 0 and 50. All the
  // clicks go to the same object.
  for (int i = 0; i < GraphicPoly::kMaxPoints; ++i) click(i * 10, (i % 2) * 50);
  consumer_.sent.clear();
  // The refused press ends the polygon: nothing is added or sent, and no object stays current,
  // which is why the click after it creates a second one.
  click(5, 5);
  EXPECT_EQ(1u, count());
  EXPECT_EQ(nullptr, controller_->getCurrentObject());
  EXPECT_TRUE(consumer_.sent.empty());
  click(7, 7);
  EXPECT_EQ(2u, count());
}

TEST_F(MouseEditingTest, ATextIsSentOnceItsTextIsGivenAndDiscardedWithoutOne) {
  controller_->setTool(WhiteboardController::TOOL_TEXT);
  // The quotes check that the text survives being written into a line and parsed back.
  typed_ = L"hello \"you\"";
  click(40, 50);
  EXPECT_EQ(1, textRequests_);
  auto shapes = takeSent();
  ASSERT_EQ(1u, shapes.size());
  auto* text = dynamic_cast<GraphicText*>(shapes[0].get());
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(typed_, text->getText());
  EXPECT_EQ(GraphicPoint(40, 50), text->getOrigin());
  EXPECT_EQ(1u, count());

  // With nothing typed, the text just placed is dropped, so the count stays at the one from
  // before.
  typed_.clear();
  click(80, 90);
  EXPECT_EQ(2, textRequests_);
  EXPECT_TRUE(consumer_.sent.empty());
  EXPECT_EQ(1u, count());
  EXPECT_EQ(nullptr, controller_->getCurrentObject());
}

TEST_F(MouseEditingTest, TheSelectToolMovesTheUpperShapeAndResizesByAHandle) {
  controller_->setTool(WhiteboardController::TOOL_SOLID_RECT);
  drag(10, 10, 100, 100);
  drag(50, 50, 150, 150);
  auto drawn = takeSent();
  controller_->setTool(WhiteboardController::TOOL_SELECT);
  // The press is 25 from the nearest corners, too far for a handle, so the whole shape moves by
  // (5, 10) and its start goes from (50, 50) to (55, 60).
  drag(75, 75, 80, 85);  // inside both: only the upper one moves
  auto moved = takeSent();
  ASSERT_EQ(1u, moved.size());
  EXPECT_EQ(drawn[1]->getId(), moved[0]->getId());
  EXPECT_EQ(GraphicPoint(55, 60), dynamic_cast<GraphicRect*>(moved[0].get())->getStart());

  // The press does not keep the selection, so the upper shape is released and only the lower one
  // is sent. Its end stays at (100, 100).
  drag(10, 10, 0, 5);  // the lower one's start corner
  auto resized = takeSent();
  ASSERT_EQ(1u, resized.size());
  auto* rect = dynamic_cast<GraphicRect*>(resized[0].get());
  EXPECT_EQ(drawn[0]->getId(), rect->getId());
  EXPECT_EQ(GraphicPoint(0, 5), rect->getStart());
  EXPECT_EQ(GraphicPoint(100, 100), rect->getEnd());
}

TEST_F(MouseEditingTest, ShiftClicksExtendTheSelectionAndASelectionRectangleSendsNothing) {
  controller_->setTool(WhiteboardController::TOOL_SOLID_RECT);
  drag(10, 10, 100, 100);
  drag(50, 50, 150, 150);
  drag(300, 300, 320, 320);
  consumer_.sent.clear();
  controller_->setTool(WhiteboardController::TOOL_SELECT);
  click(75, 75, true);  // both shapes under the click
  // With keep set the click does not stop at the upper shape, so both are selected and both are
  // sent at the release.
  EXPECT_EQ(2u, takeSent().size());
  click(400, 400);  // empty space: everything deselected, a rectangle of no size
  EXPECT_TRUE(consumer_.sent.empty());
  for (GraphicObject* object : controller_->getObjects()) EXPECT_FALSE(object->isSelected());

  // The first two rectangles end at 100 and 150, strictly inside 200, while the third starts at
  // 300. Selecting this way changes no shape, so there is nothing to send.
  drag(0, 0, 200, 200);
  EXPECT_TRUE(consumer_.sent.empty());
  std::vector<bool> selected;
  for (GraphicObject* object : controller_->getObjects()) selected.push_back(object->isSelected());
  EXPECT_EQ((std::vector<bool>{true, true, false}), selected);
}

TEST_F(MouseEditingTest, TheDeleteToolSendsDeletionRecordsForTheShapesItSelects) {
  controller_->setTool(WhiteboardController::TOOL_LINE);
  drag(10, 10, 100, 10);
  drag(10, 50, 100, 50);
  drag(10, 90, 100, 90);
  auto drawn = takeSent();
  controller_->setTool(WhiteboardController::TOOL_DELETE);
  // Two pixels below the first line, which is close enough to hit it.
  click(50, 12);
  auto deleted = takeSent();
  ASSERT_EQ(1u, deleted.size());
  EXPECT_TRUE(deleted[0]->isDeleted());
  EXPECT_EQ(drawn[0]->getId(), deleted[0]->getId());
  EXPECT_EQ(2u, count());

  click(50, 400);  // a miss deletes nothing
  EXPECT_TRUE(consumer_.sent.empty());

  controller_->setTool(WhiteboardController::TOOL_SELECT);
  // Leaves the middle line selected when the tool changes. This click may send lines of its own,
  // so the record is cleared before the deletion is checked.
  click(50, 50);
  controller_->setTool(WhiteboardController::TOOL_DELETE);
  consumer_.sent.clear();
  // Keep preserves the middle line's selection while the click adds the last line, so one click
  // deletes both.
  click(50, 90, true);
  EXPECT_EQ(2u, takeSent().size());
  EXPECT_EQ(0u, count());
}

TEST_F(MouseEditingTest, TheOtherPartyReplacesItsCopyWithAMovedShape) {
  VRQTest::RecordingWhiteboardConsumer otherConsumer;
  WhiteboardParams otherParams;
  otherParams.consumer_ = &otherConsumer;
  WhiteboardController other(&otherParams);
  controller_->setTool(WhiteboardController::TOOL_EMPTY_RECT);
  drag(10, 10, 50, 40);
  controller_->setTool(WhiteboardController::TOOL_SELECT);
  // Takes the corner at (end.x, start.y) and moves it by (5, -3), which changes the end's x from
  // 50 to 55 and the start's y from 10 to 7.
  drag(50, 10, 55, 7);
  // The record was not cleared after drawing, so the other side receives the original as well as
  // the moved shape. Ending with one object shows that the second replaced the first.
  for (const std::string& line : consumer_.sent) other.onWhiteboardData(line);
  ASSERT_EQ(1u, other.getObjects().size());
  auto* rect = dynamic_cast<GraphicRect*>(other.getObjects().front());
  EXPECT_EQ(GraphicPoint(10, 7), rect->getStart());
  EXPECT_EQ(GraphicPoint(55, 40), rect->getEnd());
}

}  // namespace
