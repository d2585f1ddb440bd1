#include "UI/Preferences/NetworkConfigWindow.h"

#include <sstream>

#include "Controller/MainWindow/NetworkConfigController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionSpeed.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::NetworkConfigController;

namespace {

struct TimerChoice {
  int seconds;
  const wchar_t* key;
};
const TimerChoice kTimerChoices[] = {{30, L"PREFERENCES_TIMER30"}, {45, L"PREFERENCES_TIMER45"},
                                     {60, L"PREFERENCES_TIMER1"},  {90, L"PREFERENCES_TIMER15"},
                                     {120, L"PREFERENCES_TIMER2"}, {150, L"PREFERENCES_TIMER25"},
                                     {180, L"PREFERENCES_TIMER3"}, {300, L"PREFERENCES_TIMER5"}};

void showPort(SkinEdit& edit, int port) {
  std::wostringstream out;
  out << port;
  edit.SetWindowText(out.str().c_str());
}

// A field that holds no number keeps the entry's port.
void readPort(const SkinEdit& edit, int& port) {
  try {
    Data::unmarshallPreference(windowTextOf(edit), port);
  } catch (const Data::InvalidParameterException&) {
    VRQ_TRACE_FUNCTION_ARGS("no port in the field, kept " << port);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(NetworkConfigWindow, SkinDialog)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

NetworkConfigWindow::NetworkConfigWindow(NetworkConfigController* controller, const Data::KeswinIni& ini, CWnd* parent)
    : ManagedWindow(controller, Id::networkConfigWindowID), ini_(ini) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create(parent);
  // The skin draws the title band: no system caption above it.
  dropSystemCaption();
}

NetworkConfigWindow::~NetworkConfigWindow() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int NetworkConfigWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateNetworkConfigWindowException>("Network Configuration Window creation failed.", [this] {
    createChildren(this, child(okButton_, Id::networkConfigOKButton).onClick(&NetworkConfigWindow::onOK),
                   child(cancelButton_, Id::networkConfigCancelButton).onClick(&NetworkConfigWindow::OnClose),
                   child(proxyAddrEdit_, Id::networkConfigProxyAddrEdit));
    for (SkinEdit* port : {&tlsPortEdit_, &tcpPortEdit_, &udpPortEdit_}) port->changeStyle(0, ES_NUMBER);
    createChildren(this, child(tlsPortEdit_, Id::networkConfigTLSProxyPortEdit),
                   child(tcpPortEdit_, Id::networkConfigTCPProxyPortEdit),
                   child(udpPortEdit_, Id::networkConfigUDPProxyPortEdit),
                   child(domainEdit_, Id::networkConfigDomainNameEdit),
                   child(firewallText_, Id::networkConfigFirewallText, SkinStatic::TYPE_TEXT),
                   child(timerCombo_, Id::networkConfigTimerValueComboBox),
                   child(timerText_, Id::networkConfigTimerValueText, SkinStatic::TYPE_TEXT));
  });
  if (controller_ != nullptr) {
    if (controller_->isNewEntry()) {
      tlsPortEdit_.EnableWindow(ini_.getAllowTLSTransport() ? TRUE : FALSE);
      tcpPortEdit_.EnableWindow(ini_.getAllowTCPTransport() ? TRUE : FALSE);
      udpPortEdit_.EnableWindow(ini_.getAllowUDPTransport() ? TRUE : FALSE);
    } else {
      const bool full = ini_.isFullProxyEditEnabled();
      proxyAddrEdit_.EnableWindow(full ? TRUE : FALSE);
      domainEdit_.EnableWindow(full ? TRUE : FALSE);
      tlsPortEdit_.EnableWindow(full && ini_.getAllowTLSTransport() ? TRUE : FALSE);
      tcpPortEdit_.EnableWindow(full && ini_.getAllowTCPTransport() ? TRUE : FALSE);
      udpPortEdit_.EnableWindow(full && ini_.getAllowUDPTransport() ? TRUE : FALSE);
    }
    controller_->viewAttached();
  }
  return 0;
}

bool NetworkConfigWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << showState);
  VRQ_TRACE_ERROR("Invalid show state:" << showState);
  return true;
}

void NetworkConfigWindow::initFirewallTimerCombo() {
  timerCombo_.ResetContent();
  int index = 0;
  for (const TimerChoice& choice : kTimerChoices) {
    timerCombo_.InsertString(index, Data::text(choice.key).c_str());
    timerCombo_.SetItemData(index, static_cast<DWORD_PTR>(choice.seconds));
    ++index;
  }
}

void NetworkConfigWindow::selectFirewallTimer(int seconds) {
  for (int i = 0; i < timerCombo_.GetCount(); ++i) {
    if (static_cast<int>(timerCombo_.GetItemData(i)) == seconds) {
      timerCombo_.SetCurSel(i);
      return;
    }
  }
  VRQ_TRACE_ERROR("Assertion failed: found : " << DbgMsg::GetLastErrorId() << " errno " << DbgMsg::GetErrno());
  VRQ_TRACE_ERROR("Invalid firewall timer value.");
  timerCombo_.SetCurSel(0);
}

void NetworkConfigWindow::doneSkinning() {
  SkinDialog::doneSkinning();
  initFirewallTimerCombo();
  if (controller_ == nullptr) return;
  const Data::NetworkConfig entry = controller_->getNetworkConfig();
  proxyAddrEdit_.SetWindowText(entry.proxyAddress.c_str());
  showPort(tlsPortEdit_, entry.tlsPort == -1 ? ini_.getTLSPort() : entry.tlsPort);
  showPort(tcpPortEdit_, entry.tcpPort == -1 ? ini_.getTCPPort() : entry.tcpPort);
  showPort(udpPortEdit_, entry.udpPort == -1 ? ini_.getUDPPort() : entry.udpPort);
  domainEdit_.SetWindowText(entry.domain.c_str());
  selectFirewallTimer(entry.firewallKeepAliveTimer);
  if (!entry.firewallDetected && !ini_.keepPinging()) {
    firewallText_.EnableWindow(FALSE);
    timerCombo_.EnableWindow(FALSE);
    timerText_.EnableWindow(FALSE);
  }
}

void NetworkConfigWindow::onOK() {
  if (controller_ == nullptr) return;
  Data::NetworkConfig entry = controller_->getNetworkConfig();
  entry.proxyAddress = windowTextOf(proxyAddrEdit_);
  readPort(tlsPortEdit_, entry.tlsPort);
  readPort(tcpPortEdit_, entry.tcpPort);
  readPort(udpPortEdit_, entry.udpPort);
  entry.domain = windowTextOf(domainEdit_);
  if (timerCombo_.IsWindowEnabled()) {
    const int selected = timerCombo_.GetCurSel();
    if (selected >= 0) entry.firewallKeepAliveTimer = static_cast<int>(timerCombo_.GetItemData(selected));
    entry.firewallDetected = true;
  }
  if (controller_->setNetworkConfig(entry)) endDialog(Accepted);
}

void NetworkConfigWindow::OnClose() { endDialog(Cancelled); }

void registerNetworkConfigView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new NetworkConfigController(static_cast<Controller::NetworkConfigData*>(creation.controllerData));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new NetworkConfigWindow(static_cast<NetworkConfigController*>(creation.controller), Data::KeswinIni::instance(),
                                   creation.parentWindow);
  };
  views.registerViewKind(NetworkConfigWindow::Id::networkConfigWindowID, kind);
}

}  // namespace UI
}  // namespace VRQ
