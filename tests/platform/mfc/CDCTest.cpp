#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

namespace {

// A 20 x 20 memory context with a selected bitmap, white to start with.
class MemoryDC : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(20, 20, 1, 32, nullptr));
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
  }
  void TearDown() override { dc.SelectObject(old); }

  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST_F(MemoryDC, SelectingAnswersThePreviousObjectAsAWrapper) {
  ASSERT_NE(old, nullptr);
  EXPECT_NE(old->GetSafeHandle(), bitmap.GetSafeHandle());
  EXPECT_EQ(dc.GetCurrentBitmap(), &bitmap);

  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* previous = dc.SelectObject(&red);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(dc.SelectObject(previous), &red);

  EXPECT_EQ(CDC::FromHandle(dc.GetSafeHdc()), &dc);
  CDC* none = CDC::FromHandle(nullptr);
  EXPECT_EQ(mfc::safeHdc(none), nullptr);
}

TEST_F(MemoryDC, DrawsThroughThePlatform) {
  dc.Draw3dRect(CRect(2, 2, 12, 12), RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(10, 2), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(11, 2), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(11, 11), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(2, 11), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));

  CBrush green(RGB(0, 255, 0));
  dc.FillRect(CRect(5, 5, 7, 7), &green);
  EXPECT_EQ(dc.GetPixel(6, 6), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(7, 7), RGB(255, 255, 255));

  // Drawing in a copy and blitting it back.
  CDC copy;
  CBitmap copyBitmap;
  copy.CreateCompatibleDC(&dc);
  copyBitmap.CreateCompatibleBitmap(&dc, 20, 20);
  CBitmap* copyOld = copy.SelectObject(&copyBitmap);
  copy.FillSolidRect(0, 0, 20, 20, RGB(1, 2, 3));
  dc.BitBlt(15, 15, 2, 2, &copy, 0, 0, SRCCOPY);
  EXPECT_EQ(dc.GetPixel(16, 16), RGB(1, 2, 3));
  copy.SelectObject(copyOld);
}

TEST_F(MemoryDC, DragOutlineDrawnTwiceLeavesNothingBehind) {
  const CRect frame(2, 2, 18, 18);
  dc.DrawDragRect(frame, CSize(2, 2), nullptr, CSize(2, 2));
  int changed = 0;
  for (int x = 2; x < 18; ++x) changed += dc.GetPixel(x, 2) != RGB(255, 255, 255);
  EXPECT_GT(changed, 0);
  EXPECT_EQ(dc.GetPixel(9, 9), RGB(255, 255, 255));  // the inside is left alone

  dc.DrawDragRect(frame, CSize(2, 2), nullptr, CSize(2, 2));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(dc.GetPixel(x, y), RGB(255, 255, 255)) << x << "," << y;
}

TEST_F(MemoryDC, TextMeasuresWithTheSelectedFont) {
  LOGFONTW lf{};
  lf.lfHeight = 12;
  lf.lfWidth = 6;
  wcscpy(lf.lfFaceName, gdi::kTestFontFace);
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  CFont* previous = dc.SelectObject(&font);
  EXPECT_EQ(dc.GetTextExtent(L"abcd", 4), CSize(24, 12));
  TEXTMETRICW tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 12);
  dc.SelectObject(previous);
}

}  // namespace
