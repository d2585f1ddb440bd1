#pragma once
// The action queue of a thread that runs a message loop (the user-interface
// thread): its functors run on the thread that called init, one per posted
// message, through a hidden window. The high-priority push is the urgent path:
// a worker of its own sends the window a message, which the thread handles
// ahead of posted ones and also inside modal loops.

#include <kernel/base.h>

#include <deque>
#include <memory>

#include "Misc/ActionThread.h"

namespace VRQ {

class TimerScheduler;

class ActionWindow : public ActionQueue {
 public:
  // Window messages; both carry the window object as wParam.
  static constexpr UINT kRunOneMessage = 0x0400 + 1;     // posted: run one queued functor
  static constexpr UINT kRunUrgentMessage = 0x0400 + 2;  // sent: run every urgent functor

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

  void pushHighPriority(const Functor& functor) override;
  unsigned long tid() override;
  HWND hwnd();

  static LRESULT CALLBACK actionWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 protected:
  void signal() override;
  // The post behind signal; tests make it fail.
  virtual BOOL post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT runOne();
  LRESULT runUrgent();
  void wakeForUrgent();
  // A failed post is retried from a timer, on the worker, so that queued
  // functors are not left waiting for a push that may never come.
  void armRetry();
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
  bool drainingUrgent_;
  bool halting_;
  bool urgentSendPending_;
  bool retryPending_;
  std::unique_ptr<TimerScheduler> retryScheduler_;  // the worker's only
};

}  // namespace VRQ
