#pragma once
// Layout helpers of the small fixed-template dialogs: controls made to fit
// their translated texts at run time.

class CWnd;

namespace VRQ {
namespace UI {

// Sets the text of `key` on the control and answers by how many pixels the
// control is narrower than the text plus 20 (negative when it is wider).
// With `resize` the control takes that width, growing to the right or, when
// `growRight` is false, to the left.
int fitControlToText(CWnd* control, const wchar_t* key, bool resize, bool growRight);
// Moves a child window by (dx, dy), keeping its size and z-order.
void moveControlBy(CWnd* control, int dx, int dy);
// Moves the four edges outward by the given amounts (inward when negative).
void growControlEdges(CWnd* window, int left, int top, int right, int bottom);

}  // namespace UI
}  // namespace VRQ
