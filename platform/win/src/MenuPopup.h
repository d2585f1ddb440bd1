// One open popup of the menu loop: its items as they were when it opened,
// where they lie, which one is highlighted, and the window that shows them.

#pragma once

#include <windows.h>

#include <vector>

#include "MenuStore.h"

namespace win {
namespace detail {

struct PopupLevel {
  HMENU menu = nullptr;
  HWND owner = nullptr;  // receives WM_MEASUREITEM and WM_DRAWITEM
  HWND window = nullptr;
  std::vector<MenuItem> items;
  std::vector<RECT> rects;             // client coordinates of the window
  std::vector<int> acceleratorLefts;  // per item, relative to its rectangle
  SIZE size{};
  int selected = -1;
  int parentIndex = 0;  // the item of the level before that opened this one
};

// Measures the items (asking the owner about owner-drawn ones) and lays
// them out in columns; sets size.
void layoutPopup(PopupLevel& level);
// Makes the (hidden) window that shows the level, of the private menu class.
HWND createPopupWindow(PopupLevel& level);
// Repaints one item.
void invalidateItem(const PopupLevel& level, int index);
// The item under a screen point, -1 over a separator or the border; false
// when the point is outside the window.
bool popupHit(const PopupLevel& level, POINT screen, int* index);

// The state bits of an owner-drawn item (ODS_*).
UINT ownerDrawState(const MenuItem& item, bool selected);

}  // namespace detail
}  // namespace win
