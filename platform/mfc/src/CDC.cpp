/*
 * Wraps a GDI device context through two handles: m_hDC receives the drawing, and m_hAttribDC
 * answers questions about colours, mapping and text. Attach makes them equal, but SetAttribDC and
 * SetOutputDC can part them, so most state setters write to both. Attached handles are entered in
 * a process-wide map, through which FromHandle finds the wrapper of a handle or makes a temporary
 * one. A wrapper owns the handle in m_hDC and deletes it when destroyed, so Detach must come first
 * if the handle is to live on.
 */
#include <mfc/CDC.h>
#include <mfc/CGdiObject.h>
#include <mfc/SafeHandles.h>
#include <windows.h>

#include <algorithm>

#include "HandleMap.h"
#include "NullSafe.h"

namespace {

// The map is allocated once and never freed, so wrappers destroyed late in program exit can still
// take themselves out of it.
mfc::HandleMap<HDC, CDC>& dcMap() {
  static auto* map = new mfc::HandleMap<HDC, CDC>(
      [](HDC h) {
        // A temporary wrapper is filled in directly instead of through Attach, which would enter
        // it as a permanent one.
        auto* dc = new CDC;
        dc->m_hDC = dc->m_hAttribDC = h;
        return dc;
      },
      [](CDC* dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; }, [](HDC h) { return ::GetObjectType(h) != 0; });
  return *map;
}

// This helper and the two below turn a null wrapper into a null handle, so optional arguments
// reach GDI as null instead of being dereferenced.
HDC handleOf(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }

HBRUSH brushOf(const CBrush* brush) { return static_cast<HBRUSH>(brush ? brush->m_hObject : nullptr); }

HRGN regionOf(const CRgn* region) { return static_cast<HRGN>(region ? region->m_hObject : nullptr); }

}  // namespace

CDC::~CDC() {
  // Detach runs before the deletion, so the map no longer lists the handle by the time the system
  // may reuse its value.
  if (m_hDC) ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const {
  // May be called on a null pointer. A compiler may assume that this is never null and drop the
  // test below, so the pointer goes through mfc::opaque first.
  const CDC* self = mfc::opaque(this);
  return self ? self->m_hDC : nullptr;
}

CDC* CDC::FromHandle(HDC hDC) { return dcMap().fromHandle(hDC); }

void CDC::DeleteTempMap() { dcMap().deleteTemporaries(); }

// Takes ownership of the handle. A null one is refused and leaves the present state alone, which
// lets the Create methods pass on a failed GDI call as FALSE.
BOOL CDC::Attach(HDC hDC) {
  if (!hDC) return FALSE;
  // The earlier handle is let go, not deleted; from here on this object no longer knows it.
  if (m_hDC) Detach();
  m_hDC = hDC;
  SetAttribDC(hDC);
  dcMap().setPermanent(hDC, this);
  return TRUE;
}

// Gives the handle back to the caller, who must then delete it. Both members end up null, and the
// result is null when nothing was attached.
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) dcMap().removePermanent(h, this);
  ReleaseAttribDC();
  m_hDC = nullptr;
  return h;
}

// These four change one handle each and leave the map alone. The destructor deletes whatever m_hDC
// holds, so a borrowed output context must be released before the object goes.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

// A null source asks GDI for a memory context that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // After Detach both members are null, so a second call returns FALSE and the destructor has
  // nothing left to delete.
  return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// A positive number is a level that SaveDC returned; a negative one counts back, so -1 undoes the
// latest save. Only the output context is saved and restored.
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// Objects

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  // A null object leaves the current selection in place, and the null result must not be taken for
  // an earlier object to select back.
  if (!hObject) return nullptr;
  return ::SelectObject(m_hDC, hObject);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  // The inner call works on the raw handle, and the earlier object comes back as a wrapper. Keep
  // that result and select it again before deleting the new object, since GDI objects should not
  // be deleted while selected.
  return CGdiObject::FromHandle(SelectObject(mfc::safeHandle(pObject)));
}

// The cast to CGdiObject* picks the general overload; without it this method would call itself
// without end. The brush, font and bitmap versions do the same.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pPen))); }

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush)));
}

CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont))); }

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap)));
}

// A region is not selected like the other objects: it becomes the clip region, and the result is a
// region type code, not an earlier object. A null region removes the clipping.
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, regionOf(pRgn)); }

// Asks the output context, because that is where SelectObject puts the objects.
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }

CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// State

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }

// Setters change both contexts when they differ, so questions and output agree.
#define MFC_SET_BOTH(call, type)                           \
  type previous = 0;                                       \
  if (m_hDC && m_hDC != m_hAttribDC) previous = call(m_hDC); \
  if (m_hAttribDC) previous = call(m_hAttribDC);           \
  return previous

// The macro skips its first call when both handles are the same, as a second call would report the
// new value as the previous one. With two contexts the attribute context's old value is returned,
// and with none the result is 0. It ends in a return, so it must be the last statement. The lambda
// captures with [&] because a comma in a capture list would split the macro argument.
COLORREF CDC::SetBkColor(COLORREF crColor) {
  MFC_SET_BOTH([&](HDC h) { return ::SetBkColor(h, crColor); }, COLORREF);
}
int CDC::SetBkMode(int nBkMode) { MFC_SET_BOTH([&](HDC h) { return ::SetBkMode(h, nBkMode); }, int); }
int CDC::SetPolyFillMode(int nPolyFillMode) {
  MFC_SET_BOTH([&](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); }, int);
}
int CDC::SetROP2(int nDrawMode) { MFC_SET_BOTH([&](HDC h) { return ::SetROP2(h, nDrawMode); }, int); }
int CDC::SetStretchBltMode(int nStretchMode) {
  MFC_SET_BOTH([&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); }, int);
}
COLORREF CDC::SetTextColor(COLORREF crColor) {
  MFC_SET_BOTH([&](HDC h) { return ::SetTextColor(h, crColor); }, COLORREF);
}
int CDC::SetMapMode(int nMapMode) { MFC_SET_BOTH([&](HDC h) { return ::SetMapMode(h, nMapMode); }, int); }
UINT CDC::SetTextAlign(UINT nFlags) { MFC_SET_BOTH([&](HDC h) { return ::SetTextAlign(h, nFlags); }, UINT); }
int CDC::SetTextCharacterExtra(int nCharExtra) {
  MFC_SET_BOTH([&](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); }, int);
}
#undef MFC_SET_BOTH

CPoint CDC::GetBrushOrg() const {
  POINT p{0, 0};
  ::GetBrushOrgEx(m_hDC, &p);
  return CPoint(p);
}

// The brush origin is set and read on the output context alone, since it only shifts patterns as
// they are drawn.
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT p{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &p);
  return CPoint(p);
}

// Coordinates

int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &p);
  return CPoint(p);
}

// Returns the earlier origin. With two contexts p is written twice and the attribute context's
// value stays, which agrees with what GetViewportOrg would have said.
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT p{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::SetViewportOrgEx(m_hDC, x, y, &p);
  if (m_hAttribDC) ::SetViewportOrgEx(m_hAttribDC, x, y, &p);
  return CPoint(p);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT p{0, 0};
  // The handles are compared because an offset adds up: on a shared context, moving by 10 twice
  // would shift the origin by 20.
  if (m_hDC && m_hDC != m_hAttribDC) ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &p);
  if (m_hAttribDC) ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &p);
  return CPoint(p);
}

CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &p);
  return CPoint(p);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT p{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::SetWindowOrgEx(m_hDC, x, y, &p);
  if (m_hAttribDC) ::SetWindowOrgEx(m_hAttribDC, x, y, &p);
  return CPoint(p);
}

// Works as OffsetViewportOrg does, on the window origin, and must likewise touch a shared context
// just once.
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  POINT p{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &p);
  if (m_hAttribDC) ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &p);
  return CPoint(p);
}

// Converts the points in place by the attribute context's mapping. Results fit the drawing only
// while both contexts share mode and origins, which is why those setters write to both.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }

// Clipping

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, regionOf(pRgn)); }
// A null region is valid only with RGN_COPY, where it removes the clipping; the other modes need a
// region to combine with.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, regionOf(pRgn), nMode); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }

// Lines and shapes

CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &p);
  return CPoint(p);
}

// Moves both contexts, so GetCurrentPosition, which reads the attribute context, agrees with where
// LineTo will start.
CPoint CDC::MoveTo(int x, int y) {
  POINT p{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::MoveToEx(m_hDC, x, y, &p);
  if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &p);
  return CPoint(p);
}

BOOL CDC::LineTo(int x, int y) {
  // The line is drawn in the output context only. A separate attribute context just has its
  // position moved to the end point, so the next position query is right.
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

// Areas

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, brushOf(pBrush)); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, brushOf(pBrush)); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // Through the background colour and an opaque ExtTextOut, which leaves
  // the background colour changed, as callers of this call expect.
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Right and bottom are exclusive: x 10, y 20, cx 5 and cy 3 give {10, 20, 15, 23}.
  RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

// Draws a frame one unit thick inside the rectangle. For a 10 by 10 box at 0,0 the first colour
// covers 0 to 8 along the top and left, and the second covers the whole right column and bottom
// row at 9. The top right and bottom left corners therefore belong to the second colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

namespace {

// The 50% grey pattern of drag outlines.
HBRUSH halftoneBrush() {
  // Made on first use and then shared for the life of the process, so callers must not delete it.
  static HBRUSH brush = [] {
    WORD bits[8];
    // Even rows hold 0x5555 and odd rows 0xAAAA, the same bits shifted by one, which gives a
    // checkerboard.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, bits);
    // The pattern brush keeps its own copy of the bitmap, so the bitmap can be deleted right
    // after.
    HBRUSH made = ::CreatePatternBrush(bitmap);
    ::DeleteObject(bitmap);
    return made;
  }();
  return brush;
}

// Inverts the frame of `rect`, `size` thick, through `brush`.
void invertFrame(HDC hdc, const RECT& rect, SIZE size, HBRUSH brush) {
  // PATINVERT combines the brush with the screen by XOR, so drawing the same frame again restores
  // the pixels. The side strips leave out the corners, which a second pass would turn back: a
  // frame 50 high and 2 thick has sides of 46.
  HGDIOBJ old = ::SelectObject(hdc, brush);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  ::PatBlt(hdc, rect.left, rect.top, w, size.cy, PATINVERT);
  ::PatBlt(hdc, rect.left, rect.bottom - size.cy, w, size.cy, PATINVERT);
  ::PatBlt(hdc, rect.left, rect.top + size.cy, size.cx, h - 2 * size.cy, PATINVERT);
  ::PatBlt(hdc, rect.right - size.cx, rect.top + size.cy, size.cx, h - 2 * size.cy, PATINVERT);
  ::SelectObject(hdc, old);
}

}  // namespace

// Moves a drag outline: the last frame is wiped by inverting it again, then the new one is drawn.
// Pass a null lpRectLast at the start of a drag and a null lpRect at its end. Wiping works only if
// the last rectangle, thickness and brush are the ones it was drawn with.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
  HBRUSH brush = pBrush ? brushOf(pBrush) : halftoneBrush();
  // Without a last brush the current one is assumed, which fits a drag that keeps a single brush
  // throughout.
  HBRUSH brushLast = pBrushLast ? brushOf(pBrushLast) : brush;
  if (lpRectLast) invertFrame(m_hDC, *lpRectLast, sizeLast, brushLast);
  if (lpRect) invertFrame(m_hDC, *lpRect, size, brush);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
  // The type bits are added here, so nFlags should carry only the state, such as DSS_DISABLED. The
  // icon version works the same way.
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                      nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                      nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush) {
  // A length of 0 tells DrawStateW that the string is null-terminated. With bPrefixText an
  // ampersand underlines the next character; otherwise it is drawn as it stands.
  return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), static_cast<WPARAM>(nTextLen),
                      pt.x, pt.y, size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, regionOf(pRgn), brushOf(pBrush)); }

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  return ::FrameRgn(m_hDC, regionOf(pRgn), brushOf(pBrush), nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, regionOf(pRgn)); }
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, regionOf(pRgn)); }

// Bitmaps

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// A null pSrcDC is passed on as a null handle, which suits raster operations that read no source,
// such as BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, handleOf(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, handleOf(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

// For a blend that uses per-pixel alpha, the source's colour values must already be multiplied by
// their alpha.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
  return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, handleOf(pSrcDC), xSrc, ySrc, nSrcWidth,
                      nSrcHeight, blend);
}

// Source pixels of the colour clrTransparent are skipped, so the destination shows through there.
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, handleOf(pSrcDC), xSrc, ySrc, nSrcWidth,
                          nSrcHeight, clrTransparent);
}

// Pixels are read from the output context, where drawing lands, unlike the colour and text
// queries.
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }

// Text

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                     const INT* lpDxWidths) {
  return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCWSTR lpszString, int nCount, int nTabPositions,
                         const INT* lpnTabStopPositions, int nTabOrigin) {
  LONG packed = ::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
  // The size comes packed in one LONG: 0x00100040 is 64 wide and 16 high.
  return CSize(LOWORD(packed), HIWORD(packed));
}

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawTextEx(LPWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams) {
  return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x,
                     int y, int nWidth, int nHeight) {
  if (lpfnOutput) return lpfnOutput(m_hDC, lpData, nCount);
  // Without a callback, lpData must point to the text itself, which is drawn in the disabled look.
  return ::DrawStateW(m_hDC, brushOf(pBrush), nullptr, lpData, static_cast<WPARAM>(nCount), x, y, nWidth, nHeight,
                      DST_TEXT | DSS_DISABLED);
}

// No printer escapes exist here.
int CDC::Escape(int, int, LPCSTR, LPVOID) { return 0; }

// Measures with the font of the attribute context; the size stays 0 by 0 if GDI fails. When the
// two contexts differ, GetOutputTextExtent gives the size as the output context would draw it.
CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
  return CSize(size);
}

CSize CDC::GetOutputTextExtent(LPCWSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
  return CSize(size);
}

// The same split holds for the metrics: this one describes the attribute context's font, the next
// the output context's.
BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
int CDC::GetTextFace(int nCount, LPWSTR lpszFacename) const { return ::GetTextFaceW(m_hAttribDC, nCount, lpszFacename); }
// Reading the attribute context is enough here, because SetTextAlign and SetTextCharacterExtra
// write to both.
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
