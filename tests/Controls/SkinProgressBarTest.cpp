#include <gtest/gtest.h>
#include <oleacc.h>

#include "SkinTestParent.h"
#include "Controls/SkinProgressBar.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "support/WinEventRecorder.h"

namespace skinprogressbartest {
namespace {

using VRQ::UI::SkinProgressBar;
using VRQTest::pixelOf;
using VRQTest::pump;

const int kId = 2201;
// Read when asked: the look in use (set once the tests start) decides it.
COLORREF face() { return GetSysColor(COLOR_3DFACE); }

struct ProgressBarTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinProgressBar bar;

  void SetUp() override {
    bar.create(&parent, kId);
    // A sunken client edge two pixels wide all round: the client area is
    // 101 x 20.
    bar.setBounds(10, 10, 105, 24);
    pump();
  }

  COLORREF at(int x, int y) {
    bar.Invalidate(FALSE);
    bar.UpdateWindow();
    return pixelOf(bar, x, y);
  }
  // The first column of row `y`, from the left, that is not `colour`.
  int firstColumnNot(COLORREF colour, int y) {
    bar.Invalidate(FALSE);
    bar.UpdateWindow();
    for (int x = 0; x < 101; ++x)
      if (pixelOf(bar, x, y) != colour) return x;
    return 101;
  }
  std::wstring accValue() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    EXPECT_EQ(bar.get_accValue(self, &value), S_OK);
    std::wstring text = value ? value : L"<null>";
    SysFreeString(value);
    return text;
  }
};

TEST_F(ProgressBarTest, IsASunkenChildWindowCalledProgressBar) {
  EXPECT_EQ(bar.GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
  EXPECT_EQ(bar.GetExStyle() & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  wchar_t text[32] = {};
  ::GetWindowTextW(bar.m_hWnd, text, 32);
  EXPECT_STREQ(text, L"ProgressBar");
  EXPECT_EQ(bar.getID(), kId);
  EXPECT_EQ(bar.getBackgroundColor(), face());
}

TEST_F(ProgressBarTest, TheColourBarGrowsFromTheLeftAndIsCutTowardsZero) {
  bar.setProperty(L"color", L"200,0,0");
  bar.setPos(50);
  // 101 pixels at 50 %: the right edge moves left by trunc(50.5) = 50.
  EXPECT_EQ(firstColumnNot(RGB(200, 0, 0), 10), 51);
  EXPECT_EQ(at(51, 10), face());
  bar.setPos(0);
  EXPECT_EQ(firstColumnNot(RGB(200, 0, 0), 10), 0);
  bar.setPos(100);
  EXPECT_EQ(firstColumnNot(RGB(200, 0, 0), 10), 101);

  // The default bar is the system highlight colour.
  bar.resetProperties();
  bar.setPos(50);
  EXPECT_EQ(at(5, 10), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ProgressBarTest, AVerticalBarGrowsFromTheBottom) {
  bar.setProperty(L"orientation", L"vertical");
  bar.setProperty(L"color", L"0,0,200");
  bar.setPos(25);
  // 20 rows at 25 %: the top moves down by trunc(15) = 15.
  EXPECT_EQ(at(50, 14), face());
  EXPECT_EQ(at(50, 15), RGB(0, 0, 200));
  EXPECT_EQ(at(50, 19), RGB(0, 0, 200));
}

TEST_F(ProgressBarTest, OnePictureIsCroppedToTheProgress) {
  VRQTest::ScratchFolder folder;
  const std::wstring picture = VRQTest::writeSolidPng(folder, "level.png", 101, 20, RGB(0, 160, 0));
  bar.setProperty(L"stateimages", picture);
  bar.setPos(30);
  // trunc(101 * 0.7) = 70 columns are cut off the right.
  EXPECT_EQ(firstColumnNot(RGB(0, 160, 0), 10), 31);
  EXPECT_EQ(at(31, 10), face());
}

TEST_F(ProgressBarTest, SeveralPicturesShowTheOneThatStandsForTheProgress) {
  VRQTest::ScratchFolder folder;
  const COLORREF colours[] = {RGB(10, 0, 0), RGB(0, 20, 0), RGB(0, 0, 30), RGB(40, 40, 0)};
  std::wstring lines;
  for (int i = 0; i < 4; ++i)
    lines += VRQTest::writeSolidPng(folder, "state" + std::to_string(i) + ".png", 101, 20, colours[i]) + L"\n";
  bar.setProperty(L"stateimages", lines);

  const struct {
    int position;
    int image;
  } cases[] = {{0, 0}, {33, 0}, {34, 1}, {66, 1}, {67, 2}, {99, 2}, {100, 3}};
  for (const auto& c : cases) {
    bar.setPos(c.position);
    // The whole picture, wherever the progress reaches.
    EXPECT_EQ(at(0, 0), colours[c.image]) << c.position;
    EXPECT_EQ(at(100, 19), colours[c.image]) << c.position;
  }
  EXPECT_EQ(SkinProgressBar::stateImageIndex(4, 0.0), 0u);
  EXPECT_EQ(SkinProgressBar::stateImageIndex(4, 1.0), 3u);
}

TEST_F(ProgressBarTest, APictureThatDoesNotLoadIsRefusedAndThoseBeforeItStay) {
  VRQTest::ScratchFolder folder;
  const std::wstring good = VRQTest::writeSolidPng(folder, "good.png", 101, 20, RGB(0, 160, 0));
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(bar.setProperty(L"stateimages", good + L"\n" + folder.wfile("missing.png")),
               VRQ::UI::InvalidPropertyValueException);
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidPropertyValueException(\"Could not load image file.\")"));
  bar.setPos(100);
  EXPECT_EQ(at(100, 10), RGB(0, 160, 0));
}

TEST_F(ProgressBarTest, ThePositionStaysInTheRangeAndItsChangesAreTold) {
  VRQTest::WinEventRecorder events;
  const VRQTest::WinEventRecord change{EVENT_OBJECT_VALUECHANGE, bar.m_hWnd, OBJID_CLIENT, CHILDID_SELF};
  bar.setPos(150);
  EXPECT_EQ(bar.getPos(), 100);
  EXPECT_EQ(events.events(), std::vector<VRQTest::WinEventRecord>{change});
  bar.setPos(100);
  EXPECT_EQ(events.events().size(), 1u);

  bar.setPos(20);
  events.clear();
  bar.setRange(50, 60);
  EXPECT_EQ(bar.getPos(), 50);
  EXPECT_EQ(events.events(), std::vector<VRQTest::WinEventRecord>{change});
  bar.setPos(-5);
  EXPECT_EQ(bar.getPos(), 50);
}

TEST_F(ProgressBarTest, AccessibilityReadsAProgressBarWithItsPercentAndName) {
  EXPECT_EQ(accValue(), L"0");
  bar.setPos(37);
  EXPECT_EQ(accValue(), L"37");
  bar.setRange(0, 3);
  bar.setPos(2);
  EXPECT_EQ(accValue(), L"67");

  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  ASSERT_EQ(bar.get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.vt, VT_I4);
  EXPECT_EQ(role.lVal, 48);

  bar.setProperty(L"accname", L"Microphone level");
  BSTR name = nullptr;
  ASSERT_EQ(bar.get_accName(self, &name), S_OK);
  EXPECT_STREQ(name, L"Microphone level");
  SysFreeString(name);
  bar.resetProperties();
  ASSERT_EQ(bar.get_accName(self, &name), S_OK);
  EXPECT_STREQ(name, L"");
  SysFreeString(name);

  VARIANT other;
  other.vt = VT_I4;
  other.lVal = 1;
  EXPECT_NE(bar.get_accValue(other, &name), S_OK);
}

// A client asks the window itself, as a screen reader would.
TEST_F(ProgressBarTest, ClientsReachTheseAnswersThroughTheWindow) {
  bar.setPos(37);
  bar.setProperty(L"accname", L"Speaker level");
  IAccessible* acc = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(bar.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)),
            S_OK);
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  ASSERT_EQ(acc->get_accValue(self, &text), S_OK);
  EXPECT_STREQ(text, L"37");
  SysFreeString(text);
  ASSERT_EQ(acc->get_accName(self, &text), S_OK);
  EXPECT_STREQ(text, L"Speaker level");
  SysFreeString(text);
  VARIANT role;
  ASSERT_EQ(acc->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_PROGRESSBAR);
  acc->Release();
}

TEST_F(ProgressBarTest, ARangeWithoutWidthIsReportedAndShowsNoProgress) {
  VRQTest::ScopedCapture capture;
  bar.setProperty(L"color", L"200,0,0");
  bar.setRange(10, 10);
  EXPECT_TRUE(capture.logger().contains("lower < upper"));
  EXPECT_EQ(bar.getPos(), 10);
  capture.logger().clear();
  EXPECT_EQ(at(0, 10), face());
  EXPECT_TRUE(capture.logger().contains("progressPercentage >= 0 && progressPercentage <= 1"));
  EXPECT_EQ(accValue(), L"0");
}

TEST_F(ProgressBarTest, TheTooltipLeadsWithThePosition) {
  std::wstring value = L"old";
  bar.getProperty(L"tooltip", value);
  EXPECT_EQ(value, L"");
  bar.setProperty(L"tooltip", L"%");
  bar.setPos(42);
  bar.getProperty(L"tooltip", value);
  EXPECT_EQ(value, L"42%");
  bar.getProperty(L"color", value);
  EXPECT_EQ(value, L"");
  // Names the bar does not know are passed over without a word.
  EXPECT_NO_THROW(bar.setProperty(L"bgcolor", L"1,2,3"));
}

TEST(ProgressBarCreateTest, WithoutAParentThereIsNoBar) {
  VRQTest::ScopedCapture capture;
  SkinProgressBar bar;
  EXPECT_THROW(bar.create(nullptr, 9), VRQ::UI::CreateSkinProgressBarException);
  EXPECT_EQ(bar.m_hWnd, nullptr);
  EXPECT_TRUE(
      capture.logger().contains("Throwing CreateSkinProgressBarException(\"Unable to create SkinProgressBar\")"));
}

}  // namespace
}  // namespace skinprogressbartest
