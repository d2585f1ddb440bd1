/*
 * Checks the geometry of CRect, CPoint and CSize against fixed numbers. One test runs a table of
 * rectangle pairs through intersection, union and subtraction; the other goes step by step through
 * edges, normalising, moving and conversions. Nothing is shared between the two tests, so either
 * can run alone.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

struct RectCase {
  const char* name;
  CRect a, b;
  CRect intersection, unionRect, difference;
};

TEST(CRectTest, CombinesRectanglesAsThePlatformDoes) {
  // Subtraction cuts only when b spans a completely in one direction, since the result must be one
  // rectangle: b from -5 to 4 across the full height leaves {4, 0, 10, 10}, while a hole or a
  // corner overlap leaves a whole. An empty {} stands for all zeros.
  const RectCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, {0, 0, 10, 10}},
      {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, {}, {0, 0, 30, 30}, {0, 0, 10, 10}},
      {"touching edges do not intersect", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}, {0, 0, 10, 10}},
      {"cut off the left side", {0, 0, 10, 10}, {-5, -5, 4, 15}, {0, 0, 4, 10}, {-5, -5, 10, 15}, {4, 0, 10, 10}},
      {"cut off the bottom", {0, 0, 10, 10}, {-1, 6, 11, 20}, {0, 6, 10, 10}, {-1, 0, 11, 20}, {0, 0, 10, 6}},
      {"hole in the middle keeps it whole", {0, 0, 10, 10}, {3, 3, 6, 6}, {3, 3, 6, 6}, {0, 0, 10, 10}, {0, 0, 10, 10}},
      {"covered entirely", {2, 2, 4, 4}, {0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}, {}},
      {"empty with a rectangle", {5, 5, 5, 9}, {1, 1, 3, 3}, {}, {1, 1, 3, 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reused by the three calls, so a call that left an old value behind on an empty result would
    // fail the comparison.
    CRect r;
    EXPECT_EQ(r.IntersectRect(&c.a, &c.b), !c.intersection.IsRectEmpty());
    EXPECT_EQ(r, c.intersection);
    EXPECT_EQ(c.a & c.b, c.intersection);
    EXPECT_TRUE(r.UnionRect(&c.a, &c.b));
    EXPECT_EQ(r, c.unionRect);
    EXPECT_EQ(r.SubtractRect(&c.a, &c.b), !c.difference.IsRectEmpty());
    EXPECT_EQ(r, c.difference);
  }
}

TEST(CRectTest, CornersAliasTheFieldsAndEdgesFollowThePlatformRules) {
  CRect r(10, 20, 50, 80);
  EXPECT_EQ(r.Width(), 40);
  EXPECT_EQ(r.Height(), 60);
  EXPECT_EQ(r.CenterPoint(), CPoint(30, 50));
  r.TopLeft() = CPoint(0, 0);
  // Works through a reference into r: 50 + 5 and 80 + 5 give 55 and 85.
  r.BottomRight() += CSize(5, 5);
  EXPECT_EQ(r, CRect(0, 0, 55, 85));

  // Left and top edges belong to the rectangle, right and bottom do not.
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(r.PtInRect(CPoint(55, 10)));
  EXPECT_FALSE(r.PtInRect(CPoint(10, 85)));

  CRect flipped(10, 10, 0, 0);
  EXPECT_TRUE(flipped.IsRectEmpty());
  flipped.NormalizeRect();
  EXPECT_EQ(flipped, CRect(0, 0, 10, 10));

  CRect moved(0, 0, 10, 10);
  moved.MoveToXY(100, 200);
  // From {100, 200, 110, 210}, 1 comes off both sides and 2 off top and bottom.
  moved.DeflateRect(1, 2);
  EXPECT_EQ(moved, CRect(101, 202, 109, 208));
  EXPECT_EQ(moved + CPoint(-101, -202), CRect(0, 0, 8, 6));

  // A RECT read as a CRect and back.
  RECT raw{1, 2, 3, 4};
  EXPECT_EQ(reinterpret_cast<CRect*>(&raw)->Width(), 2);
  // MAKELPARAM keeps 16 bits of each number, so -3 comes back only if the low word is
  // sign-extended.
  EXPECT_EQ(CPoint(MAKELPARAM(-3, 7)), CPoint(-3, 7));
  EXPECT_EQ(CPoint(10, 10) - CPoint(4, 3), CSize(6, 7));
}

}  // namespace
