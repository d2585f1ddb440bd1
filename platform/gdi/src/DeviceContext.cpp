/*
 * Keeps a DC's selected objects, its stack of saved states and the region it may draw on.
 * Selecting or restoring objects adjusts their selection counts, which is how a bitmap is kept to
 * one memory DC at a time. Changes to the bitmap, surface area or clip mark a cached region stale,
 * and effectiveClip rebuilds it on the next request. Logical points pass through device
 * coordinates to surface coordinates, and the clip is built in device coordinates before being
 * shifted the same way.
 */
#include "DeviceContext.h"

#include <kernel/errors.h>

#include "FontObject.h"
#include "Objects.h"
#include "Stock.h"

namespace gdi {

DeviceContext::DeviceContext(Kind kind) : GdiObject(kind == Kind::Memory ? OBJ_MEMDC : OBJ_DC), kind_(kind) {
  state_.pen = std::static_pointer_cast<PenObject>(stockObject(BLACK_PEN));
  state_.brush = std::static_pointer_cast<BrushObject>(stockObject(WHITE_BRUSH));
  state_.font = std::static_pointer_cast<FontObject>(stockObject(SYSTEM_FONT));
  if (kind == Kind::Memory) state_.bitmap = defaultBitmap();
  // Counts the defaults once they are all in place, so that each later release has a matching
  // retain.
  retain(state_);
}

DeviceContext::~DeviceContext() { releaseSelections(); }

// Clearing the pointers after the counts makes a second call harmless. Saved states are just
// dropped, because they were never counted.
void DeviceContext::releaseSelections() {
  release(state_);
  state_.pen.reset();
  state_.brush.reset();
  state_.font.reset();
  state_.face.reset();
  state_.bitmap.reset();
  saved_.clear();
}

// Selection counts are separate from shared ownership: they say how many current DC states use an
// object. Every retain needs one release of the same state.
void DeviceContext::retain(const DcState& state) {
  if (state.pen) ++state.pen->selections;
  if (state.brush) ++state.brush->selections;
  if (state.font) ++state.font->selections;
  if (state.bitmap) ++state.bitmap->selections;
}

void DeviceContext::release(const DcState& state) {
  if (state.pen) --state.pen->selections;
  if (state.brush) --state.brush->selections;
  if (state.font) --state.font->selections;
  if (state.bitmap) --state.bitmap->selections;
}

template <class T>
static HGDIOBJ swapIn(std::shared_ptr<T>& slot, const std::shared_ptr<GdiObject>& object) {
  HGDIOBJ previous = slot ? slot->handle() : nullptr;
  --slot->selections;
  slot = std::static_pointer_cast<T>(object);
  ++slot->selections;
  return previous;
}

HGDIOBJ DeviceContext::select(const std::shared_ptr<GdiObject>& object) {
  switch (object->type()) {
    case OBJ_PEN:
      return swapIn(state_.pen, object);
    case OBJ_BRUSH:
      return swapIn(state_.brush, object);
    case OBJ_FONT:
      // The face belongs to the old font, so it is dropped when the font changes and kept when the
      // same font is selected again.
      if (object != state_.font) state_.face.reset();
      return swapIn(state_.font, object);
    case OBJ_BITMAP: {
      if (kind_ != Kind::Memory) return nullptr;
      // This must come before the count check, since the bitmap's selection here already makes its
      // count positive.
      if (object == state_.bitmap) return object->handle();
      // A bitmap lives in one memory DC at a time; the default one is shared.
      if (!object->isStock() && object->selections > 0) return nullptr;
      HGDIOBJ previous = swapIn(state_.bitmap, object);
      clipDirty_ = true;
      return previous;
    }
    default:
      return nullptr;
  }
}

// The copy shares ownership of the objects but does not raise their selection counts.
int DeviceContext::save() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

bool DeviceContext::restore(int level) {
  int count = static_cast<int>(saved_.size());
  // Negative levels count back from the top. With three saved states, -1 becomes 3 and -3 becomes
  // 1, while -4 becomes 0 and is refused, as is 0 itself.
  if (level < 0) level = count + 1 + level;
  if (level < 1 || level > count) return false;
  release(state_);
  state_ = saved_[level - 1];
  // Drops the restored level and all above it, after the state was copied out. Restoring level 2
  // of 3 leaves one saved state.
  saved_.resize(level - 1);
  retain(state_);
  clipDirty_ = true;
  return true;
}

void DeviceContext::setSurfaceArea(std::shared_ptr<Surface> surface, POINT origin, const Region* visible) {
  surface_ = std::move(surface);
  origin_ = origin;
  visible_ = visible ? std::make_shared<const Region>(*visible) : nullptr;
  clipDirty_ = true;
}

Surface* DeviceContext::surface() const { return sharedSurface().get(); }

std::shared_ptr<Surface> DeviceContext::sharedSurface() const {
  if (kind_ == Kind::Memory) return state_.bitmap ? state_.bitmap->surface : nullptr;
  return surface_;
}

RECT DeviceContext::toSurface(const RECT& logical) const {
  POINT a = toSurface(logical.left, logical.top);
  POINT b = toSurface(logical.right, logical.bottom);
  return {a.x, a.y, b.x, b.y};
}

Region DeviceContext::deviceArea() const {
  switch (kind_) {
    case Kind::Memory: {
      Surface* s = surface();
      return s ? Region(RECT{0, 0, s->width(), s->height()}) : Region();
    }
    case Kind::Surface: {
      if (!surface_) return Region();
      // The surface's bounds seen from the DC's origin. An 800 by 600 surface with origin (100,
      // 50) spans (-100, -50) to (700, 550) in device coordinates.
      Region bounds(RECT{-origin_.x, -origin_.y, surface_->width() - origin_.x, surface_->height() - origin_.y});
      return visible_ ? Region::combine(bounds, *visible_, RGN_AND) : bounds;
    }
    case Kind::Information:
    default: {
      SIZE size = displaySize();
      return Region(RECT{0, 0, size.cx, size.cy});
    }
  }
}

void DeviceContext::setClip(std::shared_ptr<const Region> clip) {
  state_.clip = std::move(clip);
  clipDirty_ = true;
}

const Region& DeviceContext::effectiveClip() {
  Surface* current = surface();
  // Comparing surfaces as well as the flag catches a surface that was replaced without going
  // through this class. The returned reference shows new contents after a later rebuild.
  if (clipDirty_ || current != clipSurface_) {
    clipCache_ = current ? deviceArea() : Region();
    if (state_.clip) clipCache_ = Region::combine(clipCache_, *state_.clip, RGN_AND);
    // Both regions are combined in device coordinates first, then shifted once to surface
    // coordinates.
    clipCache_.offset(origin_.x, origin_.y);
    clipSurface_ = current;
    clipDirty_ = false;
  }
  return clipCache_;
}

std::shared_ptr<DeviceContext> findDC(HDC hdc) {
  std::shared_ptr<GdiObject> object = ObjectTable::find(hdc);
  // The type check is what makes the static cast below valid, since handles of other objects share
  // the table.
  if (!object || (object->type() != OBJ_DC && object->type() != OBJ_MEMDC)) return nullptr;
  return std::static_pointer_cast<DeviceContext>(object);
}

std::shared_ptr<DeviceContext> newDC(DeviceContext::Kind kind, HDC* handle) {
  auto dc = std::make_shared<DeviceContext>(kind);
  *handle = toHandle<HDC>(ObjectTable::add(dc));
  return dc;
}

}  // namespace gdi
