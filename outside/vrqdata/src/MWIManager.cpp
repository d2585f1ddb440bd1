/*
 * Keeps one message-waiting flag under a mutex and passes it on to the handlers only when it
 * changes.
 */
#include "vrqdata/MWIManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

MWIManager& MWIManager::instance() {
  return VRQ::Misc::Runtime::current().object<MWIManager>([] { return new MWIManager; });
}

void MWIManager::onMWI(bool messageWaiting) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiting_ == messageWaiting) return;
    waiting_ = messageWaiting;
  }
  // Called after the lock is released, so a handler can call isMessageWaiting() without blocking
  // on mutex_.
  mwiHandlers_.callHandlers(&VRQ::Net::IMWIHandler::onMWI, messageWaiting);
}

bool MWIManager::isMessageWaiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_;
}

void MWIManager::reset() { onMWI(false); }

}  // namespace Data
}  // namespace VRQ
