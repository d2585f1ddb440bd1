#pragma once
// A device context: the drawing state, the objects selected into it, and the
// surface and area it draws on.

#include <gdi/Surface.h>
#include <gdi/types.h>

#include "GdiObject.h"
#include "Region.h"

#include <memory>
#include <vector>

namespace gdi {

class PenObject;
class BrushObject;
class BitmapObject;
class FontObject;
class FontFace;

struct DcState {
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  // The selected font's face once text was drawn or measured with it: the
  // font cache never lets go of a face a DC draws with.
  std::shared_ptr<FontFace> face;
  std::shared_ptr<BitmapObject> bitmap;  // memory DCs only
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int mapMode = MM_TEXT;
  int charExtra = 0;
  COLORREF dcBrushColor = 0xFFFFFF;
  COLORREF dcPenColor = 0;
  POINT brushOrg{0, 0};
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  POINT position{0, 0};
  std::shared_ptr<const Region> clip;  // device coordinates; null: no clip region
};

class DeviceContext : public GdiObject {
 public:
  enum class Kind { Memory, Surface, Information };

  explicit DeviceContext(Kind kind);
  ~DeviceContext() override;

  Kind kind() const { return kind_; }
  DcState& state() { return state_; }
  const DcState& state() const { return state_; }

  // SelectObject for pens, brushes, fonts and bitmaps: the previous object's
  // handle, or null when the object cannot be selected.
  HGDIOBJ select(const std::shared_ptr<GdiObject>& object);
  int save();
  bool restore(int level);
  // Drops the selections before the DC goes away.
  void releaseSelections();

  void setSurfaceArea(std::shared_ptr<Surface> surface, POINT origin, const Region* visible);
  // The surface drawn on (the selected bitmap's for memory DCs), or null.
  Surface* surface() const;
  std::shared_ptr<Surface> sharedSurface() const;
  // Surface position of device point (0, 0).
  POINT origin() const { return origin_; }

  POINT toDevice(int x, int y) const {
    return {x - state_.windowOrg.x + state_.viewportOrg.x, y - state_.windowOrg.y + state_.viewportOrg.y};
  }
  POINT toLogical(int x, int y) const {
    return {x + state_.windowOrg.x - state_.viewportOrg.x, y + state_.windowOrg.y - state_.viewportOrg.y};
  }
  POINT toSurface(int x, int y) const {
    POINT d = toDevice(x, y);
    return {d.x + origin_.x, d.y + origin_.y};
  }
  RECT toSurface(const RECT& logical) const;

  // Everything the DC may draw on, in device coordinates, before clipping.
  Region deviceArea() const;
  void setClip(std::shared_ptr<const Region> clip);
  // The pixels drawing may touch, in surface coordinates.
  const Region& effectiveClip();

 private:
  void retain(const DcState& state);
  void release(const DcState& state);

  Kind kind_;
  DcState state_;
  std::vector<DcState> saved_;
  std::shared_ptr<Surface> surface_;
  POINT origin_{0, 0};
  std::shared_ptr<const Region> visible_;
  Region clipCache_;
  bool clipDirty_ = true;
  const Surface* clipSurface_ = nullptr;
};

std::shared_ptr<DeviceContext> findDC(HDC hdc);
// A new DC with the default objects selected, registered in the table.
std::shared_ptr<DeviceContext> newDC(DeviceContext::Kind kind, HDC* handle);

}  // namespace gdi
