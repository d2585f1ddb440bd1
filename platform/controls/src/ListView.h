#pragma once
// One list view ("SysListView32"): items with sub-item texts and states (or
// only a count and states with LVS_OWNERDATA), columns kept by its header
// child, report and list layouts, selection by mouse and keys, label
// editing with an edit child, and owner, custom or default drawing. Every
// notification goes to the parent as WM_NOTIFY.

#include <commctrl.h>

#include <string>
#include <vector>

#include "ControlSupport.h"
#include "LabelEdit.h"

namespace controls {
namespace detail {

class ListView {
 public:
  ListView(HWND hwnd, const CREATESTRUCTW& cs);
  ListView(const ListView&) = delete;
  ListView& operator=(const ListView&) = delete;

  static constexpr const wchar_t* kProperty = L"controls.ListView";
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Item {
    std::vector<std::wstring> texts;  // by sub-item
    std::vector<bool> callback;       // texts the parent supplies (LPSTR_TEXTCALLBACKW)
    int image = 0;
    LPARAM lParam = 0;
    UINT state = 0;
    int indent = 0;
  };

  LRESULT handleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  LRESULT handleHeaderNotify(NMHDR* hdr);

  DWORD view() const { return style_ & LVS_TYPEMASK; }
  bool report() const { return view() == LVS_REPORT; }
  bool ownerData() const { return (style_ & LVS_OWNERDATA) != 0; }
  bool ownerDraw() const { return report() && (style_ & LVS_OWNERDRAWFIXED); }
  bool single() const { return (style_ & LVS_SINGLESEL) != 0; }
  bool fullRow() const { return (exStyle_ & LVS_EX_FULLROWSELECT) || ownerDraw(); }
  int count() const { return static_cast<int>(items_.size()); }
  bool valid(int item) const { return item >= 0 && item < count(); }

  // Items (ListViewItems.cpp)
  int insertItem(const LVITEMW& in);
  BOOL deleteItem(int item);
  BOOL deleteAll();
  BOOL setCount(int n);
  BOOL getItem(LVITEMW& out);
  BOOL setItem(const LVITEMW& in);
  int copyText(int item, int subItem, LPWSTR buffer, int size);
  BOOL setText(int item, int subItem, LPCWSTR text);
  std::wstring textOf(int item, int subItem);
  int imageOf(int item);
  LPARAM paramOf(int item) const;
  int findItem(int start, const LVFINDINFOW& find);
  BOOL sortItems(PFNLVCOMPARE compare, LPARAM sortParam);
  int sortedPosition(const std::wstring& text);
  void forgetRow(int item);

  // States and selection (ListViewSelection.cpp)
  UINT stateOf(int item) const { return valid(item) ? items_[static_cast<size_t>(item)].state : 0; }
  // Sends LVN_ITEMCHANGING (a non-zero answer refuses) and LVN_ITEMCHANGED.
  // Selecting in a single-selection list and focusing take the state from
  // the other rows first. False when refused.
  bool changeState(int item, UINT mask, UINT value);
  BOOL setItemState(int item, UINT mask, UINT value);
  int nextItem(int start, UINT flags) const;
  int focusedItem() const;
  // The row that shows the keyboard's mark: the focused row, or the first
  // while no row has the focus state, where the keys start from.
  int caretItem() const;
  int selectedCount() const;
  // What a user's choice does: `item` alone selected and focused.
  void selectOnly(int item);
  // Rows between the selection mark and `item` selected; others cleared
  // unless `keepOthers`.
  void selectRange(int item, bool keepOthers);
  void clearSelection();
  LRESULT notifyItem(UINT code, int item, UINT newState, UINT oldState, UINT changed);

  // Columns, geometry and scrolling (ListViewLayout.cpp)
  int columnCount() const;
  int insertColumn(int column, const LVCOLUMNW& in);
  BOOL deleteColumn(int column);
  BOOL getColumn(int column, LVCOLUMNW& out) const;
  BOOL setColumn(int column, const LVCOLUMNW& in);
  int columnWidth(int column) const;
  BOOL setColumnWidth(int column, int width);
  int autoWidth(int column, bool withHeader);
  std::vector<int> columnOrder() const;
  // Left and right of a column in client coordinates.
  void columnSpan(int column, int& left, int& right) const;
  int totalWidth() const;
  int headerHeight() const;
  void layoutHeader();
  void measure();
  int rowsPerPage() const;
  int perColumn() const;
  int listColumnWidth() const;
  RECT clientArea() const;
  bool itemRect(int item, int code, RECT& out) const;
  bool subItemRect(int item, int column, int code, RECT& out) const;
  void iconAndLabel(int item, RECT& icon, RECT& label) const;
  int hitTest(LVHITTESTINFO& info, bool subItems) const;
  int firstVisible() const;
  int lastVisible() const;
  void ensureVisible(int item, bool partialOk);
  void scrollTo(int top, int x);
  void scrollBy(int dx, int dy);
  void onScroll(bool vertical, int code);
  void updateScrollBars();
  int stringWidth(const std::wstring& text) const;
  void invalidateItem(int item);

  // Mouse and keys (ListViewInput.cpp)
  void onButtonDown(POINT pt, WPARAM keys, bool doubleClick, bool right);
  void onButtonUp(POINT pt, bool right);
  void clicked(int item, int subItem, POINT pt, bool right);
  void onKeyDown(UINT vk);
  void onChar(wchar_t ch);
  int keyTarget(UINT vk) const;
  LRESULT notifyActivate(UINT code, int item, int subItem, POINT pt);

  // Label editing (ListViewEdit.cpp)
  HWND editLabel(int item);
  void endLabelEdit(bool cancel);

  // Drawing (ListViewPaint.cpp)
  void paint(HDC dc);
  void paintRow(HDC dc, int item, DWORD prePaintAnswer);
  void drawCell(HDC dc, int item, int column, const RECT& cell, COLORREF text, COLORREF back, bool selectedBand);
  void drawOwnerRow(HDC dc, int item);
  LRESULT customDraw(NMLVCUSTOMDRAW& cd, DWORD stage, HDC dc, const RECT& rect, int item, int subItem);
  bool showsSelection() const;

  HWND hwnd_;
  DWORD style_;
  DWORD exStyle_ = 0;
  HWND header_ = nullptr;
  std::vector<Item> items_;
  std::vector<int> subItems_;  // sub-item shown by each list-view column
  int selectionMark_ = -1;
  int top_ = 0;      // report: first row shown; list: first column shown
  int scrollX_ = 0;  // report: pixels scrolled to the left
  int rowHeight_ = 16;
  int listWidth_ = 0;  // list mode column width; 0 while automatic
  HFONT font_ = nullptr;
  HIMAGELIST images_[3] = {nullptr, nullptr, nullptr};
  COLORREF background_;
  COLORREF text_;
  COLORREF textBackground_;
  UINT callbackMask_ = 0;
  bool focused_ = false;
  bool redraw_ = true;
  LabelEdit edit_;
  int editItem_ = -1;
  static constexpr UINT_PTR kEditTimer = 1;
  int editRow_ = -1;  // waits for the edit timer
  TypeAhead typeAhead_;
  bool endingEdit_ = false;
  int pressItem_ = -1;
  int pressSubItem_ = -1;
  bool pressRight_ = false;
  POINT pressAt_{0, 0};
  int layoutDepth_ = 0;
};

}  // namespace detail
}  // namespace controls
