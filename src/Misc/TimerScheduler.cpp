#include "Misc/TimerScheduler.h"

#include <ace/Condition_Thread_Mutex.h>
#include <ace/Guard_T.h>
#include <ace/OS_NS_Thread.h>
#include <ace/OS_NS_sys_time.h>
#include <ace/Reverse_Lock_T.h>
#include <ace/Thread.h>
#include <ace/Thread_Mutex.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <kernel/manualclock.h>

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {

struct Timer {
  ACE_Time_Value dueTime;
  Functor functor;
  ActionQueue* queue;
  // Null once the timer was cancelled after expiring, has run, or its
  // scheduler is gone.
  TimerScheduler::Impl* scheduler;
  bool urgent;
  // The queue's own timer that runs it (0: the scheduler's thread hands it
  // over).
  std::uintptr_t ownTimer = 0;
};

struct TimerScheduler::Impl {
  std::set<Timer*> timers_;
};

namespace {

const int s_tschedId = DbgMsg::getChannelByName("TSCHED");

// Now on the test's manual clock when one is set, else on the system's.
ACE_Time_Value clockNow(const win::ManualClock* manual) {
  if (manual == nullptr) return ACE_OS::gettimeofday();
  ACE_Time_Value now;
  now.msec(static_cast<long>(manual->now()));
  return now;
}

// Never destroyed: a scheduler may be destroyed by a static destructor.
struct Statics {
  ACE_Thread_Mutex mutex;
  // Pending timers of the process; equal due times keep their order.
  std::multimap<ACE_Time_Value, Timer*> timers;
  int instances = 0;
  bool stopRequest = false;
  bool threadRunning = false;
  ACE_Condition_Thread_Mutex wakeUp{mutex};
  ACE_Condition_Thread_Mutex stopped{mutex};
  // A due timer is being handed to its queue, outside the lock.
  bool handingOver = false;
  ACE_Condition_Thread_Mutex handedOver{mutex};
  // Null: the system clock.
  win::ManualClock* manualClock = nullptr;
  // Pending timers that their queues' loops run, by queue and id.
  std::map<std::pair<ActionQueue*, std::uintptr_t>, Timer*> ownTimers;
};

Statics& statics() {
  static Statics* s = new Statics;
  return *s;
}

std::multimap<ACE_Time_Value, Timer*>::iterator findTimeout(Timer* timer) {
  auto& s_timers = statics().timers;
  auto range = s_timers.equal_range(timer->dueTime);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == timer) return it;
  return s_timers.end();
}

void functorExecutor(Timer* timer) {
  Statics& s = statics();
  auto& s_timers = s.timers;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
    // clang-format off
    VRQ_ASSERT(0!=timer);
    // clang-format on
    if (!timer || !timer->scheduler) {
      VRQ_TRACE(s_tschedId, "discarding canceled expired timer: " << timer);
      return;
    }
    VRQ_ASSERT(findTimeout(timer) == s_timers.end());
    VRQ_ASSERT(timer->scheduler->timers_.find(timer) != timer->scheduler->timers_.end());
    timer->scheduler->timers_.erase(timer);
    // The functor may well destroy the scheduler; the timer must not point
    // at it any more.
    timer->scheduler = nullptr;
  }
  VRQ_TRACE(s_tschedId, "executing expired timer: " << timer);
  timer->functor.runAtBoundary();
}

// Owns an expired timer on its way through the target queue: exactly one
// copy holds it, and the timer is freed with that copy, run or not.
class TimeoutExecutor : public Functor::Executor {
 public:
  explicit TimeoutExecutor(Timer* timer) : timer_(timer) {}
  ~TimeoutExecutor() override {
    if (!timer_) return;
    {
      // Dropped unrun (its queue went away): unlist it, so that a later
      // cancel or the scheduler's end never looks at freed memory.
      Statics& s = statics();
      ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
      if (timer_->scheduler) timer_->scheduler->timers_.erase(timer_);
    }
    delete timer_;
  }
  void execute() override { functorExecutor(timer_); }
  Functor::Executor* clone() override { return new TimeoutExecutor(std::exchange(timer_, nullptr)); }

 private:
  Timer* timer_;
};

void schedulerThread() {
  VRQ_TRACE_FUNCTION();
  Statics& s = statics();
  ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
  while (!s.stopRequest) {
    if (s.timers.empty()) {
      s.wakeUp.wait();
      continue;
    }
    auto first = s.timers.begin();
    if (clockNow(s.manualClock) < first->first) {
      // A manual clock moves only with clockChanged; the system clock
      // reaches the due time by itself.
      if (s.manualClock != nullptr) {
        s.wakeUp.wait();
        continue;
      }
      ACE_Time_Value deadline = first->first;
      int ret = s.wakeUp.wait(&deadline);
      if (ret == -1 && errno != ETIME && errno != ETIMEDOUT) {
        VRQ_ASSERT_MSG(-1 != ret, "wait failed, errno=" << errno << " -> " << std::strerror(errno));
      }
      continue;
    }
    Timer* timer = first->second;
    s.timers.erase(first);
    VRQ_TRACE(s_tschedId, "queueing expired timer " << timer);
    ActionQueue* const queue = timer->queue;
    const bool urgent = timer->urgent;
    Functor expiry(new TimeoutExecutor(timer));
    // Handed over without the lock: the queue's thread wakes and takes the
    // lock at once to run the timer, and would otherwise sleep on it again.
    // A scheduler ending meanwhile waits for the hand-over, so that no timer
    // reaches a queue after its scheduler is gone.
    s.handingOver = true;
    {
      ACE_Reverse_Lock<ACE_Thread_Mutex> unlocked(s.mutex);
      ACE_Guard<ACE_Reverse_Lock<ACE_Thread_Mutex>> released(unlocked);
      // The queue keeps a copy, which takes the timer over.
      if (urgent) {
        queue->pushHighPriority(expiry);
      } else {
        queue->push_back(expiry, ActionQueue::kNormalPriority);
      }
    }
    s.handingOver = false;
    s.handedOver.broadcast();
  }
  s.stopRequest = false;
  s.threadRunning = false;
  s.stopped.broadcast();
}

}  // namespace

void TimerScheduler::setClock(Clock* clock) {
  Statics& s = statics();
  ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
  s.manualClock = clock;
  s.wakeUp.signal();
}

void TimerScheduler::clockChanged() {
  Statics& s = statics();
  ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
  s.wakeUp.signal();
}

TimerScheduler::TimerScheduler() : pimpl_(new Impl) {
  Statics& s = statics();
  ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
  if (s.instances++ > 0) return;
  // The last scheduler may have asked the thread to stop a moment ago.
  while (s.threadRunning) s.stopped.wait();
  try {
    createThread(makeFunctor(&schedulerThread), "VRQ::TimerScheduler");
  } catch (...) {
    --s.instances;
    delete pimpl_;
    throw;
  }
  s.threadRunning = true;
}

TimerScheduler::~TimerScheduler() {
  VRQ_TRACE_FUNCTION();
  std::vector<Timer*> freed;
  {
    Statics& s = statics();
    ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
    if (--s.instances == 0) {
      s.stopRequest = true;
      s.wakeUp.signal();
      // The scheduler thread runs no timer functor, so it is never the one
      // waiting here.
      while (s.threadRunning) s.stopped.wait();
    }
    while (s.handingOver) s.handedOver.wait();
    for (Timer* timer : pimpl_->timers_) {
      if (timer->ownTimer != 0) {
        // Its queue's loop finds it gone when the time comes.
        if (s.ownTimers.erase({timer->queue, timer->ownTimer}) != 0)
          freed.push_back(timer);
        else
          timer->scheduler = nullptr;
        continue;
      }
      auto it = findTimeout(timer);
      if (it != s.timers.end()) {
        s.timers.erase(it);
        freed.push_back(timer);
      } else {
        timer->scheduler = nullptr;
      }
      s.wakeUp.signal();
    }
    delete pimpl_;
  }
  // Functors are destroyed outside the lock: their values may cancel timers.
  for (Timer* timer : freed) delete timer;
}

Timer* TimerScheduler::schedule(const Functor& functor, ActionQueue* queue, const ACE_Time_Value& delay, bool urgent) {
  Statics& s = statics();
  Timer* timer = new Timer{ACE_Time_Value(), functor, queue, pimpl_, urgent};
  timer->functor.captureCreationStack();
  bool first;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
    timer->dueTime = clockNow(s.manualClock) + delay;
    pimpl_->timers_.insert(timer);
    // An urgent timer takes the queue's urgent push; a test's clock moves
    // only the scheduler's timers.
    if (!urgent && s.manualClock == nullptr && queue != nullptr) {
      const long long usec = std::max<long long>(0, static_cast<long long>(delay.sec()) * 1000000 + delay.usec());
      const unsigned ms = static_cast<unsigned>(std::min<long long>((usec + 999) / 1000, 0x7FFFFFFF));
      if (const std::uintptr_t id = queue->armOwnTimer(ms)) {
        timer->ownTimer = id;
        s.ownTimers[{queue, id}] = timer;
        VRQ_TRACE(s_tschedId, "scheduled timer " << timer << " on its queue's loop");
        return timer;
      }
    }
    // The thread sleeps until the first due time: a timer due after it needs
    // no wake-up (periodic work re-arming itself would wake the thread twice
    // for each run).
    const auto placed = s.timers.emplace(timer->dueTime, timer);
    first = placed == s.timers.begin();
    VRQ_TRACE(s_tschedId, "scheduled timer " << timer);
  }
  // Woken once the lock is free, or the thread would sleep on it at once.
  if (first) s.wakeUp.signal();
  return timer;
}

void TimerScheduler::cancel(Timer* timer) {
  if (!timer) return;
  VRQ_TRACE_FUNCTION();
  Timer* freed = nullptr;
  bool wake = false;
  std::uintptr_t ownKilled = 0;
  ActionQueue* queue = nullptr;
  {
    Statics& s = statics();
    ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
    auto it1 = pimpl_->timers_.find(timer);
    if (it1 == pimpl_->timers_.end()) {
      VRQ_ASSERT_MSG(it1 != pimpl_->timers_.end(), "trying to cancel unknown timer " << timer);
      return;
    }
    // clang-format off
    VRQ_ASSERT_MSG(ACE_OS::thr_equal(ACE_Thread::self(),timer->queue->tid()),
                   "self=" << currentThread() << "tid=" << timer->queue->tid());
    // clang-format on
    pimpl_->timers_.erase(it1);
    if (timer->ownTimer != 0) {
      // Pending on its queue's loop, or running now.
      if (s.ownTimers.erase({timer->queue, timer->ownTimer}) != 0) {
        VRQ_TRACE(s_tschedId, "canceling timer " << timer << " on its queue's loop");
        freed = timer;
        ownKilled = timer->ownTimer;
        queue = timer->queue;
      } else {
        timer->scheduler = nullptr;
      }
    } else {
      auto it2 = findTimeout(timer);
      if (it2 == s.timers.end()) {
        VRQ_TRACE(s_tschedId, "canceling expired timer " << timer);
        timer->scheduler = nullptr;
      } else {
        VRQ_TRACE(s_tschedId, "canceling scheduled timer " << timer);
        // Only the first due time is what the thread sleeps until.
        wake = it2 == s.timers.begin();
        s.timers.erase(it2);
        freed = timer;
      }
    }
  }
  if (wake) statics().wakeUp.signal();
  // This is the queue's thread: its loop need not wake for nothing.
  if (queue != nullptr) queue->killOwnTimer(ownKilled);
  delete freed;
}

void TimerScheduler::ownTimerDue(ActionQueue* queue, std::uintptr_t id) {
  Timer* timer = nullptr;
  {
    Statics& s = statics();
    ACE_Guard<ACE_Thread_Mutex> guard(s.mutex);
    auto it = s.ownTimers.find({queue, id});
    if (it == s.ownTimers.end()) return;
    timer = it->second;
    s.ownTimers.erase(it);
  }
  // As a timer handed over through the queue runs: once, then freed.
  TimeoutExecutor(timer).execute();
}

}  // namespace VRQ
