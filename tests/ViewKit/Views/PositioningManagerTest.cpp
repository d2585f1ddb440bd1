#include <gtest/gtest.h>

#include <vector>

#include "ViewKit/Views/PositioningManager.h"

using VRQ::UI::PositioningManager;

namespace {

RECT rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

::testing::AssertionResult same(const RECT& want, const RECT& got) {
  if (EqualRect(&want, &got)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "want {" << want.left << "," << want.top << "," << want.right << ","
                                       << want.bottom << "} got {" << got.left << "," << got.top << ","
                                       << got.right << "," << got.bottom << "}";
}

struct Placement {
  int key;
  int width;
  int height;
  RECT expected;
};

struct Case {
  const char* name;
  RECT limit;
  int corner;
  int orientation;
  std::vector<Placement> placements;
};

// Windows key 1..n placed in turn into a 1000 x 800 work area.
const std::vector<Case> kCases = {
    {"bottom-right corner stacks upwards, then a second column",
     rect(0, 0, 1000, 800), 3, 0,
     {{1, 300, 200, rect(700, 600, 1000, 800)},
      {2, 300, 200, rect(700, 400, 1000, 600)},
      {3, 300, 200, rect(700, 200, 1000, 400)},
      {4, 300, 200, rect(400, 600, 700, 800)},
      {5, 300, 200, rect(400, 400, 700, 600)}}},
    {"taskbar at the top: top-right corner stacks downwards",
     rect(0, 40, 1000, 840), 2, 0,
     {{1, 300, 200, rect(700, 40, 1000, 240)}, {2, 300, 200, rect(700, 240, 1000, 440)}}},
    {"taskbar on the left: bottom-left corner",
     rect(60, 0, 1060, 800), 1, 0,
     {{1, 300, 200, rect(60, 600, 360, 800)}, {2, 300, 200, rect(60, 400, 360, 600)}}},
    {"top-left corner with rows (orientation 1)",
     rect(0, 0, 1000, 800), 0, 1,
     {{1, 300, 200, rect(0, 0, 300, 200)},
      {2, 300, 200, rect(300, 0, 600, 200)},
      {3, 300, 200, rect(600, 0, 900, 200)},
      {4, 300, 200, rect(0, 200, 300, 400)}}},
    {"no room across: the next column starts over the first",
     rect(0, 0, 1000, 800), 3, 0,
     {{1, 600, 500, rect(400, 300, 1000, 800)},
      {2, 600, 500, rect(400, 300, 1000, 800)}}},
};

TEST(PositioningManagerTest, PlacesWindowsFromTheStartCorner) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PositioningManager manager;
    manager.setPositionLimit(c.limit);
    manager.setStartCorner(c.corner);
    manager.setPositioningOrientation(c.orientation);
    std::vector<int> keys(10);
    for (const Placement& p : c.placements)
      EXPECT_TRUE(same(p.expected, manager.computeNextPosition(&keys[p.key], rect(0, 0, p.width, p.height))))
          << "window " << p.key;
  }
}

class PositioningManagerStackTest : public ::testing::Test {
 protected:
  PositioningManagerStackTest() {
    manager_.setPositionLimit(rect(0, 0, 1000, 800));
    manager_.setStartCorner(3);
  }
  RECT place(int key) { return manager_.computeNextPosition(&keys_[key], rect(0, 0, 300, 200)); }
  PositioningManager manager_;
  int keys_[10] = {};
};

TEST_F(PositioningManagerStackTest, AFreedSlotIsFilledAgain) {
  place(1);
  place(2);
  place(3);
  manager_.removeComponent(&keys_[2]);
  EXPECT_TRUE(same(rect(700, 400, 1000, 600), place(4)));
  // Placing a window again frees its old slot first, and it takes the lowest free one.
  EXPECT_TRUE(same(rect(700, 600, 1000, 800), place(1)));
}

TEST_F(PositioningManagerStackTest, AnEmptiedFirstColumnGoesAndANewOneOpensAtTheCorner) {
  place(1);
  place(2);
  place(3);
  place(4);  // second column
  manager_.removeComponent(&keys_[1]);
  manager_.removeComponent(&keys_[2]);
  manager_.removeComponent(&keys_[3]);
  // The first column is now the one 300 pixels in: a 300-wide window fits before it.
  EXPECT_TRUE(same(rect(700, 600, 1000, 800), place(5)));
}

TEST_F(PositioningManagerStackTest, ChangingLimitCornerOrOrientationForgetsPlacements) {
  place(1);
  manager_.setStartCorner(3);  // the same: kept
  EXPECT_TRUE(same(rect(700, 400, 1000, 600), place(2)));
  manager_.setStartCorner(2);
  EXPECT_TRUE(same(rect(700, 0, 1000, 200), place(3)));
  manager_.setPositioningOrientation(1);
  manager_.setPositioningOrientation(0);
  manager_.setStartCorner(3);
  EXPECT_TRUE(same(rect(700, 600, 1000, 800), place(4)));
  manager_.setPositionLimit(rect(0, 0, 1000, 800));  // the same: kept
  EXPECT_TRUE(same(rect(700, 400, 1000, 600), place(5)));
  manager_.setPositionLimit(rect(0, 0, 800, 600));
  EXPECT_TRUE(same(rect(500, 400, 800, 600), place(6)));
}

TEST_F(PositioningManagerStackTest, AnEmptySizeIsRefused) {
  RECT out;
  EXPECT_FALSE(manager_.computeNextPositionWH(&keys_[1], 0, 100, out));
  EXPECT_FALSE(manager_.computeNextPositionWH(&keys_[2], 100, 0, out));
  EXPECT_TRUE(manager_.computeNextPositionWH(&keys_[3], 100, 50, out));
}

}  // namespace
