#pragma once
// The action queue of a thread that runs a message loop (the user-interface
// thread): its functors run on the thread that called init, through a hidden
// window. One posted message wakes the thread when the queue was empty, and
// each message runs one functor, highest priority first, and posts the next
// when more wait, so the thread's other messages are handled between two;
// after a slice of time waiting input and paint go first too. The
// high-priority push is the urgent path: a sent message, which the thread
// handles ahead of posted ones and also inside modal loops (from another
// thread sent without waiting, from its own thread or before init through a
// worker); a drain in progress runs urgent functors between two of its own.

#include <kernel/base.h>

#include <chrono>
#include <deque>
#include <memory>

#include "Misc/ActionThread.h"

namespace VRQ {

class TimerScheduler;

class ActionWindow : public ActionQueue {
 public:
  // Window messages; both carry the window object as wParam.
  static constexpr UINT kRunOneMessage = 0x0400 + 1;     // posted: run the next queued functor
  static constexpr UINT kRunUrgentMessage = 0x0400 + 2;  // sent: run every urgent functor
  // The timer that brings the next functor after input and paint.
  static constexpr UINT_PTR kResumeTimer = 1;
  // The ids of the scheduler's timers that the window runs itself.
  static constexpr UINT_PTR kFirstOwnTimer = 0x1000;
  // How long functors run one after another before waiting input and paint
  // go first.
  static constexpr std::chrono::microseconds kDefaultSlice{8000};

  // With re-entry off, a functor running a modal loop sees no other queued
  // functor and no nested urgent drain run until it returns.
  explicit ActionWindow(bool allowReentry);
  // Owners halt first; urgent and queued functors are destroyed unrun.
  ~ActionWindow() override;

  // On the thread that will run the functors. Throws std::bad_alloc when the
  // window cannot be made or its worker cannot start.
  void init();
  // On the thread that called init. Queued functors stay queued, unrun.
  void halt();
  // On the window's thread: runs what is queued now, outside the message loop.
  void flush();

  // True while the window runs one of its functors (on the window's thread).
  bool isExecuting() const { return running_; }
  // Before init; zero gives way after every functor when input or paint waits.
  void setSlice(std::chrono::microseconds slice) { slice_ = slice; }

  void pushHighPriority(const Functor& functor) override;
  // A window timer: the message loop wakes for it by itself.
  std::uintptr_t armOwnTimer(unsigned ms) override;
  void killOwnTimer(std::uintptr_t id) override;
  unsigned long tid() override;
  HWND hwnd();

  static LRESULT CALLBACK actionWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 protected:
  void signal() override;
  // Posts the wake-up outside the lock: the window's thread, woken, takes
  // the lock at once to run the push.
  void signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard) override;
  // The post behind signal; tests make it fail.
  virtual BOOL post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  // The worker's urgent wake-up behind wakeForUrgent; tests hold it back.
  virtual LRESULT send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT runQueued();
  // With lock_ held: input or paint waits in the thread's queue.
  static bool inputOrPaintWaiting();
  // Any message at all waits for the thread (sent, posted, input, paint, a
  // due timer).
  static bool otherMessagesWaiting();
  LRESULT runUrgent();
  // With lock_ held through `guard`: runs the urgent functors in order.
  void drainUrgent(ACE_Guard<ACE_Thread_Mutex>& guard);
  void wakeForUrgent();
  // A failed post is retried from a timer, on the worker, so that queued
  // functors are not left waiting for a push that may never come.
  void armRetry();
  // With lock_ held: a post that failed is traced and retried.
  void postFailed();
  void retrySignal();
  // halt, before it waits for the worker: serves the urgent send the worker
  // may be blocked in at this moment.
  void serveUrgentSend();
  // Registers the class and makes the window, on the calling thread.
  static HWND createWindow();

  HWND hwnd_;
  bool running_;
  bool allowReentry_;
  bool signalled_;
  std::atomic<unsigned long> tid_;
  ActionThread highPriThread_;
  std::deque<Functor> urgentFunctors_;
  // The window's thread only: when the running slice ends, after which
  // waiting input and paint go before the next functor.
  std::chrono::steady_clock::time_point sliceEnd_{};
  bool inSlice_ = false;
  bool drainingUrgent_;
  bool halting_;
  // The next id of a scheduler's timer (on the window's thread).
  UINT_PTR nextOwnTimer_ = kFirstOwnTimer;
  bool urgentSendPending_;
  // A wake-up sent from another thread is on its way.
  bool urgentNotified_ = false;
  bool retryPending_;
  // Pushers posting a wake-up outside the lock: halt waits for them, as
  // they still use the window object.
  std::atomic<int> postsOutside_{0};
  std::chrono::microseconds slice_ = kDefaultSlice;
  std::unique_ptr<TimerScheduler> retryScheduler_;  // the worker's only
};

}  // namespace VRQ
