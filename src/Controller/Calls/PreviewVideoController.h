#pragma once
// The own-camera preview window's controller: the window is driven by the
// call dock, so this only traces its life.

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class PreviewVideoController : public IController {
 public:
  void viewAttached() override { VRQ_TRACE_FUNCTION(); }
  void viewDetached() override { VRQ_TRACE_FUNCTION(); }
};

}  // namespace Controller
}  // namespace VRQ
