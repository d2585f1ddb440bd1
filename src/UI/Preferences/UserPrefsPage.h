#pragma once
// The "User" page of the preferences window: the account's SIP user name
// and password, automatic sign-in and start, the PC's active address, the
// primary number, the network location with its chooser and the preferred
// identity with its dialog. Nothing is written until the window's OK.

#include <optional>
#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerList.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/IAutoLoginChanged.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace UI {

class UserPrefsPage : public PreferencesPage,
                      public Data::NetworkPrefs::ILocationHandler,
                      public Data::UserPrefs::IPreferredIdentityHandler,
                      public Data::IServicePackageUpdateHandler,
                      public IAutoLoginChanged {
 public:
  using Id = Skin::ControlId;

  UserPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  void cancelChanges() override;
  bool validateData(ConflictSet& conflicts) override;

  void init();
  void updateControls();
  void showIdentitySection(bool show);

  // ---- Listeners ----
  void onLocationChanged(unsigned long locationId, const std::wstring& locationName) override;
  void onLocationListUpdated(bool /*choose*/) override {}
  void onPreferredIdentityChanged() override;
  void onAssociatedUrisUpdated() override;
  void onServicePackageUpdated() override;
  void onAutoLoginChanged(bool autoLogin) override;

  afx_msg void onChangeLocButtonClicked();
  afx_msg void onChangeIdentityButtonClicked();
  afx_msg void onAutoLoginCheckBoxClicked();
  afx_msg void onAutoStartCheckBoxClicked();

  HandlerList<IAutoLoginChanged> autoLoginChangedHandlers_;

  SkinEdit userNameEdit_;
  SkinEdit passwordEdit_;
  SkinCheckbox autoLoginCheckBox_;
  SkinCheckbox autoStartCheckBox_;
  SkinComboBox ipAddrCombo_;
  SkinStatic ipAddrText_;
  SkinStatic currentLocationText_;
  SkinButton changeLocationButton_;
  SkinEdit phoneNumberEdit_;
  SkinStatic currentIdentityText_;
  SkinButton changeIdentityButton_;
  SmartCollapsible<SkinContainer> identityContainer_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  Data::UserPrefs& user() const;
  Data::NetworkPrefs& network() const;
  bool closing() const;

  std::optional<std::wstring> identityBeforeChoice_;
  // What the window follows while it stands.
  HandlerRegistrations windowListening_;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
