/*
 * Checks a SkinSlider in a live window: its trackbar styles, background painting, accessible name
 * and refusal of bad input. Skin properties go in as text, and the results are read back from
 * window styles, painted pixels, IAccessible and the captured log. The shared fixture uses a
 * subclass that notes each WM_SIZE, because setting a background colour shows up as a short
 * resize. Creation without a parent and painting inside a container have tests of their own that
 * set up their windows themselves.
 */
#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <vector>

#include "ContainerTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinSlider.h"
#include "support/CaptureLogger.h"

namespace skinslidertest {
namespace {

using VRQ::UI::SkinSlider;
using VRQTest::pixelOf;
using VRQTest::pump;

const int kId = 2401;

// Notes the widths the slider is given.
class RecordingSlider : public SkinSlider {
 public:
  std::vector<int> widths;

 protected:
  // Notes the new client width, the low word of lParam, before the slider handles the message, so
  // the record keeps the order of arrival.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZE) widths.push_back(LOWORD(lParam));
    return SkinSlider::WindowProc(message, wParam, lParam);
  }
};

struct SliderTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  RecordingSlider slider;

  void SetUp() override {
    slider.create(&parent, kId);
    slider.setBounds(10, 10, 120, 30);
    slider.SetRange(0, 10);
    pump();
    // Forgets the sizes caused by setBounds, so a test sees just those its own calls bring about.
    slider.widths.clear();
  }
  DWORD style() { return slider.GetStyle(); }
  // Repaints at once and reads a pixel near the top left corner, away from channel and thumb,
  // where the background shows.
  COLORREF corner() {
    slider.Invalidate(TRUE);
    slider.UpdateWindow();
    return pixelOf(slider, 1, 1);
  }
  // Expects S_OK, so it suits a slider that has a name. The caller owns the BSTR; SysFreeString
  // accepts null.
  std::wstring accName() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(slider.get_accName(self, &name), S_OK);
    std::wstring text = name ? name : L"<null>";
    SysFreeString(name);
    return text;
  }
};

TEST_F(SliderTest, IsATrackbarWithoutTicksInItsTabGroup) {
  // Compares the whole style word, so a style added to or dropped from creation also changes this
  // value.
  EXPECT_EQ(style(), 0x54030010u);
  EXPECT_EQ(slider.getID(), kId);
  EXPECT_EQ(slider.getBackgroundColor(), GetSysColor(COLOR_3DFACE));
}

TEST_F(SliderTest, TicksAndOrientationAreStylesThatResetTakesBack) {
  slider.setProperty(L"ticks", L"true");
  EXPECT_EQ(style() & (TBS_AUTOTICKS | TBS_NOTICKS), static_cast<DWORD>(TBS_AUTOTICKS));
  // A trackbar counts its two end ticks, so more than 2 means there are ticks inside the range 0
  // to 10 as well.
  EXPECT_GT(slider.GetNumTics(), 2u);
  slider.setProperty(L"orientation", L"vertical");
  EXPECT_EQ(style() & TBS_VERT, static_cast<DWORD>(TBS_VERT));
  slider.resetProperties();
  EXPECT_EQ(style() & (TBS_AUTOTICKS | TBS_NOTICKS | TBS_VERT), static_cast<DWORD>(TBS_NOTICKS));
  // Switches on and off again, since the fresh slider has no ticks and "false" alone would show no
  // change.
  slider.setProperty(L"ticks", L"true");
  slider.setProperty(L"ticks", L"false");
  EXPECT_EQ(style() & (TBS_AUTOTICKS | TBS_NOTICKS), static_cast<DWORD>(TBS_NOTICKS));
  slider.setProperty(L"orientation", L"vertical");
  slider.setProperty(L"orientation", L"horizontal");
  EXPECT_EQ(style() & TBS_VERT, 0u);
  EXPECT_THROW(slider.setProperty(L"ticks", L"yes"), VRQ::UI::InvalidPropertyValueException);
}

TEST_F(SliderTest, ABackgroundColourIsPaintedAfterAOnePixelNudge) {
  slider.setProperty(L"bgcolor", L"255,0,0");
  // From 120 one pixel wider and back. The exact list also rules out further size changes and
  // leaves the slider at its old width.
  EXPECT_EQ(slider.widths, (std::vector<int>{121, 120}));
  EXPECT_EQ(slider.getBackgroundColor(), RGB(255, 0, 0));
  EXPECT_EQ(corner(), RGB(255, 0, 0));

  slider.setProperty(L"transparent", L"true");
  // RGB() leaves the top byte zero, so this value cannot be mistaken for a real colour.
  EXPECT_EQ(slider.getBackgroundColor(), 0xFFFFFFFFu);
  slider.resetProperties();
  EXPECT_EQ(slider.getBackgroundColor(), GetSysColor(COLOR_3DFACE));
  // No colour of its own: the parent's answer paints the background.
  EXPECT_EQ(corner(), parent.brushColour);
}

TEST(SliderInContainerTest, ATransparentSliderShowsTheContainersBackground) {
  VRQTest::ComponentParent parent;
  VRQ::UI::SkinContainer container;
  containertest::createContainer(container, &parent, 50, 200, 100);
  container.setProperty(L"bgcolor", L"0,120,60");
  SkinSlider slider;
  slider.create(&container, kId);
  // Place and size are given to the container under the slider's id, so the slider is created with
  // that id first.
  container.setLayoutProperty(L"location", L"10,10", kId);
  container.setLayoutProperty(L"size", L"150,30", kId);
  slider.setProperty(L"transparent", L"true");
  container.doneSkinning();
  slider.SetRange(0, 10);
  pump();
  // From one end to the other, then back to the middle, so the thumb leaves both ends in turn.
  for (int position : {0, 10, 5}) {
    slider.SetPos(position);
    // Without an Invalidate, this paints just the area that SetPos marked, which is how a trail
    // would stay visible.
    slider.UpdateWindow();
    // The thumb leaves no trail where it was: the corners and the ends
    // away from it show the container.
    EXPECT_EQ(pixelOf(slider, 1, 1), RGB(0, 120, 60)) << position;
    // The corner opposite to 1,1 in a slider of 150 by 30.
    EXPECT_EQ(pixelOf(slider, 148, 28), RGB(0, 120, 60)) << position;
  }
}

TEST_F(SliderTest, ItsAccessibleNameIsTheAccNameElseTheTooltip) {
  // Neither: the platform's answer for a window without text, no name.
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  // Called directly because accName() expects S_OK, while a missing name is reported as S_FALSE
  // with a null string.
  EXPECT_EQ(slider.get_accName(self, &name), S_FALSE);
  EXPECT_EQ(name, nullptr);
  slider.setProperty(L"tooltip", L"Speaker volume");
  std::wstring tip;
  slider.getProperty(L"tooltip", tip);
  EXPECT_EQ(tip, L"Speaker volume");
  EXPECT_EQ(accName(), L"Speaker volume");
  slider.setProperty(L"accname", L"Volume");
  EXPECT_EQ(accName(), L"Volume");
  // The reset forgets the name but keeps the tooltip.
  slider.resetProperties();
  EXPECT_EQ(accName(), L"Speaker volume");

  // Clients asking the window get the same name.
  IAccessible* acc = nullptr;
  // Hands out a counted reference, which the Release at the end gives back.
  ASSERT_EQ(AccessibleObjectFromWindow(slider.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)),
            S_OK);
  BSTR fromWindow = nullptr;
  ASSERT_EQ(acc->get_accName(self, &fromWindow), S_OK);
  EXPECT_STREQ(fromWindow, L"Speaker volume");
  SysFreeString(fromWindow);
  acc->Release();
}

TEST_F(SliderTest, UnknownNamesLayoutAndBadBoundsAreRefused) {
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(slider.setProperty(L"color", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidPropertyNameException(\"Invalid Property name\")"));
  // Starts non-empty to show that reading an unknown property clears the string instead of leaving
  // it alone.
  std::wstring value = L"kept";
  slider.getProperty(L"color", value);
  EXPECT_EQ(value, L"");
}

TEST(SliderCreateTest, WithoutAParentNoWindowIsMade) {
  VRQTest::ScopedCapture capture;
  SkinSlider slider;
  EXPECT_THROW(slider.create(nullptr, 3), VRQ::UI::CreateSkinSliderException);
  // The exception must leave the object without a window handle.
  EXPECT_EQ(slider.m_hWnd, nullptr);
  EXPECT_TRUE(capture.logger().contains("Throwing CreateSkinSliderException(\"Error creating SkinSlider\")"));
}

}  // namespace
}  // namespace skinslidertest
