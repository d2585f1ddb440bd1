#pragma once
// The base of the whiteboard's shapes: colour, pen width, the id both
// parties share, the local selection, and the deletion mark a shape carries
// when it is sent as a deletion record.

#include "WhiteboardModel/AttributeMap.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Data {

class GraphicObjectVisitor;

// A line of shape text that cannot become a shape: missing or unreadable
// values where a shape needs them, an id out of range, coordinates outside
// the pixel range.
VRQ_DECLARE_EXCEPTION(BadShapeTextException, VRQException);

class GraphicObject {
 public:
  // The click tolerance in pixels, in x and in y.
  static constexpr int kTolerance = 8;
  // The largest id a received shape may carry. Ids at the top of the int
  // range would wrap the local id counter and hand out ids already in use.
  static constexpr long kMaxId = 2000000000L;
  // The largest received id that moves the local id counter past itself:
  // the ids this side makes then stay far below kMaxId, so the other party
  // always takes them.
  static constexpr long kMaxCounterId = 1000000000L;
  // The farthest a received coordinate may lie from the origin: far beyond
  // any screen, and far enough from the int range that drags and drawing
  // never overflow.
  static constexpr int kMaxCoordinate = 1 << 20;
  // Opaque black in ARGB: the colour of a shape whose line names none.
  static constexpr int kDefaultColor = static_cast<int>(0xFF000000u);

  // A shape drawn here: selected, with the next local id.
  GraphicObject(int color, int width);
  // A shape read from its line's common attributes; throws
  // BadShapeTextException for an id beyond kMaxId.
  explicit GraphicObject(const AttributeMap& attributes);
  GraphicObject(const GraphicObject&) = delete;
  GraphicObject& operator=(const GraphicObject&) = delete;
  virtual ~GraphicObject();

  virtual void accept(GraphicObjectVisitor* visitor) = 0;
  // A click at (x, y); `keep` leaves a selected shape selected when the click misses it.
  virtual bool hitTest(int x, int y, bool keep) = 0;
  virtual void select();
  // Selected when it lies wholly and strictly inside the rectangle.
  virtual bool selectInRect(int left, int top, int right, int bottom, bool keep) = 0;
  virtual bool isSelected();
  virtual void deselect();
  virtual int getExtentX() = 0;
  virtual int getExtentY() = 0;
  virtual int getWidth();
  // One drag step: the active handle, or the whole shape when it is selected.
  virtual void move(int dx, int dy) = 0;

  int getColor() const { return color_; }
  int getId() const { return id_; }
  bool isDeleted() const { return deleted_; }
  void markDeleted() { deleted_ = true; }
  void assignNewId();

  // The id the next local shape takes.
  static int nextId();

 protected:
  int color_ = kDefaultColor;
  bool selected_ = false;
  int width_ = 1;
  int id_ = 0;
  bool deleted_ = false;

  static unsigned int nextId_;
};

// The integer of a shape text value as strtol reads it ("12px" gives 12,
// "abc" 0), held to the int range as a 32-bit strtol holds it.
int readShapeInt(const std::string& text);
// A coordinate: the fraction of the canvas size, rounded to the nearest
// pixel; throws BadShapeTextException beyond kMaxCoordinate.
int readShapeCoordinate(const std::string& fraction, double size);

}  // namespace Data
}  // namespace VRQ
