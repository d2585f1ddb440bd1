#pragma once
// Hands each answer of the service's store to the manager it is for: lists,
// their state, rules and address-book searches to the directory, watcher
// lists to the presence-authorization manager.

#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Data {

class Directory;
class PresenceAuthorizationManager;
class UserStatusManager;
class AssistedUsersManager;
class ParkingLotManager;
class CallPickupManager;

class ServerStoreRelay : public VRQ::Net::IServerStoreListener {
 public:
  static ServerStoreRelay& instance();
  ServerStoreRelay(Directory& directory, PresenceAuthorizationManager& watchers, UserStatusManager& self,
                   AssistedUsersManager& attended)
      : directory_(directory), watchers_(watchers), self_(self), attended_(attended) {}

  void onServerStoreEvent(const VRQ::Net::ServerStoreEvent& event) override;
  // Where the park lots' counts and the pickup groups with their calls go;
  // null: they are dropped (the singleton relay feeds the singletons).
  void setCallManagers(ParkingLotManager* lots, CallPickupManager* pickup) {
    lots_ = lots;
    pickup_ = pickup;
  }

 private:
  Directory& directory_;
  PresenceAuthorizationManager& watchers_;
  UserStatusManager& self_;
  AssistedUsersManager& attended_;
  ParkingLotManager* lots_ = nullptr;
  CallPickupManager* pickup_ = nullptr;
};

}  // namespace Data
}  // namespace VRQ
