#pragma once
// The IM plug-ins page: the plug-ins registered through the client API, and
// a button that asks the chosen one to show its own preferences. The page
// stores nothing.

#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/IMPluginManager.h"

namespace VRQ {
namespace UI {

class ThirdPartyIMPrefsPage : public PreferencesPage, public Data::IMPluginManager::IIMPluginResistrationListener {
 public:
  enum { VIEW_ID = 5674, PLUGINS_COMBO = 5675, SHOW_PREFS_BUTTON = 5676 };

  ThirdPartyIMPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~ThirdPartyIMPrefsPage() override;

  void showPage(bool show) override;
  void commitChanges() override {}
  void onIMPluginRegistrationChanged() override { populatePluginsDropDown(); }

  // The labels, the greatest key first; the first row selected.
  void populatePluginsDropDown();
  afx_msg void onShowIMPluginPreferences();

  SkinComboBox pluginsCombo_;
  SkinButton showPrefsButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
