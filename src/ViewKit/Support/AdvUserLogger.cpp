#include "ViewKit/Support/AdvUserLogger.h"

#include <ace/Guard_T.h>
#include <sched.h>

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

// How often a line tries the main queue's lock before it leaves the flush
// to a later line.
constexpr int kFlushAttempts = 64;

}  // namespace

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
  bool queueFlush = false;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(lock_);
    pendingLines_.push_back(std::move(stamped));
    queueFlush = !flushQueued_;
    flushQueued_ = true;
  }
  // The flush is queued outside our lock, and never by waiting for the main
  // queue: its holder may be the owner thread waiting for this one (starting
  // it, say), which would then wait for ever. The lock is normally held for
  // a moment; if it stays taken, the lines wait for the next line's flush
  // or the owner's own next line.
  if (!queueFlush) return;
  const Functor flush = bindToLife(life_, this, &AdvUserLogger::flushLogs, true);
  for (int attempt = 0; attempt < kFlushAttempts; ++attempt) {
    if (mainQueue_.tryPushBack(flush, ActionQueue::kNormalPriority)) return;
    sched_yield();
  }
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  flushQueued_ = false;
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
