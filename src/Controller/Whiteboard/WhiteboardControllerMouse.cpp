#include <algorithm>
#include <vector>

#include "Controller/Whiteboard/AddPointVisitor.h"
#include "Controller/Whiteboard/WhiteboardController.h"
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "ViewKit/Dialogs/UIUtils.h"

namespace VRQ {
namespace Controller {

void WhiteboardController::startShape(Data::GraphicObject* object) {
  objects_.push_back(object);
  newObject_ = currentObject_ = object;
}

void WhiteboardController::pressPolygon(int x, int y, bool outline) {
  auto* polygon = dynamic_cast<Data::GraphicPoly*>(currentObject_);
  if (polygon != nullptr && polygon->isOutline() == outline) {
    bool added = false;
    AddPointVisitor addPoint(&added, x, y);
    polygon->accept(&addPoint);
    if (!added) {
      messageBox(this, L"WHITEBOARD_MAXPOLYPOINTS_ERROR_MSG", L"WHITEBOARD_MAXPOLYPOINTS_ERROR_TITLE", kOk,
                 kWarningIcon);
      deselectAll();
    }
    return;
  }
  deselectAll();
  startShape(new Data::GraphicPoly(x, y, penColor_, penWidth_, outline));
}

void WhiteboardController::onMouseDown(int x, int y, bool keep) {
  mouseDown_ = true;
  switch (tool_) {
    case TOOL_SELECT:
      selecting_ = true;
      selectionStart_.set(x, y);
      // A click selects as the delete tool does.
      [[fallthrough]];
    case TOOL_DELETE:
      if (!keep) deselectAll();
      for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        if (!(*it)->hitTest(x, y, keep)) continue;
        selecting_ = false;
        currentObject_ = *it;
        if (!keep) break;
      }
      break;
    case TOOL_LINE:
      deselectAll();
      startShape(new Data::GraphicLine(x, y, penColor_, penWidth_));
      break;
    case TOOL_EMPTY_OVAL:
    case TOOL_SOLID_OVAL:
      deselectAll();
      startShape(new Data::GraphicOval(x, y, penColor_, penWidth_, tool_ == TOOL_EMPTY_OVAL));
      break;
    case TOOL_EMPTY_RECT:
    case TOOL_SOLID_RECT:
      deselectAll();
      startShape(new Data::GraphicRect(x, y, penColor_, penWidth_, tool_ == TOOL_EMPTY_RECT));
      break;
    case TOOL_EMPTY_POLYGON:
    case TOOL_SOLID_POLYGON:
      pressPolygon(x, y, tool_ == TOOL_EMPTY_POLYGON);
      break;
    case TOOL_TEXT:
      deselectAll();
      startShape(new Data::GraphicText(x, y, penColor_));
      break;
    default:
      break;
  }
  modelChanged_.fire();
  lastPoint_.set(x, y);
}

void WhiteboardController::onMouseMove(int x, int y) {
  if (mouseDown_ && !selecting_) {
    const int dx = x - lastPoint_.x;
    const int dy = y - lastPoint_.y;
    for (Data::GraphicObject* object : objects_) object->move(dx, dy);
  }
  modelChanged_.fire();
  lastPoint_.set(x, y);
}

void WhiteboardController::releaseDelete() {
  std::vector<Data::GraphicObject*> doomed;
  for (Data::GraphicObject* object : objects_)
    if (object->isSelected()) doomed.push_back(object);
  for (Data::GraphicObject* object : doomed) {
    removeObject(object);
    object->markDeleted();
    send(shapeLine(*object));
    delete object;
  }
}

void WhiteboardController::releaseSelection(bool keep) {
  // The rectangle ends where the last move was, as it was drawn.
  const int left = std::min(selectionStart_.x, lastPoint_.x);
  const int right = std::max(selectionStart_.x, lastPoint_.x);
  const int top = std::min(selectionStart_.y, lastPoint_.y);
  const int bottom = std::max(selectionStart_.y, lastPoint_.y);
  for (Data::GraphicObject* object : objects_)
    if (object->selectInRect(left, top, right, bottom, keep)) currentObject_ = object;
  selecting_ = false;
}

void WhiteboardController::releaseDrawing() {
  const bool placingText = dynamic_cast<Data::GraphicText*>(newObject_) != nullptr;
  for (Data::GraphicObject* object : objects_) {
    if (!object->isSelected() || (placingText && object == newObject_)) continue;
    send(shapeLine(*object));
  }
  // The select and polygon tools keep their shape current: a polygon grows
  // by one press per point.
  if (tool_ != TOOL_SELECT && tool_ != TOOL_EMPTY_POLYGON && tool_ != TOOL_SOLID_POLYGON) {
    if (currentObject_ != nullptr) currentObject_->deselect();
    currentObject_ = nullptr;
  }
}

void WhiteboardController::onMouseUp(int x, int y, bool keep) {
  if (tool_ == TOOL_DELETE)
    releaseDelete();
  else if (selecting_)
    releaseSelection(keep);
  else
    releaseDrawing();
  if (dynamic_cast<Data::GraphicText*>(newObject_) != nullptr) {
    textRequest_.fire();
    // No text given (or none with a size): the placed text goes again.
    if (newObject_ != nullptr) {
      Data::GraphicObject* unfinished = newObject_;
      removeObject(unfinished);
      delete unfinished;
    }
  }
  lastPoint_.set(x, y);
  newObject_ = nullptr;
  mouseDown_ = false;
  modelChanged_.fire();
}

}  // namespace Controller
}  // namespace VRQ
