/*
 * Drives slider, progress bar and tab controls by sending each its own family of window messages.
 * The windows hold the ranges, positions and items, so the getters ask afresh and the methods need
 * a created window. Where a pair of values is set, it goes out as two messages, as WPARAM and
 * LPARAM, or packed into one LPARAM, and that choice decides how large the values may be.
 */
#include <afxcmn.h>

#include "MessageParams.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

using mfc::index;
using mfc::ptr;

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
// Sends the minimum with redraw off so that the slider repaints at most once, when the maximum
// arrives. Two messages carry full ints; the single TBM_SETRANGE packs 16-bit halves and could not
// hold 100000.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
  SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}
int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
// Has an effect only with the TBS_AUTOTICKS style: over a range of 0 to 100, a frequency of 10
// puts a tick at every tenth position.
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, index(nFreq)); }
BOOL CSliderCtrl::SetTic(int nTic) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, nTic)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(bRedraw)); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
// Only the second message redraws, so the half-set selection is not painted. The control needs the
// TBS_ENABLESELRANGE style.
void CSliderCtrl::SetSelection(int nMin, int nMax) {
  SendMessage(TBM_SETSELSTART, FALSE, nMin);
  SendMessage(TBM_SETSELEND, TRUE, nMax);
}
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
  nMin = static_cast<int>(SendMessage(TBM_GETSELSTART));
  nMax = static_cast<int>(SendMessage(TBM_GETSELEND));
}
void CSliderCtrl::ClearSel(BOOL bRedraw) { SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(bRedraw)); }
void CSliderCtrl::GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, ptr(lprc)); }
void CSliderCtrl::GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, ptr(lprc)); }

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
// Each limit gets 16 bits: 0 and 100 pack to 0x00640000. Use SetRange32 for anything beyond a
// short.
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, index(nLower), nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  PBRANGE range{};
  // The TRUE affects just the reply, which is dropped here; the control fills both limits in the
  // structure either way.
  SendMessage(PBM_GETRANGE, TRUE, ptr(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
// Returns the previous position, as OffsetPos and StepIt do.
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, index(nPos))); }
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, index(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, index(nStep))); }
// Advances by the SetStep amount and starts over from the beginning once the maximum is passed.
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
  return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
  return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROLW, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
LONG CTabCtrl::InsertItem(int nItem, LPCWSTR lpszItem) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  // The cast is needed because TCITEMW also serves for reading text back; an insertion only reads
  // the string.
  item.pszText = const_cast<LPWSTR>(lpszItem);
  return InsertItem(nItem, &item);
}
// Returns the new tab's index, or -1 on failure.
LONG CTabCtrl::InsertItem(int nItem, TCITEMW* pTabCtrlItem) {
  return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, index(nItem), ptr(pTabCtrlItem)));
}
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, index(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
// The caller picks the fields through mask; to get text it must also supply pszText and
// cchTextMax.
BOOL CTabCtrl::GetItem(int nItem, TCITEMW* pTabCtrlItem) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMW, index(nItem), ptr(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEMW* pTabCtrlItem) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEMW, index(nItem), ptr(pTabCtrlItem)));
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
// Returns the previous selection, or -1 if there was none. No TCN_SELCHANGE is sent, so the caller
// must switch the visible page itself.
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, index(nItem))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
// Unlike SetCurSel, this does send the selection notifications when the control lacks the
// TCS_BUTTONS style, since focus and selection then move together.
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, index(nItem)); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, index(nItem), ptr(lpRect)));
}
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, ptr(pHitTestInfo)));
}
// TRUE turns a display area into the window rectangle that surrounds it, and FALSE does the
// reverse; lpRect is changed in place.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
  SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), ptr(lpRect));
}
SIZE CTabCtrl::SetItemSize(SIZE size) {
  // Width and height share one LPARAM, 16 bits each: 80 by 20 packs to 0x00140050. The old size
  // comes back in the same form.
  const LRESULT old = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
  return SIZE{LOWORD(old), HIWORD(old)};
}
// A null pImageList removes the control's list. The control does not destroy the list it is given,
// so the caller must keep it alive while in use and free it afterwards.
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  HIMAGELIST list = pImageList ? pImageList->m_hImageList : nullptr;
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, ptr(list))));
}
CImageList* CTabCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}
