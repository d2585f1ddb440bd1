#pragma once
// One decoded image: its pixels as 32-bit values, rows from the bottom up,
// with the record of the bitmap it was decoded into.

#include <vector>

#include <windows.h>

namespace VRQ {
namespace ImageEngine {

class ImageInfo {
 public:
  ImageInfo();
  ~ImageInfo();
  ImageInfo(const ImageInfo&) = delete;
  ImageInfo& operator=(const ImageInfo&) = delete;

  // False when there are no pixels: the image cannot be drawn.
  bool isValid() const;
  // (0, 0) when not valid.
  SIZE getSize() const;
  // Null is allowed.
  static void destroy(ImageInfo* imageInfo);

  std::vector<DWORD> pixels_;  // width * height, the bottom row first
  BITMAP bitmap_;  // bmBits is stale once loading is done and never used
  bool hasAlpha_;
};

}  // namespace ImageEngine
}  // namespace VRQ
