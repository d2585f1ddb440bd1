#include <gtest/gtest.h>
#include <win/testing.h>

#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinAnim.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace {

using VRQ::UI::SkinAnim;
using VRQTest::pump;

const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255),
                             RGB(255, 0, 255)};

// Window timers follow a clock the test moves.
struct AnimationTest : ::testing::Test {
  VRQTest::ScratchFolder folder;
  VRQTest::ComponentParent parent;
  SkinAnim anim;

  AnimationTest() { win::UseManualClock(1000); }
  ~AnimationTest() override {
    anim.DestroyWindow();
  }

  void create(bool autoStart) {
    anim.create(&parent, 3001, autoStart);
    anim.setBounds(5, 5, 20, 20);
  }
  // One picture per line, as the skin engine hands image lists on.
  std::wstring frames(int first, int count) {
    std::wstring lines;
    for (int i = first; i < first + count; ++i) {
      if (!lines.empty()) lines += L"\n";
      lines += VRQTest::writeSolidPng(folder, "frame" + std::to_string(i) + ".png", 4, 4, kColours[i]);
    }
    return lines;
  }
  // A window timer fires once however many intervals passed.
  void advance(int milliseconds) {
    win::AdvanceClock(static_cast<ULONGLONG>(milliseconds));
    pump();
  }
  COLORREF shown() {
    anim.UpdateWindow();
    return VRQTest::pixelOf(anim, 1, 1);  // frames keep their size, at the top left
  }
};

TEST_F(AnimationTest, FramesStepWithTheTimerAndStartAgainAfterTheLast) {
  create(true);
  anim.setProperty(L"stateimages", frames(0, 3));
  EXPECT_EQ(shown(), kColours[0]);
  const int expected[] = {1, 2, 0, 1};
  for (int frame : expected) {
    advance(100);
    EXPECT_EQ(anim.getCurrentFrame(), frame);
    EXPECT_EQ(shown(), kColours[frame]);
  }
}

TEST_F(AnimationTest, WithoutFramesOnlyTheBackgroundShows) {
  create(true);
  advance(300);
  EXPECT_EQ(anim.getCurrentFrame(), 0);
  EXPECT_EQ(shown(), GetSysColor(COLOR_BTNFACE));
}

TEST_F(AnimationTest, ASingleFrameIsRedrawnAtEveryTick) {
  create(true);
  anim.setProperty(L"stateimages", frames(0, 1));
  anim.UpdateWindow();
  RECT update;
  ASSERT_FALSE(anim.GetUpdateRect(&update));
  win::AdvanceClock(100);
  MSG msg;
  int ticks = 0;
  while (PeekMessageW(&msg, anim.m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    DispatchMessageW(&msg);
    ++ticks;
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(anim.getCurrentFrame(), 0);
  EXPECT_TRUE(anim.GetUpdateRect(&update));
  EXPECT_EQ(shown(), kColours[0]);
}

TEST_F(AnimationTest, TheIntervalPropertyRestartsTheTimerOnlyWithAutomaticStart) {
  create(true);
  anim.setProperty(L"stateimages", frames(0, 2));
  anim.setProperty(L"animinterval", L"500");
  EXPECT_EQ(anim.getAnimInterval(), 500);
  advance(499);
  EXPECT_EQ(anim.getCurrentFrame(), 0);
  advance(1);
  EXPECT_EQ(anim.getCurrentFrame(), 1);
}

TEST_F(AnimationTest, WithoutAutomaticStartItNeverSteps) {
  create(false);
  anim.setProperty(L"stateimages", frames(0, 2));
  anim.setProperty(L"animinterval", L"50");
  EXPECT_EQ(anim.getAnimInterval(), 100);
  advance(1000);
  EXPECT_EQ(anim.getCurrentFrame(), 0);
}

TEST_F(AnimationTest, ImageListsAddUpAndResetEmptiesThem) {
  create(true);
  anim.setProperty(L"stateimages", frames(0, 3));
  anim.setProperty(L"stateimages", frames(3, 3));
  ASSERT_EQ(anim.getFrameCount(), 6u);
  for (int tick = 0; tick < 5; ++tick) advance(100);
  EXPECT_EQ(anim.getCurrentFrame(), 5);
  EXPECT_EQ(shown(), kColours[5]);

  anim.resetProperties();
  EXPECT_EQ(anim.getFrameCount(), 0u);
  advance(100);
  EXPECT_EQ(anim.getCurrentFrame(), 5);
  anim.setProperty(L"stateimages", frames(1, 2));
  advance(100);
  EXPECT_EQ(anim.getCurrentFrame(), 0);
  EXPECT_EQ(shown(), kColours[1]);
}

TEST_F(AnimationTest, RefusalsAndBounds) {
  VRQTest::ScopedCapture capture;
  create(true);
  try {
    anim.setProperty(L"text", L"x");
    FAIL();
  } catch (const VRQ::UI::InvalidPropertyNameException& e) {
    EXPECT_STREQ(e.what(), "Invalid property for SkinAnim");
  }
  EXPECT_TRUE(capture.logger().contains("name=text, value:x"));

  // A missing picture stops the list; what came before it stays.
  const std::wstring good = frames(0, 1);
  EXPECT_THROW(anim.setProperty(L"stateimages", good + L"\n/no/such.png\n" + good),
               VRQ::UI::InvalidPropertyValueException);
  EXPECT_EQ(anim.getFrameCount(), 1u);

  EXPECT_THROW(anim.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  std::wstring value = L"kept";
  anim.getProperty(L"stateimages", value);
  EXPECT_EQ(value, L"");

  anim.setBounds(0, 0, 0, 0);
  EXPECT_THROW(anim.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);
  int x, y, w, h;
  anim.getBounds(x, y, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(AnimationCreateTest, WithoutAParentItFails) {
  VRQTest::ScopedCapture capture;
  SkinAnim anim;
  EXPECT_THROW(anim.create(nullptr, 1, true), VRQ::UI::CreateSkinAnimException);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinAnimException(\"Error creating SkinAnim.\")"));
}

}  // namespace
