#include "Controller/Presence/PresenceAuthorizationRequestController.h"

#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace Controller {

PresenceAuthorizationRequestController::PresenceAuthorizationRequestController(UI::ViewManager& views,
                                                                               const std::wstring* address)
    : views_(views) {
  if (address != nullptr) address_ = *address;
}

void PresenceAuthorizationRequestController::viewAttached(unsigned long viewId) {
  viewId_ = viewId;
  viewAttached();
}

void PresenceAuthorizationRequestController::close() {
  const unsigned long viewId = viewId_;
  views_.destroyView(viewId, false);
  views_.removeController(viewId);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
