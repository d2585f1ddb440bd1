#pragma once
// Narrowing a control to its text within the bounds it was given: the span
// [left, right) shrinks to `width` on the side its horizontal alignment
// names and never grows.

namespace VRQ {
namespace UI {

// Horizontal alignment codes: 0 left, 1 right, 2 centre. False for any
// other code, leaving the span as it was.
bool fitSpanToWidth(int horizontalAlignment, int width, int& left, int& right);

}  // namespace UI
}  // namespace VRQ
