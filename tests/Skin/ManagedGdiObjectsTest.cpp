#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

#include "Skin/GdiObjectManager.h"
#include "Skin/ManagedGdiObjects.h"
#include "Skin/SkinningException.h"
#include "support/CaptureLogger.h"

namespace managedgdiobjectstest {
namespace {

using VRQ::Skin::ManagedBrush;
using VRQ::Skin::ManagedFont;
using VRQ::Skin::ManagedPen;
using VRQTest::ScopedCapture;

bool alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

LOGFONTW font(const wchar_t* face, LONG height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = 400;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

TEST(ManagedGdiObjects, FontsFromEqualRecordsShareOneHandle) {
  const LOGFONTW lf = font(L"Arial", -31);
  auto first = std::make_unique<ManagedFont>();
  auto second = std::make_unique<ManagedFont>();
  ASSERT_TRUE(first->CreateFontIndirect(&lf));
  ASSERT_TRUE(second->CreateFontIndirect(&lf));
  const HGDIOBJ handle = first->m_hObject;
  EXPECT_EQ(second->m_hObject, handle);
  first.reset();
  EXPECT_TRUE(alive(handle));
  second.reset();
  EXPECT_FALSE(alive(handle));
}

// Holders come and go; looking the shared handle up finds one wrapper all
// along, the pool's, until the object is deleted.
TEST(ManagedGdiObjects, ASharedHandleLooksUpToOneLastingWrapper) {
  const LOGFONTW lf = font(L"Arial", -29);
  auto first = std::make_unique<ManagedFont>();
  ASSERT_TRUE(first->CreateFontIndirect(&lf));
  const HFONT handle = static_cast<HFONT>(first->m_hObject);
  CFont* found = CFont::FromHandle(handle);
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found, first.get());
  auto second = std::make_unique<ManagedFont>();
  ASSERT_TRUE(second->CreateFontIndirect(&lf));
  first.reset();
  EXPECT_EQ(CFont::FromHandle(handle), found);
  EXPECT_EQ(found->m_hObject, handle);
  second.reset();
  EXPECT_FALSE(alive(handle));
}

TEST(ManagedGdiObjects, StockFontIsCopiedIntoThePool) {
  ManagedFont font;
  ASSERT_TRUE(font.CreateStockObject(DEFAULT_GUI_FONT));
  const HGDIOBJ pooled = font.m_hObject;
  EXPECT_NE(pooled, GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW stock{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
  EXPECT_TRUE(VRQ::Skin::GdiObjectManager::instance().compareObject(static_cast<HFONT>(pooled), stock));
  // An index with no object, or with no font, leaves the wrapper as it was.
  EXPECT_FALSE(font.CreateStockObject(99));
  EXPECT_FALSE(font.CreateStockObject(BLACK_PEN));
  EXPECT_EQ(font.m_hObject, pooled);
  EXPECT_TRUE(alive(pooled));
}

TEST(ManagedGdiObjects, RecreatingGivesTheOldHandleBack) {
  HGDIOBJ first;
  {
    ManagedPen pen(PS_SOLID, 7, RGB(10, 20, 30));
    first = pen.m_hObject;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(10, 20, 30)));
    EXPECT_FALSE(alive(first));
    first = pen.m_hObject;
  }
  EXPECT_FALSE(alive(first));

  ManagedBrush brush(RGB(40, 50, 60));
  ManagedBrush same;
  ASSERT_TRUE(same.CreateSolidBrush(RGB(40, 50, 60)));
  EXPECT_EQ(same.m_hObject, brush.m_hObject);
  EXPECT_TRUE(same.DeleteObject());
  EXPECT_EQ(same.m_hObject, nullptr);
  EXPECT_TRUE(alive(brush.m_hObject));
}

TEST(ManagedGdiObjects, PatternAndIndirectBrushesAreOwnedNotShared) {
  ScopedCapture capture("ERROR");
  CBitmap bitmap;
  bitmap.CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ a, b, c;
  {
    ManagedBrush first, second, third;
    ASSERT_TRUE(first.CreatePatternBrush(&bitmap));
    ASSERT_TRUE(second.CreatePatternBrush(&bitmap));
    a = first.m_hObject;
    b = second.m_hObject;
    EXPECT_NE(a, b);
    const LOGBRUSH solid{BS_SOLID, RGB(1, 2, 3), 0};
    ASSERT_TRUE(third.CreateBrushIndirect(&solid));
    ASSERT_TRUE(third.CreateBrushIndirect(&solid));
    c = third.m_hObject;
    EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"false").size(), 2u);
    // The pool knows nothing of it: an equal request makes a brush of its own.
    HBRUSH pooled = VRQ::Skin::GdiObjectManager::instance().createBrush(&solid);
    EXPECT_NE(pooled, c);
    VRQ::Skin::GdiObjectManager::instance().release(pooled);
  }
  for (HGDIOBJ o : {a, b, c}) EXPECT_FALSE(alive(o));
}

TEST(ManagedGdiObjects, AFailedCreationLeavesTheWrapperEmpty) {
  ManagedPen pen(PS_SOLID, 1, RGB(70, 80, 90));
  const HGDIOBJ before = pen.m_hObject;
  {
    ScopedCapture capture("ERROR");
    EXPECT_THROW(pen.CreatePen(9, 1, RGB(70, 80, 90)), VRQ::Skin::SkinningException);
  }
  EXPECT_EQ(pen.m_hObject, nullptr);
  EXPECT_FALSE(alive(before));
}

}  // namespace
}  // namespace managedgdiobjectstest
