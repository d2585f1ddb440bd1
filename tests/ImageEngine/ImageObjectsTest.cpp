/*
 * Compares two kinds of image handle. ManagedImage resolves its name to a full path and draws from
 * the process-wide ImageManager, so handles with the same path share an entry that outlives them.
 * TempImage keeps a copy of its own and leaves that cache alone. Files are deleted after loading
 * to prove where the pixels come from, and drawing onto a surface of known colour shows whether
 * anything was drawn at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageEngine/ImageManager.h"
#include "ImageEngine/ManagedImage.h"
#include "ImageEngine/TempImage.h"
#include "ImageEngine/UnableToLoadImageException.h"
#include "support/ImageFiles.h"
#include "Surface.h"
#include "support/CaptureLogger.h"

using VRQ::UI::ImageManager;
using VRQ::UI::ManagedImage;
using VRQ::UI::TempImage;
using VRQTest::ImageFolder;
using VRQTest::ScopedCapture;
using VRQTest::Surface;

namespace {

const RECT kWhole{0, 0, 2, 1};

// Draws the image into a fresh 2 x 1 surface and returns the left pixel.
DWORD leftPixel(VRQ::IImage& image) {
  // The tests of empty handles expect exactly this colour back, so no test image may use it for
  // its left pixel.
  Surface surface(2, 1, 0x00ABCDEF);
  image.draw(surface.cdc(), &kWhole, 0xFFFFFFFF, 0, VRQ::AlignmentPair(0, 0));
  return surface.at(0, 0);
}

// The resolver lambda captures nothing and finds the folder through this pointer. It is not
// checked for null, so it has to be set before a name is resolved and cleared before the folder
// goes.
ImageFolder* s_folder = nullptr;
std::wstring fromFolder(const std::wstring& name) { return s_folder->wide(std::string(name.begin(), name.end())); }

}  // namespace

TEST(ManagedImage, NamesThatResolveAlikeShareOneCacheEntry) {
  ImageFolder folder;
  const std::wstring path = folder.writePng("share.png", 2, 1, {0xFF000011, 0xFF000022});
  ManagedImage first(folder.wide("share.png"));
  EXPECT_TRUE(first.isLoaded());
  EXPECT_EQ(first.getFilename(), path);
  EXPECT_EQ(first.getSize().cx, 2);
  // With the file gone only the cache can serve the second handle.
  folder.remove("share.png");
  ManagedImage second(folder.wide("x/../share.png"));
  // The handles were given different spellings, so they can be equal only if the resolved paths
  // are compared.
  EXPECT_FALSE(first != second);
  EXPECT_EQ(leftPixel(second), 0x00000011u);
}

TEST(ManagedImage, NamesGoThroughTheInstalledResolver) {
  ImageFolder folder;
  s_folder = &folder;
  folder.writePng("theme-logo.png", 2, 1, {0xFF000033, 0xFF000044});
  ManagedImage::setPathResolver([](const std::wstring& name) { return fromFolder(L"theme-" + name); });
  ManagedImage image(L"logo.png");
  // The resolver is shared by all handles and would change the names in later tests. It can be
  // removed at once, because the image resolved its name when it was constructed; the checks below
  // work without it.
  ManagedImage::setPathResolver(nullptr);
  s_folder = nullptr;
  EXPECT_EQ(image.getFilename(), folder.wide("theme-logo.png"));
  EXPECT_EQ(leftPixel(image), 0x00000033u);
}

TEST(ManagedImage, UnloadForgetsTheNameButNotTheCachedImage) {
  ScopedCapture capture("ERROR");
  ImageFolder folder;
  const std::wstring path = folder.writePng("kept.png", 2, 1, {0xFF000055, 0xFF000066});
  {
    ManagedImage image(path);
    ManagedImage copy(image);
    image.unload();
    EXPECT_FALSE(image.isLoaded());
    EXPECT_EQ(image.getFilename(), L"");
    EXPECT_TRUE(copy.isLoaded());
    // The copy still holds the path while the original has none, so unloading one handle does not
    // reach the other.
    EXPECT_TRUE(image != copy);
    // Drawing an unloaded handle is a reported mistake that draws nothing.
    EXPECT_EQ(leftPixel(image), 0x00ABCDEFu);
    EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"isLoaded()").size(), 1u);
    image = copy;
    EXPECT_EQ(image.getFilename(), path);
  }
  // Both handles are gone by now, so the entry is held by the cache itself and not by the handles
  // that use it.
  EXPECT_TRUE(ImageManager::instance().isLoaded(path));
}

TEST(ManagedImage, AMissingFileLeavesTheHandleEmpty) {
  ScopedCapture capture("ERROR");
  ImageFolder folder;
  const std::wstring good = folder.writePng("good.png", 2, 1, {0xFF000001, 0xFF000002});
  // Starts with a good image to show that a failed load also drops the earlier one instead of
  // falling back to it.
  ManagedImage image(good);
  try {
    image.load(folder.wide("missing.png"));
    FAIL() << "a missing file loads";
  } catch (const VRQ::UnableToLoadImageException& e) {
    EXPECT_STREQ(e.what(), "Error loading file");
  }
  EXPECT_EQ(image.getFilename(), L"");
  EXPECT_FALSE(image.isLoaded());
  const std::wstring missing = folder.wide("missing.png");
  EXPECT_TRUE(capture.logger().contains("Unable to load image file: " + std::string(missing.begin(), missing.end())));
  // The constructor passes the exception on, so no handle comes into being for a missing file.
  EXPECT_THROW(ManagedImage{folder.wide("missing.png")}, VRQ::UnableToLoadImageException);
}

TEST(TempImage, OwnsItsCopy) {
  ImageFolder folder;
  const std::wstring path = folder.writePng("own.png", 2, 1, {0xFF000077, 0xFF000088});
  TempImage first;
  TempImage second;
  first.load(path);
  second.load(path);
  folder.remove("own.png");
  EXPECT_EQ(first.getFilename(), path);
  // A temporary image must not leave an entry in the shared cache, even though it was loaded from
  // the same path twice.
  EXPECT_FALSE(ImageManager::instance().isLoaded(path));
  second.unload();
  EXPECT_FALSE(second.isLoaded());
  EXPECT_EQ(second.getSize().cx, 0);
  // The file is deleted and the second copy unloaded, so these pixels can come only from the first
  // image's own copy.
  EXPECT_EQ(leftPixel(first), 0x00000077u);

  // A second file replaces the first copy.
  first.load(folder.writePng("bigger.png", 3, 2, std::vector<DWORD>(6, 0xFF000099)));
  EXPECT_EQ(first.getSize().cx, 3);
  // The image is larger than the 2 x 1 surface and gets clipped; as all six pixels have one
  // colour, the result does not depend on which part is shown.
  EXPECT_EQ(leftPixel(first), 0x00000099u);
}

TEST(TempImage, AMissingFileThrowsWithAnEmptyMessage) {
  ScopedCapture capture("ERROR");
  ImageFolder folder;
  TempImage image;
  image.load(folder.writePng("before.png", 2, 1, {0xFF000001, 0xFF000002}));
  const std::wstring missing = folder.wide("missing.png");
  try {
    image.load(missing);
    FAIL() << "a missing file loads";
  } catch (const VRQ::UnableToLoadImageException& e) {
    // The type is the same as for a managed image, but the message is empty here, so the file name
    // is found only in the log.
    EXPECT_STREQ(e.what(), "");
  }
  EXPECT_FALSE(image.isLoaded());
  EXPECT_EQ(image.getFilename(), L"");
  EXPECT_TRUE(capture.logger().contains("Unable to load image with filename=" +
                                        std::string(missing.begin(), missing.end())));
  // The image loaded before is gone too: drawing leaves the backdrop and reports the assertion
  // once.
  EXPECT_EQ(leftPixel(image), 0x00ABCDEFu);
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"isLoaded()").size(), 1u);
}
