#include <afxcmn.h>

#include "MessageParams.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

using mfc::ptr;

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_HEADERW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
int CHeaderCtrl::InsertItem(int nPos, HDITEMW* phdi) {
  return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(nPos), ptr(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) {
  return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos)));
}
BOOL CHeaderCtrl::GetItem(int nPos, HDITEMW* pHeaderItem) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nPos), ptr(pHeaderItem)));
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEMW* pHeaderItem) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nPos), ptr(pHeaderItem)));
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), ptr(lpRect)));
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const {
  if (iCount < 0) iCount = GetItemCount();
  return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), ptr(piArray)));
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
  return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), ptr(piArray)));
}
int CHeaderCtrl::OrderToIndex(int nOrder) const {
  return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
}
int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
  return static_cast<int>(SendMessage(HDM_HITTEST, 0, ptr(pHeaderHitTestInfo)));
}
BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout) {
  return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, ptr(pHeaderLayout)));
}
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
  HIMAGELIST list = pImageList ? pImageList->GetSafeHandle() : nullptr;
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, ptr(list))));
}
CImageList* CHeaderCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)));
}
