#include "Controller/Calls/ParkPickupServices.h"

#include <kernel/thread.h>

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/MainActionQueue.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {
Net::INetwork& network() { return *Net::INetwork::instance(); }
}  // namespace

ParkPickupServices::~ParkPickupServices() = default;

SessionListenersManager& ParkPickupServices::sessions() { return SessionListenersManager::instance(); }
ActionQueue* ParkPickupServices::mainQueue() { return getMainActionQueue(); }
int ParkPickupServices::callPickupTimeout() { return Data::KeswinIni::instance().getCallPickupTimeout(); }
std::tm ParkPickupServices::localTime() {
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
std::wstring ParkPickupServices::completeAddress(const std::wstring& user) {
  return MakeSessionUtils::fixContactName(user);
}

void ParkPickupServices::watchUsers(Data::IWatchedUserEventListener* listener, bool watch) {
  Data::WatchedUsersManager& users = Data::WatchedUsersManager::instance();
  if (watch)
    users.addWatchedUserListener(listener);
  else
    users.removeWatchedUserListener(listener);
}

void ParkPickupServices::registerCallEventListener(Net::CallHandler* call, Net::ICallEventListener* listener) {
  sessions().registerCallEventListener(call, listener);
}

void ParkPickupServices::retrieveCall(Net::CallHandler* call, int audioQuality) {
  network().callHandler_RetrieveCall(call, audioQuality);
}
void ParkPickupServices::hangupCall(Net::CallHandler* call) { network().callHandler_Hangup(call); }
void ParkPickupServices::transferCall(Net::CallHandler* call, const std::wstring& target, bool toVoiceMail) {
  network().callHandler_Transfer(call, FullSipAddress(target).getFullSipAddress(), toVoiceMail, nullptr);
}
void ParkPickupServices::releaseCall(Net::CallHandler* call) { network().callHandler_ReleaseCall(call); }

void ParkPickupServices::activateIM(const std::wstring& address) { sessions().activateIM(address); }
void ParkPickupServices::collaborate(const std::wstring& address, int kind) {
  MakeSessionUtils(MakeSessionServices::givenOrInstalled(sessions_)).collaborate(address, kind);
}

std::wstring ParkPickupServices::ownDisplayName() {
  return Data::PreferencesManager::instance().getUserPrefs().getDisplayName();
}
std::wstring ParkPickupServices::nickName(const Net::RemotePartyInfo& party) {
  return sessions().findMatchingNickName(party);
}

int ParkPickupServices::showModalDialog(unsigned long viewId, IController* owner, void* data) {
  return UI::ViewManager::instance().showModalDialog(viewId, owner, data);
}
void ParkPickupServices::infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon) {
  VRQ::infoBox(textKey, titleKey, icon, InfoBoxKeys::NONE);
}
// The box looks its text up as a key; a formatted text is no key and shows unchanged.
void ParkPickupServices::infoBoxText(const std::wstring& text, const std::wstring& titleKey, int icon) {
  VRQ::infoBox(text, titleKey, icon, InfoBoxKeys::NONE);
}

unsigned long ParkPickupServices::createView(unsigned long viewId, void* data, bool dock) {
  return UI::ViewManager::instance().createView(viewId, data, dock);
}
void ParkPickupServices::destroyView(unsigned long viewId) { UI::ViewManager::instance().destroyView(viewId, false); }
void ParkPickupServices::removeController(unsigned long viewId) {
  UI::ViewManager::instance().removeController(viewId);
}
bool ParkPickupServices::canOpenMoreWindows(int howManyMore) {
  return UI::ViewManager::instance().canOpenMoreWindows(howManyMore);
}
int ParkPickupServices::messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type,
                                   int icon, unsigned wordWrap) {
  return VRQ::messageBox(parent, text, title, type, icon, wordWrap);
}
void ParkPickupServices::showTooManyOpenWindowsBox() { VRQ::showTooManyOpenWindowsBox(); }

}  // namespace Controller
}  // namespace VRQ
