#pragma once
// The system's menu check mark, black, combined into a picture with SRCAND so
// that it keeps the picture's background: the mark of checked menu entries
// and task links.

#include <windows.h>

namespace VRQ {
namespace UI {

enum class CheckMarkResult { Drawn, NoMemoryDC, NoBitmap, NoSelection };

// The mark fills (x, y, width, height) of `target`.
CheckMarkResult drawMenuCheckMark(HDC target, int x, int y, int width, int height);

// The failure's text for the error channel ("Could not create memory DC",
// "Could not create a memory bitmap", "Could not select bitmap"); empty when drawn.
const char* checkMarkFailureText(CheckMarkResult result);

}  // namespace UI
}  // namespace VRQ
