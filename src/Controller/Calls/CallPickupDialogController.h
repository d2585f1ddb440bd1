#pragma once
// The controller of the pickup-target dialog: the dialog's whole result is
// the typed text and the end code, so it has nothing to do.

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class CallPickupDialogController : public IController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::callPickupDialogID;
  // What the dialog ends with.
  enum Result { Chosen = 0, Cancelled = 1 };
  void viewAttached() override {}
  void viewDetached() override {}
};

}  // namespace Controller
}  // namespace VRQ
