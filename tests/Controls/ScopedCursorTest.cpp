#include <gtest/gtest.h>

#include <windows.h>

#include "Controls/ScopedCursor.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::UI::ScopedCursor;

struct ScopedCursorTest : ::testing::Test {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
  HCURSOR before = GetCursor();
  ~ScopedCursorTest() override { SetCursor(before); }
};

TEST_F(ScopedCursorTest, NestedCursorsComeBackInTurn) {
  SetCursor(arrow);
  {
    ScopedCursor outer(wait);
    EXPECT_EQ(wait, GetCursor());
    {
      ScopedCursor inner(beam);
      EXPECT_EQ(beam, GetCursor());
    }
    EXPECT_EQ(wait, GetCursor());
  }
  EXPECT_EQ(arrow, GetCursor());
}

TEST_F(ScopedCursorTest, WithNoCursorBeforeTheNewOneStays) {
  SetCursor(nullptr);
  { ScopedCursor scope(wait); }
  EXPECT_EQ(wait, GetCursor());
}

TEST_F(ScopedCursorTest, AnExceptionLeavingTheScopeRestoresTheCursor) {
  SetCursor(arrow);
  try {
    ScopedCursor scope(wait);
    throw std::runtime_error("long operation failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(arrow, GetCursor());
}

TEST_F(ScopedCursorTest, ANullCursorIsReportedAndHidesThePointerForTheScope) {
  VRQTest::ScopedCapture capture;
  SetCursor(arrow);
  {
    ScopedCursor scope(nullptr);
    EXPECT_EQ(nullptr, GetCursor());
  }
  EXPECT_TRUE(capture.logger().contains("0 != newCursor"));
  EXPECT_EQ(arrow, GetCursor());
}

}  // namespace
