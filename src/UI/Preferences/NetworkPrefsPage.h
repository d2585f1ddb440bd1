#pragma once
// The "Network" page of the preferences window: the server entries (added
// and edited in the server-entry dialog), which one is active, and the
// sign-in, reconnection, certificate-revocation and mobile switches. The
// page edits copies of the entries and of the locations chosen per domain
// and writes both back in one call at OK.

#include <map>
#include <string>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerList.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/IAutoLoginChanged.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/NetworkConfig.h"

namespace VRQ {
namespace UI {

class NetworkPrefsPage : public PreferencesPage, public IAutoLoginChanged {
 public:
  using Id = Skin::ControlId;

  NetworkPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void commitChanges() override;
  bool validateData(ConflictSet& conflicts) override;
  void doneSkinning() override;

  // Fills the page from the stored entries, once the window is skinned.
  void initUI();
  void setFirewallTimerText(int seconds);
  // The text shown for a keep-alive timer (empty for an unknown value).
  static std::wstring firewallTimerText(int seconds);
  void onAutoLoginChanged(bool autoLogin) override;

  afx_msg void onActiveProxyChanged();
  afx_msg void onAddProxy();
  afx_msg void onEditProxy();
  afx_msg void onRemoveProxy();
  afx_msg void onAutoSignInClicked();

  // Whether this is the secure build (a test may say either).
  static bool (*secureBuild)();

  const std::vector<Data::NetworkConfig>& proxies() const { return proxies_; }
  const std::map<std::wstring, Data::LocationSelection>& locations() const { return locations_; }

  HandlerList<IAutoLoginChanged> autoLoginChangedHandlers_;

  SkinComboBox proxyCombo_;
  SkinStatic tlsPortStatic_;
  SkinStatic tcpPortStatic_;
  SkinStatic udpPortStatic_;
  SkinStatic domainStatic_;
  SkinStatic firewallStatic_;
  SkinButton addButton_;
  SkinButton editButton_;
  SkinButton removeButton_;
  SmartCollapsible<SkinStatic> signInHeader_;
  SmartCollapsible<SkinGroupBox> signInGroupBox_;
  SmartCollapsible<SkinCheckbox> signInCheckBox_;
  SmartCollapsible<SkinCheckbox> autoReconnectCheckBox_;
  SmartCollapsible<SkinStatic> crlHeader_;
  SmartCollapsible<SkinGroupBox> serverAuthenticationGroupBox_;
  SmartCollapsible<SkinCheckbox> crlCheckBox_;
  SmartCollapsible<SkinGroupBox> forwardFromMobileGroupBox_;
  SmartCollapsible<SkinCheckbox> forwardFromMobileCheckBox_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  // The combo box's selection when it names an entry, else -1.
  int selectedEntry() const;
  void showEntry(int index);

  std::vector<Data::NetworkConfig> proxies_;
  std::map<std::wstring, Data::LocationSelection> locations_;
};

// Two entries are the same server when address, ports and domain match.
bool sameServer(const Data::NetworkConfig& a, const Data::NetworkConfig& b);

}  // namespace UI
}  // namespace VRQ
