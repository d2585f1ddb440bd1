/*
 * Checks how image files become pixels, entries of an image list, or entries of the ImageManager
 * cache. The loader reports a failure by returning null, while the manager turns it into an
 * exception; both log the file name. Several tests delete or never create a file, so that what
 * still works must come from memory. The cache tests use a local ImageManager, so their entries do
 * not reach other tests.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "ImageEngine/ImageEngine.h"
#include "ImageEngine/ImageInfo.h"
#include "ImageEngine/ImageManager.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "support/ImageFiles.h"
#include "Surface.h"
#include "support/CaptureLogger.h"

using VRQ::UI::ImageManager;
using VRQ::ImageEngine::ImageInfo;
using VRQTest::ImageFolder;
using VRQTest::ScopedCapture;

namespace {

// Narrows character by character, which keeps the text intact for ASCII names only. The file names
// in these tests have to stay within that.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

}  // namespace

TEST(ImageLoading, PngKeepsItsAlphaAndBmpBecomes32Bits) {
  ImageFolder folder;
  // Opaque, half transparent and fully transparent pixels are mixed. 0x000000FF has alpha 0 and
  // still keeps its blue, which would be lost if colours were multiplied by alpha.
  const std::vector<DWORD> px = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFF123456, 0x7F7F7F7F, 0xFFFFFFFF};
  ImageInfo* png = VRQ::ImageEngine::loadImageInfoFromFile(folder.writePng("a.png", 3, 2, px));
  ASSERT_NE(png, nullptr);
  EXPECT_TRUE(png->hasAlpha_);
  EXPECT_EQ(png->getSize().cx, 3);
  EXPECT_EQ(png->getSize().cy, 2);
  // Bottom row first, colours not multiplied by their alpha.
  const std::vector<DWORD> bottomUp = {0xFF123456, 0x7F7F7F7F, 0xFFFFFFFF, 0x80FF0000, 0xFF00FF00, 0x000000FF};
  EXPECT_EQ(png->pixels_, bottomUp);
  // The caller owns what the loader returns and has to release it through destroy().
  ImageInfo::destroy(png);

  ImageInfo* bmp = VRQ::ImageEngine::loadImageInfoFromFile(folder.writeBmp24("b.bmp", 3, 2, px));
  ASSERT_NE(bmp, nullptr);
  EXPECT_FALSE(bmp->hasAlpha_);
  ASSERT_TRUE(bmp->isValid());
  // A 24-bit file stores no alpha, so the top byte is masked out. Index 2 ends the bottom row,
  // which is white, and index 3 starts the top row, which is red. With three pixels a row takes 9
  // bytes and is padded to 12 in the file, so a reader that ignored the padding would get index 3
  // wrong.
  EXPECT_EQ(bmp->pixels_[2] & 0x00FFFFFFu, 0x00FFFFFFu);
  EXPECT_EQ(bmp->pixels_[3] & 0x00FFFFFFu, 0x00FF0000u);
  ImageInfo::destroy(bmp);
}

TEST(ImageLoading, UnreadableFilesGiveNullAndAreLogged) {
  ScopedCapture capture("ERROR");
  ImageFolder folder;
  const std::wstring notAnImage = folder.writeText("bad.png", "not an image");
  // One name has no file behind it and the other has a file that cannot be decoded; both must end
  // in the same two log lines.
  for (const std::wstring& name : {folder.wide("missing.png"), notAnImage}) {
    capture.logger().clear();
    EXPECT_EQ(VRQ::ImageEngine::loadImageInfoFromFile(name), nullptr);
    // The expected text stops before the error code, whose value depends on the kind of failure.
    EXPECT_TRUE(capture.logger().contains("Could not load file=" + narrow(name) + " , trying to load image, got hr="));
    EXPECT_TRUE(capture.logger().contains("Error loading file=" + narrow(name) + " , getlasterror="));
  }
}

TEST(ImageLoading, ImageListTakesTheFilesThatLoad) {
  ScopedCapture capture("ERROR");
  ImageFolder folder;
  const std::vector<DWORD> px(4, 0xFF336699);
  HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 0, 4);
  const std::list<std::wstring> names = {folder.writePng("one.png", 2, 2, px), folder.wide("gone.png"),
                                         folder.writeBmp24("two.bmp", 2, 2, px)};
  // The result counts the images added. The missing file stands in the middle, so a count of 2
  // shows that the list goes on after a failure.
  EXPECT_EQ(VRQ::ImageEngine::appendToImageList(list, names, RGB(255, 0, 255)), 2);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  EXPECT_TRUE(capture.logger().contains("Could not load image with filename=" + narrow(folder.wide("gone.png"))));
  ImageList_Destroy(list);
}

TEST(ImageManager, DecodesOncePerFullPath) {
  ImageFolder folder;
  ImageManager cache;
  folder.writePng("logo.png", 3, 1, {0xFF000001, 0xFF000002, 0xFF000003});
  cache.load(folder.wide("logo.png"));
  // The file is gone: a second decode would fail, so these loads are served
  // from the entry the first one made, whatever form the name takes.
  folder.remove("logo.png");
  EXPECT_NO_THROW(cache.load(folder.wide("logo.png")));
  EXPECT_NO_THROW(cache.load(folder.wide("./sub/../logo.png")));
  EXPECT_TRUE(cache.isLoaded(folder.wide("././logo.png")));
  EXPECT_EQ(cache.getSize(folder.wide("logo.png")).cx, 3);

  VRQTest::Surface surface(3, 1, 0);
  const RECT rect{0, 0, 3, 1};
  cache.draw(folder.wide("sub/../logo.png"), surface.cdc(), &rect, 0xFFFFFFFF, 0, VRQ::AlignmentPair(0, 0));
  // Drawing drops the alpha byte, so the opaque 0xFF000003 shows as 0x00000003.
  EXPECT_EQ(surface.at(2, 0), 0x00000003u);
}

TEST(ImageManager, PathsThatDifferInCaseAreTwoEntries) {
  ImageFolder folder;
  ImageManager cache;
  folder.writePng("Icon.png", 1, 1, {0xFF000000});
  // Needs a file system that tells case apart; elsewhere this write would replace the first file
  // and both names would give width 2. The different widths show which entry answered.
  folder.writePng("icon.png", 2, 2, std::vector<DWORD>(4, 0xFF000000));
  cache.load(folder.wide("Icon.png"));
  cache.load(folder.wide("icon.png"));
  EXPECT_EQ(cache.getSize(folder.wide("Icon.png")).cx, 1);
  EXPECT_EQ(cache.getSize(folder.wide("icon.png")).cx, 2);
}

TEST(ImageManager, MissingFilesThrowAndSizesOfUnknownNamesAreLogged) {
  ScopedCapture capture("ERROR");
  ImageFolder folder;
  ImageManager cache;
  const std::wstring missing = folder.wide("missing.png");
  try {
    cache.load(missing);
    // Without this line a load that throws nothing would pass the test unnoticed.
    FAIL() << "a missing file loads";
  } catch (const VRQ::UnableToLoadImageException& e) {
    EXPECT_STREQ(e.what(), "Error loading file");
  }
  EXPECT_TRUE(capture.logger().contains("Throwing UnableToLoadImageException(\"Error loading file\") : filename=" +
                                        narrow(missing)));
  // A failed load must not leave an entry behind, or a later draw or size request would find an
  // image without content.
  EXPECT_FALSE(cache.isLoaded(missing));

  capture.logger().clear();
  // An empty name gives size 0 silently, whereas a name that was never loaded gives the same size
  // and a log line.
  EXPECT_EQ(cache.getSize(L"").cx, 0);
  EXPECT_TRUE(capture.logger().lines().empty());
  const SIZE size = cache.getSize(L"never/loaded.png");
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  EXPECT_TRUE(capture.logger().contains("Image file \"never/loaded.png\" not found, return 0 as the image size"));

  // Drawing what the cache does not hold does nothing and says nothing.
  capture.logger().clear();
  VRQTest::Surface surface(2, 2, 0x11111111);
  const RECT rect{0, 0, 2, 2};
  cache.draw(missing, surface.cdc(), &rect, 0, 0, VRQ::AlignmentPair(0, 0));
  EXPECT_EQ(surface.at(0, 0), 0x11111111u);
  EXPECT_TRUE(capture.logger().lines().empty());
}
