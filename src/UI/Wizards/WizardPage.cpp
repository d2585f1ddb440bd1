/*
 * Holds the controller pointer for the derived pages, without owning it, and shows or hides the
 * page's window.
 */
#include "UI/Wizards/WizardPage.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

WizardPage::WizardPage(Controller::ConfigWizardController* controller) : controller_(controller) {}

WizardPage::~WizardPage() = default;

void WizardPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  // Before the window exists the request is dropped, not remembered.
  if (GetSafeHwnd() != nullptr) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace UI
}  // namespace VRQ
