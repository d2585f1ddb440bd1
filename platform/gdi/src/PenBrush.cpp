// Creating pens and brushes.
#include <gdi/drawing.h>
#include <kernel/errors.h>

#include "Objects.h"

using namespace gdi;

namespace {

// Creates pens and brushes and registers them in ObjectTable, which supplies the handles. The
// shorthand functions only fill a LOGPEN or LOGBRUSH and pass it to the Indirect function, where
// the arguments are checked. Hatched and pattern brushes also carry a Surface: an 8x8 monochrome
// tile drawn here, or a copy of the caller's bitmap.
std::shared_ptr<Surface> hatchPattern(int hatch) {
  auto pattern = std::make_shared<Surface>(8, 8, true);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool line = false;
      switch (hatch) {
        case HS_HORIZONTAL:
          // One line per tile, so repeated tiles show a line every 8 pixels.
          line = y == 7;
          break;
        case HS_VERTICAL:
          line = x == 7;
          break;
        case HS_FDIAGONAL:
          line = x == y;
          break;
        case HS_BDIAGONAL:
          line = x + y == 7;
          break;
        case HS_CROSS:
          line = x == 7 || y == 7;
          break;
        case HS_DIAGCROSS:
          line = x == y || x + y == 7;
          break;
        default:
          break;
      }
      // Pattern black takes the hatch colour, white the background.
      pattern->setPixel(x, y, line ? 0u : 0x00FFFFFFu);
    }
  }
  return pattern;
}

HBRUSH addBrush(const std::shared_ptr<BrushObject>& brush) { return toHandle<HBRUSH>(ObjectTable::add(brush)); }

}  // namespace

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // The line styles are numbered from PS_SOLID, 0, to PS_INSIDEFRAME, 6, so one comparison covers
  // them all. PS_USERSTYLE, 7, is refused.
  if (!pen || (pen->lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return toHandle<HPEN>(ObjectTable::add(std::make_shared<PenObject>(*pen)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen{static_cast<UINT>(style), {width, 0}, color};
  return CreatePenIndirect(&pen);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  auto object = std::make_shared<BrushObject>(*brush);
  switch (brush->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
      break;
    case BS_HATCHED:
      // lbHatch is unsigned, so a negative hatch from CreateHatchBrush arrives as a huge number
      // and is refused here too.
      if (brush->lbHatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      object->pattern = hatchPattern(static_cast<int>(brush->lbHatch));
      break;
    case BS_PATTERN: {
      // For this style lbHatch holds a bitmap handle instead of a hatch number.
      std::shared_ptr<BitmapObject> bitmap = findBitmap(reinterpret_cast<HGDIOBJ>(brush->lbHatch));
      if (!bitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      // The brush keeps its own copy; later changes to the bitmap do not show.
      object->pattern = std::make_shared<Surface>(*bitmap->surface);
      break;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  // Registered only after all checks, so a refused request leaves no handle behind.
  return addBrush(object);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  LOGBRUSH brush{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH brush{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
  return CreateBrushIndirect(&brush);
}
