#pragma once
// Making the window of a plain skinned control without the framework's
// creation hook: the window is made on its own and its object takes it over
// once it exists, so the messages of its creation go straight to the window
// class's own procedure instead of being handed on by the framework. For
// objects that do nothing with those messages.

#include <windows.h>

class CWnd;

namespace VRQ {
namespace UI {

// A child window `id` of `parent` at `place`, subclassed by `object`; false,
// with no window left, when either step fails.
bool createTakenOver(CWnd& object, DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& place,
                     CWnd* parent, UINT id);
// The two steps apart: the window made (null when it cannot be), then taken
// over by `object` (false, with the window destroyed, when it cannot be).
HWND createForTakeOver(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& place, CWnd* parent,
                       UINT id);
bool takeOver(CWnd& object, HWND window);

}  // namespace UI
}  // namespace VRQ
