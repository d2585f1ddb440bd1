#pragma once
// Comparing a top-level window with its reference picture, pixel for pixel,
// in the flat look and the built-in test font (so the pixels do not depend
// on the machine's fonts). A picture that differs is kept as actual-<name> in
// the working folder; with QUENBY_UPDATE_PICTURES=1 the reference is written
// instead (look at it before committing it). With QUENBY_LOOK_PICTURES set to
// a folder, windows are drawn with the real fonts into that folder and
// nothing is compared: pictures to look at, or for the README.

#include <gdi/TestFont.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

namespace VRQTest {

class ReferenceLook {
 public:
  ReferenceLook();
  ~ReferenceLook();
  ReferenceLook(const ReferenceLook&) = delete;
  ReferenceLook& operator=(const ReferenceLook&) = delete;

  ::testing::AssertionResult drawnAsReference(HWND top, const std::string& folder, const std::string& name) const;

 private:
  gdi::ScopedVisualStyle style_;
  std::unique_ptr<gdi::ScopedTestFontEverywhere> testFont_;
  // A caret that blinks would be in a picture or not by the clock.
  unsigned int blinkTime_;
};

// The comparison alone, in whatever look and font the caller set up.
::testing::AssertionResult drawnAsReference(HWND top, const std::string& folder, const std::string& name);

}  // namespace VRQTest
