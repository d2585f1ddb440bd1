#pragma once
// Icons: not drawing objects to GetObjectType, but kept in the same table.

#include <gdi/Surface.h>
#include <gdi/types.h>

#include "GdiObject.h"

#include <memory>

namespace gdi {

class DeviceContext;

// Object kinds above the Win32 ones are ours and not GDI objects.
const DWORD kIconObject = 0x1000;

class IconObject : public GdiObject {
 public:
  IconObject() : GdiObject(kIconObject) {}
  int width() const { return mask->width(); }
  int height() const { return color ? color->height() : mask->height() / 2; }
  // Straight alpha in the colour pixels, when any of them has some.
  bool hasAlpha() const;

  // AND mask (1: transparent); for an icon without colour bitmap the XOR
  // image follows as the lower half of the mask.
  std::shared_ptr<Surface> mask;
  std::shared_ptr<Surface> color;  // may be null
  bool isIcon = true;
  POINT hotspot{0, 0};
};

std::shared_ptr<IconObject> findIcon(HICON icon);
// An icon from 32-bit pixels with straight alpha (top-down rows).
HICON createIconFromPixels(const std::uint32_t* pixels, int width, int height);
// Draws the icon scaled to the rectangle, through its mask or by its alpha.
void drawIcon(DeviceContext& dc, const IconObject& icon, int x, int y, int width, int height, UINT flags);

}  // namespace gdi
