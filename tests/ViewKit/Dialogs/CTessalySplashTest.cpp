#include "ViewKit/Dialogs/CTessalySplash.h"

#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <win/display.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace {

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SplashTest : public ::testing::Test {
 protected:
  VRQTest::ScratchFolder folder;

  std::wstring writeText(const std::string& name, const std::string& text) {
    std::ofstream(folder.file(name), std::ios::binary) << text;
    return folder.wfile(name);
  }
  // A picture of `w` x `h` whose every pixel is `pixel` (0xAARRGGBB).
  std::wstring writePng(const std::string& name, int w, int h, std::uint32_t pixel, bool withAlpha) {
    gdi::DecodedImage image;
    image.width = w;
    image.height = h;
    image.hasAlpha = withAlpha;
    image.pixels.assign(static_cast<std::size_t>(w) * h, pixel);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(gdi::encodePng(image, withAlpha, bytes));
    std::ofstream(folder.file(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    return folder.wfile(name);
  }
};

TEST_F(SplashTest, SideFileGivesBothRectanglesOrTheirDefaults) {
  RECT status, copyright;
  VRQ::readSplashLayout(writeText("shipped.nfo", "100,170,340,190\r\n22,195,300,255"), 400, 300, status, copyright);
  EXPECT_TRUE((status == RECT{100, 170, 340, 190}));
  EXPECT_TRUE((copyright == RECT{22, 195, 300, 255}));

  VRQTest::ScopedCapture capture("ERROR");
  VRQ::readSplashLayout(folder.wfile("missing.nfo"), 400, 300, status, copyright);
  EXPECT_TRUE((status == RECT{100, 213, 320, 233}));
  EXPECT_TRUE((copyright == RECT{22, 268, 300, 288}));
  EXPECT_EQ(capture.logger().linesWith("Invalid status string position defined in ").size(), 1u);
  EXPECT_EQ(capture.logger().linesWith("Invalid copyright string position defined in ").size(), 1u);

  capture.logger().clear();
  VRQ::readSplashLayout(writeText("reversed.nfo", "300,170,100,190\n 22,195,300,255"), 400, 300, status, copyright);
  EXPECT_TRUE((status == RECT{100, 213, 320, 233})) << "left not smaller than right";
  EXPECT_TRUE((copyright == RECT{22, 195, 300, 255}));
  EXPECT_EQ(capture.logger().lines().size(), 1u);
}

TEST_F(SplashTest, OnlyThirtyTwoBitPicturesMakeASplash) {
  EXPECT_EQ(VRQ::imageFileBitsPerPixel(writePng("rgba.png", 4, 4, 0x80FF0000u, true)), 32);
  EXPECT_EQ(VRQ::imageFileBitsPerPixel(writePng("rgb.png", 4, 4, 0xFFFF0000u, false)), 24);
  EXPECT_EQ(VRQ::imageFileBitsPerPixel(folder.wfile("none.png")), 0);

  auto* rgb = new VRQ::CTessalySplash;
  EXPECT_FALSE(rgb->Create(folder.wfile("rgb.png"), L"Loading..."));
  rgb->CloseSplash();  // deletes itself with its window

  auto* splash = new VRQ::CTessalySplash;
  ASSERT_TRUE(splash->Create(folder.wfile("rgba.png"), L"Loading user preferences..."));
  EXPECT_TRUE(splash->hasAlpha());
  EXPECT_EQ(splash->logoWidth(), 4);
  EXPECT_EQ(splash->position().x, (::GetSystemMetrics(SM_CXFULLSCREEN) - 4) / 2);
  EXPECT_EQ(splash->position().y, (::GetSystemMetrics(SM_CYFULLSCREEN) - 4) / 2);
  EXPECT_EQ(splash->statusText(), L"Loading user preferences...");
  EXPECT_NE(splash->copyrightText().find(L"Copyright"), std::wstring::npos);
  EXPECT_EQ(splash->copyrightText().find(L"%s"), std::wstring::npos);
  splash->ShowSplash();
  EXPECT_TRUE(::IsWindowVisible(splash->GetSafeHwnd()));
  splash->SetText(L"Initializing SIP interface...");
  EXPECT_EQ(splash->statusText(), L"Initializing SIP interface...");
  HWND hwnd = splash->GetSafeHwnd();
  splash->CloseSplash();
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(SplashTest, LogoBlendsOverTheBackgroundByItsAlpha) {
  // Left column opaque blue, right column fully transparent red.
  gdi::DecodedImage image;
  image.width = 2;
  image.height = 1;
  image.hasAlpha = true;
  image.pixels = {0xFF0000FFu, 0x00FF0000u};
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(gdi::encodePng(image, true, bytes));
  std::ofstream(folder.file("two.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  auto* splash = new VRQ::CTessalySplash;
  ASSERT_TRUE(splash->Create(folder.wfile("two.png"), L"status"));
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 2, 1);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::SetPixel(dc, 0, 0, RGB(0x40, 0x80, 0xC0));
  ::SetPixel(dc, 1, 0, RGB(0x40, 0x80, 0xC0));
  splash->DrawTranspSplash(dc);
  EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(0, 0, 0xFF)) << "opaque: the logo's colour exactly";
  EXPECT_EQ(::GetPixel(dc, 1, 0), RGB(0x40, 0x7F, 0xBF)) << "transparent: lowered by 1 where the logo is smaller";
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  splash->CloseSplash();
}

TEST_F(SplashTest, ShippedLogoShowsWithStatusAndCopyright) {
  auto* splash = new VRQ::CTessalySplash;
  ASSERT_TRUE(splash->Create(QUENBY_RESOURCES_DIR L"/logo.png", L"Initializing SIP interface..."));
  EXPECT_TRUE((splash->statusRect() == RECT{100, 170, 340, 190}));
  EXPECT_TRUE((splash->copyrightRect() == RECT{22, 195, 300, 255}));
  splash->ShowSplash();
  auto surface = win::WindowSurface(splash->GetSafeHwnd());
  ASSERT_TRUE(surface);
  if (const char* shot = std::getenv("QUENBY_SPLASH_SHOT")) gdi::savePng(*surface, VRQ::fromUtf8(shot), false);
  // Dark text pixels in both text rectangles, on the card's white.
  auto darkIn = [&](const RECT& r) {
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) dark += (surface->pixel(x, y) & 0xFF) < 0x60;
    return dark;
  };
  EXPECT_GT(darkIn(splash->statusRect()), 20);
  EXPECT_GT(darkIn(splash->copyrightRect()), 20);
  splash->CloseSplash();
}

}  // namespace
