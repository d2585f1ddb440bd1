#pragma once
// One list box: its items, selection, scrolling, input and drawing. The
// "LISTBOX" class and a combo box's list ("ComboLBox") are both this; a
// combo's list tells its combo about the user's choices and asks the combo's
// parent to measure and compare its items.

#include <win/dialogs.h>
#include <win/ownerdraw.h>
#include <windows.h>

#include <string>
#include <vector>

namespace controls {
namespace detail {

class ComboBox;

class ListBox {
 public:
  ListBox(HWND hwnd, const CREATESTRUCTW& cs, ComboBox* combo);
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;

  // The object behind a window of either list class; null for other windows.
  static ListBox* from(HWND hwnd);
  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // What a combo box needs of its list.
  int count() const { return static_cast<int>(items_.size()); }
  int curSel() const { return curSel_; }
  int itemHeight(int index) const;
  // Selects without telling anyone (the mouse hovering over an open list, a
  // cancelled choice being taken back).
  void selectQuietly(int index);
  // While a combo's list is open it follows the mouse; `buttonHeld` when the
  // press that opened it has not been released yet.
  void startDropTracking(bool buttonHeld);
  void stopDropTracking();
  bool dropTracking() const { return dropTracking_; }
  const std::wstring* textOf(int index) const;
  ULONG_PTR dataOf(int index) const;

 private:
  struct Item {
    std::wstring text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;
  };

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

  // Items (ListBoxItems.cpp)
  bool ownerDrawn() const { return (style_ & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool variable() const { return (style_ & LBS_OWNERDRAWVARIABLE) != 0; }
  bool hasStrings() const { return !ownerDrawn() || (style_ & LBS_HASSTRINGS); }
  bool multi() const { return (style_ & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  bool extended() const { return (style_ & LBS_EXTENDEDSEL) != 0; }
  bool validIndex(int index) const { return index >= 0 && index < count(); }
  int sortedPosition(const Item& item);
  int insert(int index, LPARAM value, bool sorted);
  int remove(int index);
  void removeAll();
  void sendDeleteItem(int index);
  int find(int start, LPARAM value, bool exact) const;
  int copyText(int index, LPWSTR buffer) const;
  int textLength(int index) const;
  void measure(int index);
  int compareItems(const Item& a, int indexB);

  // Selection and scrolling (ListBoxSelection.cpp)
  bool isSelected(int index) const;
  std::vector<int> selection() const;
  int setCurSel(int index);
  int setSel(bool select, int index);
  void selectRange(int from, int to, bool select);
  void setCaret(int index, bool scroll);
  // The item that shows the keyboard's mark: the caret, which starts at the
  // first item. -1 when the list is empty.
  int shownCaret() const { return caret_ >= 0 || count() == 0 ? caret_ : 0; }
  void setTop(int index);
  int maxTop() const;
  int fullItemsOnPage(int fromTop) const;
  void ensureVisible(int index);
  bool itemRect(int index, RECT* rect) const;
  int itemFromY(int y) const;
  LRESULT itemFromPoint(POINT pt) const;
  void notify(int code);
  void updateScrollBar();
  void clientSize(int& width, int& height) const;

  // Input (ListBoxInput.cpp)
  void onButtonDown(POINT pt, WPARAM keys, bool doubleClick);
  void onMouseMove(POINT pt, WPARAM keys);
  void onButtonUp(POINT pt);
  void onDropButtonDown(POINT pt);
  void onDropButtonUp(POINT pt);
  void onKeyDown(UINT vk);
  void onChar(wchar_t ch);
  void moveTo(int target, bool shift, bool control);
  void onVScroll(int code);
  void onWheel(int delta);
  void beginUserChange();
  void endUserChange();

  // Drawing (ListBoxPaint.cpp)
  void paint();
  void drawItem(HDC hdc, int index, UINT action, HBRUSH background);
  void drawItemNow(int index, UINT action);
  void invalidateItem(int index);
  void selectionChanged(int index);
  void caretChanged(int oldCaret);
  void redrawFocus(int index);
  HBRUSH controlColour(HDC hdc);
  HFONT currentFont() const;
  void setFont(HFONT font, bool redraw);
  int fontHeight() const;
  bool canDrawNow() const;
  HWND notifyWindow() const;
  HWND ownerDrawTarget() const;
  UINT ownerDrawType() const;
  UINT ownerDrawId() const;
  HWND ownerDrawItemWindow() const;

  HWND hwnd_;
  DWORD style_;
  ComboBox* combo_;
  HWND comboHwnd_ = nullptr;
  std::vector<Item> items_;
  int curSel_ = -1;  // single selection
  int caret_ = -1;
  int anchor_ = -1;
  int top_ = 0;
  int itemHeight_ = 0;  // fixed height, and the proposal for variable items
  int horizontalExtent_ = 0;
  HFONT font_ = nullptr;
  bool focused_ = false;
  bool redraw_ = true;
  bool tracking_ = false;  // a press being dragged over the items
  bool dropTracking_ = false;
  bool dropButtonHeld_ = false;
  std::vector<int> selectionAtPress_;
  int userChangeDepth_ = 0;
};

}  // namespace detail
}  // namespace controls
