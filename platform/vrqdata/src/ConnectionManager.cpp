/*
 * Keeps the last reported connection state and tells listeners when it changes. The mutex is
 * released before they are called, so a listener may query the manager without deadlock.
 */
#include "vrqdata/ConnectionManager.h"

namespace VRQ {
namespace Data {

ConnectionManager& ConnectionManager::instance() {
  static ConnectionManager* const manager = new ConnectionManager;
  return *manager;
}

int ConnectionManager::getConnectionState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

void ConnectionManager::setConnectionState(int state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || status_ == state) return;
    status_ = state;
  }
  connectionStatusListeners_.callHandlers(&IConnectionStatusListener::onConnectionStateChanged, state);
}

void ConnectionManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  // Set directly, so listeners are not told of this last change.
  status_ = Disconnected;
}

bool ConnectionManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

}  // namespace Data
}  // namespace VRQ
