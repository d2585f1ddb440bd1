/*
 * Keeps a text shape as an origin, a box size and the string, and tests clicks and selection
 * rectangles against that box. The far corner is not stored but worked out from the size when
 * needed, so move shifts the origin alone.
 */
#include <climits>

#include "WhiteboardModel/GraphicObjectVisitor.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardModel/ShapeGeometry.h"
#include "WhiteboardModel/ShapeTextEscapes.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

namespace {

int boxSize(int from, int to) {
  // The subtraction is done in 64 bits because two valid ints can lie too far apart: from
  // -2000000000 to 2000000000 is 4000000000, which is rejected here instead of overflowing. A
  // negative size is accepted.
  const long long size = static_cast<long long>(to) - from;
  if (size < INT_MIN || size > INT_MAX) VRQ_THROW(BadShapeTextException("The text box is out of range."));
  return static_cast<int>(size);
}

}  // namespace

GraphicText::GraphicText(int x, int y, int color) : GraphicObject(color, 1), origin_(x, y) {}

GraphicText::GraphicText(const AttributeMap& attributes) : GraphicObject(attributes) {
  const ShapeCanvas canvas(attributes);
  origin_ = canvas.point(attributes, "startx", "starty");
  const GraphicPoint end = canvas.point(attributes, "endx", "endy");
  auto text = attributes.find("string");
  // Without a string the size stays 0 by 0, and since hitTest needs a point strictly inside, such
  // a text cannot be hit by a click.
  if (text != attributes.end()) {
    text_ = fromUtf8(unescapeShapeText(text->second));
    textWidth_ = boxSize(origin_.x, end.x);
    textHeight_ = boxSize(origin_.y, end.y);
  }
}

void GraphicText::accept(GraphicObjectVisitor* visitor) {
  if (visitor != nullptr) visitor->visitText(*this);
}

bool GraphicText::hitTest(int x, int y, bool keep) {
  if (!keep) selected_ = false;
  const GraphicPoint end(origin_.x + textWidth_, origin_.y + textHeight_);
  GraphicPoint min, max;
  // The size may be negative, so the corners are put in order first.
  normalise(origin_, end, min, max);
  if (strictlyInside(x, y, min, max)) select();
  return isSelected();
}

bool GraphicText::selectInRect(int left, int top, int right, int bottom, bool keep) {
  if (!keep) selected_ = false;
  const GraphicPoint end(origin_.x + textWidth_, origin_.y + textHeight_);
  if (boxInRect(origin_, end, left, top, right, bottom)) select();
  return isSelected();
}

int GraphicText::getExtentX() { return textWidth_; }
int GraphicText::getExtentY() { return textHeight_; }

void GraphicText::move(int dx, int dy) {
  if (isSelected()) origin_.offset(dx, dy);
}

void GraphicText::setText(const std::wstring& text, int width, int height) {
  text_ = text;
  textWidth_ = width;
  textHeight_ = height;
}

}  // namespace Data
}  // namespace VRQ
