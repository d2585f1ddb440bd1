#pragma once
// The skinned, owner-drawn tree of variable-height rows behind the buddy
// lists, watcher lists, chat-room, share and multi-presence lists. The tree
// is the collection of its rows; it lays them out one under the other,
// paints them double-buffered, scrolls by pixels, keeps a selection and a
// focus row, follows mouse and keyboard, and answers accessibility clients.
//
// Layout questions are answered from a cache of the displayed rows with
// their tops, rebuilt only after a row was inserted, removed, collapsed or
// changed, so painting and scrolling cost what the visible rows cost.

#include <afxwin.h>

#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Controls/AccessibleCOM.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/IAccessibleStd.h"
#include "Controls/SkinLeafControl.h"
#include "Controls/SkinXtdTreeItem.h"
#include "ImageEngine/ManagedImage.h"
#include "Misc/HandlerList.h"
#include "Misc/TreeCollection.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinXtdTreeException, ComponentException);

class SkinXtdTree : public SkinLeafControl<CWnd>, public TreeCollection<SkinXtdTreeItem*>, public IAccessibleStd {
 public:
  class ISkinXtdTreeListener {
   public:
    virtual void onSelectionUpdated() = 0;

   protected:
    ~ISkinXtdTreeListener() = default;
  };

  SkinXtdTree();
  ~SkinXtdTree() override;

  // Throws CreateSkinXtdTreeException.
  virtual void create(CWnd* parent, int id, bool multiSelect);

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;
  void doneSkinning() override;

  void resetDefaultAttributes();

  // What owners call. These raise no accessibility events and send no skin
  // notification; the listeners are told of selection changes.
  void setAutoDeleteItems(bool autoDelete) { autoDeleteItems_ = autoDelete; }
  TreeNodeID getSelectedItem() const;
  bool isSelected(TreeNodeID node) const;
  // The row after `node` in display order (the first row for none).
  TreeNodeID getNextItem(TreeNodeID node, bool visibleOnly);
  TreeNodeID hitTest(POINT point, bool rememberRect);
  RECT getItemRect(TreeNodeID node);
  void ensureVisible(TreeNodeID node);
  void updateScrolls() { updateScrollBars(); }
  // Collapsing takes the row's descendants out of the selection.
  void setCollapsed(TreeNodeID node, bool collapsed);
  void selectAll();
  void clearSelection();
  void selectFirstItem();
  // The collection's sort; the layout follows the new order.
  template <class Compare>
  void sortChildren(TreeNodeID nodeId, Compare compare) {
    TreeCollection<SkinXtdTreeItem*>::sortChildren(nodeId, compare);
    structureChanged();
  }

  TreeNodeID getFocusItem() const { return focusNode_; }
  const std::list<TreeNodeID>& getSelection() const { return selection_; }
  // Nesting level: the number of ancestors.
  int getDepth(TreeNodeID node) const;
  bool hasChildren(TreeNodeID node) const;

  // Called by a row's notifyChanged.
  void onItemChanged(SkinXtdTreeItem* item);

  // The type-ahead timer.
  void startTimer();
  void stopTimer();
  // Page-up target, page-down target, first and last fully visible rows.
  void findDisplayedItems(TreeNodeID& pageUp, TreeNodeID& pageDown, TreeNodeID& firstVisible, TreeNodeID& lastVisible);

  INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;

  // IAccessibleStd
  std::wstring getAccName(int child) override;
  int getAccRole(int child) override;
  int getAccState(int child) override;
  void accLocation(int child, RECT& rect) override;
  bool accHitTest(int x, int y, int& child) override;
  bool accNavigate(int direction, int start, int& end) override;
  bool getAccKeyboardShortcut(int child, std::wstring& text) override;
  bool getAccDefaultAction(int child, std::wstring& text) override;
  bool accDoDefaultAction(int child) override;
  bool getAccValue(int child, std::wstring& text) override;
  bool getAccChildCount(int& count) override;
  bool getAccFocus(bool& focused, int& child) override;
  bool getAccSelection(std::set<LONG>& children) override;
  bool accSelect(int child, long flags, bool& noSuchElement) override;
  bool getAccDescription(int child, std::wstring& text) override;
  bool getAccHelp(int child, std::wstring& text) override;
  bool putAccValue(int child, std::wstring value) override;
  HWND getWindowHwnd() override;

  // Owners register and unregister here.
  HandlerList<ISkinXtdTreeListener> listeners_;

 protected:
  void onInsert(SkinXtdTreeItem*& node) override;
  void onErase(SkinXtdTreeItem*& node) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  SkinXtdTree(const SkinXtdTree&) = delete;
  SkinXtdTree& operator=(const SkinXtdTree&) = delete;

  // One displayed row: no ancestor of it is collapsed.
  struct DisplayRow {
    TreeNodeID id;
    int depth;
    int top;  // from the top of the first row, unscrolled
    int height;
    bool collapsed;  // as the layout found it
  };

  // The caches behind every layout and accessibility question.
  void structureChanged();
  void layoutChanged();
  // Whether a change of the row leaves the cached layout as it is.
  bool layoutStillHolds(SkinXtdTreeItem* item);
  // The shown row where the layout placed the item, or null inside a folded
  // group; only for an item the layout now built placed.
  const DisplayRow* placedRow(const SkinXtdTreeItem* item) const;
  // Repaints the part of the client area the row covers; with the layout
  // cached.
  void invalidateRowOf(const SkinXtdTreeItem* item);
  void ensureLayout();
  void ensureOrder();
  void appendSubtree(const NodeList& list, int depth, bool hidden);
  // Position among the displayed rows, or -1.
  int displayIndexOf(TreeNodeID node);
  // The displayed row whose extent holds the unscrolled y, or -1.
  int displayIndexAt(int y);
  int totalHeight();
  bool isDisplayed(TreeNodeID node);
  bool isVisibleOnScreen(TreeNodeID node);
  int scrollPosition() const;
  int clientHeight() const;
  int clientWidth() const;

  void updateScrollBars();
  void setScrollPosition(int position);
  void selectRange(TreeNodeID anchor, TreeNodeID end);
  void selectOnly(TreeNodeID node);
  bool removeFromSelection(TreeNodeID node);
  void removeDescendantsFromSelection(TreeNodeID node, bool& removed);
  void tellListeners();
  void notifyOwner(int code);
  void sendOwnerNotify(UINT code);
  void raise(int event, TreeNodeID node);
  void drawBackgroundImage(CDC& dc, const RECT& client);

  // Keyboard.
  void moveFocusTo(TreeNodeID node, bool caretOnly);
  void keyboardTail();
  TreeNodeID typeAheadSearch();
  TreeNodeID displayedAfter(TreeNodeID node);

  // Accessibility.
  int accIndexOf(TreeNodeID node);
  TreeNodeID nodeAtAccIndex(int index);
  bool accSelectRange(TreeNodeID from, TreeNodeID to, bool add);

  Skin::ManagedFont font_;
  int indent_ = 20;
  bool useAlternateColor_ = false;
  COLORREF alternateColor_ = 0xFFFFFF;
  COLORREF backgroundColor_ = 0;
  ManagedImage backgroundImage_;
  std::vector<std::pair<int, std::wstring>> columns_;
  bool tracking_ = false;
  POINT pressPoint_ = {0, 0};
  TreeNodeID anchorNode_ = InvalidTreeNodeID;
  RECT hitRect_ = {0, 0, 0, 0};
  bool multiSelect_ = false;
  std::list<TreeNodeID> selection_;
  bool shiftDown_ = false;
  TreeNodeID focusNode_ = InvalidTreeNodeID;
  // Kept for the lifetime of the tooltip text it answers with, sized from
  // the text the owner gives (see OnToolTipText).
  std::vector<char> narrowTipBuffer_;
  std::vector<wchar_t> wideTipBuffer_;
  std::wstring typeAhead_;
  bool autoDeleteItems_ = false;
  DefaultControlPropertyHandler propertyHandler_;

  // Displayed rows in order with their tops; valid unless layoutDirty_.
  std::vector<DisplayRow> display_;
  std::unordered_map<TreeNodeID, int> displayIndex_;
  int totalHeight_ = 0;
  bool layoutDirty_ = true;
  // All rows (collapsed ones too) in display order, the accessibility
  // children; valid unless orderDirty_.
  std::vector<TreeNodeID> allRows_;
  std::unordered_map<TreeNodeID, int> allIndex_;
  std::unordered_map<const SkinXtdTreeItem*, TreeNodeID> itemNodes_;
  bool orderDirty_ = true;
  // The number of the layout now built, unique among all trees (rows keep
  // the one that placed them).
  std::uint64_t layout_ = 0;

  AccessibleCOMWrapper accessible_;
};

}  // namespace UI
}  // namespace VRQ
