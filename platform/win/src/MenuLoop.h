#pragma once
// The popup menu loop of TrackPopupMenu, as seen by the rest of the layer.

#include <windows.h>

namespace win {
namespace detail {

// Cancels every menu the calling thread tracks for `owner` (the owner is
// being destroyed).
void cancelMenusOwnedBy(HWND owner);
// An item's rectangle in screen coordinates while its menu is open in a
// popup of the calling thread.
bool popupItemRect(HMENU menu, UINT position, RECT* out);
// After a menu of a window's menu bar closed: -1 or 1 when Left or Right
// asked for the bar's menu beside it, else 0 (the request is taken).
int takeMenuBarStep();
// The next menu this thread opens starts with its first item highlighted,
// as one reached from the keyboard does.
void highlightFirstItemOfNextMenu();

}  // namespace detail
}  // namespace win
