/*
 * Draws small images onto a 4 x 4 surface and compares the whole surface, so that pixels written
 * outside the intended area fail as well. A table gives image, rectangle, background, style and
 * alignment, and one loop runs it through draw(). Expected values are either written out or
 * computed with the pixel functions of the image engine. Further tests cover the stretch mode of
 * the device context and calls without a usable image.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImageEngine/BlendPixel.h"
#include "ImageEngine/ImageEngine.h"
#include "ImageEngine/ImageInfo.h"
#include "ImageEngine/Pixels.h"
#include "Surface.h"
#include "support/CaptureLogger.h"

using VRQ::AlignmentPair;
using VRQ::ImageEngine::ImageInfo;
using VRQTest::Surface;
namespace Style = VRQ::ImageEngine::DrawingStyle;

namespace {

const DWORD B = 0x00204060;  // what the surface shows before drawing
// Stands for no background colour. RGB() leaves the top byte zero, so it cannot produce this value
// by accident.
const COLORREF kNone = 0xFFFFFFFF;

// An image from rows given top-down, kept bottom-up as decoded images are.
ImageInfo* makeImage(int width, int height, const std::vector<DWORD>& topDown, bool hasAlpha) {
  ImageInfo* info = new ImageInfo;
  info->bitmap_.bmWidth = width;
  info->bitmap_.bmHeight = height;
  info->bitmap_.bmBitsPixel = 32;
  // Walks the rows from the last to the first, so the tables can be written as they look on the
  // surface while the pixels are stored bottom-up.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) info->pixels_.push_back(topDown[y * width + x]);
  info->hasAlpha_ = hasAlpha;
  return info;
}

// Returns the result the engine's own function gives for a backdrop and a source pixel. Cases
// built on it check which pixels are combined and over what backdrop, not the arithmetic itself.
DWORD blend(DWORD d, DWORD s) {
  VRQ::blendPixel(&d, s);
  return d;
}

DWORD fade(DWORD d, DWORD s) {
  VRQ::ImageEngine::fadePixel(&d, s, 80);
  return d;
}

// Top-left opaque blue, top-right transparent white, bottom-left half red,
// bottom-right opaque green.
const DWORD P00 = 0xFF0000FF, P01 = 0x00FFFFFF, P10 = 0x80FF0000, P11 = 0xFF00FF00;
const std::vector<DWORD> kQuad = {P00, P01, P10, P11};

struct Case {
  const char* what;
  int width, height;
  std::vector<DWORD> image;
  bool hasAlpha;
  RECT rect;
  COLORREF background;
  int style;
  // The first code is vertical and the second horizontal: 0 is top or left, 1 is bottom or right,
  // 2 is centred. {0, 1} therefore puts the highlighted image into the top right corner.
  AlignmentPair align;
  std::vector<DWORD> expected;  // the 4 x 4 surface, top-down
};

// Writes four pixels to a line, the width of the surface, so a mismatch is printed as rows that
// can be compared by eye.
std::string hexRows(const std::vector<DWORD>& px) {
  std::string out;
  char buf[16];
  for (std::size_t i = 0; i < px.size(); ++i) {
    snprintf(buf, sizeof buf, "%08X%s", px[i], (i % 4 == 3) ? "\n" : " ");
    out += buf;
  }
  return out;
}

}  // namespace

TEST(ImageDraw, EachStyleGivesExactPixels) {
  using VRQ::ImageEngine::grayPixel;
  using VRQ::ImageEngine::highlightPixel;
  // Taken from the engine's functions, so the grayout and highlight cases check that every pixel
  // goes through them and lands in the right place.
  const DWORD g00 = grayPixel(P00), g01 = grayPixel(P01), g10 = grayPixel(P10), g11 = grayPixel(P11);
  const DWORD h00 = highlightPixel(P00), h01 = highlightPixel(P01), h10 = highlightPixel(P10),
              h11 = highlightPixel(P11);
  // In the first case half red 0x80FF0000 over 0x00204060 gives 0x00901F2F: red rises about
  // halfway from 0x20, green and blue fall to about half. Transparent white leaves the backdrop,
  // without its top byte. Inset moves the image one pixel right and down. The 4 x 4 image centred
  // in a 2 x 2 rectangle loses its border and keeps 6, 7, 10 and 11. With its aspect ratio kept,
  // the 2 x 1 image grows to 4 x 2 and leaves one row free above and below.
  const Case cases[] = {
      {"alpha over what the target shows", 2, 2, kQuad, true, {1, 1, 3, 3}, kNone, Style::None, {0, 0},
       {B, B, B, B,  //
        B, 0x000000FF, B & 0x00FFFFFF, B,  //
        B, 0x00901F2F, 0x0000FF00, B,  //
        B, B, B, B}},
      {"alpha over a colour", 2, 2, kQuad, true, {1, 1, 3, 3}, RGB(0, 0, 0), Style::None, {0, 0},
       {B, B, B, B,  //
        B, 0x000000FF, 0x00000000, B,  //
        B, 0x00800000, 0x0000FF00, B,  //
        B, B, B, B}},
      {"noalphablend copies, alpha and all", 2, 2, kQuad, true, {2, 2, 4, 4}, kNone, Style::NoAlphaBlend, {0, 0},
       {B, B, B, B,  //
        B, B, B, B,  //
        B, B, P00, P01,  //
        B, B, P10, P11}},
      {"an image without alpha is copied", 2, 2, kQuad, false, {0, 0, 2, 2}, RGB(9, 9, 9), Style::None, {0, 0},
       {P00, P01, B, B,  //
        P10, P11, B, B,  //
        B, B, B, B,  //
        B, B, B, B}},
      {"grayout", 2, 2, kQuad, false, {0, 0, 4, 4}, kNone, Style::GrayOut, {1, 1},
       {B, B, B, B,  //
        B, B, B, B,  //
        B, B, g00, g01,  //
        B, B, g10, g11}},
      {"highlight", 2, 2, kQuad, false, {0, 0, 4, 4}, kNone, Style::Highlight, {0, 1},
       {B, B, h00, h01,  //
        B, B, h10, h11,  //
        B, B, B, B,  //
        B, B, B, B}},
      {"fade over a colour", 2, 2, kQuad, true, {0, 0, 2, 2}, RGB(0, 0, 0), Style::Fade, {0, 0},
       {fade(0, P00), fade(0, P01), B, B,  //
        fade(0, P10), fade(0, P11), B, B,  //
        B, B, B, B,  //
        B, B, B, B}},
      {"inset", 2, 2, kQuad, true, {0, 0, 2, 2}, kNone, Style::Inset | Style::NoAlphaBlend, {0, 0},
       {B, B, B, B,  //
        B, P00, P01, B,  //
        B, P10, P11, B,  //
        B, B, B, B}},
      {"clipped to the target, centred", 4, 4,
       {1, 2, 3, 4,  //
        5, 6, 7, 8,  //
        9, 10, 11, 12,  //
        13, 14, 15, 16},
       false, {1, 1, 3, 3}, kNone, Style::None, {2, 2},
       {B, B, B, B,  //
        B, 6, 7, B,  //
        B, 10, 11, B,  //
        B, B, B, B}},
      {"stretch", 2, 2, kQuad, false, {0, 0, 4, 4}, kNone, Style::Stretch, {2, 2},
       {P00, P00, P01, P01,  //
        P00, P00, P01, P01,  //
        P10, P10, P11, P11,  //
        P10, P10, P11, P11}},
      {"stretch blends over black, not the target", 2, 2, kQuad, true, {0, 0, 2, 2}, kNone, Style::Stretch, {2, 2},
       {blend(0, P00), blend(0, P01), B, B,  //
        blend(0, P10), blend(0, P11), B, B,  //
        B, B, B, B,  //
        B, B, B, B}},
      {"stretch over the target", 2, 2, kQuad, true, {0, 0, 2, 2}, kNone, Style::StretchOverTarget, {2, 2},
       {blend(B, P00), blend(B, P01), B, B,  //
        blend(B, P10), blend(B, P11), B, B,  //
        B, B, B, B,  //
        B, B, B, B}},
      {"keep aspect ratio", 2, 1, {P00, P11}, false, {0, 0, 4, 4}, kNone, Style::Stretch | Style::KeepAspectRatio,
       {2, 2},
       {B, B, B, B,  //
        P00, P00, P11, P11,  //
        P00, P00, P11, P11,  //
        B, B, B, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new surface per case, so that no case draws on the remains of the one before.
    Surface surface(4, 4, B);
    ImageInfo* image = makeImage(c.width, c.height, c.image, c.hasAlpha);
    VRQ::ImageEngine::draw(image, surface.dc(), &c.rect, c.background, c.style, c.align);
    // The image can go before the comparison, because the result is already on the surface.
    ImageInfo::destroy(image);
    EXPECT_EQ(hexRows(surface.rows()), hexRows(c.expected));
  }
}

TEST(ImageDraw, StretchModeIsPutBack) {
  Surface surface(4, 4, B);
  // Sets a known mode that the drawing has to restore, since the device context belongs to the
  // caller.
  SetStretchBltMode(surface.dc(), HALFTONE);
  ImageInfo* image = makeImage(2, 2, kQuad, false);
  const RECT rect{0, 0, 4, 4};
  VRQ::ImageEngine::draw(image, surface.cdc(), &rect, kNone, Style::Stretch, AlignmentPair(2, 2));
  ImageInfo::destroy(image);
  EXPECT_EQ(GetStretchBltMode(surface.dc()), HALFTONE);
  // Shows that the stretch took place: the 2 x 2 image reached the far corner, which would
  // otherwise still hold the backdrop.
  EXPECT_EQ(surface.at(3, 3), P11);
}

TEST(ImageDraw, NothingIsDrawnWithoutAnImage) {
  VRQTest::ScopedCapture capture("ERROR");
  Surface surface(4, 4, B);
  const RECT rect{0, 0, 4, 4};
  VRQ::ImageEngine::draw(nullptr, surface.dc(), &rect, kNone, Style::None, AlignmentPair(0, 0));
  // Has no pixels and lives on the stack, so it is not passed to destroy().
  ImageInfo empty;
  VRQ::ImageEngine::draw(&empty, surface.dc(), &rect, kNone, Style::None, AlignmentPair(0, 0));
  EXPECT_EQ(hexRows(surface.rows()), hexRows(std::vector<DWORD>(16, B)));
  // Two draws but one assertion line: the null pointer is reported as a mistake, while the empty
  // image is passed over without this message.
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"imageInfo != NULL").size(), 1u);
}
