/*
 * Checks which icon SHGetFileInfoW gives for a file name, using a scratch data folder in place of
 * the system's. A test writes MIME tables and single-coloured theme icons there, asks for an icon
 * by name, and recognises the answer by the colour of one pixel. The data folder is a process-wide
 * setting, so the fixture sets it before each test and puts the usual path back after.
 */
#include <gdi/ImageCodec.h>
#include <gdi/icons.h>
#include <gdi/shellfileinfo.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

// The icon's colour at (x, y), drawn over black.
COLORREF iconPixel(HICON icon, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made compatible with the screen, since a new memory DC holds a monochrome bitmap and would
  // yield another one without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all = {0, 0, 32, 32};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawIconEx(memory, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  const COLORREF colour = GetPixel(memory, x, y);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return colour;
}

class ShellFileInfo : public ::testing::Test {
 protected:
  // The folder member already exists when this body runs and outlives the destructor's body, so
  // the setting never names a deleted folder.
  ShellFileInfo() { gdi::setShellDataFolder(folder.path()); }
  ~ShellFileInfo() override { gdi::setShellDataFolder("/usr/share"); }

  // The caller owns the returned icon and destroys it. The named file need not exist, because
  // SHGFI_USEFILEATTRIBUTES answers from the name alone.
  HICON iconOf(const wchar_t* name) {
    SHFILEINFOW info;
    if (SHGetFileInfoW(name, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES) == 0)
      return nullptr;
    return info.hIcon;
  }

  void writeThemeIcon(const std::string& name, std::uint32_t argb) {
    gdi::DecodedImage image;
    image.width = image.height = 32;
    image.pixels.assign(32 * 32, argb);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(gdi::encodePng(image, true, png));
    folder.write("icons/Adwaita/32x32/mimetypes/" + name + ".png", std::string(png.begin(), png.end()));
  }

  VRQTest::ScratchFolder folder;
};

TEST_F(ShellFileInfo, AFileOfAKnownTypeGetsItsThemeIcon) {
  folder.write("mime/globs2", "# globs\n50:application/x-demo:*.demo\n50:text/plain:*.txt\n");
  folder.write("mime/generic-icons", "text/plain:text-x-generic\n");
  writeThemeIcon("application-x-demo", 0xFFFF0000u);
  writeThemeIcon("text-x-generic", 0xFF00FF00u);

  // "a.DEMO" matches *.demo despite its case and gets the red application-x-demo icon. "notes.txt"
  // is text/plain, which has no icon of its own here, so its generic name leads to the green one.
  // The last two names match no pattern and get the green icon as well.
  struct Case {
    const wchar_t* name;
    COLORREF centre;
  } cases[] = {{L"C:\\files\\a.DEMO", RGB(255, 0, 0)},
               {L"notes.txt", RGB(0, 255, 0)},
               {L"no-extension", RGB(0, 255, 0)},
               {L"b.unknown", RGB(0, 255, 0)}};
  for (const Case& c : cases) {
    HICON icon = iconOf(c.name);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(c.centre, iconPixel(icon, 16, 16));
    DestroyIcon(icon);
  }
}

TEST_F(ShellFileInfo, WithoutAThemeEveryFileGetsAPage) {
  HICON icon = iconOf(L"a.pdf");
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(RGB(255, 255, 255), iconPixel(icon, 16, 16));
  // Black here is the backdrop painted by iconPixel showing through.
  EXPECT_EQ(RGB(0, 0, 0), iconPixel(icon, 1, 16)) << "transparent beside the page";
  DestroyIcon(icon);
}

TEST_F(ShellFileInfo, OnlyIconsByFileTypeAreAnswered) {
  SHFILEINFOW info;
  // Three refusals: an empty name, a request without SHGFI_USEFILEATTRIBUTES, and no structure to
  // fill.
  EXPECT_EQ(0u, SHGetFileInfoW(L"", FILE_ATTRIBUTE_NORMAL, &info, sizeof info, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES));
  EXPECT_EQ(0u, SHGetFileInfoW(L"a.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info, SHGFI_ICON));
  EXPECT_EQ(0u, SHGetFileInfoW(L"a.txt", FILE_ATTRIBUTE_NORMAL, nullptr, 0, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES));
}

}  // namespace
