#include "VRQSoap/EsvcEventBuffer.h"

#include <ace/Guard_T.h>
#include <ace/OS_NS_sys_time.h>

#include "Misc/DbgMsg.h"
#include "VRQSoap/ClientApiTypes.h"

namespace VRQ {
namespace ClientAPI {

using Guard = ACE_Guard<ACE_Recursive_Thread_Mutex>;

EsvcEventBuffer::EsvcEventBuffer(std::size_t maxQueued) : condition_(lock_), maxQueued_(maxQueued) {}

EsvcEventBuffer::~EsvcEventBuffer() {
  Guard guard(lock_);
  discardQueue();
}

void EsvcEventBuffer::discardQueue() {
  // Each event goes as its concrete class: the schema's classes have
  // virtual destructors.
  for (VRQClientAPI::API__Event* event : queue_) delete event;
  queue_.clear();
}

void EsvcEventBuffer::dispatchEvent(const VRQClientAPI::API__Event& event) {
  Guard guard(lock_);
  if (owner_ == nullptr) return;
  if (queue_.size() >= maxQueued_) {
    // The owner stopped asking: rather than grow without end, the stream
    // breaks, and the owner's next request opens a new one.
    VRQ_TRACE(DbgMsg::ErrorId, "Client API event queue full (" << queue_.size()
                                   << " events waiting): the event stream is reset");
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Client API event queue full (" << queue_.size()
                                        << " events waiting): the event stream is reset");
    reset();
    return;
  }
  queue_.push_back(event.clone());
  condition_.broadcast();
}

void EsvcEventBuffer::takeOwnership(const void* owner) {
  Guard guard(lock_);
  if (owner == owner_) return;
  owner_ = owner;
  discardQueue();
  if (owner_ != nullptr) queue_.push_back(VRQClientAPI::API__EventSvrReady().clone());
  condition_.broadcast();
}

VRQClientAPI::API__Event* EsvcEventBuffer::getNextEvent(const void* owner) {
  Guard guard(lock_);
  if (lost_ != nullptr && lost_ == owner) {
    lost_ = nullptr;
    return nullptr;
  }
  if (closed_) return nullptr;
  takeOwnership(owner);
  if (owner_ != owner || !waitForEvent(owner)) return nullptr;
  VRQClientAPI::API__Event* event = queue_.front();
  queue_.pop_front();
  return event;
}

bool EsvcEventBuffer::nextIsBulky(const void* owner) {
  Guard guard(lock_);
  if (closed_ || owner == nullptr || owner_ != owner) return false;
  if (!waitForEvent(owner)) {
    lost_ = owner;
    return false;
  }
  return isBulky(*queue_.front());
}

bool EsvcEventBuffer::waitForEvent(const void* owner) {
  while (queue_.empty()) {
    ++waiters_;
    condition_.broadcast();
    condition_.wait();
    --waiters_;
    if (owner_ != owner) return false;
  }
  return true;
}

bool EsvcEventBuffer::isBulky(const VRQClientAPI::API__Event& event) {
  // The call logs' whole lists: about half a kilobyte an entry.
  const auto* logs = dynamic_cast<const VRQClientAPI::API__CallLogsRefreshEvent*>(&event);
  return logs != nullptr &&
         logs->incomingList.listMember.size() + logs->outgoingList.listMember.size() >= VRQSoap::kBulkyEventEntries;
}

void EsvcEventBuffer::releaseOwnership(const void* owner) {
  Guard guard(lock_);
  // A context's address may serve a later connection.
  if (owner == lost_) lost_ = nullptr;
  if (owner != nullptr && owner == owner_) reset();
}

void EsvcEventBuffer::reset() { takeOwnership(nullptr); }

void EsvcEventBuffer::close() {
  Guard guard(lock_);
  closed_ = true;
  reset();
}

void EsvcEventBuffer::open() {
  Guard guard(lock_);
  closed_ = false;
}

const void* EsvcEventBuffer::owner() {
  Guard guard(lock_);
  return owner_;
}

bool EsvcEventBuffer::waitForWaiters(std::size_t count, std::chrono::milliseconds guard) {
  Guard lock(lock_);
  const ACE_Time_Value until = ACE_OS::gettimeofday() + ACE_Time_Value(0, static_cast<suseconds_t>(guard.count() * 1000));
  while (waiters_ < count)
    if (condition_.wait(&until) == -1) return waiters_ >= count;
  return true;
}

std::size_t EsvcEventBuffer::queuedCount() {
  Guard guard(lock_);
  return queue_.size();
}

}  // namespace ClientAPI
}  // namespace VRQ
