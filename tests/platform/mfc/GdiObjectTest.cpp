#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

TEST(CGdiObjectTest, WrapperOwnsWhatItCreatedUnlessDetached) {
  HGDIOBJ kept;
  HGDIOBJ deleted;
  {
    CPen owned(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush detached(RGB(4, 5, 6));
    deleted = owned.GetSafeHandle();
    kept = detached.Detach();
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(CGdiObject::FromHandle(deleted), &owned);
  }
  EXPECT_EQ(GetObjectType(deleted), 0u);
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
  DeleteObject(kept);

  CGdiObject* none = CGdiObject::FromHandle(nullptr);
  EXPECT_EQ(mfc::safeHandle(none), nullptr);
  CFont font;
  EXPECT_FALSE(font.DeleteObject());
}

TEST(CGdiObjectTest, FromHandleMakesATemporaryOfTheRightKindThatNeverDeletesTheObject) {
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HPEN pen = CreatePen(PS_DASH, 2, RGB(1, 1, 1));
  CBrush* tempBrush = CBrush::FromHandle(brush);
  ASSERT_NE(dynamic_cast<CBrush*>(CGdiObject::FromHandle(brush)), nullptr);
  EXPECT_EQ(CGdiObject::FromHandle(brush), tempBrush);  // the same temporary until idle
  ASSERT_NE(dynamic_cast<CPen*>(CGdiObject::FromHandle(pen)), nullptr);
  LOGPEN lp{};
  EXPECT_EQ(CPen::FromHandle(pen)->GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));

  CGdiObject::DeleteTempMap();
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));

  // Once attached, the handle answers its permanent wrapper.
  CBrush owner;
  owner.Attach(brush);
  EXPECT_EQ(CBrush::FromHandle(brush), &owner);
  DeleteObject(pen);
}

TEST(CGdiObjectTest, RegionsCombineThroughTheirWrappers) {
  CRgn a, b, result;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 0, 20, 10);
  result.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(result.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  result.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(5, 0, 10, 10));
  EXPECT_TRUE(result.PtInRegion(CPoint(7, 7)));
  EXPECT_FALSE(result.PtInRegion(4, 4));

  CRgn copy;
  copy.CreateRectRgn(0, 0, 0, 0);
  copy.CopyRgn(&result);
  EXPECT_TRUE(copy.EqualRgn(&result));
  copy.OffsetRgn(CPoint(1, 0));
  EXPECT_FALSE(copy.EqualRgn(&result));
}

}  // namespace
