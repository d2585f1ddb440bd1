/*
 * Presents a scroll bar control as an object, with its position, range and page set singly or
 * together through SCROLLINFO.
 */
#pragma once
// Object of a "SCROLLBAR" control.

#include <mfc/CWnd.h>

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(BOOL bShow = TRUE);
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  // The highest position the thumb can reach, which the page size lowers: range 0 to 100 with page
  // 10 gives 91.
  int GetScrollLimit();
  BOOL GetScrollBarInfo(PSCROLLBARINFO pScrollInfo) const;
};
