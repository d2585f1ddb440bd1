#include "UI/Preferences/ThirdPartyIMPrefsPage.h"

#include <iterator>

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(ThirdPartyIMPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

ThirdPartyIMPrefsPage::ThirdPartyIMPrefsPage(Controller::PreferencesController* controller,
                                             const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_THIRDPARTYIM") {
  VRQ_TRACE_FUNCTION();
  services_.data.imPlugins.addIMPluginRegistrationListener(this);
}

ThirdPartyIMPrefsPage::~ThirdPartyIMPrefsPage() {
  VRQ_TRACE_FUNCTION();
  services_.data.imPlugins.removeIMPluginRegistrationListener(this);
}

int ThirdPartyIMPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateThirdPartyIMPrefsPageException>("Third Party IM Prefs Page creation failed.", [this] {
    createChildren(
        this, child(pluginsCombo_, PLUGINS_COMBO),
        child(showPrefsButton_, SHOW_PREFS_BUTTON).onClick(&ThirdPartyIMPrefsPage::onShowIMPluginPreferences));
  });
  return 0;
}

void ThirdPartyIMPrefsPage::showPage(bool show) {
  if (show) populatePluginsDropDown();
  PreferencesPage::showPage(show);
}

void ThirdPartyIMPrefsPage::populatePluginsDropDown() {
  VRQ_TRACE_FUNCTION();
  if (pluginsCombo_.GetSafeHwnd() == nullptr) return;
  pluginsCombo_.ResetContent();
  const auto plugins = services_.data.imPlugins.getRegisterredIMPlugins();
  // Each label goes on top of the ones before it: the greatest key first.
  for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) {
    const int row = pluginsCombo_.AddString(it->second.c_str());
    if (row == CB_ERR || row == CB_ERRSPACE) VRQ_TRACE_ERROR("Error inserting string into IM Plugin combo box.");
  }
  if (pluginsCombo_.GetCount() > 0) pluginsCombo_.SetCurSel(0);
}

void ThirdPartyIMPrefsPage::onShowIMPluginPreferences() {
  VRQ_TRACE_FUNCTION();
  const int row = pluginsCombo_.GetCurSel();
  if (row < 0) return;
  const auto plugins = services_.data.imPlugins.getRegisterredIMPlugins();
  if (static_cast<size_t>(row) >= plugins.size()) return;
  auto it = plugins.rbegin();
  std::advance(it, row);
  services_.data.imPlugins.notifyPluginDisplayListeners(it->first, L"ShowPreferences");
}

}  // namespace UI
}  // namespace VRQ
