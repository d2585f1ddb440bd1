#pragma once
// The menu table: every menu of the process, looked up by handle under one
// lock of its own. The lock is never held while a window procedure runs, so
// the loop and the drawing code work on copies of a menu's items.

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace win {
namespace detail {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_* bits
  UINT state = 0;          // MFS_* bits
  UINT id = 0;
  HMENU subMenu = nullptr;
  HBITMAP checkedBitmap = nullptr;
  HBITMAP uncheckedBitmap = nullptr;
  HBITMAP bitmap = nullptr;
  ULONG_PTR data = 0;
  std::wstring text;

  bool separator() const { return (type & MFT_SEPARATOR) != 0; }
  bool ownerDraw() const { return (type & MFT_OWNERDRAW) != 0; }
  bool disabled() const { return (state & MFS_GRAYED) != 0; }
  bool grayed() const { return (state & MF_GRAYED) != 0; }
  bool checked() const { return (state & MFS_CHECKED) != 0; }
};

struct Menu {
  HMENU handle = nullptr;
  bool popup = false;
  std::vector<MenuItem> items;
};

using MenuLock = std::unique_lock<std::mutex>;
std::mutex& menuMutex();

// Caller holds menuMutex(). Null (and ERROR_INVALID_MENU_HANDLE) when the
// handle is not a live menu.
Menu* findMenuLocked(HMENU handle);
Menu* menuOrFailLocked(HMENU handle);

struct ItemRef {
  Menu* menu = nullptr;
  size_t index = 0;
  MenuItem& item() const { return menu->items[index]; }
  explicit operator bool() const { return menu != nullptr; }
};
// An item by position, or by command searching sub-menus depth first as
// Windows does; sets ERROR_MENU_ITEM_NOT_FOUND when there is none.
ItemRef findItemLocked(Menu& menu, UINT item, bool byPosition);

// True when `inner` is `outer` or lies somewhere below it.
bool containsMenuLocked(HMENU outer, HMENU inner);

// A copy of a menu's items, for code that calls out (drawing, the loop);
// false when the menu is gone.
bool copyMenu(HMENU handle, Menu& out);

// A top-level window's menu bar and system menu go with the window.
void destroyWindowMenus(HWND hwnd);
// Draws the menu bar line of a window into `hdc` (window coordinates).
void drawMenuBar(HWND hwnd, HDC hdc, const RECT& bar);
// A menu bar item's rectangle in screen coordinates; false when `menu` is
// not the window's bar or there is no such item.
bool barItemRect(HWND hwnd, HMENU menu, UINT position, RECT* out);
// A press on the window's menu bar at a point of the screen: the item there
// opens its menu under it (a plain item is chosen at once). False when no
// item is there.
bool pressMenuBar(HWND hwnd, POINT screen);
// The menu bar from the keyboard (Alt alone, F10): its first item is
// highlighted, Left and Right move the highlight round the bar, Down, Up or
// Return open the menu highlighted, its letter the item it marks, and
// Escape, Alt or a click elsewhere leave the bar. With a letter (Alt with
// it) the bar item it marks opens at once. False when the window has no bar.
bool keyboardMenuBar(HWND hwnd, wchar_t letter);
// Leaves the calling thread's menu bar taken from the keyboard (that of
// `owner` alone, when given); false when there was none.
bool endKeyboardMenuBar(HWND owner = nullptr);
// The character after a label's single &, upper case; 0 for none.
wchar_t mnemonicOf(const MenuItem& item);
// True for a window's copy of the system menu.
bool isSystemMenu(HMENU menu);

}  // namespace detail
}  // namespace win
