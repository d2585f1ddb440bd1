// Clipping of device contexts.
#include <gdi/dc.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Objects.h"

using namespace gdi;

namespace {

// The area drawing may reach, in device coordinates.
Region deviceClip(DeviceContext& dc) {
  Region area = dc.deviceArea();
  return dc.state().clip ? Region::combine(area, *dc.state().clip, RGN_AND) : area;
}

RECT deviceRect(DeviceContext& dc, int left, int top, int right, int bottom) {
  POINT a = dc.toDevice(left, top);
  POINT b = dc.toDevice(right, bottom);
  return {a.x, a.y, b.x, b.y};
}

int setClip(DeviceContext& dc, Region region) {
  dc.setClip(std::make_shared<const Region>(std::move(region)));
  return deviceClip(dc).complexity();
}

Region currentClipOrArea(DeviceContext& dc) { return dc.state().clip ? *dc.state().clip : dc.deviceArea(); }

}  // namespace

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  if (!region) {
    if (mode != RGN_COPY) return ERROR;
    dc->setClip(nullptr);
    return deviceClip(*dc).complexity();
  }
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!rgn || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) return setClip(*dc, rgn->region);
  return setClip(*dc, Region::combine(currentClipOrArea(*dc), rgn->region, mode));
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int GetClipRgn(HDC hdc, HRGN region) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<RegionObject> rgn = findRegion(region);
  if (!dc || !rgn) return -1;
  if (!dc->state().clip) return 0;
  rgn->region = *dc->state().clip;
  return 1;
}

int GetClipBox(HDC hdc, LPRECT rect) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !rect) return ERROR;
  Region clip = deviceClip(*dc);
  const RECT& box = clip.box();
  POINT a = dc->toLogical(box.left, box.top);
  POINT b = dc->toLogical(box.right, box.bottom);
  *rect = clip.empty() ? RECT{0, 0, 0, 0} : RECT{a.x, a.y, b.x, b.y};
  return clip.complexity();
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return ERROR;
  Region rect(deviceRect(*dc, left, top, right, bottom));
  return setClip(*dc, Region::combine(currentClipOrArea(*dc), rect, RGN_AND));
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return ERROR;
  Region rect(deviceRect(*dc, left, top, right, bottom));
  return setClip(*dc, Region::combine(currentClipOrArea(*dc), rect, RGN_DIFF));
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return ERROR;
  if (!dc->state().clip) return deviceClip(*dc).complexity();
  Region moved = *dc->state().clip;
  moved.offset(dx, dy);
  return setClip(*dc, std::move(moved));
}

BOOL PtVisible(HDC hdc, int x, int y) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return -1;
  POINT p = dc->toDevice(x, y);
  return deviceClip(*dc).contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !rect) return FALSE;
  return deviceClip(*dc).intersects(deviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                                          : FALSE;
}
