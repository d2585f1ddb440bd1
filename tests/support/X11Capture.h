#pragma once
// What an X server shows inside a rectangle of its screen, read back as a
// person would see it, and a picture written as a PNG file. Include after
// gtest and the project's headers, as Xlib's macros clash with their names.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdi/ImageCodec.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace VRQTest {

inline bool captureScreenRect(const std::string& server, const RECT& r, gdi::DecodedImage& out) {
  Display* observer = XOpenDisplay(server.c_str());
  if (observer == nullptr) return false;
  XImage* image =
      XGetImage(observer, DefaultRootWindow(observer), r.left, r.top, static_cast<unsigned>(r.right - r.left),
                static_cast<unsigned>(r.bottom - r.top), AllPlanes, ZPixmap);
  if (image == nullptr) {
    XCloseDisplay(observer);
    return false;
  }
  out.width = r.right - r.left;
  out.height = r.bottom - r.top;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y * out.width + x)] =
          0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  XCloseDisplay(observer);
  return true;
}

inline bool writePngFile(const gdi::DecodedImage& image, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!gdi::encodePng(image, false, bytes)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The screen's rectangle against the reference picture folder/name:
// QUENBY_LOOK_PICTURES=<folder> writes it there instead, and
// QUENBY_UPDATE_PICTURES=1 writes the reference; a picture that differs is
// kept as actual-<name> in the working folder. The caller lets the windows
// draw first.
inline ::testing::AssertionResult screenDrawnAsReference(const std::string& server, const RECT& r,
                                                         const std::string& folder, const std::string& name) {
  gdi::DecodedImage actual;
  if (!captureScreenRect(server, r, actual)) return ::testing::AssertionFailure() << "no picture of " << name;
  if (const char* look = std::getenv("QUENBY_LOOK_PICTURES")) {
    if (writePngFile(actual, std::string(look) + "/" + name)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "could not write " << name;
  }
  const std::string reference = folder + "/" + name;
  const char* update = std::getenv("QUENBY_UPDATE_PICTURES");
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    if (writePngFile(actual, reference)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "could not write " << reference;
  }
  gdi::DecodedImage expected;
  const bool loaded = gdi::decodeImageFile(std::wstring(reference.begin(), reference.end()), expected);
  if (loaded && actual.width == expected.width && actual.height == expected.height && actual.pixels == expected.pixels)
    return ::testing::AssertionSuccess();
  writePngFile(actual, "actual-" + name);
  return ::testing::AssertionFailure() << name << " is drawn differently from " << reference
                                       << "; the picture drawn is actual-" << name << " in the working folder";
}

}  // namespace VRQTest
