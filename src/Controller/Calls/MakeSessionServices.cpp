#include "Controller/Calls/MakeSessionServices.h"

#include "Controller/Devices/PellinetInterface.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace Controller {

MakeSessionServices::~MakeSessionServices() = default;

MakeSessionServices& MakeSessionServices::givenOrInstalled(MakeSessionServices* given) {
  return given != nullptr ? *given : ClientContext::current().makeSession();
}

Net::INetwork& MakeSessionServices::network() { return *Net::INetwork::instance(); }
void MakeSessionServices::newCall(const Net::NewCallParams& params) { network().newCall(params, params.deskPhoneActive); }
void MakeSessionServices::newCSTACall(const Net::NewCallParams& params) { network().newCSTACall(params); }
SessionListenersManager& MakeSessionServices::sessions() { return SessionListenersManager::instance(); }
ActionQueue* MakeSessionServices::mainQueue() { return getMainActionQueue(); }
int MakeSessionServices::telvoxMode() { return Data::TelvoxModeManager::instance().getTelvoxMode(); }
bool MakeSessionServices::canOpenMoreWindows(int howManyMore) {
  return UI::ViewManager::instance().canOpenMoreWindows(howManyMore);
}
void MakeSessionServices::showTooManyOpenWindowsBox() { VRQ::showTooManyOpenWindowsBox(); }
void MakeSessionServices::infoBox(const std::wstring& textKey, const std::wstring& titleKey) {
  VRQ::infoBox(text(textKey), text(titleKey), 3, InfoBoxKeys::NONE);
}
std::wstring MakeSessionServices::text(const std::wstring& key) {
  return Data::ResourcesManager::instance().getString(key);
}
int MakeSessionServices::showModalDialog(unsigned long viewId, IController* owner, void* data) {
  return UI::ViewManager::instance().showModalDialog(viewId, owner, data);
}
void MakeSessionServices::callOnPairedPhone(const std::wstring& target, int scheme) {
  Data::ProvisioningManager::instance().callOnPairedPhone(target, scheme);
}
bool MakeSessionServices::deskPhoneActive() { return PellinetInterface::pairingActive(); }
std::wstring MakeSessionServices::conferenceNumbers() {
  return Data::ProvisioningManager::instance().getConferenceNumbers();
}
std::wstring MakeSessionServices::bridgeNumbers() { return Data::ProvisioningManager::instance().getBridgeNumbers(); }
void MakeSessionServices::activateIM(const std::wstring& contact) { sessions().activateIM(contact); }
void MakeSessionServices::activateCollaboration(const std::wstring& contact, int kind) {
  sessions().activateCollaboration(contact, kind);
}
bool MakeSessionServices::verifyConnection() { return VRQ::verifyConnection(); }
void MakeSessionServices::showInvalidAddressBox() { VRQ::showInvalidAddressBox(); }
void MakeSessionServices::showNotConnectedBox() { VRQ::showNotConnectedBox(); }
unsigned long MakeSessionServices::createView(unsigned long viewId, void* data) {
  return UI::ViewManager::instance().createView(viewId, data, true);
}
void MakeSessionServices::showView(unsigned long viewId, int showState) {
  UI::ViewManager::instance().showView(viewId, showState);
}
void MakeSessionServices::destroyView(unsigned long viewId) { UI::ViewManager::instance().destroyView(viewId, false); }
void MakeSessionServices::removeController(unsigned long viewId) {
  UI::ViewManager::instance().removeController(viewId);
}

}  // namespace Controller
}  // namespace VRQ
