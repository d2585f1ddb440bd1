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

}  // namespace detail
}  // namespace win
