#pragma once
// Where a push button puts its picture and its text inside its client area.
// Kept apart from the button so that the arithmetic can be checked without
// a window or a device context: the caller measures the text itself.

#include <windows.h>

#include "ImageEngine/AlignRect.h"

namespace VRQ {
namespace UI {

struct ButtonContentLayout {
  // The client area, already moved for an inset look.
  RECT area = {0, 0, 0, 0};
  // The picture (or icon) size; empty when there is neither.
  SIZE imageSize = {0, 0};
  // A loaded picture (an icon alone does not count).
  bool hasImage = false;
  bool hasText = false;
  AlignmentPair imageAlignment = {2, 2};
  AlignmentPair textAlignment = {2, 2};
  // Single-anchor code: 0 none, 1 left, 2 right, 4 top, 8 bottom.
  int imageAnchor = 0;
  bool textRectGiven = false;
  RECT textRect = {0, 0, 0, 0};

  // Picture and text are laid out as one box, the picture on the anchor's side.
  bool together() const;
  // DT_LEFT, DT_RIGHT or DT_CENTER for the text's horizontal alignment.
  UINT horizontalFormat() const;
  // The rectangle whose width the text is measured (word-wrapped) within.
  RECT textLimits() const;
  // Places the picture and the measured text.
  void place(SIZE measuredText, RECT& image, RECT& text) const;
};

}  // namespace UI
}  // namespace VRQ
