/*
 * Checks a pool that shares fonts, pens and brushes by content and counts their users. The tests
 * take objects from the pool, give them back, and ask GDI itself whether a handle still stands for
 * an object, so they see real deletion and not just the pool's records. Where misuse or failure
 * matters, a capture of the error log is set up before the pool is used, and the reported text is
 * compared as well.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

#include <windows.h>

#include "Skin/GdiObjectManager.h"
#include "Skin/SkinningException.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::GdiObjectManager;
using VRQTest::ScopedCapture;

namespace {

// The record starts zeroed, so two calls with the same arguments give equal records. Copying at
// most LF_FACESIZE - 1 characters leaves the last one as terminator.
LOGFONTW font(const wchar_t* face, LONG height = -12) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = 400;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// GetObjectType answers 0 for a handle that no longer names an object. GDI may reuse handle
// values, so ask before creating anything else.
bool alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

}  // namespace

TEST(GdiObjectManager, EqualRecordsShareOneObjectUntilTheLastRelease) {
  GdiObjectManager pool;
  const LOGFONTW lf = font(L"Tahoma");
  // Each create counts as one use, even when it returns the same handle, so two releases are
  // needed before the font goes.
  HFONT first = pool.createFont(&lf);
  HFONT second = pool.createFont(&lf);
  EXPECT_EQ(first, second);
  pool.release(first);
  EXPECT_TRUE(alive(second));
  pool.release(second);
  EXPECT_FALSE(alive(second));

  HPEN pen = pool.createPen(PS_SOLID, 1, RGB(1, 2, 3));
  EXPECT_EQ(pool.createPen(PS_SOLID, 1, RGB(1, 2, 3)), pen);
  HBRUSH brush = pool.createBrush(RGB(4, 5, 6));
  // A solid brush described by a record must match the one made from the colour alone, so both
  // forms have to lead to the same entry.
  const LOGBRUSH solid{BS_SOLID, RGB(4, 5, 6), 0};
  EXPECT_EQ(pool.createBrush(&solid), brush);
  // Pen and brush were each taken twice, hence each appears twice here.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush),
                    static_cast<HGDIOBJ>(brush)})
    pool.release(o);
  EXPECT_FALSE(alive(pen));
  EXPECT_FALSE(alive(brush));
}

TEST(GdiObjectManager, WhatMakesTwoRecordsDifferent) {
  GdiObjectManager pool;
  LOGFONTW tahoma = font(L"Tahoma");
  // Face names are compared with their case, although they name the same font to Windows.
  LOGFONTW upper = font(L"TAHOMA");
  LOGFONTW trailing = font(L"Tahoma");
  trailing.lfFaceName[10] = L'x';  // after the terminator: does not count
  LOGFONTW bold = font(L"Tahoma");
  bold.lfWeight = 700;
  HFONT base = pool.createFont(&tahoma);
  EXPECT_NE(pool.createFont(&upper), base);
  EXPECT_EQ(pool.createFont(&trailing), base);
  EXPECT_NE(pool.createFont(&bold), base);

  HPEN thin = pool.createPen(PS_SOLID, 1, RGB(9, 9, 9));
  EXPECT_NE(pool.createPen(PS_SOLID, 2, RGB(9, 9, 9)), thin);
  EXPECT_NE(pool.createPen(PS_DOT, 1, RGB(9, 9, 9)), thin);
  const LOGBRUSH hatched{BS_HATCHED, RGB(9, 9, 9), HS_CROSS};
  EXPECT_NE(pool.createBrush(&hatched), pool.createBrush(RGB(9, 9, 9)));
}

TEST(GdiObjectManager, AReleasedObjectIsMadeAgainAndOldEntriesGo) {
  ScopedCapture capture("ERROR");
  GdiObjectManager pool;
  HPEN old = pool.createPen(PS_SOLID, 3, RGB(7, 7, 7));
  pool.release(old);
  EXPECT_FALSE(alive(old));
  // The new pen may get the old handle value, so the test asks whether it is alive, not whether it
  // differs.
  HPEN again = pool.createPen(PS_SOLID, 3, RGB(7, 7, 7));
  EXPECT_TRUE(alive(again));
  // One reference: the first release deletes it.
  pool.release(again);
  EXPECT_FALSE(alive(again));
  // With everything given back, this must find no leftover entry to complain about.
  pool.releaseAll();
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(GdiObjectManager, ReleaseProblemsAreLoggedAndDeleteNothing) {
  ScopedCapture capture("ERROR");
  GdiObjectManager pool;
  // Null is ignored without a report, unlike the foreign objects below.
  pool.release(NULL);
  EXPECT_TRUE(capture.logger().lines().empty());

  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  // A bitmap is refused for its kind, while the font below is of a cached kind but unknown to the
  // pool; each has its own message. Both stay alive and remain the test's to delete.
  pool.release(bitmap);
  EXPECT_TRUE(capture.logger().contains("GdiObjectManager: This type of HGDIOBJ is not cached."));
  EXPECT_TRUE(alive(bitmap));
  DeleteObject(bitmap);

  const LOGFONTW lf = font(L"Verdana");
  HFONT outside = CreateFontIndirectW(&lf);
  pool.release(outside);
  EXPECT_TRUE(capture.logger().contains("GdiObjectManager: This HGDIOBJ was not found in the cache."));
  EXPECT_TRUE(alive(outside));
  // The pool shares by content, but never takes over an object it did not make.
  HFONT pooled = pool.createFont(&lf);
  EXPECT_NE(pooled, outside);
  DeleteObject(outside);
  pool.release(pooled);
}

TEST(GdiObjectManager, AnObjectDeletedBehindThePoolsBackIsNeverHandedOut) {
  ScopedCapture capture("ERROR");
  GdiObjectManager pool;
  HBRUSH brush = pool.createBrush(RGB(3, 1, 4));
  DeleteObject(brush);
  // The record matches an entry whose handle is dead, so the pool has to check the object before
  // sharing it.
  HBRUSH again = pool.createBrush(RGB(3, 1, 4));
  EXPECT_NE(again, brush);
  EXPECT_TRUE(alive(again));
  // One release is enough: the count starts afresh and does not carry over the use of the dead
  // brush.
  pool.release(again);
  EXPECT_FALSE(alive(again));
  // Given back once too often: reported as an object the pool does not hold.
  pool.release(again);
  // The message is about the type because a deleted handle no longer has one.
  EXPECT_TRUE(capture.logger().contains("GdiObjectManager: This type of HGDIOBJ is not cached."));
}

TEST(GdiObjectManager, ObjectsThatCannotBeMadeThrowAndStayOutOfThePool) {
  ScopedCapture capture("ERROR");
  GdiObjectManager pool;
  const LOGBRUSH badHatch{BS_HATCHED, RGB(1, 2, 3), 99};
  // The reports print colours as one number with red lowest: RGB(1, 2, 3) is 1 + 2 * 256 + 3 *
  // 65536 = 197121. The brush style 2 is BS_HATCHED. Each text stops before the system's error
  // code, which is not compared.
  const struct {
    const char* what;
    std::function<void()> create;
    const char* message;
    const char* report;
  } cases[] = {
      {"pen", [&] { pool.createPen(9, 1, RGB(255, 255, 255)); }, "Unable to create pen",
       "Throwing SkinningException(\"Unable to create pen\") : failed to create pen for pen color: 16777215 ,pen "
       "style: 9  OS ERROR: "},
      {"brush", [&] { pool.createBrush(&badHatch); }, "Unable to create brush",
       "Throwing SkinningException(\"Unable to create brush\") : Failed to create brush with color:197121 ,style: "
       "2and hatch: 99  OS ERROR: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
    try {
      c.create();
      ADD_FAILURE() << "no throw";
    } catch (const VRQ::Skin::SkinningException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(capture.logger().contains(c.report));
  }
  // Nothing was added: the pool still makes and shares good objects.
  HPEN pen = pool.createPen(PS_SOLID, 1, RGB(255, 255, 255));
  // Same width and colour as the pen that failed, but with a valid style.
  EXPECT_EQ(pool.createPen(PS_SOLID, 1, RGB(255, 255, 255)), pen);
}
