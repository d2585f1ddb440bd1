/*
 * Drives a SkinChrono control on a hand-moved clock and reads the result back as window text. The
 * fixture tests share one path: the clock is advanced, the message pump runs so that a due timer
 * can update the text, and shown() fetches what the window now holds. Formatting and failed
 * creation are tested without the fixture, since they need no working window.
 */
#include <gtest/gtest.h>

#include "SkinTestParent.h"
#include "Controls/SkinChrono.h"
#include "support/CaptureLogger.h"

namespace skinchronotest {
namespace {

using VRQ::UI::SkinChrono;
using VRQTest::pump;

const int kId = 2301;

// The call timer on the manual clock: time moves only when the test says so,
// and the one-second timer falls due as it does.
struct ChronoTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinChrono chrono;

  void SetUp() override {
    // Switched before the control exists, so the start times and timers it takes come from this
    // clock. The tests depend only on differences from this starting value.
    win::UseManualClock(4000000);
    chrono.create(&parent, kId);
    chrono.setBounds(10, 10, 120, 20);
    pump();
  }

  std::wstring shown() {
    wchar_t text[64] = {};
    ::GetWindowTextW(chrono.m_hWnd, text, 64);
    return text;
  }
  void advance(ULONGLONG milliseconds) {
    // Moving the clock is not enough: the text follows once the pump has delivered the timer
    // message, so both steps belong together.
    win::AdvanceClock(milliseconds);
    pump();
  }
};

TEST(ChronoFormatTest, HoursMinutesAndSecondsWithHoursBeyondNinetyNine) {
  const struct {
    std::int64_t seconds;
    const wchar_t* text;
  } cases[] = {
      {0, L"00:00:00"},      {59, L"00:00:59"},      {60, L"00:01:00"},      {3725, L"01:02:05"},
      {359999, L"99:59:59"}, {360000, L"100:00:00"}, {363661, L"101:01:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(SkinChrono::formatElapsed(c.seconds), c.text) << c.seconds;
}

TEST_F(ChronoTest, RunningItShowsTheClockTimeSinceTheStartEverySecond) {
  EXPECT_EQ(shown(), L"");
  chrono.start();
  EXPECT_TRUE(chrono.isRunning());
  EXPECT_EQ(shown(), L"00:00:00");
  advance(999);
  EXPECT_EQ(shown(), L"00:00:00");
  advance(1);
  EXPECT_EQ(shown(), L"00:00:01");
  // One late tick shows the whole time that passed, not one more second.
  advance(3724000);
  // 1000 ms from before plus 3724000 ms make 3725 s, that is 1 h, 2 min and 5 s.
  EXPECT_EQ(shown(), L"01:02:05");
}

TEST_F(ChronoTest, StartingAgainKeepsCountingAndStopKeepsTheLastTime) {
  chrono.start();
  advance(5000);
  // A second start while running must not move the starting point: 5 s + 2 s show as 7, where a
  // restart would show 2.
  chrono.start();
  advance(2000);
  EXPECT_EQ(shown(), L"00:00:07");
  chrono.stop();
  EXPECT_FALSE(chrono.isRunning());
  advance(10000);
  EXPECT_EQ(shown(), L"00:00:07");
  chrono.stop();
  chrono.start();
  EXPECT_EQ(shown(), L"00:00:00");
  advance(1000);
  EXPECT_EQ(shown(), L"00:00:01");
}

TEST_F(ChronoTest, SetElapsedShowsAtOnceAndCountsOnFromThereWhileRunning) {
  chrono.setElapsed(90);
  EXPECT_EQ(shown(), L"00:01:30");
  advance(5000);
  EXPECT_EQ(shown(), L"00:01:30");
  chrono.start();
  EXPECT_EQ(shown(), L"00:00:00");
  advance(3000);
  // Replaces the 3 s counted so far; 2 s later the count is 359998 + 2 = 360000 s, the first value
  // with three hour digits.
  chrono.setElapsed(359998);
  EXPECT_EQ(shown(), L"99:59:58");
  advance(2000);
  EXPECT_EQ(shown(), L"100:00:00");
}

TEST_F(ChronoTest, BorderIsASunkenEdgeAndTextOrImageAreRefused) {
  EXPECT_EQ(chrono.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  chrono.setProperty(L"border", L"true");
  EXPECT_EQ(chrono.GetExStyle() & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  chrono.setProperty(L"border", L"false");
  EXPECT_EQ(chrono.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  chrono.setProperty(L"border", L"true");
  chrono.resetProperties();
  EXPECT_EQ(chrono.GetExStyle() & WS_EX_CLIENTEDGE, 0u);

  VRQTest::ScopedCapture capture;
  EXPECT_THROW(chrono.setProperty(L"text", L"CALL_DURATION"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(chrono.setProperty(L"image", L"clock.png"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_TRUE(
      capture.logger().contains("Throwing InvalidPropertyNameException(\"Property not supported by this component\")"));
  // The static's own look goes on as before.
  EXPECT_NO_THROW(chrono.setProperty(L"textcolor", L"0,0,128"));
}

TEST(ChronoCreateTest, WithoutAParentTheChronoReportsItself) {
  VRQTest::ScopedCapture capture;
  SkinChrono chrono;
  EXPECT_THROW(chrono.create(nullptr, 7), VRQ::UI::CreateSkinChronoException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinChronoException(\"Error creating SkinChrono.\")"));
}

}  // namespace
}  // namespace skinchronotest
