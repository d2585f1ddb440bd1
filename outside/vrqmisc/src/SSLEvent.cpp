#include "vrqmisc/SSLEvent.h"

#include "Misc/DbgMsg.h"

namespace VRQ {

SSLEvent::~SSLEvent() = default;

void SSLEvent::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  woken_.wait(lock, [this] { return wakes_ > 0; });
}

void SSLEvent::wake() {
  // Notified under the lock: the waiting thread frees the event as soon as
  // it returns, so nothing of it may be touched after the lock is released.
  std::lock_guard<std::mutex> lock(mutex_);
  ++wakes_;
  if (wakes_ > 1) {
    VRQ_TRACE_ERROR("SSLEvent woken " << wakes_ << " times; only the first counts");
    return;
  }
  woken_.notify_all();
}

bool SSLEvent::isWoken() {
  std::lock_guard<std::mutex> lock(mutex_);
  return wakes_ > 0;
}

int SSLEvent::wakeCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return wakes_;
}

SSLCertificateAlertEvent::SSLCertificateAlertEvent(std::int32_t alertReason,
                                                   std::vector<std::vector<unsigned char>> chain)
    : certificates(nullptr),
      certificateSizes(nullptr),
      certificateCount(0),
      reason(alertReason),
      chain_(std::move(chain)) {
  for (const auto& der : chain_) {
    pointers_.push_back(der.data());
    sizes_.push_back(static_cast<int>(der.size()));
  }
  certificates = pointers_.data();
  certificateSizes = sizes_.data();
  certificateCount = static_cast<std::int32_t>(chain_.size());
}

}  // namespace VRQ
