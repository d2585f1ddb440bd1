#pragma once
// Base of list and combo box objects.

#include <mfc/CWnd.h>

// The item messages of owner-drawn lists, shared by list and combo boxes.
class COwnerDrawList : public CWnd {
 public:
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // Sorting of owner-drawn items without strings: <0, 0, >0 as for strings.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
