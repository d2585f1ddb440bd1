#pragma once
// The Telvox mode page: switches the current mode, chooses the mode taken
// without asking when a choice is required, and whether it is. It reloads
// from the mode manager and the preferences whenever it is shown or the
// mode situation changes. A mode other than Standard conflicts with the use
// of a desk IP phone.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinStatic.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace UI {

class TelvoxPrefsPage : public PreferencesPage,
                        public Data::ITelvoxModeEventHandler,
                        public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;

  TelvoxPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  void cancelChanges() override {}
  void collectConflictingPreferences(ConflictSet& conflicts) override;
  bool validateData(ConflictSet& conflicts) override;

  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;
  void onServicePackageUpdated() override;

  SkinGroupBox groupBox_;
  SkinComboBox selectMode_;
  SkinStatic modeText_;
  SkinStatic nextModeText_;
  SkinComboBox nextMode_;
  SkinCheckbox autoChoose_;

  afx_msg void onSelectModeChanged();
  afx_msg void onStartupTelvoxModeChanged();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void init();
  void updateControls();
  // The mode chosen in the current-mode list; the manager's without one.
  int chosenMode() const;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
