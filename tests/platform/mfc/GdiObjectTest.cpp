#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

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

TEST(CGdiObjectTest, ManyWrappersAttachedAndDetachedInAnyOrderAreEachFoundUntilDetached) {
  // Enough objects for the table to grow several times, detached in a
  // shuffled order so that entries of every probe run leave.
  std::vector<std::unique_ptr<CBrush>> brushes;
  for (int i = 0; i < 600; ++i) brushes.push_back(std::make_unique<CBrush>(RGB(i % 256, i / 256, 7)));
  std::vector<size_t> order(brushes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(52));
  std::vector<HGDIOBJ> handles;
  for (auto& brush : brushes) handles.push_back(brush->GetSafeHandle());
  for (size_t step = 0; step < order.size(); ++step) {
    HGDIOBJ left = brushes[order[step]]->Detach();
    ASSERT_EQ(left, handles[order[step]]);
    if (step % 50 != 0 && step + 1 != order.size()) {
      ::DeleteObject(left);
      continue;
    }
    // Now and then every handle is asked for: attached ones answer their own
    // wrapper, detached ones a temporary.
    for (size_t i = 0; i < brushes.size(); ++i) {
      const bool attached = brushes[i]->GetSafeHandle() != nullptr;
      if (attached) {
        ASSERT_EQ(CGdiObject::FromHandle(handles[i]), brushes[i].get()) << i;
      }
    }
    ASSERT_NE(CGdiObject::FromHandle(left), brushes[order[step]].get());
    ::DeleteObject(left);
    CGdiObject::DeleteTempMap();
  }
}

TEST(CGdiObjectTest, ThreadsAttachingAndDetachingAtOnceEachFindTheirOwnWrappers) {
  // The permanent table is one for the process: four threads grow and
  // shrink it together, each checking its own wrappers after every change.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      std::vector<std::unique_ptr<CPen>> pens;
      for (int round = 0; round < 300; ++round) {
        pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, RGB(t, round % 256, 0)));
        if (round % 3 == 2) pens.erase(pens.begin() + round % static_cast<int>(pens.size()));
        for (auto& pen : pens)
          if (CGdiObject::FromHandle(pen->GetSafeHandle()) != pen.get()) ++wrong;
      }
      CGdiObject::DeleteTempMap();
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(CGdiObjectTest, TemporariesOfReleasedHandlesStayUsableUntilIdleWhileLiveOnesAreStillFound) {
  HDC live = ::CreateCompatibleDC(nullptr);
  CDC* liveWrapper = CDC::FromHandle(live);
  std::vector<std::pair<CDC*, HDC>> released;
  for (int i = 0; i < 500; ++i) {
    HDC dc = ::GetDC(nullptr);
    SetLastError(1234);
    released.emplace_back(CDC::FromHandle(dc), dc);
    ASSERT_EQ(GetLastError(), 1234u) << "looking wrappers up leaves the last error alone";
    ::ReleaseDC(nullptr, dc);
  }
  EXPECT_EQ(CDC::FromHandle(live), liveWrapper);
  for (auto& [wrapper, handle] : released) ASSERT_EQ(wrapper->m_hDC, handle) << "deleted before idle time";
  CDC::DeleteTempMap();
  EXPECT_EQ(GetObjectType(live), static_cast<DWORD>(OBJ_MEMDC)) << "a temporary never deletes its DC";
  ::DeleteDC(live);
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
