#include "Controller/ParkDetails.h"

#include "Controller/ParkListController.h"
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
  // The network library drops its listener with the hang-up: nothing else
  // holds the record.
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
