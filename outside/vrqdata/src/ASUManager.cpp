#include "vrqdata/ASUManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

ASUManager& ASUManager::instance() {
  return VRQ::Misc::Runtime::current().object<ASUManager>([] { return new ASUManager; });
}

void ASUManager::initInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
}

void ASUManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  state_ = Idle;
}

bool ASUManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

int ASUManager::getState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

void ASUManager::setState(int state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == state) return;
    state_ = state;
  }
  asuStateHandlers_.callHandlers(&IASUStateHandler::onASUStateChanged, state);
}

void ASUManager::requestConfirmation(bool critical) {
  if (critical) {
    asuStateHandlers_.callHandlers(&IASUStateHandler::onCriticalDownload);
  } else {
    asuStateHandlers_.callHandlers(&IASUStateHandler::onConfirmDownload);
  }
}

void ASUManager::downloadConfirmed(bool confirmed, bool stopChecking) {
  std::lock_guard<std::mutex> lock(mutex_);
  confirmed_ = confirmed;
  stopChecking_ = stopChecking;
}

bool ASUManager::isDownloadConfirmed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return confirmed_;
}

bool ASUManager::isStopCheckingEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopChecking_;
}

bool ASUManager::startUpdatingNow(const std::wstring& address, bool /*silent*/) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return false;
    // An empty address asks for the update last started again.
    if (address.empty() && address_.empty()) return false;
    if (!address.empty()) address_ = address;
  }
  setState(Checking);
  return true;
}

std::wstring ASUManager::getUpdateAddress() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return address_;
}

void ASUManager::setAuthenticator(IAuthenticator* authenticator) {
  std::lock_guard<std::mutex> lock(mutex_);
  authenticator_ = authenticator;
}

IAuthenticator* ASUManager::getAuthenticator() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return authenticator_;
}

}  // namespace Data
}  // namespace VRQ
