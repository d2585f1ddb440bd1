#pragma once
// An image that comes from a file.

#include <string>

#include "ImageEngine/IImage.h"

namespace VRQ {

class IFileImage : public IImage {
 public:
  // Throws UnableToLoadImageException; the image is then empty.
  virtual void load(const std::wstring& filename) = 0;
  virtual void unload() = 0;
  virtual std::wstring getFilename() = 0;
};

}  // namespace VRQ
