#pragma once
// The call controller of a call that no session window takes: the normal
// call logic with no view and no session around it. It owns itself and goes
// after its call's last event.

#include "Controller/Calls/CallController.h"
#include "Misc/Liveness.h"

namespace VRQ {
namespace Controller {

class ViewlessCallController : public CallController {
 public:
  explicit ViewlessCallController(CallServices* services = nullptr);
  ~ViewlessCallController() override;

  // Session routing's maker of a window-less call's controller.
  static INewCallListener* make();
  // How many exist: the tests' way to see one gone.
  static int liveCount();

  void onHangUp(int reason) override;
  void onCallDone() override;

 private:
  void deleteLater();
  bool deleteQueued_ = false;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
