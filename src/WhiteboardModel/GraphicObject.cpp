#include "WhiteboardModel/GraphicObject.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "WhiteboardModel/GraphicObjectVisitor.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/NumberText.h"

namespace VRQ {
namespace Data {

namespace {

const char kDeletePrefix[] = "Delete#";
const char kIdPrefix[] = "comm_final#";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

unsigned int GraphicObject::nextId_ = 0;

bool GraphicPoint::isNear(int px, int py, int tolerance) const {
  return std::llabs(static_cast<long long>(x) - px) <= tolerance &&
         std::llabs(static_cast<long long>(y) - py) <= tolerance;
}

GraphicObjectVisitor::~GraphicObjectVisitor() = default;
void GraphicObjectVisitor::visitObject(GraphicObject&) {}
void GraphicObjectVisitor::visitText(GraphicText& text) { visitObject(static_cast<GraphicObject&>(text)); }
void GraphicObjectVisitor::visitPoly(GraphicPoly& poly) { visitObject(static_cast<GraphicObject&>(poly)); }
void GraphicObjectVisitor::visitOval(GraphicOval& oval) { visitObject(static_cast<GraphicObject&>(oval)); }
void GraphicObjectVisitor::visitRect(GraphicRect& rect) { visitObject(static_cast<GraphicObject&>(rect)); }
void GraphicObjectVisitor::visitLine(GraphicLine& line) { visitObject(static_cast<GraphicObject&>(line)); }

GraphicObject::GraphicObject(int color, int width) : color_(color), selected_(true), width_(width) {
  assignNewId();
}

GraphicObject::GraphicObject(const AttributeMap& attributes) {
  bool named = false;
  auto name = attributes.find("name");
  if (name != attributes.end()) {
    std::string text = name->second;
    if (startsWith(text, kDeletePrefix)) {
      deleted_ = true;
      text.erase(0, sizeof(kDeletePrefix) - 1);
    }
    if (startsWith(text, kIdPrefix)) {
      long id = 0;
      stringToLong(text.substr(sizeof(kIdPrefix) - 1), &id);
      if (id < 0 || id > kMaxId) VRQ_THROW(BadShapeTextException("The shape's id is out of range."));
      id_ = static_cast<int>(id);
      if (id <= kMaxCounterId && static_cast<unsigned int>(id_) >= nextId_)
        nextId_ = static_cast<unsigned int>(id_) + 1;
      named = true;
    }
  }
  // A shape without an id of its own must still be told apart from every
  // other: it takes a fresh one, as a shape drawn here would.
  if (!named) assignNewId();
  auto color = attributes.find("color");
  if (color != attributes.end()) color_ = readShapeInt(color->second);
  auto width = attributes.find("width");
  if (width != attributes.end()) width_ = readShapeInt(width->second);
}

GraphicObject::~GraphicObject() = default;

void GraphicObject::select() { selected_ = true; }
bool GraphicObject::isSelected() { return selected_; }
void GraphicObject::deselect() { selected_ = false; }
int GraphicObject::getWidth() { return width_; }

void GraphicObject::assignNewId() { id_ = static_cast<int>(nextId_++); }

int GraphicObject::nextId() { return static_cast<int>(nextId_); }

int readShapeInt(const std::string& text) {
  long value = 0;
  stringToLong(text, &value);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int readShapeCoordinate(const std::string& fraction, double size) {
  double value = 0.0;
  stringToDouble(fraction, &value);
  // Rounded, not truncated: "0.273224" of 366 is 99.99998, and a shape
  // would creep a pixel upwards with every trip through the text.
  const double pixels = std::round(value * size);
  if (!std::isfinite(pixels) || pixels < -GraphicObject::kMaxCoordinate || pixels > GraphicObject::kMaxCoordinate)
    VRQ_THROW(BadShapeTextException("A coordinate is out of range."));
  return static_cast<int>(pixels);
}

}  // namespace Data
}  // namespace VRQ
