#pragma once
// The controller of one presence-authorization request pop-up: holds the
// requester's address and ends the pop-up with itself.

#include <string>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

class PresenceAuthorizationRequestController : public IController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::presenceAuthorizationRequestWindowID;

  // `address` is the view's creation data; null leaves the address empty.
  PresenceAuthorizationRequestController(UI::ViewManager& views, const std::wstring* address);
  UI::ViewManager& views() { return views_; }

  std::wstring getContactAddress() const { return address_; }
  void viewAttached(unsigned long viewId);
  void viewAttached() override {}
  void viewDetached() override { viewId_ = static_cast<unsigned long>(-1); }
  // Ends the pop-up, then this controller.
  virtual void close();

 private:
  UI::ViewManager& views_;
  std::wstring address_;
  unsigned long viewId_ = static_cast<unsigned long>(-1);
};

}  // namespace Controller
}  // namespace VRQ
