#include "Controller/MainWindow/NetworkConfigController.h"

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/AccountNames.h"

namespace VRQ {
namespace Controller {

NetworkConfigController::NetworkConfigController(NetworkConfigData* data) : data_(data) {
  VRQ_TRACE_FUNCTION();
  if (data_ == nullptr) return;
  entry_ = data_->entry;
  existing_ = data_->configs;
  if (!entry_.proxyAddress.empty()) {
    newEntry_ = false;
    previousAddress_ = entry_.proxyAddress;
  }
}

NetworkConfigController::~NetworkConfigController() = default;

void NetworkConfigController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void NetworkConfigController::viewDetached() { VRQ_TRACE_FUNCTION(); }

bool NetworkConfigController::addressExists(const std::wstring& address) const {
  for (const Data::NetworkConfig& config : existing_)
    if (config.proxyAddress == address) return true;
  return false;
}

void NetworkConfigController::refuse(const std::wstring& text, const std::wstring& title) {
  VRQ::messageBox(this, text, title, kOk, kErrorIcon);
}

bool NetworkConfigController::setNetworkConfig(const Data::NetworkConfig& entry) {
  if (!validateProxyAddress(entry.proxyAddress)) {
    refuse(L"NETWORKCONFIG_ERRORPROXYADDRESS", L"NETWORKCONFIG_ERRORADDRESSTITLE");
    return false;
  }
  if ((newEntry_ || entry.proxyAddress != previousAddress_) && addressExists(entry.proxyAddress)) {
    refuse(formatString(Data::text(L"NETWORKCONFIG_ERRORADDRESSEXISTS"), entry.proxyAddress),
           L"NETWORKCONFIG_ERRORADDRESSTITLE");
    return false;
  }
  int minPort = 0;
  int maxPort = 0;
  Data::PreferencesManager::instance().getNetworkPrefs().getMinMaxProxyPort(minPort, maxPort);
  const struct {
    int port;
    const wchar_t* key;
  } ports[] = {{entry.tlsPort, L"EDIT_NETWORK_CONFIG_INVALIDTLSPORT"},
               {entry.tcpPort, L"EDIT_NETWORK_CONFIG_INVALIDTCPPORT"},
               {entry.udpPort, L"EDIT_NETWORK_CONFIG_INVALIDUDPPORT"}};
  for (const auto& p : ports) {
    if (p.port < minPort || p.port > maxPort) {
      refuse(formatString(Data::text(p.key), minPort, maxPort), L"EDIT_NETWORK_CONFIG_ERROR");
      return false;
    }
  }
  if (entry.domain.empty()) {
    refuse(L"NETWORKCONFIG_ERRORDOMAIN", L"NETWORKCONFIG_ERRORDOMAINTITLE");
    return false;
  }
  entry_ = entry;
  if (data_ != nullptr) data_->entry = entry;
  return true;
}

}  // namespace Controller
}  // namespace VRQ
