/*
 * Passes pickup reports from the network side to listeners, but only between initInstance and
 * exitInstance. Ad hoc offers are handed on and not kept, while group calls are stored, so a
 * listener told of an update fetches them with getGroupPickupCalls. One mutex guards the state and
 * is released before listeners run, so they may call back in.
 */
#include "vrqdata/CallPickupManager.h"

namespace VRQ {
namespace Data {

CallPickupManager& CallPickupManager::instance() {
  static CallPickupManager* const manager = new CallPickupManager;
  return *manager;
}

void CallPickupManager::initInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
}

void CallPickupManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  groupCalls_.clear();
}

void CallPickupManager::onAdHocPickupInfo(const std::vector<CallPickupEntry>& entries, const std::wstring& pickupGroup,
                                          bool directed) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
  }
  adHocListeners_.callHandlers(&AdHocPickupCallEventListener::onAdHocCallPickupInfoAvailable, entries, pickupGroup,
                               directed);
}

void CallPickupManager::setGroupPickupCalls(const std::vector<CallPickupEntry>& entries) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The comparison is order-sensitive: the same calls in another order count as a change.
    if (!active_ || groupCalls_ == entries) return;
    groupCalls_ = entries;
  }
  groupListeners_.callHandlers(&GroupCallPickupEventListener::onGroupCallPickupInfoUpdated);
}

std::vector<CallPickupEntry> CallPickupManager::getGroupPickupCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return groupCalls_;
}

}  // namespace Data
}  // namespace VRQ
