#pragma once
// The five kinds of whiteboard shape. Each has a constructor for a shape
// drawn here (selected, with a handle ready for the drag that follows the
// press) and one that reads it from the attributes of its line.

#include <string>
#include <vector>

#include "WhiteboardModel/GraphicObject.h"
#include "WhiteboardModel/GraphicPoint.h"

namespace VRQ {
namespace Data {

// A shape spanned by two points, with the handle the next drag moves (0:
// the whole shape; each kind numbers its own).
class GraphicSpan : public GraphicObject {
 public:
  bool selectInRect(int left, int top, int right, int bottom, bool keep) override;
  void deselect() override;
  int getExtentX() override;
  int getExtentY() override;

  const GraphicPoint& getStart() const { return start_; }
  const GraphicPoint& getEnd() const { return end_; }
  int getHandle() const { return handle_; }

 protected:
  // Drawn here: both points at the press, `handle` ready for the drag.
  GraphicSpan(int x, int y, int color, int width, int handle);
  // Read from the line's start and end points.
  explicit GraphicSpan(const AttributeMap& attributes);

  GraphicPoint start_;
  GraphicPoint end_;
  int handle_ = 0;
};

class GraphicLine : public GraphicSpan {
 public:
  // Handles: 0 the whole line, 1 the start point, 2 the end point.
  GraphicLine(int x, int y, int color, int width);
  explicit GraphicLine(const AttributeMap& attributes);

  void accept(GraphicObjectVisitor* visitor) override;
  bool hitTest(int x, int y, bool keep) override;
  void move(int dx, int dy) override;
};

class GraphicRect : public GraphicSpan {
 public:
  // Handles: 0 the whole rectangle, 1 the start corner, 2 (end.x, start.y),
  // 3 (start.x, end.y), 4 the end corner.
  GraphicRect(int x, int y, int color, int width, bool outline);
  GraphicRect(const AttributeMap& attributes, bool outline);

  void accept(GraphicObjectVisitor* visitor) override;
  bool hitTest(int x, int y, bool keep) override;
  void move(int dx, int dy) override;

  bool isOutline() const { return outline_; }

 protected:
  bool outline_ = true;
};

// Inscribed in its rectangle, and hit as the rectangle is.
class GraphicOval : public GraphicRect {
 public:
  GraphicOval(int x, int y, int color, int width, bool outline);
  GraphicOval(const AttributeMap& attributes, bool outline);

  void accept(GraphicObjectVisitor* visitor) override;
};

class GraphicPoly : public GraphicObject {
 public:
  static constexpr int kMaxPoints = 30;

  GraphicPoly(int x, int y, int color, int width, bool outline);
  GraphicPoly(const AttributeMap& attributes, bool outline);

  void accept(GraphicObjectVisitor* visitor) override;
  bool hitTest(int x, int y, bool keep) override;
  bool selectInRect(int left, int top, int right, int bottom, bool keep) override;
  void deselect() override;
  int getExtentX() override;
  int getExtentY() override;
  void move(int dx, int dy) override;

  int getPointCount() const { return static_cast<int>(points_.size()); }
  const GraphicPoint& getPoint(int index) const { return points_.at(static_cast<std::size_t>(index)); }
  bool isOutline() const { return outline_; }
  int getSelectedPoint() const { return selectedPoint_; }
  // False, and nothing changes, when the polygon has kMaxPoints already; the
  // new point becomes the one the next drag moves.
  bool addPoint(int x, int y);

 protected:
  void computeBounds();

  std::vector<GraphicPoint> points_;
  int selectedPoint_ = -1;
  GraphicPoint min_;
  GraphicPoint max_;
  bool outline_ = true;
};

class GraphicText : public GraphicObject {
 public:
  // The size of the box a text being placed shows before it has a text.
  static constexpr int kPlaceholderWidth = 60;
  static constexpr int kPlaceholderHeight = 20;

  GraphicText(int x, int y, int color);
  explicit GraphicText(const AttributeMap& attributes);

  void accept(GraphicObjectVisitor* visitor) override;
  bool hitTest(int x, int y, bool keep) override;
  bool selectInRect(int left, int top, int right, int bottom, bool keep) override;
  int getExtentX() override;
  int getExtentY() override;
  void move(int dx, int dy) override;

  const GraphicPoint& getOrigin() const { return origin_; }
  std::wstring getText() const { return text_; }
  // The text and the size of the box it takes in the sketch area's font.
  void setText(const std::wstring& text, int width, int height);

 protected:
  GraphicPoint origin_;
  int textWidth_ = 0;
  int textHeight_ = 0;
  std::wstring text_;
};

}  // namespace Data
}  // namespace VRQ
