#include "UI/Wizards/WizardPage.h"

#include <vector>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

WizardPage::WizardPage(Controller::ConfigWizardController* controller) : controller_(controller) {}

WizardPage::~WizardPage() = default;

void WizardPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  if (GetSafeHwnd() != nullptr) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::wstring WizardPage::textOf(const CWnd& window) {
  if (window.GetSafeHwnd() == nullptr) return std::wstring();
  const int length = window.GetWindowTextLength();
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  window.GetWindowText(buffer.data(), length + 1);
  return std::wstring(buffer.data());
}

SelfCleanWString WizardPage::secretTextOf(const CWnd& window) {
  if (window.GetSafeHwnd() == nullptr) return SelfCleanWString();
  const int length = window.GetWindowTextLength();
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  const int read = window.GetWindowText(buffer.data(), length + 1);
  SelfCleanWString secret(buffer.data(), static_cast<size_t>(read > 0 ? read : 0));
  secureWipe(buffer.data(), buffer.size() * sizeof(wchar_t));
  return secret;
}

}  // namespace UI
}  // namespace VRQ
