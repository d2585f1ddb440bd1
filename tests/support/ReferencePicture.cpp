/*
 * Captures a window to a PNG and compares its decoded pixels with a stored picture. The
 * environment picks the path: a look folder takes the capture and ends there, while the update
 * setting turns the comparison into a write of the reference. ReferenceLook holds style, font and
 * caret steady around this.
 */
#include "support/ReferencePicture.h"

#include <gdi/ImageCodec.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace VRQTest {

namespace {

// Widens char by char, so it suits ASCII paths only.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// An empty or unreadable source also gives false, since inserting no characters fails the output
// stream.
bool copyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  return static_cast<bool>(out);
}

const char* lookFolder() { return std::getenv("QUENBY_LOOK_PICTURES"); }

}  // namespace

ReferenceLook::ReferenceLook() : style_(gdi::VisualStyle::flatDefault()), blinkTime_(GetCaretBlinkTime()) {
  if (lookFolder() == nullptr) testFont_ = std::make_unique<gdi::ScopedTestFontEverywhere>();
  SetCaretBlinkTime(INFINITE);
}

ReferenceLook::~ReferenceLook() { SetCaretBlinkTime(blinkTime_); }

::testing::AssertionResult ReferenceLook::drawnAsReference(HWND top, const std::string& folder,
                                                           const std::string& name) const {
  if (const char* look = lookFolder()) {
    if (!captureWindowPng(top, wide(std::string(look) + "/" + name)))
      return ::testing::AssertionFailure() << "no picture of the window";
    return ::testing::AssertionSuccess();
  }
  // Qualified, because the plain name would find this member again and recurse without end.
  return VRQTest::drawnAsReference(top, folder, name);
}

::testing::AssertionResult drawnAsReference(HWND top, const std::string& folder, const std::string& name) {
  ScratchFolder scratch;
  const std::string actualPath = scratch.file(name);
  if (!captureWindowPng(top, wide(actualPath))) return ::testing::AssertionFailure() << "no picture of the window";
  const std::string reference = folder + "/" + name;
  const char* update = std::getenv("QUENBY_UPDATE_PICTURES");
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    if (!copyFile(actualPath, reference)) return ::testing::AssertionFailure() << "could not write " << reference;
    return ::testing::AssertionSuccess();
  }
  gdi::DecodedImage actual, expected;
  if (!gdi::decodeImageFile(wide(actualPath), actual)) return ::testing::AssertionFailure() << "unreadable capture";
  const bool loaded = gdi::decodeImageFile(wide(reference), expected);
  // A reference that is missing or cannot be decoded counts as a difference.
  if (loaded && actual.width == expected.width && actual.height == expected.height && actual.pixels == expected.pixels)
    return ::testing::AssertionSuccess();
  // Copied out because the scratch folder is removed on return.
  copyFile(actualPath, "actual-" + name);
  return ::testing::AssertionFailure() << "the window is drawn differently from " << reference
                                       << "; the picture drawn is actual-" << name << " in the working folder";
}

}  // namespace VRQTest
