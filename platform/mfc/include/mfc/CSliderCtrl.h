/*
 * Presents three common controls as objects, independent of one another apart from their CWnd
 * base. The slider and progress bar work on a position within a range, while the tab control works
 * on items addressed by index.
 */
#pragma once
// Objects of the trackbar, the progress bar and the tab control.

#include <commctrl.h>
#include <mfc/CWnd.h>

class CImageList;

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  int GetPos() const;
  void SetPos(int nPos);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  // bRedraw defaults to FALSE, so a visible slider may show the old range until it is next
  // painted.
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  int GetLineSize() const;
  int SetLineSize(int nSize);
  int GetPageSize() const;
  int SetPageSize(int nSize);
  // Takes effect only with the TBS_AUTOTICKS style; otherwise ticks are placed singly with SetTic.
  void SetTicFreq(int nFreq);
  BOOL SetTic(int nTic);
  void ClearTics(BOOL bRedraw = FALSE);
  UINT GetNumTics() const;
  void SetSelection(int nMin, int nMax);
  void GetSelection(int& nMin, int& nMax) const;
  void ClearSel(BOOL bRedraw = FALSE);
  void GetThumbRect(LPRECT lprc) const;
  void GetChannelRect(LPRECT lprc) const;
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  // Limits are 16-bit; use SetRange32 for a maximum above 32767.
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const;
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  // Advances by the SetStep amount and starts over from the minimum on passing the maximum, unlike
  // OffsetPos, which stops at the limit.
  int StepIt();
  COLORREF SetBarColor(COLORREF clrBar);
  COLORREF SetBkColor(COLORREF clrNew);
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  int GetItemCount() const;
  LONG InsertItem(int nItem, LPCWSTR lpszItem);
  LONG InsertItem(int nItem, TCITEMW* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItem(int nItem, TCITEMW* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEMW* pTabCtrlItem);
  int GetCurSel() const;
  // Selects without sending the parent TCN_SELCHANGING or TCN_SELCHANGE, so the caller must switch
  // the page shown itself.
  int SetCurSel(int nItem);
  int GetCurFocus() const;
  void SetCurFocus(int nItem);
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  int HitTest(TCHITTESTINFO* pHitTestInfo) const;
  // Converts in place: TRUE turns a display area into the window rectangle that surrounds it,
  // FALSE turns a window rectangle into the area left for the page.
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
  SIZE SetItemSize(SIZE size);
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
};
