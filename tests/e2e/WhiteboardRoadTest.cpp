// The whiteboard as a person uses it, on a private X server with the mouse
// and keys of the X test extension: its picture holding every kind of
// shape, and a rectangle, a polygon and a text drawn, one moved by its
// handle and one deleted, as the lines the other party would receive say.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "desk/ClientRun.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace {

using namespace VRQTest;

const char kTitle[] = "Whiteboard - Ada Lovelace";
constexpr double kGuard = 120;

// Where the window's controls lie on the screen: the window manager's frame
// holds the caption; the window shows its menu bar and, below it, the skin's
// places.
constexpr int kClientX = 0;
constexpr int kClientY = 19;
struct Spot {
  int x;
  int y;
};
Spot toolButton(int tool) { return {kClientX + 8 + (tool % 2) * 30 + 13, kClientY + 8 + (tool / 2) * 30 + 13}; }
// A point of the sketch area's own coordinates (inside its sunken edge).
constexpr int kSketchX = kClientX + 68 + 2;
constexpr int kSketchY = kClientY + 6 + 2;

class WhiteboardRoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(desk_.ready()) << desk_.why(); }

  void start(bool sample) {
    ClientStart start;
    start.program = QUENBY_WHITEBOARD_DESK;
    if (sample) start.arguments = {"--sample"};
    start.workingFolder = folder_.path();
    start.outputFile = folder_.file("output.txt");
    start.environment = {{"DISPLAY", desk_.displayName()}, {"QUENBY_DISPLAY", "x11"},
                         {"QUENBY_HOME", folder_.path()},   {"HOME", folder_.path()},
                         {"TMPDIR", folder_.path()},         {"QUENBY_TEST_FONT", "1"}};
    run_ = std::make_unique<ClientRun>(start);
    ASSERT_TRUE(run_->started());
    window_ = desk_.waitForWindow(kTitle, kGuard);
    ASSERT_NE(0u, window_) << run_->output();
    at_ = desk_.geometry(window_);
  }
  void clickAt(Spot p) const { desk_.click(at_.x + p.x, at_.y + p.y); }
  void clickInSketch(int x, int y) const { desk_.click(at_.x + kSketchX + x, at_.y + kSketchY + y); }
  void dragInSketch(int x1, int y1, int x2, int y2) const {
    desk_.drag(at_.x + kSketchX + x1, at_.y + kSketchY + y1, at_.x + kSketchX + x2, at_.y + kSketchY + y2);
  }
  // Waits until the program has printed `count` sent lines; they are returned.
  std::vector<std::string> waitForSent(std::size_t count) {
    std::vector<std::string> sent;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kGuard));
    while (std::chrono::steady_clock::now() < until) {
      sent.clear();
      std::istringstream lines(run_->output());
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("sent: ", 0) == 0) sent.push_back(line.substr(6));
      if (sent.size() >= count || !run_->running()) break;
      // Polls the program's printed output, which has no event to wait on.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return sent;
  }

  XDesk desk_;
  ScratchFolder folder_;
  std::unique_ptr<ClientRun> run_;
  unsigned long window_ = 0;
  ScreenRect at_;
};

TEST_F(WhiteboardRoadTest, TheWhiteboardHoldingEveryKindShowsItsReferencePicture) {
  start(true);
  Picture expected;
  const std::string reference = std::string(QUENBY_E2E_DATA) + "/whiteboard.png";
  const bool known = loadPicture(reference, expected);
  Picture shown;
  const bool same = desk_.waitForPicture(
      kTitle, [&](const Picture& p) { return known && p == expected; }, known ? 60 : 5, &shown);
  if (!same) {
    savePicture(shown, "actual-whiteboard.png");
    ADD_FAILURE() << "the screen shows the whiteboard differently from " << reference
                  << "; what it showed is in build/actual-whiteboard.png";
  }
}

TEST_F(WhiteboardRoadTest, ShapesDrawnWithTheMouseReachTheOtherParty) {
  start(false);
  // A rectangle.
  clickAt(toolButton(4));
  dragInSketch(20, 20, 140, 100);
  ASSERT_EQ(1u, waitForSent(1).size()) << run_->output();
  // A filled polygon of three points, one press each.
  clickAt(toolButton(7));
  clickInSketch(220, 40);
  clickInSketch(300, 60);
  clickInSketch(260, 140);
  ASSERT_EQ(4u, waitForSent(4).size()) << run_->output();
  // A text, typed into its dialog.
  clickAt(toolButton(8));
  clickInSketch(40, 200);
  ASSERT_NE(0u, desk_.waitForWindow("Enter Text", kGuard));
  desk_.type("Hi \"all\"");
  desk_.press("Return");
  ASSERT_EQ(5u, waitForSent(5).size()) << run_->output();
  // The rectangle's end corner dragged with the select tool.
  clickAt(toolButton(0));
  dragInSketch(140, 100, 170, 120);
  ASSERT_EQ(6u, waitForSent(6).size()) << run_->output();
  // The polygon deleted.
  clickAt(toolButton(9));
  clickInSketch(260, 80);
  const std::vector<std::string> sent = waitForSent(7);
  ASSERT_EQ(7u, sent.size()) << run_->output();

  std::vector<std::unique_ptr<VRQ::Data::GraphicObject>> received;
  for (const std::string& line : sent) received.emplace_back(VRQ::Controller::parseGraphicObject(line));
  for (const auto& shape : received) ASSERT_NE(nullptr, shape);
  auto* drawn = dynamic_cast<VRQ::Data::GraphicRect*>(received[0].get());
  ASSERT_NE(nullptr, drawn);
  EXPECT_EQ(120, drawn->getExtentX());
  EXPECT_EQ(80, drawn->getExtentY());
  auto* polygon = dynamic_cast<VRQ::Data::GraphicPoly*>(received[3].get());
  ASSERT_NE(nullptr, polygon);
  EXPECT_EQ(3, polygon->getPointCount());
  EXPECT_FALSE(polygon->isOutline());
  auto* text = dynamic_cast<VRQ::Data::GraphicText*>(received[4].get());
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(L"Hi \"all\"", text->getText());
  auto* resized = dynamic_cast<VRQ::Data::GraphicRect*>(received[5].get());
  ASSERT_NE(nullptr, resized);
  EXPECT_EQ(drawn->getId(), resized->getId());
  EXPECT_EQ(drawn->getStart(), resized->getStart());
  EXPECT_EQ(150, resized->getExtentX());
  EXPECT_EQ(100, resized->getExtentY());
  EXPECT_TRUE(received[6]->isDeleted());
  EXPECT_EQ(polygon->getId(), received[6]->getId());

  desk_.pressWithControl("w");
  EXPECT_TRUE(run_->waitForOutput("closed", kGuard)) << run_->output();
  EXPECT_EQ(0, run_->waitForExit(kGuard));
}

}  // namespace
