#pragma once
// The simulated service's thread: functors pushed from any thread run on it
// in the queue's order, and it wakes by itself at the due time it was given
// (the service's next timed step), with no timer thread in between: a hop
// through one would cost a second thread's wake-up for every step.

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

#include "Misc/ActionQueue.h"

namespace VRQ {
namespace Net {

class ServiceThread : public ActionQueue {
 public:
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

  // `onDue` runs on the thread once the steady clock (milliseconds) reaches
  // the time set by wakeAt().
  explicit ServiceThread(const Functor& onDue);
  // The steady clock in milliseconds, as wakeAt() takes it. Real time even
  // under the program's manual clock: the thread sleeps on it, and a service
  // that tests drive by hand runs on its own manual clock instead.
  static std::int64_t nowMs();
  // Stops the thread (running what is queued) if it still runs.
  ~ServiceThread() override;

  void start(const std::string& name);
  bool running() const;
  // Runs what is queued, then ends the thread and waits for it; not from the
  // thread itself. Due times are dropped.
  void stop();
  // The steady-clock millisecond at which `onDue` runs next, kNever for
  // none; replaces the one set before. From any thread.
  void wakeAt(std::int64_t steadyMs);
  unsigned long tid() override;

 protected:
  void signal() override;
  void signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard) override;

 private:
  void run();
  void wakeWorker();

  Functor onDue_;
  // The worker sleeps on this; lock_ (the queue's) guards the rest.
  std::mutex sleepMutex_;
  std::condition_variable wake_;
  bool sleeping_ = false;        // under sleepMutex_
  bool poked_ = false;           // under sleepMutex_: work or a new due time came
  bool stopping_ = false;        // under sleepMutex_
  std::int64_t dueAt_ = kNever;  // under sleepMutex_
  // Pushes waking the worker after they let the locks go: the condition
  // outlives them.
  std::atomic<int> wakingOutside_{0};
  std::atomic<unsigned long> tid_{0};
  pthread_t handle_{};
  bool joinable_ = false;
};

}  // namespace Net
}  // namespace VRQ
