#pragma once
// Object of a header control ("SysHeader32"), alone or a list view's.

#include <commctrl.h>
#include <mfc/CWnd.h>

class CImageList;

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::Create;

  int GetItemCount() const;
  int InsertItem(int nPos, HDITEMW* phdi);
  BOOL DeleteItem(int nPos);
  BOOL GetItem(int nPos, HDITEMW* pHeaderItem) const;
  BOOL SetItem(int nPos, HDITEMW* pHeaderItem);
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  // iCount -1: as many as there are items.
  BOOL GetOrderArray(LPINT piArray, int iCount = -1) const;
  BOOL SetOrderArray(int iCount, LPINT piArray);
  int OrderToIndex(int nOrder) const;
  int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);
  BOOL Layout(HDLAYOUT* pHeaderLayout);
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
};
