#pragma once
// The process-wide cache of decoded images, keyed by full path: each file is
// decoded once per run and kept until the process ends.

#include <map>
#include <string>

#include <windows.h>

#include "ImageEngine/AlignRect.h"

class CDC;

namespace VRQ {
namespace ImageEngine {
class ImageInfo;
}

namespace UI {

class ImageManager {
 public:
  static ImageManager& instance();

  // The program uses instance(); separate caches are for tests.
  ImageManager();
  virtual ~ImageManager();
  ImageManager(const ImageManager&) = delete;
  ImageManager& operator=(const ImageManager&) = delete;

  // Decodes the file unless its full path is cached; throws
  // UnableToLoadImageException when it cannot.
  void load(const std::wstring& filename);
  bool isLoaded(const std::wstring& filename);
  // (0, 0) for an empty name, an image not cached (logged) or not decodable.
  SIZE getSize(const std::wstring& filename);
  // Draws a cached, valid image; anything else draws nothing, silently.
  void draw(const std::wstring& filename, CDC* dc, const RECT* rect, COLORREF background, int drawingStyle,
            AlignmentPair align);

  void reset();

 private:
  std::map<std::wstring, ImageEngine::ImageInfo*> images_;
  // The cached image of a name: a full path already a key is found as it
  // stands (the handles hold full paths, and a row paints a dozen pictures
  // at each repaint); any other name through its full path.
  std::map<std::wstring, ImageEngine::ImageInfo*>::iterator find(const std::wstring& filename);
};

}  // namespace UI
}  // namespace VRQ
