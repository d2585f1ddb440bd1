#include "ViewKit/Dialogs/SingleEditDlgController.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"

namespace VRQ {
namespace Controller {

SingleEditDlgController::SingleEditDlgController(SingleEditRequest* request, bool secret)
    : request_(request), secret_(secret) {
  VRQ_TRACE_FUNCTION();
}

SingleEditDlgController::~SingleEditDlgController() { VRQ_TRACE_FUNCTION(); }

void SingleEditDlgController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void SingleEditDlgController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring SingleEditDlgController::getEditString() const { return request_ ? request_->text : std::wstring(); }

void SingleEditDlgController::setEditString(const std::wstring& text) {
  if (secret_) {
    VRQ_TRACE_FUNCTION_ARGS("editString: *** (" << text.size() << " characters)");
  } else {
    VRQ_TRACE_FUNCTION_ARGS("editString: " << text);
  }
  if (request_) request_->text = text;
}

std::wstring::size_type SingleEditDlgController::getMaxSize() const {
  return request_ ? request_->maxLength : std::wstring::npos;
}

}  // namespace Controller
}  // namespace VRQ
