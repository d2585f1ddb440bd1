#pragma once
// The remote-video slide-out's controller: the window is driven by the call
// dock, so this only traces its life.

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class VideoSlideOutController : public IController {
 public:
  VideoSlideOutController() { VRQ_TRACE_FUNCTION(); }
  ~VideoSlideOutController() override { VRQ_TRACE_FUNCTION(); }
  void viewAttached() override { VRQ_TRACE_FUNCTION(); }
  void viewDetached() override { VRQ_TRACE_FUNCTION(); }
};

}  // namespace Controller
}  // namespace VRQ
