#include "Controls/ButtonContentLayout.h"

#include <algorithm>

#include "Skin/PropertyMarshaller.h"

namespace VRQ {
namespace UI {

namespace {

RECT sizedRect(SIZE size) { return RECT{0, 0, size.cx, size.cy}; }

}  // namespace

bool ButtonContentLayout::together() const {
  return hasImage && hasText && imageAnchor != 0 && textAlignment == imageAlignment;
}

UINT ButtonContentLayout::horizontalFormat() const {
  switch (textAlignment.second) {
    case 1:
      return DT_RIGHT;
    case 2:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

RECT ButtonContentLayout::textLimits() const {
  if (textRectGiven) return textRect;
  RECT limits = area;
  if (together()) {
    if (imageAnchor == Skin::ANCHOR_LEFT || imageAnchor == Skin::ANCHOR_RIGHT) limits.right = area.right - imageSize.cx;
    if (imageAnchor == Skin::ANCHOR_TOP || imageAnchor == Skin::ANCHOR_BOTTOM)
      limits.bottom = area.bottom - imageSize.cy;
  }
  return limits;
}

void ButtonContentLayout::place(SIZE measuredText, RECT& image, RECT& text) const {
  image = sizedRect(imageSize);
  text = sizedRect(measuredText);
  if (!together() || textRectGiven) {
    alignRect(image, area, imageAlignment);
    if (textRectGiven) {
      OffsetRect(&text, textRect.left, textRect.top);
      alignRect(text, textRect, textAlignment);
      text.left = std::max(text.left, textRect.left);
      text.top = std::max(text.top, textRect.top);
      text.right = std::min(text.right, textRect.right);
      text.bottom = std::min(text.bottom, textRect.bottom);
    } else {
      alignRect(text, area, textAlignment);
    }
    return;
  }
  const bool sideBySide = imageAnchor == Skin::ANCHOR_LEFT || imageAnchor == Skin::ANCHOR_RIGHT;
  SIZE box;
  if (sideBySide) {
    box.cx = imageSize.cx + measuredText.cx;
    box.cy = std::max(imageSize.cy, measuredText.cy);
  } else {
    box.cx = std::max(imageSize.cx, measuredText.cx);
    box.cy = imageSize.cy + measuredText.cy;
  }
  RECT boxRect = sizedRect(box);
  alignRect(boxRect, area, imageAlignment);
  const int v = imageAlignment.first;
  const int h = imageAlignment.second;
  const int left = 0, right = 1, top = 0, bottom = 1;
  switch (imageAnchor) {
    case Skin::ANCHOR_LEFT:
      alignRect(image, boxRect, {v, left});
      alignRect(text, boxRect, {v, right});
      break;
    case Skin::ANCHOR_RIGHT:
      alignRect(image, boxRect, {v, right});
      alignRect(text, boxRect, {v, left});
      break;
    case Skin::ANCHOR_TOP:
      alignRect(image, boxRect, {top, h});
      alignRect(text, boxRect, {bottom, h});
      break;
    default:
      alignRect(image, boxRect, {bottom, h});
      alignRect(text, boxRect, {top, h});
      break;
  }
}

}  // namespace UI
}  // namespace VRQ
