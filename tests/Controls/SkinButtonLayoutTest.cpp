#include <gtest/gtest.h>

#include <array>

#include "Controls/ButtonContentLayout.h"
#include "Controls/TextSpanFit.h"

namespace {

using VRQ::UI::ButtonContentLayout;

// Rectangles compared as (left, top, right, bottom).
std::array<LONG, 4> edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

const int kNone = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;
const VRQ::AlignmentPair kCentred{2, 2};

ButtonContentLayout imageAndText(int anchor) {
  ButtonContentLayout layout;
  layout.area = RECT{0, 0, 100, 30};
  layout.imageSize = SIZE{16, 16};
  layout.hasImage = true;
  layout.hasText = true;
  layout.imageAnchor = anchor;
  layout.imageAlignment = kCentred;
  layout.textAlignment = kCentred;
  return layout;
}

TEST(SkinButtonLayoutTest, ImageAndTextWithTheSameAlignmentFormOneBox) {
  struct Case {
    int anchor;
    RECT image;
    RECT text;
  } cases[] = {
      // A box 56 wide centred in 100: the picture on one side, the text on the other.
      {kLeft, {22, 7, 38, 23}, {38, 10, 78, 20}},
      {kRight, {62, 7, 78, 23}, {22, 10, 62, 20}},
      // A box 26 high centred in 30, the 40-pixel text setting its width.
      {kTop, {42, 2, 58, 18}, {30, 18, 70, 28}},
      {kBottom, {42, 12, 58, 28}, {30, 2, 70, 12}},
      // No anchor: each is centred on its own, one over the other.
      {kNone, {42, 7, 58, 23}, {30, 10, 70, 20}},
  };
  for (const Case& c : cases) {
    RECT image, text;
    imageAndText(c.anchor).place(SIZE{40, 10}, image, text);
    EXPECT_EQ(edges(image), edges(c.image)) << "anchor " << c.anchor;
    EXPECT_EQ(edges(text), edges(c.text)) << "anchor " << c.anchor;
  }
}

TEST(SkinButtonLayoutTest, TheBoxNeedsTheSameAlignmentAndBothParts) {
  ButtonContentLayout layout = imageAndText(kLeft);
  EXPECT_TRUE(layout.together());
  layout.textAlignment = {2, 0};
  EXPECT_FALSE(layout.together());
  layout = imageAndText(kLeft);
  layout.hasImage = false;
  EXPECT_FALSE(layout.together());
  layout = imageAndText(kLeft);
  layout.hasText = false;
  EXPECT_FALSE(layout.together());
}

TEST(SkinButtonLayoutTest, TextIsMeasuredBesideThePicture) {
  EXPECT_EQ(edges(imageAndText(kLeft).textLimits()), edges(RECT{0, 0, 84, 30}));
  EXPECT_EQ(edges(imageAndText(kRight).textLimits()), edges(RECT{0, 0, 84, 30}));
  EXPECT_EQ(edges(imageAndText(kTop).textLimits()), edges(RECT{0, 0, 100, 14}));
  EXPECT_EQ(edges(imageAndText(kNone).textLimits()), edges(RECT{0, 0, 100, 30}));
  ButtonContentLayout layout = imageAndText(kLeft);
  layout.textRectGiven = true;
  layout.textRect = RECT{5, 5, 50, 25};
  EXPECT_EQ(edges(layout.textLimits()), edges(layout.textRect));
}

TEST(SkinButtonLayoutTest, AGivenTextRectanglePlacesAndCutsTheText) {
  ButtonContentLayout layout = imageAndText(kLeft);
  layout.textRectGiven = true;
  layout.textRect = RECT{10, 4, 90, 24};
  layout.textAlignment = {2, 1};
  layout.imageAlignment = {2, 1};
  RECT image, text;
  layout.place(SIZE{40, 10}, image, text);
  EXPECT_EQ(edges(text), edges(RECT{50, 9, 90, 19}));
  // The picture keeps to the client area, not to the box.
  EXPECT_EQ(edges(image), edges(RECT{84, 7, 100, 23}));

  layout.place(SIZE{120, 30}, image, text);
  EXPECT_EQ(edges(text), edges(RECT{10, 4, 90, 24}));
}

TEST(SkinButtonLayoutTest, TextFormatFollowsTheHorizontalAlignment) {
  ButtonContentLayout layout;
  layout.textAlignment = {0, 0};
  EXPECT_EQ(layout.horizontalFormat(), static_cast<UINT>(DT_LEFT));
  layout.textAlignment = {0, 1};
  EXPECT_EQ(layout.horizontalFormat(), static_cast<UINT>(DT_RIGHT));
  layout.textAlignment = {0, 2};
  EXPECT_EQ(layout.horizontalFormat(), static_cast<UINT>(DT_CENTER));
}

TEST(SkinButtonLayoutTest, FittingToTheTextNarrowsOnTheAlignedSide) {
  struct Case {
    int alignment, width, left, right;
    bool known;
    int newLeft, newRight;
  } cases[] = {
      {2, 54, 0, 200, true, 73, 127},    // centred: m = 100, h = 27
      {0, 50, 10, 210, true, 10, 60},    // left
      {1, 50, 10, 210, true, 160, 210},  // right
      {0, 500, 10, 210, true, 10, 210},  // never grows
      {1, 500, 10, 210, true, 10, 210},
      {2, 500, 10, 210, true, 10, 210},
      {2, 5, -11, 0, true, -7, -3},      // divisions truncate toward zero
      {7, 50, 10, 210, false, 10, 210},  // unknown code
  };
  for (const Case& c : cases) {
    int left = c.left, right = c.right;
    EXPECT_EQ(VRQ::UI::fitSpanToWidth(c.alignment, c.width, left, right), c.known);
    EXPECT_EQ(left, c.newLeft) << c.alignment << " " << c.width;
    EXPECT_EQ(right, c.newRight) << c.alignment << " " << c.width;
  }
}

}  // namespace
