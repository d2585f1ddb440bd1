#pragma once
// An image decoded for one holder: it owns its private copy, outside the
// image cache, and takes the file name as given.

#include "ImageEngine/IFileImage.h"

namespace VRQ {
namespace ImageEngine {
class ImageInfo;
}

namespace UI {

class TempImage : public IFileImage {
 public:
  TempImage();
  ~TempImage() override;
  TempImage(const TempImage&) = delete;
  TempImage& operator=(const TempImage&) = delete;

  SIZE getSize() override;
  bool isLoaded() override;
  void draw(CDC* dc, const RECT* rect, COLORREF background, int drawingStyle, AlignmentPair align) override;
  // Frees the copy held before; throws UnableToLoadImageException (empty
  // message) when the file cannot be decoded.
  void load(const std::wstring& filename) override;
  void unload() override;
  std::wstring getFilename() override;

 private:
  ImageEngine::ImageInfo* imageInfo_;
  std::wstring filename_;
};

}  // namespace UI
}  // namespace VRQ
