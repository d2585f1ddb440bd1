#include "Misc/HandlerList.h"

#include <ace/Guard_T.h>

#include "Misc/VRQException.h"

namespace VRQ {

void HandlerListCore::add(const void* newHandler) {
  VRQ_TRACE_FUNCTION();
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  VRQ_ASSERT(handlers_.end() == handlers_.find(newHandler));
  handlers_.insert(newHandler);
}

void HandlerListCore::remove(const void* oldHandler) {
  VRQ_TRACE_FUNCTION();
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  auto it = handlers_.find(oldHandler);
  if (it == handlers_.end()) {
    VRQ_TRACE_ERROR(
        "Cannot remove an unexisting handler from the handler list. (handlers_.end() != "
        "handlers_.find(oldHandler))");
    return;
  }
  handlers_.erase(it);
}

std::vector<const void*> HandlerListCore::pass() const {
  VRQ_TRACE_FUNCTION();
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  return std::vector<const void*>(handlers_.begin(), handlers_.end());
}

bool HandlerListCore::has(const void* handler) const {
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  return handlers_.find(handler) != handlers_.end();
}

bool HandlerListCore::empty() const {
  ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
  return handlers_.empty();
}

}  // namespace VRQ
