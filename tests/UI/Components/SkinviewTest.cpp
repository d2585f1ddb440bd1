#include <gtest/gtest.h>

#include <gdi/ImageCodec.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ScratchFolder.h"

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The tool is run as a person runs it, from the build tree (the tests' working
// folder), with the built-in test font so that the pixels do not depend on the
// fonts of the machine.
TEST(SkinviewTest, SampleWindowIsDrawnAsTheReferencePicture) {
  VRQTest::ScratchFolder folder;
  const std::string actualPath = folder.file("sample.png");
  const std::string command = "bin/skinview --test-font --window sample --png '" + actualPath + "' > /dev/null";
  ASSERT_EQ(0, std::system(command.c_str()));

  gdi::DecodedImage actual;
  gdi::DecodedImage reference;
  ASSERT_TRUE(gdi::decodeImageFile(wide(actualPath), actual));
  ASSERT_TRUE(gdi::decodeImageFile(wide(QUENBY_UICOMPONENTS_DATA "/skinview-sample.png"), reference));
  const bool same =
      actual.width == reference.width && actual.height == reference.height && actual.pixels == reference.pixels;
  if (!same) {
    // Kept beside the build's other outputs for a look at the difference.
    const std::string kept = "skinview-sample-actual.png";
    std::ifstream in(actualPath, std::ios::binary);
    std::ofstream out(kept, std::ios::binary);
    out << in.rdbuf();
    ADD_FAILURE() << "skinview drew the sample window differently from " QUENBY_UICOMPONENTS_DATA
                  << "/skinview-sample.png (" << actual.width << "x" << actual.height << " against "
                  << reference.width << "x" << reference.height << "); the picture it drew is in build/" << kept;
  }
}

}  // namespace
