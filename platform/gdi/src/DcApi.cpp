// Creating device contexts, their state and their coordinates.
#include <gdi/Surface.h>
#include <gdi/dc.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Objects.h"

#include <atomic>
#include <cwctype>

namespace gdi {

namespace {

// These values stand until setDisplaySize is called. They feed GetDeviceCaps and the drawing area
// of Information DCs.
std::atomic<int> g_displayWidth{1280};
std::atomic<int> g_displayHeight{1024};

// The comparison ignores the case of the driver name. The loop ends with the shorter string, so
// the last line has to check that both ended: "disp" leaves expected at L and "DISPLAY1" leaves
// driver at 1, and both are refused.
bool isDisplayDriver(LPCWSTR driver) {
  if (!driver) return false;
  const wchar_t* expected = L"DISPLAY";
  for (; *driver && *expected; ++driver, ++expected) {
    if (std::towupper(*driver) != static_cast<wint_t>(*expected)) return false;
  }
  return *driver == 0 && *expected == 0;
}

// Runs fn on the DC behind a handle, or sets the last error and returns the caller's failure
// value. The local shared pointer keeps the DC alive until fn returns, even if the handle is
// removed from the table meanwhile.
template <class T, class Fn>
T withDC(HDC hdc, T failure, Fn fn) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return failure;
  }
  return fn(*dc);
}

// Hands back the former value, which is what the attribute and mode setters return to their
// callers.
template <class T>
T exchange(T& slot, T value) {
  T old = slot;
  slot = value;
  return old;
}

// The member pointer picks which point of the state is changed, so one body serves brush,
// viewport, window and pen position.
BOOL setPoint(HDC hdc, POINT DcState::*member, int x, int y, bool relative, LPPOINT previous) {
  return withDC(hdc, FALSE, [&](DeviceContext& dc) {
    POINT& p = dc.state().*member;
    // The old point has to be copied out before it is changed. With (10, 5) stored, a relative
    // call with (3, -2) reports (10, 5) and leaves (13, 3).
    if (previous) *previous = p;
    if (relative) {
      p.x += x;
      p.y += y;
    } else {
      p = {x, y};
    }
    return TRUE;
  });
}

BOOL getPoint(HDC hdc, POINT DcState::*member, LPPOINT out) {
  return withDC(hdc, FALSE, [&](DeviceContext& dc) {
    // A null output pointer fails without touching the last error, unlike a bad handle.
    if (!out) return FALSE;
    *out = dc.state().*member;
    return TRUE;
  });
}

}  // namespace

void setDisplaySize(int width, int height) {
  g_displayWidth = width;
  g_displayHeight = height;
}

SIZE displaySize() { return {g_displayWidth.load(), g_displayHeight.load()}; }

// A null visible region leaves the DC limited by the surface bounds alone. The region's contents
// are copied into the DC, so later changes to the caller's region do not reach it.
HDC createSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, HRGN visible) {
  if (!surface) return nullptr;
  std::shared_ptr<RegionObject> region = visible ? findRegion(visible) : nullptr;
  // A region handle that cannot be resolved is a failure, not a missing region, otherwise the DC
  // could draw on the whole surface. Checking before newDC also means that a refused call
  // registers no handle.
  if (visible && !region) return nullptr;
  HDC handle;
  std::shared_ptr<DeviceContext> dc = newDC(DeviceContext::Kind::Surface, &handle);
  dc->setSurfaceArea(std::move(surface), origin, region ? &region->region : nullptr);
  return handle;
}

// Moves or reshapes the area of an existing surface DC. Memory and Information DCs are refused.
BOOL setSurfaceDCArea(HDC hdc, POINT origin, HRGN visible) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || dc->kind() != DeviceContext::Kind::Surface) return FALSE;
  std::shared_ptr<RegionObject> region = visible ? findRegion(visible) : nullptr;
  if (visible && !region) return FALSE;
  // The DC's own surface is passed back in, so only the origin and visible area change, and the
  // cached clip is marked stale.
  dc->setSurfaceArea(dc->sharedSurface(), origin, region ? &region->region : nullptr);
  return TRUE;
}

// For a memory DC this is the surface of the selected bitmap, so the answer changes with each
// bitmap selected. An unknown handle gives null without setting the last error.
std::shared_ptr<Surface> surfaceOf(HDC hdc) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  return dc ? dc->sharedSurface() : nullptr;
}

std::shared_ptr<Surface> surfaceOf(HBITMAP bitmap) {
  std::shared_ptr<BitmapObject> bm = findBitmap(bitmap);
  return bm ? bm->surface : nullptr;
}

}  // namespace gdi

using namespace gdi;

// The given DC is only checked for existence. Nothing is copied from it, and a null handle is
// accepted; the new DC starts with default state and the default bitmap.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !findDC(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HDC handle;
  // The returned pointer can be dropped because newDC has registered the DC in the object table.
  newDC(DeviceContext::Kind::Memory, &handle);
  return handle;
}

// Only the driver name is looked at. The result is an Information DC, which has no surface: it
// answers queries and holds state, but its effective clip is empty.
HDC CreateDCW(LPCWSTR driver, LPCWSTR, LPCWSTR, const void*) {
  if (!isDisplayDriver(driver)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HDC handle;
  newDC(DeviceContext::Kind::Information, &handle);
  return handle;
}

HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devmode) {
  return CreateDCW(driver, device, port, devmode);
}

BOOL DeleteDC(HDC hdc) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Selections are given up before the handle goes, so the counts on pens, fonts and bitmaps fall
  // at once even if someone still holds a pointer to the DC. The destructor repeats the call,
  // which then finds nothing to release.
  dc->releaseSelections();
  ObjectTable::remove(hdc);
  return TRUE;
}

// Returns the new stack depth. Levels start at 1, so 0 can only mean a bad handle.
int SaveDC(HDC hdc) {
  return withDC(hdc, 0, [](DeviceContext& dc) { return dc.save(); });
}

BOOL RestoreDC(HDC hdc, int level) {
  return withDC(hdc, FALSE, [level](DeviceContext& dc) { return dc.restore(level) ? TRUE : FALSE; });
}

// The DC is only checked for validity; every kind gets the same answers.
int GetDeviceCaps(HDC hdc, int index) {
  return withDC(hdc, 0, [index](DeviceContext&) {
    SIZE screen = displaySize();
    switch (index) {
      case DRIVERVERSION:
        return 0x4000;
      case TECHNOLOGY:
        return DT_RASDISPLAY;
      case HORZSIZE:
        // Millimetres at 96 pixels to the inch: 254 / 960 is 25.4 / 96 in whole numbers.
        // Multiplying first keeps the precision, so 1280 pixels give 338 and 1024 give 270.
        return static_cast<int>(screen.cx * 254 / 960);
      case VERTSIZE:
        return static_cast<int>(screen.cy * 254 / 960);
      case HORZRES:
      case DESKTOPHORZRES:
        return static_cast<int>(screen.cx);
      case VERTRES:
      case DESKTOPVERTRES:
        return static_cast<int>(screen.cy);
      case BITSPIXEL:
        return 32;
      case PLANES:
        return 1;
      case NUMBRUSHES:
      case NUMPENS:
      case NUMCOLORS:
        return -1;
      case NUMFONTS:
        return 0;
      case ASPECTX:
      case ASPECTY:
        return 36;
      case ASPECTXY:
        // The diagonal of a 36 by 36 pixel, about 50.9, rounded up.
        return 51;
      case LOGPIXELSX:
      case LOGPIXELSY:
        return 96;
      case SIZEPALETTE:
      case NUMRESERVED:
        return 0;
      case COLORRES:
        return 24;
      case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
      case SHADEBLENDCAPS:
        return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
      case VREFRESH:
        return 60;
      default:
        return 0;
    }
  });
}

// Defines a setter that returns the former value and a getter for one field of DcState. Values are
// stored without a range check, so use setMode for fields that need one. A bad handle returns the
// failure value cast to the attribute's type.
#define DC_ATTRIBUTE(Type, Setter, Getter, member, failure)                                                 \
  Type Setter(HDC hdc, Type value) {                                                                        \
    return withDC(hdc, static_cast<Type>(failure), [&](DeviceContext& dc) { return exchange(dc.state().member, value); }); \
  }                                                                                                         \
  Type Getter(HDC hdc) {                                                                                    \
    return withDC(hdc, static_cast<Type>(failure), [](DeviceContext& dc) { return dc.state().member; });      \
  }

DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, textColor, CLR_INVALID)
DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bkColor, CLR_INVALID)
DC_ATTRIBUTE(COLORREF, SetDCBrushColor, GetDCBrushColor, dcBrushColor, CLR_INVALID)
DC_ATTRIBUTE(COLORREF, SetDCPenColor, GetDCPenColor, dcPenColor, CLR_INVALID)
DC_ATTRIBUTE(UINT, SetTextAlign, GetTextAlign, textAlign, GDI_ERROR)

#undef DC_ATTRIBUTE

namespace {

// Mode setters refuse values outside their range and answer 0.
int setMode(HDC hdc, int DcState::*member, int value, int lowest, int highest) {
  // A bad handle and a refused value both answer 0, and the last error tells them apart. The
  // ranges passed in start at 1, so 0 is never a former mode.
  return withDC(hdc, 0, [&](DeviceContext& dc) {
    if (value < lowest || value > highest) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    return exchange(dc.state().*member, value);
  });
}

// Also used for the character spacing, where 0 is an ordinary value as well as the answer for a
// bad handle.
int getMode(HDC hdc, int DcState::*member) {
  return withDC(hdc, 0, [&](DeviceContext& dc) { return dc.state().*member; });
}

}  // namespace

int SetBkMode(HDC hdc, int mode) { return setMode(hdc, &DcState::bkMode, mode, TRANSPARENT, OPAQUE); }
int GetBkMode(HDC hdc) { return getMode(hdc, &DcState::bkMode); }
int SetROP2(HDC hdc, int rop2) { return setMode(hdc, &DcState::rop2, rop2, R2_BLACK, R2_WHITE); }
int GetROP2(HDC hdc) { return getMode(hdc, &DcState::rop2); }
int SetStretchBltMode(HDC hdc, int mode) {
  return setMode(hdc, &DcState::stretchMode, mode, BLACKONWHITE, HALFTONE);
}
int GetStretchBltMode(HDC hdc) { return getMode(hdc, &DcState::stretchMode); }
int SetPolyFillMode(HDC hdc, int mode) { return setMode(hdc, &DcState::polyFillMode, mode, ALTERNATE, WINDING); }
int GetPolyFillMode(HDC hdc) { return getMode(hdc, &DcState::polyFillMode); }
// Both limits are MM_TEXT, so every other mapping mode is refused. The coordinate conversions
// depend on this: they shift points but never scale them.
int SetMapMode(HDC hdc, int mode) { return setMode(hdc, &DcState::mapMode, mode, MM_TEXT, MM_TEXT); }
int GetMapMode(HDC hdc) { return getMode(hdc, &DcState::mapMode); }
int SetTextCharacterExtra(HDC hdc, int extra) {
  // Spacing may be zero or negative, so the failure value is the lowest int instead of 0.
  return withDC(hdc, static_cast<int>(0x80000000), [&](DeviceContext& dc) { return exchange(dc.state().charExtra, extra); });
}
int GetTextCharacterExtra(HDC hdc) { return getMode(hdc, &DcState::charExtra); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::brushOrg, x, y, false, previous);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin) { return getPoint(hdc, &DcState::brushOrg, origin); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::viewportOrg, x, y, false, previous);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) { return getPoint(hdc, &DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return setPoint(hdc, &DcState::viewportOrg, dx, dy, true, previous);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::windowOrg, x, y, false, previous);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) { return getPoint(hdc, &DcState::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return setPoint(hdc, &DcState::windowOrg, dx, dy, true, previous);
}
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::position, x, y, false, previous);
}
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) { return getPoint(hdc, &DcState::position, position); }

// The origin is the surface position of device point (0, 0). Memory and Information DCs keep it at
// (0, 0).
BOOL GetDCOrgEx(HDC hdc, LPPOINT origin) {
  return withDC(hdc, FALSE, [&](DeviceContext& dc) {
    if (!origin) return FALSE;
    *origin = dc.origin();
    return TRUE;
  });
}

// Converts in place by subtracting the window origin and adding the viewport origin. With window
// (10, 0) and viewport (100, 50), (15, 5) becomes (105, 55). The DC's surface origin is not
// included, and a count of zero or less changes nothing and succeeds.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  return withDC(hdc, FALSE, [&](DeviceContext& dc) {
    for (int i = 0; i < count; ++i) points[i] = dc.toDevice(points[i].x, points[i].y);
    return TRUE;
  });
}

// The exact inverse of LPtoDP, since nothing is scaled or rounded: with the same origins (105, 55)
// goes back to (15, 5).
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  return withDC(hdc, FALSE, [&](DeviceContext& dc) {
    for (int i = 0; i < count; ++i) points[i] = dc.toLogical(points[i].x, points[i].y);
    return TRUE;
  });
}
