#include "Controller/Presence/AdhocPresenceQuery.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::AdhocPresenceManager;
using VRQ::Data::SimpleMultiPresenceInfo;

AdhocPresenceQuery::AdhocPresenceQuery() = default;

AdhocPresenceQuery::~AdhocPresenceQuery() {
  // Idle, lost and refused queries hold no registration with the manager.
  if (isActive()) unsubscribe();
}

bool AdhocPresenceQuery::restart(const std::wstring& address, bool keepSameAddress) {
  if (isActive()) {
    if (keepSameAddress && address_ == address) return false;
    unsubscribe();
  }
  address_ = address;
  state_ = Subscribed;
  presence_ = SimpleMultiPresenceInfo();
  return true;
}

void AdhocPresenceQuery::subscribe(const std::wstring& address) {
  if (restart(address, true)) AdhocPresenceManager::instance().registerHandler(address_, this);
}

void AdhocPresenceQuery::subscribe(const std::wstring& address, int expireTime, bool flag) {
  // An expire time of 0 asks for a fresh answer even for the same address.
  if (restart(address, expireTime != 0))
    AdhocPresenceManager::instance().registerHandlerWithExpireTime(address_, expireTime, this, flag);
}

void AdhocPresenceQuery::unsubscribe() {
  AdhocPresenceManager::instance().unregisterHandler(address_, this);
  state_ = Idle;
  presence_ = SimpleMultiPresenceInfo();
  // Derived classes learn here that the presence they show is gone.
  onPresenceInfoLoss(address_);
}

void AdhocPresenceQuery::onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) {
  if (change.address != address_) return;
  state_ = PresenceReceived;
  presence_ = SimpleMultiPresenceInfo(change.devices);
}

void AdhocPresenceQuery::onPresenceInfoLoss(const std::wstring& address) {
  if (address != address_) return;
  state_ = PresenceLost;
  presence_ = SimpleMultiPresenceInfo();
}

void AdhocPresenceQuery::onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription,
                                          int /*error*/) {
  if (subscription.address != address_) return;
  state_ = SubscriptionFailed;
  presence_ = SimpleMultiPresenceInfo();
}

void AdhocPresenceQuery::onTerminalNotifyReceived(const std::wstring& /*address*/) {}

void AdhocPresenceQuery::onSubscriptionAccepted(const std::wstring& /*address*/) {}

}  // namespace Controller
}  // namespace VRQ
