#include <gtest/gtest.h>

#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>

#include "ImageEngine/ManagedImage.h"
#include "Skin/SkinManager.h"
#include "support/ScratchFolder.h"

// Controls hold images by the names their skin gives; the skin manager finds
// those names over the theme folders.
TEST(SkinManagerImageNames, ManagedImagesAreFoundOverTheThemeFolders) {
  VRQTest::ScratchFolder folder;
  folder.write("theme/default/keep.txt", "");
  ASSERT_TRUE(gdi::savePng(gdi::Surface(3, 2), folder.wfile("theme/default/button.png"), true));
  VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
  manager.setThemeSearchPaths({folder.wfile("theme/en") + L"/", folder.wfile("theme/default") + L"/"});

  VRQ::UI::ManagedImage image(L"button.png");
  EXPECT_TRUE(image.isLoaded());
  EXPECT_EQ(image.getSize().cx, 3);
  manager.setThemeSearchPaths({});
}
