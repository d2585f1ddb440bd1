#include "MessageQueue.h"

#include <linux/futex.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <win/testing.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "Hooks.h"
#include "UserState.h"

namespace win {
namespace detail {

MessageQueue::MessageQueue(DWORD threadId)
    : threadId_(threadId), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

MessageQueue::~MessageQueue() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

namespace {
std::atomic<std::uint64_t> g_wakeCalls{0};

// The owner sleeps on the state word itself when it has no other
// descriptor to watch: one system call on each side, where the eventfd
// costs a write, a poll and a read.
void futexWait(std::atomic<int>& word, int expected, int timeoutMs) {
  timespec limit{};
  if (timeoutMs >= 0) {
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
  }
  syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_PRIVATE, expected, timeoutMs >= 0 ? &limit : nullptr,
          nullptr, 0);
}

void futexWake(std::atomic<int>& word) {
  syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
}  // namespace

void MessageQueue::wake() {
  if (GetCurrentThreadId() == threadId_) return;
  // An owner that is awake looks at its queue before it sleeps, and a
  // signal already given serves this post too: only a sleeping owner is
  // woken, and only once.
  const int before = state_.exchange(kSignalled);
  if (before == kSleepingOnWord) {
    g_wakeCalls.fetch_add(1, std::memory_order_relaxed);
    futexWake(state_);
  } else if (before == kPolling) {
    g_wakeCalls.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t one = 1;
    // A full counter already means "woken"; nothing else can fail here.
    ssize_t n = write(wakeFd_, &one, sizeof one);
    (void)n;
  }
}

void MessageQueue::clearWake() {
  // What was posted before this shows in the queue the owner looks at next.
  state_.store(kAwake);
}

void MessageQueue::wait(int timeoutMs) {
  if (extraFds_.empty()) {
    int awake = kAwake;
    // Signalled since the owner last looked: no sleep.
    if (!state_.compare_exchange_strong(awake, kSleepingOnWord)) return;
    futexWait(state_, kSleepingOnWord, timeoutMs);
    state_.store(kAwake);
    return;
  }
  std::vector<pollfd> fds;
  fds.push_back(pollfd{wakeFd_, POLLIN, 0});
  // A connection that read its data ahead (a round trip fetched the events
  // behind the reply) leaves nothing on the descriptor: poll would sleep on
  // data that already arrived.
  std::vector<bool> buffered;
  bool anyBuffered = false;
  for (auto& e : extraFds_) {
    fds.push_back(pollfd{e.fd, POLLIN, 0});
    buffered.push_back(e.hasBuffered && e.hasBuffered());
    anyBuffered = anyBuffered || buffered.back();
  }
  if (anyBuffered) timeoutMs = 0;
  int awake = kAwake;
  // Signalled since the owner last looked: no sleep, but the display's
  // events are still taken, or a steady run of posts would hold them back.
  if (!state_.compare_exchange_strong(awake, kPolling)) timeoutMs = 0;
  int n;
  while ((n = poll(fds.data(), fds.size(), timeoutMs)) < 0 && errno == EINTR) {
  }
  state_.store(kAwake);
  if (n < 0 || (n == 0 && !anyBuffered)) return;
  // A poster that found the owner polling wrote the descriptor; one whose
  // write comes after this read makes the next poll return at once, and
  // that one takes it.
  if (fds[0].revents & POLLIN) {
    g_wakeCalls.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t value;
    ssize_t r = read(wakeFd_, &value, sizeof value);
    (void)r;
  }
  // Callbacks may change the list; run them from a copy.
  auto extras = extraFds_;
  for (size_t i = 1; i < fds.size(); ++i) {
    if (buffered[i - 1] || (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) extras[i - 1].onReadable();
  }
}

void MessageQueue::addWaitDescriptor(int fd, std::function<void()> onReadable, std::function<bool()> hasBuffered) {
  removeWaitDescriptor(fd);
  extraFds_.push_back(Extra{fd, std::move(onReadable), std::move(hasBuffered)});
}

void MessageQueue::removeWaitDescriptor(int fd) {
  extraFds_.erase(std::remove_if(extraFds_.begin(), extraFds_.end(), [fd](const Extra& e) { return e.fd == fd; }),
                  extraFds_.end());
}

void forgetWindowLocked(MessageQueue& q, HWND hwnd) {
  auto forHwnd = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
  q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), forHwnd), q.posted.end());
  q.input.erase(std::remove_if(q.input.begin(), q.input.end(), forHwnd), q.input.end());
  q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 q.timers.end());
  q.paintPending.erase(std::remove(q.paintPending.begin(), q.paintPending.end(), hwnd), q.paintPending.end());
  // Threads waiting in SendMessage to a window that is gone get 0 at once.
  for (auto it = q.sent.begin(); it != q.sent.end();) {
    if ((*it)->hwnd != hwnd) {
      ++it;
      continue;
    }
    (*it)->done = true;
    (*it)->result = 0;
    if ((*it)->sender) (*it)->sender->wake();
    it = q.sent.erase(it);
  }
  q.displayPending.erase(std::remove(q.displayPending.begin(), q.displayPending.end(), hwnd), q.displayPending.end());
}

namespace {

// Ends the thread's part in the windowing state: its windows vanish without
// messages (the thread can run no procedure any more) and threads waiting on
// a reply from it get 0.
void endThread(const QueuePtr& q) {
  std::vector<QueuePtr> senders;
  {
    Lock lock(user().lock);
    std::vector<HWND> mine;
    for (auto& entry : user().windows) {
      if (entry.second->threadId == q->threadId() && entry.second->life != WindowLife::Gone) mine.push_back(entry.first);
    }
    for (HWND h : mine) discardTreeLocked(h);
    q->alive = false;
    for (auto& s : q->sent) {
      if (!s->done) {
        s->done = true;
        s->result = 0;
        if (s->sender) senders.push_back(s->sender);
      }
    }
    q->sent.clear();
    auto it = user().queues.find(q->threadId());
    if (it != user().queues.end() && it->second == q) user().queues.erase(it);
    removeThreadHooksLocked(q->threadId());
  }
  for (auto& s : senders) s->wake();
}

// Trivially destructible, so it can still be read after the holder below
// is gone (static destructors run after the main thread's thread-locals).
thread_local bool t_queueEnded = false;

struct QueueHolder {
  QueuePtr queue;
  ~QueueHolder() {
    t_queueEnded = true;
    if (queue) endThread(queue);
  }
};

thread_local QueueHolder t_holder;

}  // namespace

bool currentQueueEnded() { return t_queueEnded; }

QueuePtr currentQueuePtr() {
  if (!t_holder.queue) {
    auto q = std::make_shared<MessageQueue>(GetCurrentThreadId());
    Lock lock(user().lock);
    user().queues[q->threadId()] = q;
    t_holder.queue = q;
  }
  return t_holder.queue;
}

MessageQueue& currentQueue() { return *currentQueuePtr(); }

QueuePtr findQueueLocked(DWORD threadId) {
  auto it = user().queues.find(threadId);
  if (it == user().queues.end() || !it->second->alive) return nullptr;
  return it->second;
}

void wakeAllQueues() {
  std::vector<QueuePtr> all;
  {
    Lock lock(user().lock);
    for (auto& entry : user().queues) all.push_back(entry.second);
  }
  for (auto& q : all) q->wake();
}

namespace {
// Due timers fire when the test clock moves; every queue lives in this file,
// so the listener is in place before the first queue exists.
[[maybe_unused]] const bool g_wakesOnClockChange = (setClockChangeListener(&wakeAllQueues), true);
}  // namespace

}  // namespace detail

std::uint64_t QueueWakeCalls() { return detail::g_wakeCalls.load(std::memory_order_relaxed); }

}  // namespace win
