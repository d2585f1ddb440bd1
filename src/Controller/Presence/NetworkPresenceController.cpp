#include "Controller/Presence/NetworkPresenceController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::UserStatusManager;

NetworkPresenceController::NetworkPresenceController(const ClientData& data, BuddyListServices& services)
    : FriendsOnlineController(data, services) {
  UserStatusManager& status = UserStatusManager::instance();
  status.dataPresenceChangeHandlers_.add(this);
  status.selfMultiPresenceHandlers_.add(this);
}

NetworkPresenceController::~NetworkPresenceController() {
  UserStatusManager& status = UserStatusManager::instance();
  status.selfMultiPresenceHandlers_.remove(this);
  status.dataPresenceChangeHandlers_.remove(this);
}

void NetworkPresenceController::close() { closeView(Id::networkPresenceWindowID); }

void NetworkPresenceController::closeView(unsigned long viewId) {
  VRQ_TRACE_FUNCTION();
  BuddyListServices& services = buddyListServices();
  services.destroyView(viewId);
  services.removeController(viewId);
  delete this;
}

void NetworkPresenceController::addIXCAPUpdateHandler(IXCAPUpdate*) { VRQ_TRACE_FUNCTION(); }

void NetworkPresenceController::removeIXCAPUpdateHandler(IXCAPUpdate*) { VRQ_TRACE_FUNCTION(); }

const VRQ::Data::SimpleMultiPresenceInfo& NetworkPresenceController::getSelfMultiPresence() {
  return UserStatusManager::instance().getSelfMultiPresence();
}

bool NetworkPresenceController::getSelfPresenceCollapsed() {
  return data().prefs.getUserSettings().getSelfPresenceCollapsed();
}

void NetworkPresenceController::setSelfPresenceCollapsed(bool collapsed) {
  data().prefs.getUserSettings().setSelfPresenceCollapsed(collapsed);
}

void NetworkPresenceController::storeFriendCollapseState(const std::wstring& nickname, bool collapsed) {
  data().directory.modifyContactCollapsedState(nickname, collapsed);
}

void NetworkPresenceController::onUpdatePresence(const VRQ::Net::PresenceStatusInfo&) {
  selfPresenceHandlers_.callHandlers(&ISelfPresenceHandler::onSelfPresenceChanged);
}

void NetworkPresenceController::onStatusAdded(const std::wstring&, const std::wstring&) { VRQ_TRACE_FUNCTION(); }

void NetworkPresenceController::onStatusRemoved(const std::wstring&) { VRQ_TRACE_FUNCTION(); }

void NetworkPresenceController::onSelfMultiPresenceChanged() {
  selfPresenceHandlers_.callHandlers(&ISelfPresenceHandler::onSelfPresenceChanged);
}

}  // namespace Controller
}  // namespace VRQ
