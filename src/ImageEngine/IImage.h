#pragma once
// What a control knows of an image it shows.

#include <windows.h>

#include "ImageEngine/AlignRect.h"

class CDC;

namespace VRQ {

class IImage {
 public:
  virtual ~IImage() = default;
  virtual SIZE getSize() = 0;
  virtual bool isLoaded() = 0;
  // `background` 0xFFFFFFFF: over what the target shows.
  virtual void draw(CDC* dc, const RECT* rect, COLORREF background, int drawingStyle, AlignmentPair align) = 0;
};

}  // namespace VRQ
