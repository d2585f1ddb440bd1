/*
 * Queues text messages, hands them to the network library and routes each response back by request
 * id. The queue and the table of listeners share one mutex, which is released before the network
 * or a listener is called. A response without a listener of its own goes to the backup listener.
 */
#include "vrqdata/SmsManager.h"
#include "Misc/Runtime.h"

#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

SmsManager& SmsManager::instance() {
  return VRQ::Misc::Runtime::current().object<SmsManager>([] { return new SmsManager; });
}

int SmsManager::submit(const std::wstring& sender, const std::wstring& recipient, const std::wstring& text,
                       ISmsEventHandler* listener) {
  // The id, the queue entry and the listener are stored under one lock, so whoever takes the
  // submission for sending finds its listener already registered. A null listener leaves the
  // response to the backup.
  std::lock_guard<std::mutex> lock(mutex_);
  const int id = nextRequestId_++;
  waiting_.push_back({id, sender, recipient, text});
  if (listener != nullptr) listeners_[id] = listener;
  return id;
}

bool SmsManager::sendSms(const std::wstring& message, const std::wstring& sender, const std::wstring& recipients,
                         long& requestId, ISmsEventHandler* handler) {
  Net::INetwork* network = network_ != nullptr ? network_ : Net::INetwork::instance();
  if (message.empty() || sender.empty() || recipients.empty() || network == nullptr) {
    VRQ_TRACE_ERROR("SMS refused: " << (network == nullptr ? "no network library" : "message, sender or recipient missing"));
    return false;
  }
  // Set before anything is sent, so the caller has the id even if the response arrives during the
  // send. A refused message leaves requestId unchanged.
  requestId = submit(sender, recipients, message, handler);
  // Takes the whole queue, which may include messages queued by other callers of submit; the swap
  // in takeSubmissions keeps two threads from sending the same one.
  for (const Submission& s : takeSubmissions()) network->sendSms(s.requestId, s.sender, s.recipient, s.text, this);
  return true;
}

void SmsManager::removeSmsEventListener(ISmsEventHandler* handler, long requestId) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = listeners_.find(static_cast<int>(requestId));
  // The handler must match too, so one caller cannot remove another's listener by id.
  if (it != listeners_.end() && it->second == handler) listeners_.erase(it);
}

void SmsManager::onSmsResponse(long requestId, int status, const std::wstring& details) {
  SmsSubmitResponse response;
  response.status = status;
  response.details = details;
  response.requestId = static_cast<int>(requestId);
  onSubmitResponse(response);
}

std::vector<SmsManager::Submission> SmsManager::takeSubmissions() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Submission> taken;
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
      // An entry serves one response: a second one with the same id goes to the backup. It is used
      // up even when listeners are disabled.
      listeners_.erase(it);
    } else {
      target = backup_;
    }
    if (!enabled_) return;
  }
  // Called without the lock: the listener may submit again.
  if (target != nullptr) target->handleResponse(response);
}

void SmsManager::forgetListener(ISmsEventHandler* listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    // One listener may wait for several ids, so the whole table is searched.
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
