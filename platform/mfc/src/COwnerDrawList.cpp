/*
 * Routes owner-draw messages to four handlers whose defaults do nothing or, for a comparison,
 * report the items equal. The comparison's answer becomes the message result; the other three
 * messages answer TRUE.
 */
#include <afxwin.h>

void COwnerDrawList::DrawItem(LPDRAWITEMSTRUCT) {}
void COwnerDrawList::MeasureItem(LPMEASUREITEMSTRUCT) {}
int COwnerDrawList::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void COwnerDrawList::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL COwnerDrawList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      break;
    case WM_COMPAREITEM:
      result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      break;
    case WM_DELETEITEM:
      DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      break;
    default:
      // Other messages leave both the return value and pResult to the base class.
      return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = result;
  return TRUE;
}
