#pragma once
// The drawing objects behind pen, brush, bitmap and region handles.

#include <gdi/Surface.h>
#include <gdi/types.h>

#include "GdiObject.h"
#include "Region.h"

#include <memory>

namespace gdi {

class PenObject : public GdiObject {
 public:
  explicit PenObject(const LOGPEN& pen) : GdiObject(OBJ_PEN), pen(pen) {}
  int getObject(int size, void* buffer) const override;
  LOGPEN pen;
  // The stock pen that follows SetDCPenColor.
  bool isDcPen = false;
};

class BrushObject : public GdiObject {
 public:
  explicit BrushObject(const LOGBRUSH& brush) : GdiObject(OBJ_BRUSH), brush(brush) {}
  int getObject(int size, void* buffer) const override;
  LOGBRUSH brush;
  // Pattern and hatched brushes: a copy of the pattern, made at creation.
  // A monochrome pattern takes the text and background colours of the DC.
  std::shared_ptr<Surface> pattern;
  // The stock brush that follows SetDCBrushColor.
  bool isDcBrush = false;
  // A system colour brush keeps following its colour.
  int sysColorIndex = -1;
};

class BitmapObject : public GdiObject {
 public:
  BitmapObject(std::shared_ptr<Surface> surface, bool isDib) : GdiObject(OBJ_BITMAP), surface(surface), isDib(isDib) {}
  int getObject(int size, void* buffer) const override;
  void fillBitmap(BITMAP& bitmap) const;
  std::shared_ptr<Surface> surface;
  bool isDib;
  BITMAPINFOHEADER dibHeader{};  // as given to CreateDIBSection
  DWORD bitfields[3] = {0, 0, 0};
  SIZE dimension{0, 0};
};

class RegionObject : public GdiObject {
 public:
  RegionObject() : GdiObject(OBJ_REGION) {}
  explicit RegionObject(Region r) : GdiObject(OBJ_REGION), region(std::move(r)) {}
  Region region;
};

std::shared_ptr<PenObject> findPen(HGDIOBJ handle);
std::shared_ptr<BrushObject> findBrush(HGDIOBJ handle);
std::shared_ptr<BitmapObject> findBitmap(HGDIOBJ handle);
std::shared_ptr<RegionObject> findRegion(HGDIOBJ handle);
HRGN addRegion(Region region);

// The 1x1 monochrome bitmap a new memory DC starts with.
std::shared_ptr<BitmapObject> defaultBitmap();

}  // namespace gdi
