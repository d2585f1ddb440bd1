#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ImageControlFixture.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinFileImage.h"
#include "support/MessagePump.h"

namespace {

using VRQTest::kBlue;
using VRQTest::kGreen;
using VRQTest::kRed;

const int kControlId = 4711;

class SkinFileImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image.create(&parent, kControlId);
    image.setProperty(L"bgcolor", L"0, 0, 255");
  }

  // The rectangle of pixels equal to `color` (empty when none): with it a
  // placement is one comparison.
  static RECT boundsOf(const std::vector<DWORD>& pixels, int width, DWORD color) {
    RECT r{width, 1 << 20, -1, -1};
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != color) continue;
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      r.left = std::min<LONG>(r.left, x);
      r.top = std::min<LONG>(r.top, y);
      r.right = std::max<LONG>(r.right, x + 1);
      r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
    if (r.right < 0) return RECT{0, 0, 0, 0};
    return r;
  }

  VRQTest::ImageTestParent parent;
  VRQ::UI::SkinFileImage image;
  VRQTest::ImageFolder files;
};

TEST_F(SkinFileImageTest, CreatedAsAVisibleGroupChildWithButtonFaceDefaults) {
  EXPECT_EQ(static_cast<LONG>(0x54020000), GetWindowLongW(image.m_hWnd, GWL_STYLE));
  EXPECT_EQ(kControlId, image.getID());
  VRQ::UI::SkinFileImage fresh;
  fresh.create(&parent, 1);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), fresh.getBackgroundColor());
  EXPECT_EQ(0, fresh.getDrawingStyle());
  EXPECT_EQ(VRQ::AlignmentPair(2, 2), fresh.getAlignment());
}

TEST_F(SkinFileImageTest, CreateWithoutParentThrows) {
  VRQ::UI::SkinFileImage orphan;
  EXPECT_THROW(orphan.create(nullptr, 1), VRQ::UI::CreateSkinFileImageException);
}

struct Placement {
  const char* name;
  std::wstring style;
  std::wstring alignment;
  RECT red;  // where the 2x2 red image lands in the 6x6 control
};

TEST_F(SkinFileImageTest, DrawingStylesAndAlignmentPlaceTheImage) {
  const std::wstring red = VRQTest::solidPng(files, "red.png", 2, 2, 0xFF000000 | kRed);
  const Placement cases[] = {
      {"centred by default", L"none", L"center,center", {2, 2, 4, 4}},
      {"left edge, vertically centred", L"none", L"center,left", {0, 2, 2, 4}},
      {"top right corner", L"none", L"top,right", {4, 0, 6, 2}},
      {"bottom left corner", L"none", L"bottom,left", {0, 4, 2, 6}},
      {"inset moves one pixel right and down", L"inset", L"top,left", {1, 1, 3, 3}},
      {"stretch fills the control", L"stretch", L"top,left", {0, 0, 6, 6}},
      {"keepaspectratio alone keeps the natural size", L"keepaspectratio", L"top,left", {0, 0, 2, 2}},
  };
  image.setBounds(0, 0, 6, 6);
  image.setImage(red);
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    image.setProperty(L"drawingstyle", c.style);
    image.setProperty(L"imagealignment", c.alignment);
    const std::vector<DWORD> pixels = VRQTest::printedPixels(image, 6, 6);
    const RECT r = boundsOf(pixels, 6, kRed);
    EXPECT_EQ(c.red.left, r.left);
    EXPECT_EQ(c.red.top, r.top);
    EXPECT_EQ(c.red.right, r.right);
    EXPECT_EQ(c.red.bottom, r.bottom);
    const size_t redCount = static_cast<size_t>((r.right - r.left) * (r.bottom - r.top));
    EXPECT_EQ(pixels.size() - redCount, static_cast<size_t>(std::count(pixels.begin(), pixels.end(), kBlue)))
        << "everything else is the background";
  }
}

TEST_F(SkinFileImageTest, LargeImageIsClippedOrSqueezed) {
  // Left half red, right half green.
  std::vector<DWORD> pixels(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = 0xFF000000 | (x < 4 ? kRed : kGreen);
  image.setImage(files.writePng("halves.png", 8, 4, pixels));
  image.setBounds(0, 0, 4, 4);

  image.setProperty(L"imagealignment", L"top,left");
  std::vector<DWORD> out = VRQTest::printedPixels(image, 4, 4);
  EXPECT_EQ(16, std::count(out.begin(), out.end(), kRed)) << "only the aligned part shows";

  image.setProperty(L"imagealignment", L"top,right");
  out = VRQTest::printedPixels(image, 4, 4);
  EXPECT_EQ(16, std::count(out.begin(), out.end(), kGreen));

  image.setProperty(L"drawingstyle", L"stretch");
  out = VRQTest::printedPixels(image, 4, 4);
  EXPECT_EQ(8, std::count(out.begin(), out.end(), kRed));
  EXPECT_EQ(8, std::count(out.begin(), out.end(), kGreen));
}

TEST_F(SkinFileImageTest, KeepAspectRatioWithAnOddDifferenceIsOnePixelTaller) {
  image.setImage(VRQTest::solidPng(files, "wide.png", 200, 100, 0xFF000000 | kRed));
  image.setBounds(0, 0, 50, 50);
  image.setProperty(L"drawingstyle", L"stretch,keepaspectratio");
  const std::vector<DWORD> pixels = VRQTest::printedPixels(image, 50, 50);
  const RECT r = boundsOf(pixels, 50, kRed);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(50, r.right);
  EXPECT_EQ(26, r.bottom - r.top) << "scaled to 50x25, inflated by 12 on each side";
  EXPECT_EQ(12, r.top) << "centred by the alignment pair";
}

TEST_F(SkinFileImageTest, GrayoutHighlightAndBlending) {
  image.setBounds(0, 0, 2, 1);
  image.setProperty(L"imagealignment", L"top,left");
  const DWORD halfRed = 0x7F000000 | kRed;
  image.setImage(files.writePng("mixed.png", 2, 1, {0xFF000000 | kRed, halfRed}));

  std::vector<DWORD> out = VRQTest::printedPixels(image, 2, 1);
  EXPECT_EQ(kRed, out[0]);
  EXPECT_EQ(VRQTest::blendOver(halfRed, kBlue), out[1]) << "translucent pixels blend over the colour";

  image.setProperty(L"drawingstyle", L"noalphablend");
  out = VRQTest::printedPixels(image, 2, 1);
  EXPECT_EQ(kRed, out[1]) << "the alpha channel is ignored";

  image.setProperty(L"drawingstyle", L"grayout");
  out = VRQTest::printedPixels(image, 2, 1);
  const DWORD y = (77 * 255) / 256;
  EXPECT_EQ(y << 16 | y << 8 | y, out[0]);

  image.setProperty(L"drawingstyle", L"highlight");
  out = VRQTest::printedPixels(image, 2, 1);
  EXPECT_NE(kRed, out[0]);
  EXPECT_EQ(0xFFu, out[0] >> 16) << "lightened, red stays full";
  EXPECT_GT(out[0] & 0xFF, 0u);
}

TEST_F(SkinFileImageTest, TransparentControlShowsTheParentBrushAndBlendsOverIt) {
  image.setBounds(0, 0, 4, 1);
  image.setProperty(L"imagealignment", L"top,left");
  const DWORD halfRed = 0x7F000000 | kRed;
  image.setImage(files.writePng("half.png", 1, 1, {halfRed}));
  image.setProperty(L"transparent", L"true");

  std::vector<DWORD> out = VRQTest::printedPixels(image, 4, 1);
  EXPECT_EQ(VRQTest::blendOver(halfRed, kGreen), out[0]);
  EXPECT_EQ(kGreen, out[3]) << "the parent's brush is the background";

  image.setProperty(L"drawingstyle", L"stretch");
  out = VRQTest::printedPixels(image, 4, 1);
  EXPECT_EQ(VRQTest::blendOver(halfRed, 0), out[3]) << "a stretched image with no colour blends over black";
}

TEST_F(SkinFileImageTest, WithoutImageOnlyTheBackgroundIsPainted) {
  image.setBounds(0, 0, 3, 3);
  CClientDC dc(&image);
  EXPECT_FALSE(image.drawImage(&dc));
  const std::vector<DWORD> out = VRQTest::printedPixels(image, 3, 3);
  EXPECT_EQ(9, std::count(out.begin(), out.end(), kBlue));

  EXPECT_THROW(image.setProperty(L"image", L"/nonexistent/missing.png"),
               VRQ::UI::InvalidPropertyValueException);
  EXPECT_TRUE(image.getImage().empty()) << "a failed load leaves the image unloaded";
}

TEST_F(SkinFileImageTest, PaintCycleDrawsTheImageOnScreen) {
  image.setBounds(10, 20, 4, 4);
  image.setImage(VRQTest::solidPng(files, "red.png", 4, 4, 0xFF000000 | kRed));
  VRQTest::pumpUntilIdle();
  HDC dc = GetDC(parent.m_hWnd);
  EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 11, 21));
  ReleaseDC(parent.m_hWnd, dc);
}

TEST_F(SkinFileImageTest, PropertiesDoNotRepaintButSettersDo) {
  image.setBounds(0, 0, 5, 5);
  VRQTest::pumpUntilIdle();
  ASSERT_FALSE(GetUpdateRect(image.m_hWnd, nullptr, FALSE));

  const std::pair<std::wstring, std::wstring> quiet[] = {
      {L"drawingstyle", L"stretch"}, {L"imagealignment", L"top,left"}, {L"bgcolor", L"1,2,3"}, {L"transparent", L"true"}};
  for (const auto& p : quiet) {
    image.setProperty(p.first, p.second);
    EXPECT_FALSE(GetUpdateRect(image.m_hWnd, nullptr, FALSE)) << std::string(p.first.begin(), p.first.end());
  }
  image.setDrawingStyle(0);
  EXPECT_TRUE(GetUpdateRect(image.m_hWnd, nullptr, FALSE));
}

TEST_F(SkinFileImageTest, CompositeHidesUntilReset) {
  image.setProperty(L"composite", L"true");
  EXPECT_TRUE(image.isComposite());
  EXPECT_FALSE(image.IsWindowVisible());
  image.setProperty(L"composite", L"false");
  EXPECT_FALSE(image.IsWindowVisible()) << "false does not show it again";
  image.setProperty(L"composite", L"true");
  image.resetProperties();
  EXPECT_FALSE(image.isComposite());
  EXPECT_TRUE(image.IsWindowVisible());
}

TEST_F(SkinFileImageTest, PaintCompositeFillsAndDrawsIntoTheGivenRectangle) {
  image.setImage(VRQTest::solidPng(files, "red.png", 2, 2, 0xFF000000 | kRed));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, -6, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC hdc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(hdc, bitmap);
  const RECT rect{2, 2, 6, 6};
  image.paintComposite(CDC::FromHandle(hdc), &rect);
  const DWORD* px = static_cast<const DWORD*>(bits);
  EXPECT_EQ(0u, px[0] & 0xFFFFFF) << "outside the rectangle nothing changes";
  EXPECT_EQ(kBlue, px[2 * 6 + 2] & 0xFFFFFF) << "background fill";
  EXPECT_EQ(kRed, px[3 * 6 + 3] & 0xFFFFFF) << "image centred in the rectangle";
  SelectObject(hdc, previous);
  DeleteObject(bitmap);
  DeleteDC(hdc);
}

TEST_F(SkinFileImageTest, BackgroundColourOfTheFaceAndOfTheClass) {
  image.setProperty(L"transparent", L"true");
  VRQ::Skin::ISkinWindow& face = image;
  EXPECT_EQ(0xFFFFFFFFu, face.getBackgroundColor());
  EXPECT_EQ(RGB(0, 0, 255), image.getStoredBackgroundColor());
}

TEST_F(SkinFileImageTest, PropertyErrors) {
  EXPECT_THROW(image.setProperty(L"nosuchproperty", L"x"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(image.setProperty(L"transparent", L"True"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_THROW(image.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(image.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);

  std::wstring value = L"untouched";
  image.getProperty(L"drawingstyle", value);
  EXPECT_TRUE(value.empty()) << "names it cannot read back empty the value";
  image.setToolTip(L"TIP_KEY");
  EXPECT_EQ(L"TIP_KEY", image.getToolTip());
}

TEST_F(SkinFileImageTest, BoundsAreInParentClientCoordinates) {
  image.setBounds(7, 8, 30, 40);
  int x = 0, y = 0, w = 0, h = 0;
  image.getBounds(x, y, w, h);
  EXPECT_EQ(7, x);
  EXPECT_EQ(8, y);
  EXPECT_EQ(30, w);
  EXPECT_EQ(40, h);
}

}  // namespace
