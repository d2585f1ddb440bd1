/*
 * Reads and writes go straight to the caller's request record with nothing cached, so a value set
 * here is in the record as soon as the setter returns. The text getter returns a copy, which later
 * writes do not change.
 */
#include "ViewKit/Dialogs/ConfirmWebPushDlgController.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"

namespace VRQ {
namespace Controller {

ConfirmWebPushDlgController::ConfirmWebPushDlgController(WebPushRequest* request) : request_(request) {
  VRQ_TRACE_FUNCTION();
}

ConfirmWebPushDlgController::~ConfirmWebPushDlgController() { VRQ_TRACE_FUNCTION(); }

// Attaching and detaching change no state: the getters and setters depend on the record alone.
void ConfirmWebPushDlgController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void ConfirmWebPushDlgController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring ConfirmWebPushDlgController::getEditString() const {
  return request_ ? request_->text : std::wstring();
}

void ConfirmWebPushDlgController::setEditString(const std::wstring& text) {
  VRQ_TRACE_FUNCTION_ARGS("editString: " << text);
  if (request_) request_->text = text;
}

// The null test comes first, so a missing record reads as false instead of being dereferenced.
bool ConfirmWebPushDlgController::getAutoPush() const { return request_ && request_->autoPush; }

void ConfirmWebPushDlgController::setAutoPush(bool autoPush) {
  if (request_) request_->autoPush = autoPush;
}

bool ConfirmWebPushDlgController::getAutoPushAvailable() const { return request_ && request_->autoPushAvailable; }

}  // namespace Controller
}  // namespace VRQ
