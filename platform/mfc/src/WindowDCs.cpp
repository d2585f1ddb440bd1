/*
 * Ties device contexts to the lifetime of C++ objects: each constructor obtains one for a window
 * and throws when it gets none, and each destructor gives it back by the matching call. The CWnd
 * methods below return a wrapper instead, and there the caller does the releasing.
 */
#include <afxwin.h>
#include <mfc/CException.h>

void AfxThrowResourceException() { throw new CResourceException; }

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(mfc::safeHwnd(pWnd)) {
  // When this throws, the destructor does not run, so EndPaint is not called for a paint that
  // never began.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // The window owns the context, so the handle is taken out before the base destructor could
  // delete it.
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(mfc::safeHwnd(pWnd)) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(mfc::safeHwnd(pWnd)) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// ---- The window's own ----

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }

// The caller must hand the result to ReleaseDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, mfc::safeHdc(pDC)); }

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags) {
  return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, static_cast<HRGN>(mfc::safeHandle(prgnUpdate)),
                          lpRectUpdate, flags);
}
