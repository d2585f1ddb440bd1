// The controller: received lines merged into the drawing order, clearing,
// the background, and saving and restoring files.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>

#include "Controller/Whiteboard/WhiteboardController.h"
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "Misc/StringUtils.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "WhiteboardFakes.h"

using namespace VRQ::Controller;
using namespace VRQ::Data;

namespace {

// Drives a WhiteboardController from both sides and checks what comes out. Lines from the other
// party enter through onWhiteboardData, local work enters as mouse events or direct calls, and the
// results are read from the drawing order, the repaint count, the colours reported and the lines
// recorded by the consumer. Received lines must change the drawing without being sent back, while
// local changes are sent. The file tests add a scratch folder and check saving, restoring and the
// result codes.
class WhiteboardControllerTest : public ::testing::Test {
 protected:
  WhiteboardControllerTest() {
    // The parameters are filled first, because the controller registers with the consumer and
    // takes the remote user's name without any further call.
    params_.remoteUser = L"Ada";
    params_.consumer_ = &consumer_;
    controller_ = std::make_unique<WhiteboardController>(&params_);
    controller_->modelChanged_.add(new ModelChangedDelegate::TFunctor<WhiteboardControllerTest>(
        this, &WhiteboardControllerTest::modelChanged));
    controller_->bkColorChange_.add(new BkColorChangeDelegate::TFunctor<WhiteboardControllerTest>(
        this, &WhiteboardControllerTest::bkColorChange));
  }

  void modelChanged() { ++repaints_; }
  void bkColorChange(int red, int green, int blue) { colors_.push_back({red, green, blue}); }

  // The line of a shape with the given id, as the other party sends it.
  static std::string rectLine(int id, int x, bool deleted = false) {
    // The x is written as a fraction of the 500 pixel width, so 40 becomes 0.080000 and is read
    // back as 40; starty is left out and reads as 0.
    return std::string("<Rectangle name=\"") + (deleted ? "Delete#" : "") + "comm_final#" + std::to_string(id) +
           "\" startx=\"" + std::to_string(x / 500.0) + "\" endx=\"0.9\" endy=\"0.9\"/>";
  }
  std::vector<int> ids() const {
    std::vector<int> result;
    for (GraphicObject* object : controller_->getObjects()) result.push_back(object->getId());
    return result;
  }
  int startXOf(int index) const {
    // index must lie below the number of objects and name a rectangle, since neither the iterator
    // nor the cast is checked.
    auto it = controller_->getObjects().begin();
    std::advance(it, index);
    return dynamic_cast<GraphicRect*>(*it)->getStart().x;
  }
  void draw(int tool, int x1, int y1, int x2, int y2) {
    controller_->setTool(tool);
    controller_->onMouseDown(x1, y1, false);
    controller_->onMouseMove(x2, y2);
    controller_->onMouseUp(x2, y2, false);
  }

  VRQTest::RecordingWhiteboardConsumer consumer_;
  WhiteboardParams params_;
  std::unique_ptr<WhiteboardController> controller_;
  int repaints_ = 0;
  std::vector<std::vector<int>> colors_;
};

TEST_F(WhiteboardControllerTest, RegistersWithTheCollaborationAndTellsItOfTheClose) {
  EXPECT_EQ(controller_.get(), consumer_.dataConsumer);
  EXPECT_EQ(L"Ada", controller_->getRemoteUser());
  controller_->stop();
  EXPECT_EQ(1, consumer_.closes);
}

TEST_F(WhiteboardControllerTest, AViewGoneHearsNothingMore) {
  controller_->viewDetached();
  controller_->onWhiteboardData(rectLine(100, 10));
  controller_->onWhiteboardData("bgcolor -1");
  EXPECT_EQ(0, repaints_);
  EXPECT_TRUE(colors_.empty());
  // The shape is still merged after the view has gone; only the notifications stop.
  EXPECT_EQ(1u, controller_->getObjects().size());
}

TEST_F(WhiteboardControllerTest, AReceivedShapeReplacesItsCopyInPlaceAndADeletionRemovesIt) {
  controller_->onWhiteboardData(rectLine(100, 10));
  controller_->onWhiteboardData(rectLine(101, 20));
  controller_->onWhiteboardData(rectLine(102, 30));
  // Id 101 is known, so the new copy takes over its place in the middle of the order instead of
  // going on top.
  controller_->onWhiteboardData(rectLine(101, 40));
  EXPECT_EQ((std::vector<int>{100, 101, 102}), ids());
  EXPECT_EQ(40, startXOf(1));
  controller_->onWhiteboardData(rectLine(555, 0, true));
  EXPECT_EQ((std::vector<int>{100, 101, 102}), ids());
  controller_->onWhiteboardData(rectLine(100, 0, true));
  EXPECT_EQ((std::vector<int>{101, 102}), ids());
  controller_->onWhiteboardData("<Nonsense/>");
  EXPECT_EQ(2u, controller_->getObjects().size());
  // Four shapes and two deletions make six; the line that is no shape adds none.
  EXPECT_EQ(6, repaints_);  // a deletion of an unknown shape repaints too
  EXPECT_TRUE(consumer_.sent.empty());
}

TEST_F(WhiteboardControllerTest, AShapeReceivedUnderTheIdOfTheShapeBeingDrawnGoesBelowIt) {
  controller_->setTool(WhiteboardController::TOOL_EMPTY_RECT);
  controller_->onMouseDown(10, 10, false);
  GraphicObject* drawing = controller_->getObjects().back();
  const int id = drawing->getId();
  // An id can arrive that the unfinished drawing already holds. The received shape keeps it and
  // goes below, and the drawing, still the same object on top, moves on to id + 1, the id it is
  // later sent under.
  controller_->onWhiteboardData(rectLine(id, 200));
  ASSERT_EQ(2u, controller_->getObjects().size());
  EXPECT_EQ(200, startXOf(0));
  EXPECT_EQ(drawing, controller_->getObjects().back());
  EXPECT_EQ(id + 1, drawing->getId());
  controller_->onMouseMove(50, 50);
  controller_->onMouseUp(50, 50, false);
  ASSERT_EQ(1u, consumer_.sent.size());
  // The closing quote makes the match cover the whole number, so 12 is not found in 123.
  EXPECT_NE(std::string::npos, consumer_.sent[0].find("comm_final#" + std::to_string(id + 1) + "\""));
}

TEST_F(WhiteboardControllerTest, ClearReceivedEmptiesWithoutAnswerAndClearLocalSendsIt) {
  controller_->onWhiteboardData(rectLine(100, 10));
  controller_->onWhiteboardData("clear");
  EXPECT_TRUE(controller_->getObjects().empty());
  EXPECT_TRUE(consumer_.sent.empty());
  controller_->onWhiteboardData(rectLine(100, 10));
  controller_->clearAndSend();
  EXPECT_TRUE(controller_->getObjects().empty());
  EXPECT_EQ((std::vector<std::string>{"clear"}), consumer_.sent);
}

TEST_F(WhiteboardControllerTest, BackgroundColourGoesToTheListenersAndToTheOtherParty) {
  controller_->setBackgroundColor(0, 255, 0);
  controller_->onWhiteboardData("bgcolor -65536");
  controller_->onWhiteboardData("bgcolor");
  // The received colour reaches the listeners but is not sent back, and the line without a value
  // reaches neither side.
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 255, 0}, {255, 0, 0}}), colors_);
  EXPECT_EQ((std::vector<std::string>{"bgcolor -16711936"}), consumer_.sent);
}

TEST_F(WhiteboardControllerTest, SelectAllOnAnEmptyWhiteboardStillRepaints) {
  controller_->selectAll();
  EXPECT_EQ(1, repaints_);
  EXPECT_EQ(nullptr, controller_->getCurrentObject());
}

class WhiteboardFilesTest : public WhiteboardControllerTest {
 protected:
  VRQTest::ScratchFolder folder_;
};

TEST_F(WhiteboardFilesTest, SavedShapesRestoreWithTheirIdsAndAreSentToTheOtherParty) {
  draw(WhiteboardController::TOOL_SOLID_RECT, 10, 20, 110, 120);
  draw(WhiteboardController::TOOL_LINE, 5, 5, 300, 200);
  // A polygon of the most points makes the longest shape line.
  controller_->setTool(WhiteboardController::TOOL_SOLID_POLYGON);
  for (int i = 0; i < GraphicPoly::kMaxPoints; ++i) {
    // Each press and release sets one point. The first ones, (-1000, 1000) and (-929, 933), lie
    // outside the area, which adds signs to the fractions and lengthens the line.
    controller_->onMouseDown(-1000 + i * 71, 1000 - i * 67, false);
    controller_->onMouseUp(-1000 + i * 71, 1000 - i * 67, false);
  }
  std::vector<std::string> lines;
  for (GraphicObject* object : controller_->getObjects()) lines.push_back(shapeLine(*object));
  ASSERT_GT(lines.back().size(), 1023u);

  const std::wstring path = folder_.wfile("wb.txt");
  EXPECT_EQ(WhiteboardController::SAVE_OK, controller_->save(path));
  EXPECT_EQ(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n", VRQTest::fileContents(folder_.file("wb.txt")));

  // The second controller shares params_ and with it the consumer, so what it sends lands in the
  // same list, which is first emptied of the lines sent while drawing.
  WhiteboardController other(&params_);
  consumer_.sent.clear();
  EXPECT_EQ(WhiteboardController::RESTORE_OK, other.restore(path));
  std::vector<std::string> restored;
  for (GraphicObject* object : other.getObjects()) restored.push_back(shapeLine(*object));
  EXPECT_EQ(lines, restored);
  // clear goes out first, so the other party's drawing is emptied before the restored shapes
  // arrive.
  EXPECT_EQ((std::vector<std::string>{"clear", lines[0], lines[1], lines[2]}), consumer_.sent);
}

TEST_F(WhiteboardFilesTest, SavingOverAReadOnlyFileLeavesItAndReportsIt) {
  draw(WhiteboardController::TOOL_LINE, 5, 5, 300, 200);
  const std::string file = folder_.write("locked.txt", "old\n");
  ASSERT_EQ(0, ::chmod(file.c_str(), 0444));
  EXPECT_EQ(WhiteboardController::SAVE_READ_ONLY, controller_->save(folder_.wfile("locked.txt")));
  // The old contents show that the file was not emptied before the save was refused.
  EXPECT_EQ("old\n", VRQTest::fileContents(file));
  EXPECT_EQ(WhiteboardController::SAVE_CANNOT_OPEN, controller_->save(folder_.wfile("missing/wb.txt")));
}

TEST_F(WhiteboardFilesTest, RestoreStopsAtAnEmptyLineAndFailsAtALineThatIsNoShape) {
  // Shapes read before a stop or a bad line stay in the drawing, so both failing cases still count
  // 1. The last line may lack its newline, and a line longer than kMaxLineLength is refused.
  struct Case {
    const char* name;
    std::string contents;
    int result;
    std::size_t shapes;
  } cases[] = {
      {"empty-third.txt", rectLine(1, 10) + "\n" + rectLine(2, 20) + "\n\n" + rectLine(3, 30) + "\n",
       WhiteboardController::RESTORE_OK, 2},
      {"clear-second.txt", rectLine(1, 10) + "\nclear\n" + rectLine(3, 30) + "\n",
       WhiteboardController::RESTORE_BAD_DATA, 1},
      {"no-end.txt", rectLine(1, 10) + "\n" + rectLine(2, 20), WhiteboardController::RESTORE_OK, 2},
      {"too-long.txt", rectLine(1, 10) + "\n<Line" + std::string(WhiteboardController::kMaxLineLength, ' ') + "/>\n",
       WhiteboardController::RESTORE_BAD_DATA, 1},
  };
  for (const Case& c : cases) {
    // Puts in a shape from before, so the counts also prove that restoring empties the drawing: a
    // kept 77 would make the first case 3 instead of 2.
    controller_->onWhiteboardData(rectLine(77, 10));
    EXPECT_EQ(c.result, controller_->restore(VRQ::fromUtf8(folder_.write(c.name, c.contents)))) << c.name;
    EXPECT_EQ(c.shapes, controller_->getObjects().size()) << c.name;
  }
  EXPECT_EQ(WhiteboardController::RESTORE_CANNOT_OPEN, controller_->restore(folder_.wfile("none.txt")));
}

}  // namespace
