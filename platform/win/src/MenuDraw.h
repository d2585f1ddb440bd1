#pragma once
// How menu items look: the menu font, the sizes of items and their
// drawing in the look in use, shared by the menu bar and the popups of the
// menu loop.

#include <windows.h>

#include <vector>

namespace win {
namespace detail {

struct MenuItem;

HFONT menuFont();

// Width of the label (the text before a tab) and of the accelerator text
// (after it), with & taken as the mnemonic mark.
SIZE labelExtent(HDC hdc, const MenuItem& item);
int acceleratorWidth(HDC hdc, const MenuItem& item);

// Column widths inside a popup: the check mark column on the left and the
// sub-menu arrow column on the right.
int checkColumnWidth();
int arrowColumnWidth();
int separatorHeight();
int popupItemHeight();
// Room the look adds around what an owner measured for its item.
SIZE ownerItemPadding();
int popupBorder();

// Draws an item that is not owner-drawn. `acceleratorLeft` is where the
// accelerator column starts, relative to rect.left.
void drawPopupItem(HDC hdc, const MenuItem& item, const RECT& rect, bool selected, int acceleratorLeft);
void drawBarItem(HDC hdc, const MenuItem& item, const RECT& rect, bool highlighted = false);
// The sub-menu arrow at the end of an item, which owner-drawn items get too.
void drawSubMenuArrow(HDC hdc, const RECT& rect);

// The items of a menu bar laid out in `bar` (one line, cut at its end).
std::vector<RECT> barItemRects(HDC hdc, const std::vector<MenuItem>& items, const RECT& bar);

}  // namespace detail
}  // namespace win
