#include "Controller/IM/ChatServices.h"

#include <cstdlib>
#include <cwctype>

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/StringUtils.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/Functor.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace Controller {

namespace {
ActionQueue* modalQueue = nullptr;
}  // namespace

void ChatServices::setModalQueue(ActionQueue* queue) { modalQueue = queue; }

ChatServices::~ChatServices() = default;

int ChatServices::showModalDialog(unsigned long viewId, IController* owner, void* data) {
  return ClientContext::current().buddyList().showModalDialog(viewId, owner, data);
}

bool ChatServices::hasPendingModals(IController* owner) {
  return VRQ::UI::ViewManager::instance().hasPendingModals(owner);
}

void ChatServices::abortModalDialogs(IController* owner) {
  VRQ::UI::ViewManager::instance().abortModalDialogs(owner, Functor());
}

void ChatServices::queueModalStep(const Functor& step, int priority) {
  VRQ_ASSERT(modalQueue != nullptr);
  if (modalQueue != nullptr) modalQueue->push_back(step, priority);
}

void ChatServices::addCollabLogEntry(const std::wstring& address) {
  VRQ::Data::SessionLog::CollabLogEntry entry;
  entry.address = address;
  VRQ::Data::SessionLog::instance().addCollabLogEntry(entry);
}

std::wstring ChatServices::userSipAddress() {
  const VRQ::Data::UserPrefs& user = VRQ::Data::PreferencesManager::instance().getUserPrefs();
  std::wstring address = user.getPreferredIdentity();
  return address.empty() ? user.getSipUserName() : address;
}

bool ChatServices::privacyForbidsChat() {
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  return package && package->isPrivacyEnabled();
}

std::wstring ChatServices::userName() { return VRQ::Data::PreferencesManager::instance().getUserPrefs().getUserName(); }

int ChatServices::random() { return std::rand() & 0x7fff; }

void ChatServices::routeToConference(const std::wstring& address) {
  VRQ::Data::PreferencesManager::instance().getConferencePrefs().addSIPAddress(address);
}

bool ChatServices::routedToConference(const std::wstring& address) {
  return VRQ::Data::PreferencesManager::instance().getConferencePrefs().isAddressRouted(address);
}

int ChatServices::popUpMode() { return VRQ::Data::PreferencesManager::instance().getIMPrefs().getPopUpMode(); }

}  // namespace Controller
}  // namespace VRQ
