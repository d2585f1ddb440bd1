/*
 * Queues outgoing text messages until takeSubmissions collects them, and routes each response to
 * the listener registered under its request id. The id that submit returns is the key that ties a
 * later response to its listener. One mutex guards the queue, the listener map, the backup
 * listener and the enabled flag.
 */
#include "vrqdata/SmsManager.h"

namespace VRQ {
namespace Data {

SmsManager& SmsManager::instance() {
  static SmsManager* const manager = new SmsManager;
  return *manager;
}

int SmsManager::submit(const std::wstring& sender, const std::wstring& recipient, const std::wstring& text,
                       ISmsEventHandler* listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int id = nextRequestId_++;
  waiting_.push_back({id, sender, recipient, text});
  if (listener != nullptr) listeners_[id] = listener;
  return id;
}

std::vector<SmsManager::Submission> SmsManager::takeSubmissions() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Submission> taken;
  // Swapping empties the queue under the same lock, so no submission is handed out twice.
  taken.swap(waiting_);
  return taken;
}

void SmsManager::onSubmitResponse(const SmsSubmitResponse& response) {
  ISmsEventHandler* target = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = listeners_.find(response.requestId);
    if (it != listeners_.end()) {
      target = it->second;
      // An entry serves one response; another response with the same id goes to the backup.
      listeners_.erase(it);
    } else {
      target = backup_;
    }
    // Tested after the lookup, so a response that arrives while disabled still uses up its entry.
    if (!enabled_) return;
  }
  // Called without the lock: the listener may submit again.
  if (target != nullptr) target->handleResponse(response);
}

void SmsManager::forgetListener(ISmsEventHandler* listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    it = it->second == listener ? listeners_.erase(it) : std::next(it);
  }
}

void SmsManager::setBackupSmsEventListener(ISmsEventHandler* listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  backup_ = listener;
}

void SmsManager::enableListeners(bool enable) {
  std::lock_guard<std::mutex> lock(mutex_);
  enabled_ = enable;
}

void SmsManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.clear();
  listeners_.clear();
  backup_ = nullptr;
  enabled_ = false;
}

}  // namespace Data
}  // namespace VRQ
