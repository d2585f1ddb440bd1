#pragma once
// Which menu object draws and measures an owner-drawn menu item, for the
// default handlers of WM_DRAWITEM and WM_MEASUREITEM.

#include <windows.h>

class CMenu;

namespace mfc {

// The attached menu object that holds the item with this id, searched in the
// menu `owner` is tracking through CMenu, else in its menu bar; an item
// without an object of its own goes to the nearest menu above it that has one.
CMenu* menuForMeasure(HWND owner, UINT itemID);

}  // namespace mfc
