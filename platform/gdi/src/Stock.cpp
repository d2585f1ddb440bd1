/*
 * Builds the table of predefined GDI objects on the first request and hands out the same objects
 * from then on. The make helpers wrap a brush, pen or font description in its object type,
 * makeStock picks the description for an index, and stockObject registers the results in
 * ObjectTable. GetStockObject turns an entry into its handle. The 1x1 default bitmap follows the
 * same scheme but has its own accessor, as it has no stock index.
 */
#include "Stock.h"

#include <gdi/dc.h>

#include "FontObject.h"
#include "Objects.h"

#include <cwchar>
#include <mutex>

namespace gdi {

namespace {

// DC_PEN is the highest index makeStock handles, so this doubles as the array size and the range
// limit.
const int kStockCount = DC_PEN + 1;

std::shared_ptr<GdiObject> makeBrush(COLORREF color, UINT style = BS_SOLID) {
  return std::make_shared<BrushObject>(LOGBRUSH{style, color, 0});
}

std::shared_ptr<GdiObject> makePen(COLORREF color, UINT style = PS_SOLID) {
  return std::make_shared<PenObject>(LOGPEN{style, {1, 0}, color});
}

std::shared_ptr<GdiObject> makeFont(const wchar_t* face, LONG height, LONG width, LONG weight, BYTE charset,
                                    BYTE pitch, bool body = false) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  lf.lfPitchAndFamily = pitch;
  // Copies at most LF_FACESIZE - 1 characters; the zeroed lf supplies the terminator even for a
  // name that fills the field.
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  auto font = std::make_shared<FontObject>(lf);
  font->stockBody = body;
  return font;
}

std::shared_ptr<GdiObject> makeStock(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return makeBrush(0xFFFFFF);
    case LTGRAY_BRUSH:
      return makeBrush(0xC0C0C0);
    case GRAY_BRUSH:
      return makeBrush(0x808080);
    case DKGRAY_BRUSH:
      return makeBrush(0x404040);
    case BLACK_BRUSH:
      return makeBrush(0);
    case NULL_BRUSH:
      return makeBrush(0, BS_NULL);
    case WHITE_PEN:
      return makePen(0xFFFFFF);
    case BLACK_PEN:
      return makePen(0);
    case NULL_PEN:
      return makePen(0, PS_NULL);
    case OEM_FIXED_FONT:
      return makeFont(L"Terminal", 12, 8, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN);
    case ANSI_FIXED_FONT:
      return makeFont(L"Courier", 13, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
      return makeFont(L"MS Sans Serif", 13, 5, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, true);
    // Both indexes share a description, but makeStock runs once per index, so each gets its own
    // FontObject.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      return makeFont(L"System", 16, 7, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, true);
    case SYSTEM_FIXED_FONT:
      return makeFont(L"Fixedsys", 15, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    case DEFAULT_GUI_FONT:
      return makeFont(L"MS Shell Dlg", -11, 0, FW_NORMAL, DEFAULT_CHARSET, DEFAULT_PITCH, true);
    case DC_BRUSH: {
      auto brush = std::make_shared<BrushObject>(LOGBRUSH{BS_SOLID, 0xFFFFFF, 0});
      brush->isDcBrush = true;
      return brush;
    }
    case DC_PEN: {
      auto pen = std::make_shared<PenObject>(LOGPEN{PS_SOLID, {1, 0}, 0});
      pen->isDcPen = true;
      return pen;
    }
    // Indexes inside the range that name no object stay null in the table.
    default:
      return nullptr;
  }
}

}  // namespace

std::shared_ptr<GdiObject> stockObject(int index) {
  static std::once_flag once;
  // A raw pointer to a heap array that is not freed, so the objects outlive static destruction and
  // late callers can still use them.
  static std::shared_ptr<GdiObject>* objects = nullptr;
  std::call_once(once, [] {
    objects = new std::shared_ptr<GdiObject>[kStockCount];
    for (int i = 0; i < kStockCount; ++i) {
      objects[i] = makeStock(i);
      if (objects[i]) ObjectTable::add(objects[i], true);
    }
  });
  // Checked after the table is built; an index outside 0 to kStockCount - 1 gives null, as do the
  // gaps.
  if (index < 0 || index >= kStockCount) return nullptr;
  return objects[index];
}

std::shared_ptr<BitmapObject> defaultBitmap() {
  static std::once_flag once;
  static std::shared_ptr<BitmapObject>* bitmap = nullptr;
  std::call_once(once, [] {
    bitmap = new std::shared_ptr<BitmapObject>(std::make_shared<BitmapObject>(std::make_shared<Surface>(1, 1, true), false));
    ObjectTable::add(*bitmap, true);
  });
  return *bitmap;
}

}  // namespace gdi

HGDIOBJ GetStockObject(int index) {
  std::shared_ptr<gdi::GdiObject> object = gdi::stockObject(index);
  return object ? object->handle() : nullptr;
}
