#pragma once
// Where a window made at the default place first shows.

#include <windows.h>

namespace win {
namespace detail {

// A top-level window (overlapped or pop-up) made at CW_USEDEFAULT and not
// placed since is centred, as it first shows, on its visible owner or else
// on the work area, and kept inside the work area; any other window is
// left alone.
void placeOnFirstShow(HWND hwnd);

}  // namespace detail
}  // namespace win
