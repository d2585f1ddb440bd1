// A window's own scroll bars, through the object.

#include <afxwin.h>

#include <algorithm>

// Passes scroll bar calls to the window's handle, filling in the structure size so that callers
// need not. SetScrollInfo returns TRUE for any non-null record, because the system call yields the
// thumb position and not success.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  // Replaces whatever mask the caller had put in the record.
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

int CWnd::GetScrollLimit(int nBar) {
  int nMin = 0, nMax = 0;
  GetScrollRange(nBar, &nMin, &nMax);
  SCROLLINFO info{};
  // The thumb's last position is max - (page - 1): a maximum of 100 with a page of 10 gives 91. A
  // page of 0 subtracts nothing, and if the query fails the plain maximum is returned.
  if (GetScrollInfo(nBar, &info, SIF_PAGE)) nMax -= std::max(static_cast<int>(info.nPage) - 1, 0);
  return nMax;
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }
