#pragma once
// What the view manager asks of every controller. It deletes controllers
// through this interface.

namespace VRQ {
namespace Controller {

class IController {
 public:
  virtual ~IController() {
    if (endWatch != nullptr) *endWatch = true;
  }
  // The view's system window exists: start listening to the libraries.
  virtual void viewAttached() = 0;
  // The view is going away: stop listening.
  virtual void viewDetached() = 0;

  // Set by the view manager while it hands a half-made view's close to the
  // view's own code: tells it whether that code deleted the controller.
  bool* endWatch = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
