#include <gtest/gtest.h>

#include "ContainerTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinPropertySet.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::UI::SkinPropertySet;

struct SkinPropertySetTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinPropertySet set;
  SkinPropertySetTest() { set.create(&parent, 4300); }
  ~SkinPropertySetTest() override { set.DestroyWindow(); }
  std::wstring get(const std::wstring& name) {
    std::wstring value = L"stale";
    set.getProperty(name, value);
    return value;
  }
};

TEST_F(SkinPropertySetTest, KeepsWhatTheSkinGaveAsTextByExactName) {
  EXPECT_EQ(L"", get(L"imagelist"));
  set.setProperty(L"imagelist", L"a.png\nb.png");
  set.setProperty(L"image", L"first.png");
  set.setProperty(L"image", L"second.png");
  set.setProperty(L"Image", L"other.png");
  set.setProperty(L"", L"ignored");
  EXPECT_EQ(L"a.png\nb.png", get(L"imagelist"));
  EXPECT_EQ(L"second.png", get(L"image"));
  EXPECT_EQ(L"other.png", get(L"Image"));
  EXPECT_EQ(L"", get(L""));
  set.resetProperties();
  EXPECT_EQ(L"", get(L"image"));
  EXPECT_EQ(L"", get(L"imagelist"));
}

TEST_F(SkinPropertySetTest, IsAHiddenComponentThatIsNeverPlaced) {
  EXPECT_EQ(4300, set.getID());
  EXPECT_EQ(set.m_hWnd, parent.GetDlgItem(4300)->m_hWnd);
  EXPECT_FALSE(set.GetStyle() & WS_VISIBLE);
  set.setBounds(5, 6, 70, 80);
  int x = -1, y = -1, w = -1, h = -1;
  set.getBounds(x, y, w, h);
  EXPECT_EQ(0, x + y + w + h);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), set.getBackgroundColor());
  EXPECT_EQ("Only containers implement setLayoutProperty.",
            containertest::thrownMessage<VRQ::UI::NotAContainerException>(
                [&] { set.setLayoutProperty(L"size", L"1,1", 1); }));
}

TEST(SkinPropertySetWithoutWindowTest, StillKeepsValuesButReportsTheMissingWindow) {
  VRQTest::ScopedCapture capture;
  SkinPropertySet set;
  set.setProperty(L"bgcolor", L"1,2,3");
  std::wstring value;
  set.getProperty(L"bgcolor", value);
  EXPECT_EQ(L"1,2,3", value);
  EXPECT_TRUE(capture.logger().contains("IsWindow(GetSafeHwnd())"));
}

TEST(SkinPropertySetCreateTest, AMissingParentThrowsTheSetsOwnException) {
  SkinPropertySet set;
  CWnd notAWindow;
  EXPECT_EQ("Error creating SkinPropertySet.",
            containertest::thrownMessage<VRQ::UI::CreateSkinPropertySetException>(
                [&] { set.create(&notAWindow, 1); }));
}

}  // namespace
