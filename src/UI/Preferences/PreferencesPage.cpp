#include "UI/Preferences/PreferencesPage.h"

#include <cwctype>

#include "Controller/MainWindow/PreferencesController.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {

PreferencesPage::PreferencesPage(Controller::PreferencesController* controller, const PreferencesServices& services,
                                 const wchar_t* nameKey)
    : controller_(controller), services_(services) {
  if (nameKey != nullptr) name_ = Data::text(nameKey);
}

PreferencesPage::~PreferencesPage() = default;

std::wstring PreferencesPage::getName() const { return title_.empty() ? name_ : title_; }

void PreferencesPage::showPage(bool show) {
  if (GetSafeHwnd() != nullptr) ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
}

void PreferencesPage::choose(CButton& chosen, std::initializer_list<CButton*> group) {
  for (CButton* button : group) button->SetCheck(button == &chosen ? BST_CHECKED : BST_UNCHECKED);
  dirty_ = true;
}

void PreferencesPage::followEnabledFeatures(HandlerRegistrations& registrations,
                                            Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* listener) {
  Controller::PreferencesController* controller = controller_;
  controller->addEnabledFeaturesListener(listener);
  registrations.joined([controller, listener] { controller->removeEnabledFeaturesListener(listener); });
}

void PreferencesPage::collectConflictingPreferences(ConflictSet&) {}

bool PreferencesPage::validateData(ConflictSet&) { return true; }

void PreferencesPage::setProperty(const std::wstring& name, const std::wstring& value) {
  if (name != L"title") {
    SkinSubView::setProperty(name, value);
    return;
  }
  size_t begin = 0;
  while (begin < value.size() && std::iswspace(value[begin])) ++begin;
  size_t end = begin;
  while (end < value.size() && !std::iswspace(value[end])) ++end;
  const std::wstring key = value.substr(begin, end - begin);
  title_ = key.empty() ? std::wstring() : Data::text(key);
}

void PreferencesPage::resetProperties() {
  title_.clear();
  SkinSubView::resetProperties();
}

}  // namespace UI
}  // namespace VRQ
