#pragma once
// Adds or edits one server entry: its proxy address, the three ports, the
// domain and the firewall keep-alive interval. OK ends with 0 once the
// controller accepts the entry; Cancel and the close box end with 1.
// Modal only, through the view manager.

#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class NetworkConfigController;
}
namespace Data {
class KeswinIni;
}
namespace UI {

class ViewManager;

class NetworkConfigWindow : public ManagedWindow<SkinDialog, Controller::NetworkConfigController> {
 public:
  using Id = Skin::ControlId;
  enum Result { Accepted = 0, Cancelled = 1 };

  // `ini` gives the ports and transports the client allows.
  NetworkConfigWindow(Controller::NetworkConfigController* controller, const Data::KeswinIni& ini, CWnd* parent);
  ~NetworkConfigWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;

  void initFirewallTimerCombo();
  void selectFirewallTimer(int seconds);

  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinEdit proxyAddrEdit_;
  SkinEdit tlsPortEdit_;
  SkinEdit tcpPortEdit_;
  SkinEdit udpPortEdit_;
  SkinEdit domainEdit_;
  SkinStatic firewallText_;
  SkinComboBox timerCombo_;
  SkinStatic timerText_;

  afx_msg void onOK();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  const Data::KeswinIni& ini_;
};

// The view manager's row for the dialog and its controller (the caller's
// NetworkConfigData as the controller data).
void registerNetworkConfigView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
