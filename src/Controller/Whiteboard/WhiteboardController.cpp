#include "Controller/Whiteboard/WhiteboardController.h"

#include <algorithm>

#include "Controller/Whiteboard/IRenderer.h"
#include "Controller/Whiteboard/WhiteboardRenderingVisitor.h"
#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

namespace {

const int kRed = static_cast<int>(0xFFFF0000u);

}  // namespace

WhiteboardController::WhiteboardController(const WhiteboardParams* params) {
  VRQ_TRACE_FUNCTION();
  if (params != nullptr) {
    whiteboardEventConsumer_ = params->consumer_;
    remoteUser_ = params->remoteUser;
  }
  VRQ_ASSERT(params != NULL && params->consumer_ != NULL);
  if (whiteboardEventConsumer_ != nullptr) whiteboardEventConsumer_->setDataConsumer(this);
}

WhiteboardController::~WhiteboardController() {
  VRQ_TRACE_FUNCTION();
  for (Data::GraphicObject* object : objects_) delete object;
}

void WhiteboardController::viewAttached() {}

void WhiteboardController::viewDetached() {
  // The listeners belong to the view's sketch area, which goes first: a line
  // received before this controller goes too must not reach it.
  modelChanged_.clear();
  textRequest_.clear();
  bkColorChange_.clear();
}

void WhiteboardController::stop() {
  VRQ_ASSERT(whiteboardEventConsumer_);
  if (whiteboardEventConsumer_ != nullptr) whiteboardEventConsumer_->onWhiteboardClose();
}

void WhiteboardController::send(const std::string& line) {
  if (whiteboardEventConsumer_ != nullptr) whiteboardEventConsumer_->onSendWhiteboardLocalData(line);
}

void WhiteboardController::render(IRenderer& renderer) {
  WhiteboardRenderingVisitor visitor(&renderer);
  for (Data::GraphicObject* object : objects_) object->accept(&visitor);
  if (selecting_)
    renderer.drawRect(selectionStart_.x, selectionStart_.y, lastPoint_.x, lastPoint_.y, 1, kRed, true);
}

void WhiteboardController::deselectAll() {
  for (Data::GraphicObject* object : objects_) object->deselect();
  currentObject_ = nullptr;
}

void WhiteboardController::clearAll() {
  deselectAll();
  for (Data::GraphicObject* object : objects_) delete object;
  objects_.clear();
  newObject_ = nullptr;
  modelChanged_.fire();
}

void WhiteboardController::clearAndSend() {
  clearAll();
  send("clear");
}

void WhiteboardController::selectAll() {
  for (Data::GraphicObject* object : objects_) {
    object->select();
    currentObject_ = object;
  }
  modelChanged_.fire();
}

void WhiteboardController::setBackgroundColor(int red, int green, int blue) {
  bkColorChange_.fire(red, green, blue);
  send(backgroundColorLine(red, green, blue));
}

void WhiteboardController::setText(const std::wstring& text, int width, int height) {
  auto* shape = dynamic_cast<Data::GraphicText*>(newObject_);
  if (shape == nullptr || text.empty() || width == 0 || height == 0) return;
  shape->setText(text, width, height);
  send(shapeLine(*shape));
  newObject_ = nullptr;
}

void WhiteboardController::onWhiteboardData(const std::string& line) {
  if (line == "clear") {
    clearAll();
    return;
  }
  if (isBackgroundColorLine(line)) {
    int red = 0, green = 0, blue = 0;
    if (readBackgroundColorLine(line, red, green, blue)) bkColorChange_.fire(red, green, blue);
    return;
  }
  Data::GraphicObject* received = parseGraphicObject(line);
  if (received == nullptr) {
    VRQ_TRACE_ERROR("Ignoring a whiteboard line that is no shape.");
    return;
  }
  mergeRemoteObject(received);
}

void WhiteboardController::removeObject(Data::GraphicObject* object) {
  objects_.remove(object);
  if (currentObject_ == object) currentObject_ = nullptr;
  if (newObject_ == object) newObject_ = nullptr;
}

void WhiteboardController::mergeRemoteObject(Data::GraphicObject* received) {
  auto found = std::find_if(objects_.begin(), objects_.end(), [received](Data::GraphicObject* object) {
    return object->getId() == received->getId();
  });
  if (found != objects_.end()) {
    Data::GraphicObject* local = *found;
    if (!received->isDeleted()) objects_.insert(found, received);
    if (local == currentObject_ && local != newObject_) currentObject_ = nullptr;
    if (local == newObject_) {
      // The user is drawing it right now: it stays, under an id of its own.
      local->assignNewId();
    } else {
      objects_.erase(found);
      delete local;
    }
  } else if (!received->isDeleted()) {
    objects_.push_back(received);
  }
  if (received->isDeleted()) delete received;
  modelChanged_.fire();
}

}  // namespace Controller
}  // namespace VRQ
