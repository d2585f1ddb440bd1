/*
 * Declares the drawing interface over a GDI device context: a caller obtains or attaches a handle,
 * selects objects and sets state, then draws. The inline overloads for points, sizes and
 * rectangles forward to a basic form, so both ways of calling behave alike. The scoped classes get
 * their context in the constructor and give it back in the destructor, so the object's lifetime
 * bounds the drawing.
 */
#pragma once
// CDC: the wrapper of a device context, and the scoped contexts of a window
// (CPaintDC, CClientDC, CWindowDC).
//
// A CDC keeps two handles as the framework does: m_hDC, where output goes,
// and m_hAttribDC, which answers questions (text metrics, colours). They are
// the same context unless a subclass splits them.

#include <gdi/gdi.h>
#include <win/paint.h>
#include <mfc/CObject.h>
#include <mfc/Types.h>

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPen;
class CRgn;
class CWnd;

class CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  // Lets a CDC be passed where GDI wants an HDC. It answers the output context, so code that needs
  // the attribute context must name m_hAttribDC.
  operator HDC() const { return m_hDC; }
  // Null when called through a null pointer.
  HDC GetSafeHdc() const;

  // The wrapper answered for a handle that has none may be a temporary one, which DeleteTempMap
  // discards; do not keep the pointer beyond the current message.
  static CDC* FromHandle(HDC hDC);
  static void DeleteTempMap();
  BOOL Attach(HDC hDC);
  // Hands the handle back to the caller, who is then responsible for releasing it.
  HDC Detach();

  // These four change one handle at a time, which is how a subclass comes to draw on one context
  // and measure on another. They are virtual so that it can keep its own state in step.
  virtual void SetAttribDC(HDC hDC);
  virtual void SetOutputDC(HDC hDC);
  virtual void ReleaseAttribDC();
  virtual void ReleaseOutputDC();

  BOOL CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData);
  BOOL CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData);
  // A new memory context holds a one-by-one monochrome bitmap, so select a bitmap of the wanted
  // size before drawing into it.
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();

  virtual int SaveDC();
  // Takes the number SaveDC answered, or a negative one counted back from the latest save: -1
  // undoes the last. States saved after the restored one are dropped too.
  virtual BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;

  // Objects
  CGdiObject* SelectStockObject(int nIndex);
  // Answers the object selected before. Select that one again before destroying your own, because
  // GDI objects must not be deleted while a context uses them.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  virtual CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // A region selects as the clipping region; answers the region kind.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // State
  COLORREF GetBkColor() const;
  int GetBkMode() const;
  int GetPolyFillMode() const;
  int GetROP2() const;
  int GetStretchBltMode() const;
  COLORREF GetTextColor() const;
  virtual COLORREF SetBkColor(COLORREF crColor);
  int SetBkMode(int nBkMode);
  int SetPolyFillMode(int nPolyFillMode);
  int SetROP2(int nDrawMode);
  int SetStretchBltMode(int nStretchMode);
  virtual COLORREF SetTextColor(COLORREF crColor);
  CPoint GetBrushOrg() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

  // Coordinates
  int GetMapMode() const;
  virtual int SetMapMode(int nMapMode);
  CPoint GetViewportOrg() const;
  virtual CPoint SetViewportOrg(int x, int y);
  // Forwards to the virtual form, so an override of that form sees these calls too. An override in
  // a subclass hides this overload by name unless the subclass adds a using declaration.
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  // Treats the rectangle as two points, which relies on RECT holding left, top, right and bottom
  // in that order: {10, 20, 110, 70} converts as (10, 20) and (110, 70). The corners are mapped
  // separately, so with a flipped axis top can end up greater than bottom.
  void DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }

  // Clipping
  virtual int GetClipBox(LPRECT lpRect) const;
  virtual BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
  virtual BOOL RectVisible(LPCRECT lpRect) const;
  virtual int SelectClipRgn(CRgn* pRgn);
  int SelectClipRgn(CRgn* pRgn, int nMode);
  virtual int ExcludeClipRect(int x1, int y1, int x2, int y2);
  // Reads the rectangle without a test, so it must not be null; the other inline LPCRECT forms
  // that unpack their argument share this rule.
  int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  virtual int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  virtual int OffsetClipRgn(int x, int y);
  int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }

  // Lines and shapes
  CPoint GetCurrentPosition() const;
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // Draws from the current position up to, but not including, the end point, and then makes that
  // point the current position.
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  // The point is no position here: its x and y are the width and height of the ellipse that rounds
  // the corners.
  BOOL RoundRect(LPCRECT lpRect, POINT point) {
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
  }

  // Areas
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  // The moving outline of a drag: the edges of the new rectangle are
  // inverted through a halftone brush, after the old one's were put back.
  void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
                    CBrush* pBrushLast = nullptr);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
  void DrawFocusRect(LPCRECT lpRect);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
  BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
  BOOL DrawState(CPoint pt, CSize size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0,
                 HBRUSH hBrush = nullptr);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);
  BOOL PaintRgn(CRgn* pRgn);

  // Bitmaps
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  // Source and destination sizes are separate, so the image is scaled when they differ. With
  // per-pixel alpha, the source colours must already be multiplied by their alpha.
  BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
  BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      int nSrcWidth, int nSrcHeight, UINT clrTransparent);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  // Answers success rather than the colour set, which spares the work of finding that colour out.
  BOOL SetPixelV(int x, int y, COLORREF crColor);

  // Text
  virtual BOOL TextOut(int x, int y, LPCWSTR lpszString, int nCount);
  // lpDxWidths, when given, holds one advance for each of the nCount characters.
  virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                          const INT* lpDxWidths);
  virtual CSize TabbedTextOut(int x, int y, LPCWSTR lpszString, int nCount, int nTabPositions,
                              const INT* lpnTabStopPositions, int nTabOrigin);
  virtual int DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  // The text is not const because DT_MODIFYSTRING writes the shortened text back into it.
  virtual int DrawTextEx(LPWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
  virtual BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount,
                          int x, int y, int nWidth, int nHeight);
  virtual int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData);
  CSize GetTextExtent(LPCWSTR lpszString, int nCount) const;
  // Measures on m_hDC, where GetTextExtent uses m_hAttribDC; the answers can differ once a
  // subclass has split the two.
  CSize GetOutputTextExtent(LPCWSTR lpszString, int nCount) const;
  BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRICW lpMetrics) const;
  int GetTextFace(int nCount, LPWSTR lpszFacename) const;
  UINT GetTextAlign() const;
  UINT SetTextAlign(UINT nFlags);
  int GetTextCharacterExtra() const;
  int SetTextCharacterExtra(int nCharExtra);

 private:
  // A copy would leave two objects holding the same handles, with no telling which should release
  // them.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
};

// The painting of a window in WM_PAINT: BeginPaint when made, EndPaint when
// destroyed. Throws CResourceException* when painting cannot begin.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  // Filled when painting begins and needed again to end it. A handler can read rcPaint here to
  // draw just the part that needs it.
  PAINTSTRUCT m_ps;

 protected:
  // Kept because EndPaint needs the window as well as m_ps.
  HWND m_hWnd;
};

// The client area of a window (the screen for none): GetDC and ReleaseDC.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // Kept for the destructor, since ReleaseDC takes the window along with the context.
  HWND m_hWnd;
};

// The whole window, frame included: GetWindowDC and ReleaseDC.
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  // ReleaseDC needs this window too, as a context from GetWindowDC is given back the same way.
  HWND m_hWnd;
};
