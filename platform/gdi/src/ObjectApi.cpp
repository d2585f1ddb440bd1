// Handles of drawing objects: selection, deletion, type and record.
#include <gdi/dc.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "FontObject.h"
#include "Objects.h"

#include <cstring>

namespace gdi {

namespace {

// Serves the calls that work on any drawing object: selecting, deleting, asking for the type and
// copying out the record. Exported functions resolve handles through ObjectTable, and the
// getObject overrides fill the caller's buffer. In those a null buffer asks for the needed size,
// and 0 means that nothing was copied. Pens and brushes are copied whole or not at all through
// copyRecord, while fonts and bitmaps follow their own rules.
template <class Record>
int copyRecord(const Record& record, int size, void* buffer) {
  if (!buffer) return sizeof(Record);
  if (size < static_cast<int>(sizeof(Record))) return 0;
  std::memcpy(buffer, &record, sizeof(Record));
  return sizeof(Record);
}

}  // namespace

int PenObject::getObject(int size, void* buffer) const { return copyRecord(pen, size, buffer); }

int BrushObject::getObject(int size, void* buffer) const { return copyRecord(brush, size, buffer); }

int FontObject::getObject(int size, void* buffer) const {
  if (!buffer) return sizeof(LOGFONTW);
  // A shorter buffer gets the start of the record, as callers that only want
  // the numeric fields rely on.
  int n = size < static_cast<int>(sizeof(LOGFONTW)) ? size : static_cast<int>(sizeof(LOGFONTW));
  // Zero and negative sizes must stop here, because memcpy would take a negative count as a huge
  // one.
  if (n <= 0) return 0;
  const LOGFONTW font = effective();
  std::memcpy(buffer, &font, n);
  return n;
}

void BitmapObject::fillBitmap(BITMAP& bm) const {
  bm = BITMAP{};
  bm.bmWidth = surface->width();
  bm.bmHeight = surface->height();
  bm.bmPlanes = 1;
  if (surface->isMonochrome()) {
    bm.bmBitsPixel = 1;
    // Monochrome rows are padded to whole 16-bit words: a width of 17 gives (17 + 15) / 16 * 2 = 4
    // bytes.
    bm.bmWidthBytes = (surface->width() + 15) / 16 * 2;
  } else {
    bm.bmBitsPixel = 32;
    bm.bmWidthBytes = surface->width() * 4;
  }
  // Only a DIB section gives out the address of its pixels; other bitmaps report null.
  bm.bmBits = isDib ? surface->bits() : nullptr;
}

int BitmapObject::getObject(int size, void* buffer) const {
  if (!buffer) return isDib ? sizeof(DIBSECTION) : sizeof(BITMAP);
  // A DIB section answers a size query with the larger DIBSECTION, but a buffer that only has room
  // for a BITMAP still gets that record below.
  if (isDib && size >= static_cast<int>(sizeof(DIBSECTION))) {
    DIBSECTION ds{};
    fillBitmap(ds.dsBm);
    ds.dsBmih = dibHeader;
    // Computed here rather than taken from the creation header: 10 by 4 pixels at 32 bits give 40
    // * 4 = 160 bytes.
    ds.dsBmih.biSizeImage = static_cast<DWORD>(ds.dsBm.bmWidthBytes) * static_cast<DWORD>(surface->height());
    std::memcpy(ds.dsBitfields, bitfields, sizeof bitfields);
    std::memcpy(buffer, &ds, sizeof ds);
    return sizeof(DIBSECTION);
  }
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP bm;
  fillBitmap(bm);
  std::memcpy(buffer, &bm, sizeof bm);
  return sizeof(BITMAP);
}

// In these helpers the class and the OBJ_ tag must belong together: the tag is the one that the
// class passes to GdiObject.
std::shared_ptr<PenObject> findPen(HGDIOBJ handle) { return ObjectTable::find<PenObject>(handle, OBJ_PEN); }
std::shared_ptr<BrushObject> findBrush(HGDIOBJ handle) { return ObjectTable::find<BrushObject>(handle, OBJ_BRUSH); }
std::shared_ptr<BitmapObject> findBitmap(HGDIOBJ handle) {
  return ObjectTable::find<BitmapObject>(handle, OBJ_BITMAP);
}
std::shared_ptr<RegionObject> findRegion(HGDIOBJ handle) {
  return ObjectTable::find<RegionObject>(handle, OBJ_REGION);
}
std::shared_ptr<FontObject> findFont(HGDIOBJ handle) { return ObjectTable::find<FontObject>(handle, OBJ_FONT); }

HRGN addRegion(Region region) {
  return toHandle<HRGN>(ObjectTable::add(std::make_shared<RegionObject>(std::move(region))));
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<GdiObject> obj = ObjectTable::find(object);
  if (!dc || !obj) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A region is not held like a pen or brush: selecting it sets the clip region, and the result is
  // the region's kind cast to a handle, not the previous object. Callers must not select that
  // value back.
  if (obj->type() == OBJ_REGION) {
    int result = SelectClipRgn(hdc, toHandle<HRGN>(object));
    return result == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(result));
  }
  return dc->select(obj);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return nullptr;
  const DcState& st = dc->state();
  switch (type) {
    case OBJ_PEN:
      return st.pen ? st.pen->handle() : nullptr;
    case OBJ_BRUSH:
      return st.brush ? st.brush->handle() : nullptr;
    case OBJ_FONT:
      return st.font ? st.font->handle() : nullptr;
    case OBJ_BITMAP:
      return st.bitmap ? st.bitmap->handle() : nullptr;
    // Other types, OBJ_REGION included, give null without setting an error.
    default:
      return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  bool known = false;
  BOOL deleted = ObjectTable::removeUnselected(object, known) ? TRUE : FALSE;
  // `known` separates two failures: a handle not in the table sets the error, while an object that
  // was found but not removed returns FALSE without one.
  if (!known) SetLastError(ERROR_INVALID_HANDLE);
  return deleted;
}

DWORD GetObjectType(HGDIOBJ object) {
  DWORD type = ObjectTable::typeOf(object);
  // Internal objects use tags above the public range, such as 0x1001 for image lists, and their
  // handles are reported as invalid here.
  if (type == 0 || type > OBJ_ENHMETAFILE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return type;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  int result = 0;
  // The return value says whether the handle was found. A found object may still give 0, for
  // instance for a buffer that is too small, and no error is set here then.
  if (!ObjectTable::getObject(object, size, buffer, result)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return result;
}
