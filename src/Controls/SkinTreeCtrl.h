#pragma once
// The skinned tree control: the native tree view with a text font from the
// skin (selected for each item while it is drawn), an optional border, a
// watermark picture blended into the bottom-right corner behind the items,
// and, when asked for at creation, a multiple selection that the plain tree
// view lacks (click, Ctrl+click, Shift+click, Shift+arrows, Shift+pages,
// Ctrl+A). Selected items of that mode carry TVIS_SELECTED; the caret is
// the tree view's own selection. Only visible items (all ancestors
// expanded) take part in ranges, Ctrl+A and clearing.

#include <afxcmn.h>

#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/ManagedImage.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinTreeCtrlException, ComponentException);

class SkinTreeCtrl : public SkinLeafControl<CTreeCtrl> {
 public:
  SkinTreeCtrl();
  ~SkinTreeCtrl() override;

  // Throws CreateSkinTreeCtrlException when there is no parent or no window.
  void create(CWnd* parentWnd, int id, bool multipleSelection);

  bool isMultipleSelection() const { return multipleSelection_; }
  // Single selection: no caret. Multiple: no visible item selected (the
  // caret stays where it is).
  void clearSelection();
  void selectAll();
  unsigned int getSelectedCount();
  // Selects the visible items from the first of the two met to the other
  // (to the last visible item when only the target is visible) and makes
  // the target the caret; false in single selection or when neither is
  // visible.
  bool selectRange(HTREEITEM anchor, HTREEITEM target);
  // A click on the item with the mouse key flags (MK_SHIFT, MK_CONTROL).
  void selectItemByMouse(HTREEITEM item, UINT keyFlags, int x, int y);
  // Fills in the sender and itemNew (handle, state, data) from the item and
  // sends the record to the parent; its answer.
  LRESULT sendTreeNotify(NMTREEVIEW* notify, HTREEITEM item);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;

  const LOGFONTW& getTextLogFont() const { return logFont_; }
  // The side of the watermark square, 0 until sized with a picture.
  int getWatermarkSide() const { return side_; }

 protected:
  void changeFont();
  void initDefaultFont();

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg BOOL OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg BOOL OnFocusChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // A memory context with its bitmap and the one it displaced.
  struct OffscreenContext {
    CDC dc;
    CBitmap bitmap;
    CBitmap* displaced = nullptr;
    void free();
  };

  bool isSelected(HTREEITEM item) const;
  void setSelected(HTREEITEM item, bool selected);
  // On an item's icon, label or state icon.
  HTREEITEM itemAt(CPoint point) const;
  void notifyParent(UINT code);
  void notifySelChanged(HTREEITEM item, const TVITEMW* itemOld, POINT point);
  void onVerticalKey(UINT nChar);
  void onPageKey(UINT nChar);
  void deselectDescendants(HTREEITEM item);
  void buildWatermark();
  void blendWatermark(CDC& dc, const RECT& client);
  void invalidateForWatermark();

  HTREEITEM pressedItem_;
  int selectionNotifications_;
  HTREEITEM anchorItem_;
  OffscreenContext mask_;
  OffscreenContext image_;
  OffscreenContext work_;
  ManagedImage watermark_;
  int side_;
  bool multipleSelection_;
  LOGFONTW logFont_;
  Skin::ManagedFont font_;
};

}  // namespace UI
}  // namespace VRQ
