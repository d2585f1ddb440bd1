#pragma once
// What the view manager asks of every controller. It deletes controllers
// through this interface.

namespace VRQ {
namespace Controller {

class IController {
 public:
  virtual ~IController() = default;
  // The view's system window exists: start listening to the libraries.
  virtual void viewAttached() = 0;
  // The view is going away: stop listening.
  virtual void viewDetached() = 0;
};

}  // namespace Controller
}  // namespace VRQ
