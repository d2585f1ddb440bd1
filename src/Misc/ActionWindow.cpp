#include "Misc/ActionWindow.h"

#include <ace/Guard_T.h>
#include <ace/OS_NS_Thread.h>
#include <ace/Thread.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "Misc/BadAlloc.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"

namespace VRQ {

namespace {

// Any fixed GUID; the procedure's address makes the class private to this
// copy of the library.
std::wstring className() {
  char address[32];
  std::snprintf(address, sizeof address, "%p", reinterpret_cast<void*>(&ActionWindow::actionWindowProc));
  std::wstring name = L"ActionWindow_Class_5C0E9A41_7B2D_4F36_A8E1_93D4C62B0F75_";
  for (const char* c = address; *c; ++c) name += static_cast<wchar_t>(*c);
  return name;
}

const ACE_Time_Value kRetryDelay(0, 50000);

}  // namespace

ActionWindow::ActionWindow(bool allowReentry)
    : hwnd_(nullptr),
      running_(false),
      allowReentry_(allowReentry),
      signalled_(false),
      tid_(0),
      drainingUrgent_(false),
      halting_(false),
      urgentSendPending_(false),
      retryPending_(false) {}

ActionWindow::~ActionWindow() {
  // A halt from an urgent functor could not wait for the worker; it ends
  // once its send has returned, before the timer it may own goes.
  if (highPriThread_.state() != ActionThread::Running) highPriThread_.waitForStop();
}

void ActionWindow::init() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  // clang-format off
  VRQ_ASSERT(0==hwnd_);
  // clang-format on
  // Neither the window nor the worker is made under the queue's lock: the
  // window's creation messages are traced, the worker's first trace line may
  // be handed to this very queue, and start waits for the worker.
  guard.release();
  const HWND hwnd = createWindow();
  // The resume timer carries no object of its own.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  guard.acquire();
  hwnd_ = hwnd;
  tid_ = currentThread();
  halting_ = false;
  signalled_ = false;
  guard.release();
  highPriThread_.start("ActionWindow high-pri thread");
  highPriThread_.setPriority(1);  // above normal where the system allows it; ignored otherwise
  guard.acquire();
  if (!empty()) signal();
}

HWND ActionWindow::createWindow() {
  const std::wstring name = className();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &ActionWindow::actionWindowProc;
  wc.lpszClassName = name.c_str();
  if (!RegisterClassW(&wc)) {
    DWORD lastError = GetLastError();
    if (lastError != 0 && lastError != ERROR_CLASS_ALREADY_EXISTS) {
      VRQ_THROW_BAD_ALLOC("std::bad_alloc(\"RegisterClass failure\")", "RegisterClass failure",
                          "lasterror=" << lastError);
    }
    WNDCLASSW existing = {};
    if (!GetClassInfoW(nullptr, name.c_str(), &existing) || existing.lpfnWndProc != &ActionWindow::actionWindowProc) {
      VRQ_THROW_BAD_ALLOC("std::bad_alloc(\"RegisterClass failure\")", "RegisterClass failure",
                          "Preexisting class is not the right one");
    }
  }
  HWND hwnd = CreateWindowExW(0, name.c_str(), L"ActionWindow", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) {
    VRQ_THROW_BAD_ALLOC("std::bad_alloc(\"CreateWindow failure\")", "CreateWindow failure",
                        "lasterror=" << GetLastError());
  }
  return hwnd;
}

void ActionWindow::halt() {
  bool haltedInUrgentDrain = false;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(lock_);
    // clang-format off
    VRQ_ASSERT(0!=hwnd_);
    VRQ_ASSERT(ACE_OS::thr_equal(tid_, ACE_Thread::self()));
    // clang-format on
    if (!hwnd_) return;
    halting_ = true;
    haltedInUrgentDrain = drainingUrgent_;
  }
  // The worker may be blocked sending us an urgent wake-up right now; waiting
  // for it without serving that send would never end. Inside an urgent drain
  // the send being handled is the worker's own: it ends once the drain
  // returns, and the next init or the destructor reaps the worker.
  highPriThread_.stop(ActionThread::AbandonQueue, ActionThread::ReturnImmediately);
  if (!haltedInUrgentDrain) {
    serveUrgentSend();
    highPriThread_.waitForStop();
  }

  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  // A pusher posting outside the lock finishes with the window first: its
  // post is a moment's work.
  while (postsOutside_.load() > 0) {
    guard.release();
    std::this_thread::yield();
    guard.acquire();
  }
  BOOL destroyWindowRes = DestroyWindow(hwnd_);
  // clang-format off
  VRQ_ASSERT(0!=destroyWindowRes);
  // clang-format on
  hwnd_ = nullptr;
  halting_ = false;
  // A notification still on its way finds no window.
  urgentNotified_ = false;
  // A message posted before the halt died with the window: a later init
  // must be able to post again.
  signalled_ = false;
}

void ActionWindow::serveUrgentSend() {
  for (;;) {
    {
      ACE_Guard<ACE_Thread_Mutex> guard(lock_);
      if (!urgentSendPending_) return;
    }
    // Handling the worker's sent message clears the flag (see runUrgent).
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
}

void ActionWindow::flush() {
  VRQ_TRACE_FUNCTION();
  // clang-format off
  VRQ_ASSERT(ACE_OS::thr_equal(tid_, ACE_Thread::self()));
  // clang-format on
  if (running_ && !allowReentry_) return;
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  const bool wasRunning = running_;
  while (!empty()) {
    running_ = true;
    runNext(guard);
  }
  running_ = wasRunning;
}

void ActionWindow::pushHighPriority(const Functor& functor) {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  urgentFunctors_.push_back(functor);
  urgentFunctors_.back().captureCreationStack();
  // From another thread the wake-up is sent without waiting for it: it is
  // served like any sent message, ahead of posted ones and inside modal
  // loops, and one is enough for every urgent functor queued before it is
  // served. The window's own thread, and a window not made yet, go through
  // the worker, so that a push never runs the functor inside the pusher.
  if (urgentNotified_) return;
  if (hwnd_ && !halting_ && currentThread() != tid_ &&
      SendNotifyMessageW(hwnd_, kRunUrgentMessage, reinterpret_cast<WPARAM>(this), 0)) {
    urgentNotified_ = true;
    return;
  }
  highPriThread_.push_back(makeFunctor(this, &ActionWindow::wakeForUrgent), kNormalPriority);
}

unsigned long ActionWindow::tid() { return tid_; }

HWND ActionWindow::hwnd() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  return hwnd_;
}

BOOL ActionWindow::post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return PostMessageW(hwnd, msg, wparam, lparam);
}

void ActionWindow::signal() {
  if (!hwnd_ || signalled_ || halting_) return;
  if (post(hwnd_, kRunOneMessage, reinterpret_cast<WPARAM>(this), 0)) {
    signalled_ = true;
    return;
  }
  postFailed();
}

void ActionWindow::signalAfterPush(ACE_Guard<ACE_Thread_Mutex>& guard) {
  if (!hwnd_ || signalled_ || halting_) return;
  // Taken before the post: a push meanwhile posts nothing more.
  signalled_ = true;
  const HWND target = hwnd_;
  ++postsOutside_;
  guard.release();
  if (post(target, kRunOneMessage, reinterpret_cast<WPARAM>(this), 0)) {
    // The window object is not touched after this: a halt may end it.
    --postsOutside_;
    return;
  }
  guard.acquire();
  --postsOutside_;
  signalled_ = false;
  // A halt since then leaves the functors queued, as it does for any push.
  if (hwnd_ != nullptr && !halting_) postFailed();
}

void ActionWindow::postFailed() {
  VRQ_TRACE_ERROR("ActionWindow::signal(): PostMessage() failed");
  // Not signalled: the next push tries again, and so does a timer.
  if (!retryPending_) {
    retryPending_ = true;
    highPriThread_.push_back(makeFunctor(this, &ActionWindow::armRetry), 1);
  }
}

void ActionWindow::armRetry() {
  if (!retryScheduler_) retryScheduler_ = std::make_unique<TimerScheduler>();
  retryScheduler_->schedule(makeFunctor(this, &ActionWindow::retrySignal), &highPriThread_, kRetryDelay);
}

void ActionWindow::retrySignal() {
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  retryPending_ = false;
  if (!empty()) signal();
}

void ActionWindow::wakeForUrgent() {
  VRQ_TRACE_FUNCTION();
  HWND target;
  {
    ACE_Guard<ACE_Thread_Mutex> guard(lock_);
    // One send drains every urgent functor queued by then.
    if (!hwnd_ || halting_ || urgentFunctors_.empty()) return;
    target = hwnd_;
    urgentSendPending_ = true;
  }
  send(target, kRunUrgentMessage, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT ActionWindow::send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return SendMessageW(hwnd, msg, wparam, lparam);
}

bool ActionWindow::inputOrPaintWaiting() {
  return HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0;
}

bool ActionWindow::otherMessagesWaiting() { return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0; }

LRESULT ActionWindow::runQueued() {
  if (running_ && !allowReentry_) return 0;
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  // One functor per message: the message loop handles whatever else waits
  // between two, also while a chain of functors keeps pushing the next one.
  // Only while nothing else waits for the thread does the next functor run
  // at once, as the message posted for it would be the next one taken. The
  // wake-up stays taken meanwhile, so a push posts nothing.
  const bool wasRunning = running_;
  while (hwnd_ && !halting_ && !empty()) {
    if (!inSlice_) {
      sliceEnd_ = std::chrono::steady_clock::now() + slice_;
      inSlice_ = true;
    }
    running_ = true;
    Functor next = popFront();
    guard.release();
    next.runAtBoundary();
    next.reset();
    // Looked at without the queue's lock, which pushers are waiting for.
    const bool othersWaiting = otherMessagesWaiting();
    guard.acquire();
    running_ = wasRunning;
    // Urgent functors queued meanwhile need not wait for their sent message.
    if (!urgentFunctors_.empty()) drainUrgent(guard);
    if (othersWaiting) break;
  }
  signalled_ = false;
  if (!hwnd_ || halting_ || empty()) {
    inSlice_ = false;
    return 0;
  }
  if (std::chrono::steady_clock::now() >= sliceEnd_ && inputOrPaintWaiting()) {
    // Posted messages come before input and paint, so after a slice the next
    // functor comes from a timer, which comes after them.
    inSlice_ = false;
    if (SetTimer(hwnd_, kResumeTimer, USER_TIMER_MINIMUM, nullptr) != 0) {
      signalled_ = true;
      return 0;
    }
    VRQ_TRACE_ERROR("ActionWindow::runQueued(): SetTimer() failed");
  }
  signal();
  return 0;
}

LRESULT ActionWindow::runUrgent() {
  // Another thread's notification must not pass for the worker's send: a
  // halt serves sent messages until the worker's own has come.
  const DWORD how = InSendMessageEx(nullptr);
  ACE_Guard<ACE_Thread_Mutex> guard(lock_);
  if (how & ISMEX_NOTIFY) {
    urgentNotified_ = false;
  } else if (how & ISMEX_SEND) {
    urgentSendPending_ = false;
  }
  if (halting_) return 0;
  drainUrgent(guard);
  return 0;
}

void ActionWindow::drainUrgent(ACE_Guard<ACE_Thread_Mutex>& guard) {
  if (drainingUrgent_ && !allowReentry_) return;
  const bool wasDraining = drainingUrgent_;
  drainingUrgent_ = true;
  // A functor that halts the window leaves the rest unrun.
  while (hwnd_ && !urgentFunctors_.empty()) {
    Functor next(std::move(urgentFunctors_.front()));
    urgentFunctors_.pop_front();
    guard.release();
    next.runAtBoundary();
    next.reset();
    guard.acquire();
  }
  drainingUrgent_ = wasDraining;
}

std::uintptr_t ActionWindow::armOwnTimer(unsigned ms) {
  if (!hwnd_ || halting_ || currentThread() != tid_) return 0;
  const UINT_PTR id = nextOwnTimer_;
  nextOwnTimer_ = nextOwnTimer_ == ~UINT_PTR(0) ? kFirstOwnTimer : nextOwnTimer_ + 1;
  return SetTimer(hwnd_, id, ms, nullptr) != 0 ? id : 0;
}

void ActionWindow::killOwnTimer(std::uintptr_t id) {
  if (hwnd_) KillTimer(hwnd_, id);
}

LRESULT CALLBACK ActionWindow::actionWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  VRQ_TRACE_FUNCTION_ARGS("hwnd=" << static_cast<void*>(hwnd) << " msg=" << msg << " wparam=" << wparam
                                  << " lparam=" << lparam);
  if (msg == WM_TIMER && wparam == kResumeTimer) {
    KillTimer(hwnd, kResumeTimer);
    auto* that = reinterpret_cast<ActionWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return that != nullptr ? that->runQueued() : 0;
  }
  if (msg == WM_TIMER && wparam >= kFirstOwnTimer) {
    // One shot: a window timer repeats until killed.
    KillTimer(hwnd, wparam);
    auto* that = reinterpret_cast<ActionWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (that == nullptr) return 0;
    if (that->running_ && !that->allowReentry_) {
      // Inside a functor's modal loop: the timer waits its turn in the
      // queue, as one handed over would.
      ActionQueue* queue = that;
      const std::uintptr_t id = wparam;
      that->push_back(makeFunctor([queue, id] { TimerScheduler::ownTimerDue(queue, id); }));
      return 0;
    }
    TimerScheduler::ownTimerDue(that, wparam);
    return 0;
  }
  if (msg != kRunOneMessage && msg != kRunUrgentMessage) return DefWindowProcW(hwnd, msg, wparam, lparam);
  ActionWindow* that = reinterpret_cast<ActionWindow*>(wparam);
  // clang-format off
  VRQ_ASSERT(0!=that);
  // clang-format on
  if (!that) return 0;
  return msg == kRunOneMessage ? that->runQueued() : that->runUrgent();
}

}  // namespace VRQ
