#pragma once
// The skin's rectangles for moving, resizing and maximising a frame window,
// given relative to its client area, and the readers of their property texts.

#include <kernel/base.h>

#include <string>
#include <vector>

namespace VRQ {
namespace UI {

// Kinds 0 to 7 are the resize edges and corners, 8 moves, 9 maximises.
enum FrameHitKind {
  HIT_TOP_LEFT = 0,
  HIT_TOP = 1,
  HIT_TOP_RIGHT = 2,
  HIT_LEFT = 3,
  HIT_RIGHT = 4,
  HIT_BOTTOM_LEFT = 5,
  HIT_BOTTOM = 6,
  HIT_BOTTOM_RIGHT = 7,
  HIT_MOVE = 8,
  HIT_MAXIMIZE = 9
};

struct FrameHitRect {
  RECT rect;  // a negative coordinate counts from the right or bottom edge
  int kind;
};

// A negative left or right becomes area.right + value + 1, otherwise
// area.left + value; top and bottom likewise against area.top and bottom.
void resolveRelativeRect(RECT& out, const RECT& area, const RECT& r);

// "(l,t,r,b),(l,t,r,b)...": appends one entry of `kind` per rectangle.
// Throws InvalidPropertyValueException; entries read before the fault stay.
void parseFrameRects(const std::wstring& value, int kind, std::vector<FrameHitRect>& out);

// "[(l,t,r,b),kind],...": kind one of top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right (trimmed, any case). Same failures.
void parseFrameResizeRects(const std::wstring& value, std::vector<FrameHitRect>& out);

}  // namespace UI
}  // namespace VRQ
