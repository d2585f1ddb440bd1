#include "UI/Support/AdvUserLogger.h"

#include <ace/Guard_T.h>

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"

namespace VRQ {

const char* const AdvUserLogger::kTimeStampFormat = "%%m-%%d/%%y %%H:%%M:%%S:%03d";

AdvUserLogger::AdvUserLogger(std::function<void(const std::string&)> write, std::function<std::string()> stamp,
                             ActionQueue& mainQueue)
    : ownerThread_(DbgMsg::currentThreadId()),
      flushQueued_(false),
      write_(std::move(write)),
      stamp_(std::move(stamp)),
      mainQueue_(mainQueue) {}

AdvUserLogger::~AdvUserLogger() = default;

void AdvUserLogger::logLine(const std::string& line, const DbgMsg::LogLineType& type) {
  // Built here, so that the thread id is the writer's.
  const unsigned long thread = DbgMsg::currentThreadId();
  std::string stamped = stamp_();
  stamped += " [";
  stamped += toHexString(thread, 4);
  stamped += "] - ";
  stamped += type.prefix();
  stamped += line;

  if (thread == ownerThread_) {
    flushLogs(false);
    write_(stamped);
    return;
  }
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  pendingLines_.push_back(std::move(stamped));
  if (!flushQueued_) {
    mainQueue_.push_back(makeFunctor(this, &AdvUserLogger::flushLogs, true), ActionQueue::kNormalPriority);
    flushQueued_ = true;
  }
}

void AdvUserLogger::flushLogs(bool clear) {
  if (DbgMsg::currentThreadId() != ownerThread_) {
    VRQ_TRACE_ERROR("Flush logs from action window only.");
    return;
  }
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  while (!pendingLines_.empty()) {
    write_(pendingLines_.front());
    pendingLines_.pop_front();
  }
  if (clear) flushQueued_ = false;
}

}  // namespace VRQ
