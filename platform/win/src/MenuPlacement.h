#pragma once
// Where the popups of the menu loop go on the screen.

#include <windows.h>

namespace win {
namespace detail {

// The tracked menu's popup at a point, aligned by the TPM_* flags, kept off
// the exclusion rectangle and inside the work area.
RECT placePopup(SIZE size, POINT at, UINT flags, const RECT* exclude);
// A sub-menu beside the item that opens it (screen coordinates), on its
// right when it fits, else on its left.
RECT placeSubMenu(SIZE size, const RECT& parentItem);

}  // namespace detail
}  // namespace win
