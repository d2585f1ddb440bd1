#include "vrqdata/ConnectionManager.h"

namespace VRQ {
namespace Data {

ConnectionManager& ConnectionManager::instance() {
  static ConnectionManager* const manager = new ConnectionManager;
  return *manager;
}

int ConnectionManager::getConnectionStatus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

void ConnectionManager::setConnectionStatus(int status) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || status_ == status) return;
    status_ = status;
  }
  connectionStatusListeners_.callHandlers(&IConnectionStatusListener::onConnectionStatusChanged, status);
}

void ConnectionManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  status_ = Disconnected;
}

bool ConnectionManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

}  // namespace Data
}  // namespace VRQ
