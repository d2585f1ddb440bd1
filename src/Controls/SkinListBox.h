#pragma once
// The skinned list box: a native list box, single or extended selection,
// whose font and tool tip come from the skin. It tells its parent of right
// clicks (with the item under the mouse) and of every key through the skin
// notification, selects everything on Ctrl+A, and selects for its owner in
// one way for both selection modes, reporting LBN_SELCHANGE only when the
// selection really changed.

#include <afxwin.h>

#include <string>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinStyledControl.h"

namespace VRQ {
namespace UI {

class SkinListBox : public SkinStyledControl<CListBox> {
 public:
  SkinListBox();
  ~SkinListBox() override;

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;

  // Without enableMultiSelect the list box takes single selection. Throws
  // CreateSkinListBoxException when there is no parent or no window.
  virtual void create(CWnd* parentWnd, int listboxID, bool enableMultiSelect);
  // changeStyle before create, for example to keep the insertion order by
  // removing LBS_SORT.
  bool isMultiSelect() const;
  // The selected indexes, at most maxCount of them; how many were written.
  int getSelectedItems(int maxCount, int* items);
  // index -1 means every item (select) or the selection (deselect).
  void setSafeSel(int index, bool select, bool notify);
  void clearSelection();
  // Makes the item the top one when it is not wholly in view.
  void ensureVisible(int index);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  DefaultControlPropertyHandler propertyHandler_;
};

}  // namespace UI
}  // namespace VRQ
