#pragma once
// A font with fixed, simple metrics for tests whose expected layout numbers
// come from text widths. Every character is `width` pixels wide (lfWidth,
// or half the height when lfWidth is 0); the cell is |lfHeight| pixels high
// (16 when lfHeight is 0), of which a quarter (rounded down) lies below the
// baseline. Visible characters draw as a solid block; spaces draw nothing.

#include <kernel/base.h>

namespace gdi {

// Select it by this face name in a LOGFONTW.
extern const wchar_t* const kTestFontFace;

// Makes every font, whatever its face name, draw and measure as the test
// font (for tests of code that picks its own faces). Off by default, unless
// the program was started with QUENBY_TEST_FONT=1.
void setTestFontEverywhere(bool on);
bool testFontEverywhere();

// Restores the previous setting when it goes out of scope.
class ScopedTestFontEverywhere {
 public:
  ScopedTestFontEverywhere() : previous_(testFontEverywhere()) { setTestFontEverywhere(true); }
  ~ScopedTestFontEverywhere() { setTestFontEverywhere(previous_); }
  ScopedTestFontEverywhere(const ScopedTestFontEverywhere&) = delete;
  ScopedTestFontEverywhere& operator=(const ScopedTestFontEverywhere&) = delete;

 private:
  bool previous_;
};

}  // namespace gdi
