#include "Controller/Calls/ParkDetails.h"

#include "Controller/Calls/ParkListController.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

ParkDetails::ParkDetails(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                         ParkListController* owner)
    : call_(call), details_(details), owner_(owner) {}

ParkDetails::~ParkDetails() = default;

void ParkDetails::onHangUp(int /*reason*/) {
  VRQ_TRACE_FUNCTION();
  if (!deleted_ && owner_ != nullptr) owner_->removeEntry(this);
  deleted_ = true;
}

// The call's last event, which always follows the hang-up: the library (or
// the proxy sharing the call with its session) still calls the record with
// it, so the record may only go now.
void ParkDetails::onCallDone() {
  VRQ_TRACE_FUNCTION();
  delete this;
}

void ParkDetails::onPickingUpCallFailed(const std::wstring& reasonPhrase) {
  VRQ_TRACE_FUNCTION_ARGS("reasonPhrase=" << toUtf8(reasonPhrase));
}

void ParkDetails::onCallParkEvent(int event) {
  if (deleted_) return;
  const unsigned value = static_cast<unsigned>(event);
  if (value > 4) {
    VRQ_ASSERT_MSG(false, "Unknown call park event.");
    return;
  }
  if ((value == 1 || value == 2) && owner_ != nullptr) owner_->removeEntry(this);
}

}  // namespace Controller
}  // namespace VRQ
