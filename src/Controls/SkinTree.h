#pragma once
// The simple tree: an owner-drawn column of SkinTreeItem rows, each level
// indented, with its own scrolling in 20-pixel lines. It has no selection
// and no keys; a double click folds or unfolds a row, and clicks, double
// clicks and right clicks are told to the owner with the row under the
// mouse (skin notification codes 12 to 14). The tree is the collection of
// its rows but never owns them: whoever inserts a row deletes it after
// taking it out.

#include <afxwin.h>

#include <list>
#include <string>
#include <utility>

#include "Controls/ComponentExceptions.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"
#include "Controls/SkinNotify.h"
#include "Misc/TreeCollection.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

class SkinTreeItem;

VRQ_DECLARE_EXCEPTION(CreateSkinTreeException, ComponentException);

// Codes 12 to 14: the row under the mouse, or 0 (InvalidTreeNodeID).
struct notifySkinTree {
  notifyHeader header;
  TreeNodeID nodeId;
};

class SkinTree : public SkinLeafControl<CWnd>, public TreeCollection<SkinTreeItem*> {
 public:
  SkinTree();
  ~SkinTree() override;

  // Throws CreateSkinTreeException when there is no parent or no window.
  virtual void create(CWnd* parentWnd, int id);

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;

  // The row painted under the point (client coordinates) at the last paint.
  TreeNodeID hitTest(POINT point);
  void updateScrollBars();
  // Paints a row and its unfolded descendants; what they covered.
  RECT drawTreeItem(POINT position, TreeNodeID nodeId);

  SIZE getItemsSize() const { return itemsSize_; }

 protected:
  // New rows take the tree's font and keep their colours.
  void onInsert(SkinTreeItem*& item) override;

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  RECT drawChildren(POINT position, TreeNodeID parent);
  // Sends the code with the row under the point; false without a receiver.
  bool notifyMouse(int code, POINT point, TreeNodeID* hit);
  void scroll(int bar, UINT code, UINT trackPosition);

  DefaultControlPropertyHandler propertyHandler_;
  Skin::ManagedFont font_;
  std::list<std::pair<RECT, TreeNodeID>> hitAreas_;
  SIZE itemsSize_;
  CDC* renderingDC_;
  int indent_;
};

}  // namespace UI
}  // namespace VRQ
