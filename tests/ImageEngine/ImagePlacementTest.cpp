/*
 * Checks the geometry behind drawing with plain numbers, without a surface or an image file.
 * alignRect() moves a rectangle within its parent, and placeImage() combines alignment, clipping
 * and scaling into the rectangles and the background that drawing uses. It returns false when
 * nothing would be visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImageEngine/AlignRect.h"
#include "ImageEngine/ImagePlacement.h"

using VRQ::AlignmentPair;
using VRQ::ImageEngine::ImagePlacement;
using VRQ::ImageEngine::placeImage;

namespace {

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangles are compared inside EXPECT_TRUE, which prints no more than false, so the failure
// message needs this text.
std::string text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace

TEST(AlignRect, MovesWithoutResizing) {
  const RECT parent{0, 0, 25, 25};
  // The first code moves vertically, the second horizontally. Centring 10 in 25 gives 12 - 5 = 7.
  // An unknown code such as 9 or -1 leaves its axis where it was, here at 3.
  const struct {
    AlignmentPair align;
    RECT expected;
  } cases[] = {
      {{2, 2}, {7, 7, 17, 17}},     {{0, 0}, {0, 0, 10, 10}},       {{1, 1}, {15, 15, 25, 25}},
      {{0, 1}, {15, 0, 25, 10}},    {{9, 2}, {7, 3, 17, 13}},       {{2, -1}, {3, 7, 13, 17}},
  };
  for (const auto& c : cases) {
    RECT child{3, 3, 13, 13};
    VRQ::alignRect(child, parent, c.align);
    EXPECT_TRUE(child == c.expected) << c.align.first << "," << c.align.second << " gave " << text(child);
  }
  // Centring truncates toward zero on both halves.
  RECT odd{0, 0, 3, 3};
  // Here -5 / 2 gives -2 and 3 / 2 gives 1, so the edge lands on -2 - 1 = -3. Rounding down
  // instead would give -4.
  VRQ::alignRect(odd, RECT{-5, -5, 0, 0}, AlignmentPair(2, 2));
  EXPECT_TRUE(odd == (RECT{-3, -3, 0, 0})) << text(odd);
}

TEST(ImagePlacement, RulesOfEachStyle) {
  const COLORREF none = 0xFFFFFFFF;
  const struct {
    const char* what;
    SIZE image;
    RECT target;
    COLORREF background;
    int style;
    AlignmentPair align;
    // Without scaling all three are in target coordinates: 10 x 10 centred in 4 x 4 starts at 2 -
    // 5 = -3, and dest and part are clipped to the target. With scaling, image and part are in the
    // image's own coordinates and dest alone says where it goes.
    RECT dest, image_, part;
    // Plain stretching turns a missing background into black, 0, but keeps a given colour.
    // Stretching over the target leaves it missing.
    COLORREF backgroundAfter;
  } cases[] = {
      {"natural size, centred", {4, 2}, {0, 0, 10, 10}, none, 0, {2, 2}, {3, 4, 7, 6}, {3, 4, 7, 6}, {3, 4, 7, 6}, none},
      {"clipped to a smaller target", {10, 10}, {0, 0, 4, 4}, none, 0, {2, 2}, {0, 0, 4, 4}, {-3, -3, 7, 7},
       {0, 0, 4, 4}, none},
      {"clipped, bottom right", {10, 10}, {0, 0, 4, 4}, 0x123456, 0, {1, 1}, {0, 0, 4, 4}, {-6, -6, 4, 4},
       {0, 0, 4, 4}, 0x123456},
      {"inset", {4, 4}, {0, 0, 10, 10}, none, 8, {0, 0}, {1, 1, 5, 5}, {1, 1, 5, 5}, {1, 1, 5, 5}, none},
      {"stretch over black", {3, 5}, {10, 10, 40, 20}, none, 16, {2, 2}, {10, 10, 40, 20}, {0, 0, 3, 5},
       {0, 0, 3, 5}, 0},
      {"stretch keeps a colour", {3, 5}, {10, 10, 40, 20}, 0xFF00, 16, {2, 2}, {10, 10, 40, 20}, {0, 0, 3, 5},
       {0, 0, 3, 5}, 0xFF00},
      {"stretch over the target", {3, 5}, {10, 10, 40, 20}, none, 0x80, {2, 2}, {10, 10, 40, 20}, {0, 0, 3, 5},
       {0, 0, 3, 5}, none},
      {"keep aspect ratio, centred", {100, 50}, {0, 0, 200, 200}, none, 16 | 32, {2, 2}, {0, 50, 200, 150},
       {0, 0, 100, 50}, {0, 0, 100, 50}, 0},
      {"keep aspect ratio, top left", {100, 50}, {0, 0, 200, 200}, none, 16 | 32, {0, 0}, {0, 0, 200, 100},
       {0, 0, 100, 50}, {0, 0, 100, 50}, 0},
      {"keep aspect ratio, tall, odd difference", {10, 40}, {0, 0, 100, 100}, none, 16 | 32, {2, 1}, {74, 0, 100, 100},
       {0, 0, 10, 40}, {0, 0, 10, 40}, 0},
      {"keep aspect ratio, odd difference", {3, 1}, {0, 0, 10, 10}, none, 16 | 32, {0, 0}, {0, 0, 10, 4},
       {0, 0, 3, 1}, {0, 0, 3, 1}, 0},
      {"keep aspect ratio alone does not scale", {4, 2}, {0, 0, 10, 10}, none, 32, {0, 0}, {0, 0, 4, 2},
       {0, 0, 4, 2}, {0, 0, 4, 2}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImagePlacement p;
    // Stops at a failed placement, as the rectangles compared below would have no meaning.
    ASSERT_TRUE(placeImage(c.image, c.target, c.background, c.style, c.align, p));
    EXPECT_TRUE(p.dest == c.dest) << text(p.dest);
    EXPECT_TRUE(p.image == c.image_) << text(p.image);
    EXPECT_TRUE(p.part == c.part) << text(p.part);
    EXPECT_EQ(p.background, c.backgroundAfter);
  }
}

TEST(ImagePlacement, NothingToDraw) {
  // The second target has no width although it has a height. In the last case code 7 moves the
  // image on neither axis, so its 4 x 4 pixels do not reach a target that starts at 50.
  const struct {
    const char* what;
    SIZE image;
    RECT target;
    int style;
    AlignmentPair align;
  } cases[] = {
      {"empty target", {4, 4}, {5, 5, 5, 9}, 0, {2, 2}},
      {"empty image", {0, 4}, {0, 0, 10, 10}, 0, {2, 2}},
      {"inverted target", {4, 4}, {10, 10, 0, 0}, 16, {2, 2}},
      {"image left outside by unknown codes", {4, 4}, {50, 50, 60, 60}, 0, {7, 7}},
  };
  for (const auto& c : cases) {
    ImagePlacement p;
    EXPECT_FALSE(placeImage(c.image, c.target, 0, c.style, c.align, p)) << c.what;
  }
}
