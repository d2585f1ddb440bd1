#pragma once
// The frame of a window: what its style takes from the window rectangle,
// where the caption and its buttons lie, and the default hit test.

#include <windows.h>

namespace win {
namespace detail {

struct Window;

// Thickness of the frame on each side (the caption and menu bar included
// in the top), for a window of this style.
RECT frameInsets(DWORD style, DWORD exStyle, bool menu);
// The client rectangle the default WM_NCCALCSIZE makes of a window rectangle.
RECT defaultClientRect(const RECT& window, DWORD style, DWORD exStyle, bool menu);

enum class CaptionPart { Caption, SysMenu, Close, Maximize, Minimize };
// The part of the caption in window coordinates; empty when absent.
RECT captionPartRect(const RECT& windowSize, DWORD style, DWORD exStyle, CaptionPart part);

// What DefWindowProc answers to WM_NCHITTEST; caller holds user().lock.
LRESULT defaultHitTestLocked(const Window& w, POINT screen);

}  // namespace detail
}  // namespace win
