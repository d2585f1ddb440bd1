/*
 * Tests GDI regions through what their calls report: the kind returned, the bounding box, single
 * points and the list of rectangles. The helper rects reads that list out of a region, and
 * regionOf goes the other way through ExtCreateRegion. The random test joins both, comparing
 * CombineRgn's result with a region rebuilt from single pixels. Right and bottom edges are
 * exclusive throughout.
 */
#include <gtest/gtest.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

RECT box(HRGN region) {
  RECT r;
  GetRgnBox(region, &r);
  return r;
}

// Asks twice: with no buffer GetRegionData returns the bytes needed, and the second call fills
// them in. The rectangles follow the header, nCount of them.
std::vector<RECT> rects(HRGN region) {
  DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(size);
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
  EXPECT_EQ(size, GetRegionData(region, size, data));
  const RECT* first = reinterpret_cast<const RECT*>(data->Buffer);
  return std::vector<RECT>(first, first + data->rdh.nCount);
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(Region, CombineModesGiveTheirBoxesAndKinds) {
  // Two overlapping squares: a = (0,0)-(10,10), b = (5,5)-(15,15).
  struct Case {
    int mode;
    int kind;
    RECT box;
    POINT inside;
    POINT outside;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {0, 0}, {10, 10}},
  };
  // The probe points tell the modes apart: (7, 7) lies in both squares, (2, 2) only in a, and (12,
  // 2) in neither, although it is inside the box of the union.
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // CombineRgn needs an existing region to write to, so an empty one is made and then overwritten
  // by each mode.
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, CombineRgn(out, a, b, c.mode)) << c.mode;
    EXPECT_TRUE(box(out) == c.box) << c.mode;
    EXPECT_TRUE(PtInRegion(out, c.inside.x, c.inside.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(out, c.outside.x, c.outside.y)) << c.mode;
  }
  // Disjoint AND is empty; a region may be its own destination.
  HRGN far = CreateRectRgn(20, 20, 30, 30);
  EXPECT_EQ(NULLREGION, CombineRgn(out, a, far, RGN_AND));
  // From here on a is the union of two separate squares, which is why its box reaches from 0 to
  // 30.
  EXPECT_EQ(COMPLEXREGION, CombineRgn(a, a, far, RGN_OR));
  EXPECT_TRUE(box(a) == (RECT{0, 0, 30, 30}));
  // 9 is no combine mode, so the call must report an error.
  EXPECT_EQ(ERROR, CombineRgn(out, a, b, 9));
  for (HRGN r : {a, b, out, far}) DeleteObject(r);
}

TEST(Region, RegionDataRoundTripsThroughExtCreateRegion) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  CombineRgn(a, a, b, RGN_OR);
  std::vector<RECT> bands = rects(a);
  // Three bands: the top of a, the overlap row, the bottom of b.
  ASSERT_EQ(3u, bands.size());
  // Rows 0-2 hold only a (x 0 to 4), rows 2-4 both squares merged (0 to 6), rows 4-6 only b (2 to
  // 6).
  EXPECT_TRUE(bands[0] == (RECT{0, 0, 4, 2}));
  EXPECT_TRUE(bands[1] == (RECT{0, 2, 6, 4}));
  EXPECT_TRUE(bands[2] == (RECT{2, 4, 6, 6}));

  // Built from overlapping rectangles with a zero bounding box, as a caller
  // that collects runs row by row does.
  struct {
    RGNDATAHEADER rdh;
    RECT rects[3];
  } data{{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 3, 0, {0, 0, 0, 0}}, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 3, 6, 6}}};
  HRGN made = ExtCreateRegion(nullptr, sizeof data, reinterpret_cast<RGNDATA*>(&data));
  ASSERT_NE(nullptr, made);
  // The third rectangle begins at row 3, inside the second. Equality therefore needs the overlap
  // to be merged into the same set.
  EXPECT_TRUE(EqualRgn(a, made));
  // A count that runs past the buffer is refused.
  data.rdh.nCount = 1000;
  EXPECT_EQ(nullptr, ExtCreateRegion(nullptr, sizeof data, reinterpret_cast<RGNDATA*>(&data)));
  data.rdh.nCount = 0;
  HRGN empty = ExtCreateRegion(nullptr, sizeof data, reinterpret_cast<RGNDATA*>(&data));
  // A count of zero makes a valid empty region, not a null handle. The header's bounds serve
  // merely as a place for the box.
  EXPECT_EQ(NULLREGION, GetRgnBox(empty, &data.rdh.rcBound));

  EXPECT_EQ(COMPLEXREGION, OffsetRgn(made, -2, 10));
  EXPECT_TRUE(box(made) == (RECT{-2, 10, 4, 16}));
  for (HRGN r : {a, b, made, empty}) DeleteObject(r);
}

TEST(Region, RoundedShapesAreSymmetricAndLoseTheirCorners) {
  HRGN round = CreateRoundRectRgn(0, 0, 20, 10, 3, 3);
  EXPECT_TRUE(box(round) == (RECT{0, 0, 20, 10}));
  // The last pixels are 19 and 9, one less than the exclusive edges. A corner ellipse of 3 by 3
  // removes just the corner pixel, so its neighbours (1, 0) and (0, 1) remain.
  for (POINT corner : {POINT{0, 0}, POINT{19, 0}, POINT{0, 9}, POINT{19, 9}}) {
    EXPECT_FALSE(PtInRegion(round, corner.x, corner.y)) << corner.x << "," << corner.y;
  }
  EXPECT_TRUE(PtInRegion(round, 1, 0));
  EXPECT_TRUE(PtInRegion(round, 0, 1));
  EXPECT_TRUE(PtInRegion(round, 0, 5));

  // An odd size puts the centre on pixel 5, so x mirrors to 10 - x. Equal width and height also
  // allow swapping x and y.
  HRGN circle = CreateEllipticRgn(0, 0, 11, 11);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      bool here = PtInRegion(circle, x, y);
      EXPECT_EQ(here, static_cast<bool>(PtInRegion(circle, 10 - x, y)));
      EXPECT_EQ(here, static_cast<bool>(PtInRegion(circle, x, 10 - y)));
      EXPECT_EQ(here, static_cast<bool>(PtInRegion(circle, y, x)));
    }
  }
  EXPECT_TRUE(PtInRegion(circle, 5, 0));
  EXPECT_TRUE(PtInRegion(circle, 0, 5));
  EXPECT_FALSE(PtInRegion(circle, 1, 1));
  DeleteObject(round);
  DeleteObject(circle);
}

namespace {

// Packs the rectangles behind a header whose bounds stay zero from the buffer's initialisation. An
// empty list gives an empty region, and memcpy is skipped because data() may then be null.
HRGN regionOf(const std::vector<RECT>& parts) {
  std::vector<char> buffer(sizeof(RGNDATAHEADER) + parts.size() * sizeof(RECT));
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(parts.size());
  if (!parts.empty()) std::memcpy(data->Buffer, parts.data(), parts.size() * sizeof(RECT));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

}  // namespace

// Intersections and differences of regions that miss each other, hold one
// another or are single rectangles take shortcuts; every answer must still be
// the same set in the same bands as the general sweep's.
TEST(Region, AndAndDiffMatchThePixelsInTheirCanonicalBands) {
  constexpr int kSide = 16;
  std::mt19937 random(20261217);
  // Includes 16 itself, a valid exclusive edge. Two equal draws make an empty rectangle, which
  // must add nothing.
  std::uniform_int_distribution<int> coordinate(0, kSide);
  std::uniform_int_distribution<int> partCount(0, 3);
  // Zero to three rectangles, possibly overlapping, with corners sorted so that left <= right and
  // top <= bottom.
  auto randomRegion = [&] {
    std::vector<RECT> parts;
    for (int i = partCount(random); i > 0; --i) {
      int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
      parts.push_back(RECT{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
    return regionOf(parts);
  };
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  for (int round = 0; round < 3000; ++round) {
    HRGN a = randomRegion();
    HRGN b = randomRegion();
    for (int mode : {RGN_AND, RGN_DIFF}) {
      CombineRgn(out, a, b, mode);
      std::vector<RECT> pixels;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const bool inA = PtInRegion(a, x, y), inB = PtInRegion(b, x, y);
          // Pixel (3, 4) is added as {3, 4, 4, 5}; regionOf then has to merge the single pixels
          // into bands.
          if (mode == RGN_AND ? inA && inB : inA && !inB) pixels.push_back(RECT{x, y, x + 1, y + 1});
        }
      }
      HRGN expected = regionOf(pixels);
      ASSERT_TRUE(EqualRgn(out, expected)) << "round " << round << " mode " << mode;
      // Beyond the equal set, the number of rectangles must match, so a result split into more
      // bands than needed fails.
      ASSERT_EQ(rects(expected).size(), rects(out).size()) << "round " << round << " mode " << mode;
      DeleteObject(expected);
    }
    // Handles are released in each round, as 3000 rounds would otherwise pile up thousands; out is
    // reused, so old contents must not show through.
    DeleteObject(a);
    DeleteObject(b);
  }
  DeleteObject(out);
}
