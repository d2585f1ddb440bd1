/*
 * Drives a real splitter bar under a 300 by 400 parent with simulated mouse input and checks where
 * it ends up and what it tells the parent. Properties set the type and margins, doneSkinning puts
 * the margins into force, and checkSplitLocation then corrects a proposed place in its two
 * reference arguments. A finished drag reaches the parent as a NOTIFY_SPLITTER_MOVED notification
 * carrying the distance moved. The last test puts a container between parent and bar, so that
 * layout and dragging have to agree on the bar's place.
 */
#include <gtest/gtest.h>

#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinSplitter.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace splittertest {
namespace {

using VRQ::UI::SkinSplitter;
using VRQTest::pump;

const int kId = 4001;

// The parent is declared before the splitter so that it outlives it: members are destroyed in
// reverse order. SetUp leaves the split type unset, so each test chooses one, or none, and calls
// doneSkinning itself.
struct SplitterTest : ::testing::Test {
  VRQTest::ComponentParent parent{300, 400};
  SkinSplitter splitter;

  void SetUp() override {
    splitter.create(&parent, kId);
    // Two distinct colours, so that a test can tell a held bar from a released one by its
    // background alone.
    splitter.setProperty(L"bgcolor", L"100,100,100");
    splitter.setProperty(L"splitcolor", L"200,0,0");
  }
  void place(int x, int y, int width, int height) {
    splitter.setBounds(x, y, width, height);
    pump();
  }
  POINT position() {
    int x, y, w, h;
    splitter.getBounds(x, y, w, h);
    return POINT{x, y};
  }
  // Drags the bar by (dx, dy) from a point inside it.
  void drag(int dx, int dy) {
    // The points are relative to the bar, so the end point may be negative or far outside it. The
    // start at (2, 2) needs a bar more than 2 pixels thick; the tests use 6.
    VRQTest::dragFrom(splitter.m_hWnd, POINT{2, 2}, POINT{2 + dx, 2 + dy});
    pump();
  }
  // Searches from the newest notification back, skipping other codes; null when the bar has not
  // reported yet. The result points into the parent's list, so fetch it again after more input.
  const VRQTest::ComponentParent::Notification* lastMove() const {
    for (auto it = parent.notifications.rbegin(); it != parent.notifications.rend(); ++it)
      if (it->code == VRQ::UI::NOTIFY_SPLITTER_MOVED) return &*it;
    return nullptr;
  }
  int moves() const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& n : parent.notifications) count += n.code == VRQ::UI::NOTIFY_SPLITTER_MOVED;
    return count;
  }
};

TEST_F(SplitterTest, AVerticalBarStaysBetweenItsMargins) {
  splitter.setProperty(L"splittype", L"vertical");
  splitter.setProperty(L"firstoffset", L"50");
  splitter.setProperty(L"secondoffset", L"60");
  splitter.doneSkinning();
  place(0, 100, 300, 6);

  // From y 100 the mouse asks for 20, but the first margin stops the bar at 50. The notification
  // carries the distance really moved, 50 - 100 = -50, not the mouse's -80.
  drag(0, -80);
  EXPECT_EQ(position().y, 50);
  ASSERT_NE(lastMove(), nullptr);
  EXPECT_EQ(lastMove()->dx, 0);
  EXPECT_EQ(lastMove()->dy, -50);
  EXPECT_EQ(lastMove()->id, kId);

  // The lower limit is the parent's height less the second margin, 400 - 60 = 340, and it applies
  // to the bar's top edge: its 6 pixels are not subtracted. The move is 340 - 50 = 290.
  drag(0, 500);
  EXPECT_EQ(position().y, 340);
  EXPECT_EQ(lastMove()->dy, 290);
  EXPECT_EQ(position().x, 0);

  // Below, inside and beyond the range 50 to 340. The last case has a nonzero x to show that a
  // vertical bar leaves x alone.
  struct Case {
    int x, y, expectedY;
  } cases[] = {{0, 10, 50}, {0, 200, 200}, {0, 399, 340}, {7, 60, 60}};
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    splitter.checkSplitLocation(x, y);
    EXPECT_EQ(y, c.expectedY);
    EXPECT_EQ(x, c.x);
  }
}

// The first margin asks for at least 380 and the second for at most 400 - 60 = 340. No place meets
// both, and 340 results from either side.
TEST_F(SplitterTest, TheSecondMarginWinsWhenTheyOverlap) {
  splitter.setProperty(L"splittype", L"vertical");
  splitter.setProperty(L"firstoffset", L"380");
  splitter.setProperty(L"secondoffset", L"60");
  splitter.doneSkinning();
  int x = 0, y = 0;
  splitter.checkSplitLocation(x, y);
  EXPECT_EQ(y, 340);
  y = 390;
  splitter.checkSplitLocation(x, y);
  EXPECT_EQ(y, 340);
}

TEST_F(SplitterTest, NoLimitsBeforeSkinningIsDone) {
  splitter.setProperty(L"splittype", L"horizontal");
  splitter.setProperty(L"firstoffset", L"50");
  int x = 5, y = 5;
  splitter.checkSplitLocation(x, y);
  EXPECT_EQ(x, 5);
  splitter.doneSkinning();
  splitter.checkSplitLocation(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 5);
}

TEST_F(SplitterTest, NoLimitsWhileTheParentIsEmpty) {
  // With no size to measure against, even the first margin is not applied: y stays 5 rather than
  // becoming 50.
  VRQTest::ComponentParent empty(0, 0);
  SkinSplitter bar;
  bar.create(&empty, 4002);
  bar.setProperty(L"splittype", L"vertical");
  bar.setProperty(L"firstoffset", L"50");
  bar.doneSkinning();
  int x = 0, y = 5;
  bar.checkSplitLocation(x, y);
  EXPECT_EQ(y, 5);
}

TEST_F(SplitterTest, AHorizontalBarReportsOnlyItsHorizontalDistance) {
  splitter.setProperty(L"splittype", L"horizontal");
  splitter.doneSkinning();
  place(100, 0, 6, 400);
  // The mouse moves 30 across and 10 down; the 10 is dropped from both the bar's place and the
  // notification.
  VRQTest::dragFrom(splitter.m_hWnd, POINT{2, 2}, POINT{32, 12});
  pump();
  EXPECT_EQ(position().x, 130);
  EXPECT_EQ(position().y, 0);
  ASSERT_EQ(moves(), 1);
  EXPECT_EQ(lastMove()->dx, 30);
  EXPECT_EQ(lastMove()->dy, 0);
}

TEST_F(SplitterTest, APressWithoutMovementStillReports) {
  splitter.setProperty(L"splittype", L"vertical");
  splitter.doneSkinning();
  place(0, 100, 300, 6);
  // Press and release at one point still count as a finished drag, which must also give up the
  // mouse capture.
  VRQTest::clickAt(splitter.m_hWnd, POINT{3, 3});
  pump();
  ASSERT_EQ(moves(), 1);
  EXPECT_EQ(lastMove()->dx, 0);
  EXPECT_EQ(lastMove()->dy, 0);
  EXPECT_FALSE(splitter.isDragging());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SplitterTest, TheBarShowsItsSplitColourOnlyWhileHeld) {
  splitter.setProperty(L"splittype", L"vertical");
  splitter.doneSkinning();
  place(0, 100, 300, 6);
  // Sent directly rather than through a whole drag, so that the state between press and release
  // can be checked.
  splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_TRUE(splitter.isDragging());
  EXPECT_EQ(splitter.getBackgroundColor(), RGB(200, 0, 0));
  splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(splitter.getBackgroundColor(), RGB(100, 100, 100));
}

TEST_F(SplitterTest, WithoutATypeTheBarNeitherMovesNorShowsAResizeCursor) {
  splitter.doneSkinning();
  place(0, 100, 300, 6);
  // Sets a known cursor first, so that finding the arrow afterwards shows the bar left it
  // unchanged.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

  // Without a type the press still changes the colour and the release still reports, but the
  // distance is zero although the mouse went to (40, 50).
  splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(splitter.getBackgroundColor(), RGB(200, 0, 0));
  splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 50));
  splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 50));
  EXPECT_EQ(position().x, 0);
  EXPECT_EQ(position().y, 100);
  ASSERT_EQ(moves(), 1);
  EXPECT_EQ(lastMove()->dx, 0);
  EXPECT_EQ(lastMove()->dy, 0);

  splitter.setProperty(L"splittype", L"vertical");
  splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZENS));
  splitter.setProperty(L"splittype", L"horizontal");
  splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
}

TEST_F(SplitterTest, TypeNamesAreExactAndABadOneLeavesNoType) {
  VRQTest::ScopedCapture capture;
  // A valid type comes first, so that SPLIT_NONE afterwards shows the refused value cleared it.
  splitter.setProperty(L"splittype", L"horizontal");
  try {
    splitter.setProperty(L"splittype", L"Vertical");
    FAIL();
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ(e.what(), "Splitter type value not supported.");
  }
  EXPECT_EQ(splitter.getSplitType(), SkinSplitter::SPLIT_NONE);
  EXPECT_TRUE(capture.logger().contains(
      "Throwing UI::InvalidPropertyValueException(\"Splitter type value not supported.\") : name: splittype ,value: Vertical"));

  splitter.setProperty(L"splittype", L"vertical");
  splitter.resetProperties();
  EXPECT_EQ(splitter.getSplitType(), SkinSplitter::SPLIT_NONE);
  // Other names are the static's: a rectangle takes a border.
  splitter.setProperty(L"border", L"etched");
  EXPECT_THROW(splitter.setProperty(L"textcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
}

TEST(SplitterCreateTest, WithoutAParentItFailsAsASplitter) {
  VRQTest::ScopedCapture capture;
  SkinSplitter splitter;
  EXPECT_THROW(splitter.create(nullptr, 1), VRQ::UI::CreateSkinSplitterException);
}

TEST(SplitterInContainerTest, TheContainerKeepsTheBarInsideItsMarginsAndFollowsTheDrag) {
  VRQTest::ComponentParent parent{300, 400};
  VRQ::UI::SkinContainer container;
  container.create(&parent, 4100);
  container.setBounds(0, 0, 300, 400);
  SkinSplitter splitter;
  splitter.create(&container, 4101);
  splitter.setProperty(L"splittype", L"vertical");
  splitter.setProperty(L"firstoffset", L"50");
  splitter.setProperty(L"secondoffset", L"60");
  // Done before the container lays out its children, because the margins have no effect until then
  // and the bar would stay at 10.
  splitter.doneSkinning();
  container.setLayoutProperty(L"location", L"0,10", 4101);
  container.setLayoutProperty(L"size", L"300,6", 4101);
  container.doneSkinning();
  int x, y, w, h;
  splitter.getBounds(x, y, w, h);
  EXPECT_EQ(y, 50);  // the design place lies above the first margin

  container.setLayoutProperty(L"location", L"0,100", 4101);
  container.updateLayout();
  splitter.getBounds(x, y, w, h);
  EXPECT_EQ(y, 100);

  // Dragged up past the margin: the bar stops there, and the container's
  // record follows the distance it really moved.
  VRQTest::dragFrom(splitter.m_hWnd, POINT{2, 2}, POINT{2, -78});
  pump();
  splitter.getBounds(x, y, w, h);
  EXPECT_EQ(y, 50);
  // Laying out again places the bar from the container's record. A record still at 100 would make
  // the bar jump back there.
  container.updateLayout();
  splitter.getBounds(x, y, w, h);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(h, 6);
}

}  // namespace
}  // namespace splittertest
