#include "vrqdata/ServerStoreRelay.h"
#include "Misc/Runtime.h"

#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Data {

namespace {
std::vector<CallPickupEntry> pickupEntriesOf(const std::vector<VRQ::Net::PickupCall>& calls, int adHoc) {
  std::vector<CallPickupEntry> entries;
  for (const VRQ::Net::PickupCall& c : calls) {
    CallPickupEntry e;
    e.remoteAddress = c.remoteAddress;
    e.displayName = c.displayName;
    e.calleeAddress = c.calleeAddress;
    e.callId = c.callId;
    e.dialogId = c.dialogId;
    e.groupName = c.groupName;
    e.adHoc = adHoc;
    entries.push_back(e);
  }
  return entries;
}
}  // namespace

ServerStoreRelay& ServerStoreRelay::instance() {
  return Misc::Runtime::current().object<ServerStoreRelay>([] {
    auto* relay = new ServerStoreRelay(Directory::instance(), PresenceAuthorizationManager::instance(),
                                       UserStatusManager::instance(), AssistedUsersManager::instance());
    relay->setCallManagers(&ParkingLotManager::instance(), &CallPickupManager::instance());
    return relay;
  });
}

void ServerStoreRelay::onServerStoreEvent(const VRQ::Net::ServerStoreEvent& event) {
  using E = VRQ::Net::ServerStoreEvent;
  switch (event.kind) {
    case E::List:
      directory_.onServerList(event.id, event.entries);
      break;
    case E::ListsState:
      directory_.onListsState(event.code);
      break;
    case E::ListError:
      directory_.onServerListError(event.id, event.code);
      break;
    case E::PresRules:
      directory_.onPresRules(event.globalRules, event.adminRules);
      break;
    case E::WatcherList: {
      std::vector<PresenceAuthorizationManager::Watcher> watchers;
      for (std::size_t i = 0; i < event.entries.size(); ++i) {
        PresenceAuthorizationManager::Watcher w;
        w.id = i < event.ids.size() ? event.ids[i] : 0;
        w.uri = event.entries[i].uri;
        w.displayName = event.entries[i].displayName;
        // What the watcher is to the user: a friend, a contact of the
        // directory, or nobody known.
        const Directory::ContactList known = directory_.getContactsUsingSipInfo(w.uri);
        for (const Directory::Contact& c : known)
          w.contactStatus = std::max(w.contactStatus, c.buddy ? static_cast<int>(PresenceAuthorizationManager::Watcher::Friend)
                                                               : static_cast<int>(PresenceAuthorizationManager::Watcher::PersonalContact));
        watchers.push_back(w);
      }
      watchers_.onWatcherList(event.id, watchers);
      break;
    }
    case E::WatcherListRetrievalFailure:
      watchers_.onWatcherListRetrievalFailure(event.id);
      break;
    case E::WatcherListUpdateFailure:
      watchers_.onWatcherListUpdateFailure(event.id);
      break;
    case E::WatchFeature:
      watchers_.onPresenceWatchFeature(event.code != 0);
      break;
    case E::GabBooks:
      directory_.onGlobalAddressBooks(event.books);
      break;
    case E::GabResults:
      directory_.onGabSearchAnswer(event.search, &event.results, 0);
      break;
    case E::GabFailure:
      directory_.onGabSearchAnswer(event.search, nullptr, event.code);
      break;
    case E::SelfPresence:
      self_.onSelfDevicesPresence(event.devices);
      break;
    case E::OwnPresenceSet:
      self_.onOwnPresenceSet(event.ownPresence);
      break;
    case E::AttendedUsers:
    case E::AttendedUserChanged:
      attended_.onAttendedUsers(event.attended, event.kind == E::AttendedUsers);
      break;
    case E::ParkingLot:
      if (lots_ != nullptr) lots_->setParkedCalls(event.lot, event.code);
      break;
    case E::PickupGroups:
      if (pickup_ != nullptr) {
        std::vector<PickupGroupInfo> groups;
        for (const VRQ::Net::PickupGroup& g : event.pickupGroups)
          groups.push_back(PickupGroupInfo{g.name, g.displayText, g.dirNumber, g.aliases, g.active});
        pickup_->setPickupGroups(groups);
      }
      break;
    case E::PickupCalls:
      if (pickup_ != nullptr)
        pickup_->setGroupPickupCalls(pickupEntriesOf(event.pickupCalls, CallPickupEntry::GroupCall));
      break;
    case E::AdHocPickupCalls:
      if (pickup_ != nullptr)
        pickup_->onAdHocPickupInfo(
            pickupEntriesOf(event.pickupCalls,
                            event.pickupDirected ? CallPickupEntry::Directed : CallPickupEntry::Targeted),
            event.pickupTarget, event.pickupDirected);
      break;
    case E::AdHocPickupFailure:
      if (pickup_ != nullptr) pickup_->onAdHocPickupFailure(event.text);
      break;
  }
}

}  // namespace Data
}  // namespace VRQ
