/*
 * Stores the chosen prefix in the caller's record and remembers which dialog is attached. The
 * dialog announces itself through two overloads, one taking its pointer and one without arguments,
 * and calls both when it is created and again when it is destroyed.
 */
#include "ViewKit/Dialogs/DialingPrefixController.h"

#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

DialingPrefixController::DialingPrefixController(DialingPrefixData* dialingPrefixData)
    : dialingPrefixData_(dialingPrefixData) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(dialingPrefixData != NULL);
}

DialingPrefixController::~DialingPrefixController() { VRQ_TRACE_FUNCTION(); }

void DialingPrefixController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void DialingPrefixController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void DialingPrefixController::viewAttached(UI::DialingPrefixDialog* dialog) { dialog_ = dialog; }

// The argument is not compared with dialog_: a detach from whichever dialog clears the pointer.
void DialingPrefixController::viewDetached(UI::DialingPrefixDialog*) { dialog_ = nullptr; }

void DialingPrefixController::setSelectedDialingPrefix(const std::wstring& selectedDialingPrefix) {
  VRQ_TRACE_FUNCTION_ARGS("selectedDialingPrefix=" << selectedDialingPrefix);
  // Only the choice is written; dialingPrefix, the preselection, stays as the caller set it.
  if (dialingPrefixData_ != nullptr) dialingPrefixData_->selectedDialingPrefix = selectedDialingPrefix;
}

}  // namespace Controller
}  // namespace VRQ
