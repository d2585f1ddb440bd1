#pragma once
// One tree view ("SysTreeView32"): its items by handle, expanding and
// collapsing, the caret (its selection) and the states owners give items,
// the rows of the visible items, mouse and keys, and drawing with custom
// draw. Every notification goes to the parent as WM_NOTIFY.

#include <commctrl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ControlSupport.h"
#include "LabelEdit.h"

namespace controls {
namespace detail {

// The space between an item\'s label and its frame.
const int kLabelPadding = 2;

class TreeView {
 public:
  TreeView(HWND hwnd, const CREATESTRUCTW& cs);
  TreeView(const TreeView&) = delete;
  TreeView& operator=(const TreeView&) = delete;

  static constexpr const wchar_t* kProperty = L"controls.TreeView";
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Node {
    HTREEITEM handle = nullptr;
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::wstring text;
    bool callbackText = false;
    int image = 0;
    int selectedImage = 0;
    int childrenFlag = 0;  // cChildren: 1 shows a button without children, I_CHILDRENCALLBACK asks
    UINT state = 0;
    LPARAM lParam = 0;
    int labelWidth = -1;  // as last drawn (custom draw may change the font)
  };

  LRESULT handleTreeMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

  // Items (TreeViewItems.cpp)
  Node* find(HTREEITEM item) const;
  Node* nodeOrRoot(HTREEITEM item) const;
  HTREEITEM insert(const TVINSERTSTRUCTW& in);
  BOOL remove(HTREEITEM item);
  void removeNode(Node* node);
  BOOL getItem(TVITEMW& out);
  BOOL setItem(const TVITEMW& in);
  std::wstring textOf(Node* node);
  bool hasChildren(Node* node);
  int level(const Node* node) const;
  HTREEITEM nextItem(HTREEITEM item, UINT code) const;
  void fillItem(TVITEMW& out, Node* node) const;
  BOOL sortChildren(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM param, bool byText);

  // Expanding and the caret (TreeViewItems.cpp)
  // `user`: asked by the mouse or keys, told every time; otherwise told only
  // until the item has been expanded once.
  BOOL expand(Node* node, UINT code, bool user);
  bool select(Node* node, UINT action);
  void setDropHighlight(Node* node);
  LRESULT notifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT pt = POINT{0, 0});

  // Rows (TreeViewLayout.cpp)
  std::vector<Node*> visibleNodes() const;
  int rowOf(const Node* node) const;  // among the visible items; -1 when hidden
  bool isVisible(const Node* node) const;
  int itemIndent(const Node* node) const;
  bool itemRect(Node* node, bool textOnly, RECT& out);
  // `row` when the caller knows it (-1: found).
  void parts(Node* node, RECT& button, RECT& icon, RECT& label, int row = -1);
  Node* hitTest(POINT pt, UINT& flags);
  int labelWidth(Node* node);
  int visibleCount() const;
  void ensureVisible(Node* node);
  void scrollTo(int top);
  void onScroll(int code);
  void updateScrollBar();
  void invalidateNode(Node* node);
  void measureDefault();

  // Mouse and keys (TreeViewInput.cpp)
  void onButtonDown(POINT pt, bool doubleClick, bool right);
  void onKeyDown(UINT vk);
  void onChar(wchar_t ch);
  // Info tips (TVS_INFOTIP): the tooltip asks, the parent answers for the
  // item under the mouse.
  void createToolTip();
  void onMouseMove(POINT pt);
  void answerToolTip(NMTTDISPINFOW& request);

  // Label editing (TreeViewEdit.cpp)
  HWND editLabel(Node* node);
  void endLabelEdit(bool cancel);

  // Drawing (TreeViewPaint.cpp)
  void paint(HDC dc);
  void drawNode(HDC dc, Node* node, int row, DWORD prePaint);
  LRESULT customDraw(NMTVCUSTOMDRAW& cd, DWORD stage, HDC dc, const RECT& rect, Node* node);

  HWND hwnd_;
  DWORD style_;
  Node root_;
  std::unordered_map<HTREEITEM, std::unique_ptr<Node>> nodes_;
  ULONG_PTR nextHandle_ = 1;
  Node* caret_ = nullptr;
  Node* dropHighlight_ = nullptr;
  int top_ = 0;  // first visible row shown
  int itemHeight_ = 16;
  bool customHeight_ = false;
  int indent_ = 19;
  HFONT font_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HIMAGELIST stateImages_ = nullptr;
  COLORREF background_ = CLR_DEFAULT;
  COLORREF text_ = CLR_DEFAULT;
  bool focused_ = false;
  bool redraw_ = true;
  HWND toolTip_ = nullptr;
  LabelEdit edit_;
  HTREEITEM editItem_ = nullptr;
  bool endingEdit_ = false;
  TypeAhead typeAhead_;
  HTREEITEM tipItem_ = nullptr;
  std::wstring tipText_;
};

}  // namespace detail
}  // namespace controls
