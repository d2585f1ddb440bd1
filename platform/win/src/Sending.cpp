// SendMessage and its relatives. A message to a window of the calling thread
// is a direct call; one to another thread's window waits in that thread's
// sent list and the sender waits for the reply while still serving messages
// sent to itself, so two threads sending to each other cannot deadlock.

#include "MessageQueue.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// The cross-thread message being handled on this thread, if any.
thread_local SentMessage* t_current = nullptr;

void reply(SentMessage& s, LRESULT result) {
  QueuePtr sender;
  {
    Lock lock(user().lock);
    if (s.done) return;
    s.result = result;
    s.done = true;
    sender = s.sender;
  }
  if (sender) sender->wake();
}

// Replies 0 when the procedure leaves by an exception, so the sender is
// never left waiting.
struct ReplyGuard {
  SentPtr sent;
  SentMessage* saved;
  explicit ReplyGuard(SentPtr s) : sent(std::move(s)), saved(t_current) { t_current = sent.get(); }
  ~ReplyGuard() {
    t_current = saved;
    reply(*sent, 0);
  }
};

void handleSent(const SentPtr& s) {
  WNDPROC proc = nullptr;
  {
    Lock lock(user().lock);
    Window* w = peekWindowLocked(s->hwnd);
    if (w && w->threadId == GetCurrentThreadId()) proc = w->proc;
  }
  ReplyGuard guard(s);
  if (proc) reply(*s, proc(s->hwnd, s->message, s->wParam, s->lParam));
}

struct Target {
  WNDPROC proc = nullptr;
  DWORD threadId = 0;
  QueuePtr queue;
  bool valid = false;
};

// Queues a message for another thread's window; null when that thread is gone.
SentPtr enqueue(const Target& t, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QueuePtr sender) {
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->message = message;
  s->wParam = wParam;
  s->lParam = lParam;
  s->notify = !sender;
  s->sender = std::move(sender);
  {
    Lock lock(user().lock);
    if (!t.queue || !t.queue->alive) return nullptr;
    t.queue->sent.push_back(s);
  }
  t.queue->wake();
  return s;
}

// The queue is only wanted to reach another thread's window.
Target targetOf(HWND hwnd) {
  const DWORD me = GetCurrentThreadId();
  Lock lock(user().lock);
  Target t;
  Window* w = peekWindowLocked(hwnd);
  if (!w) return t;
  t.valid = true;
  t.proc = w->proc;
  t.threadId = w->threadId;
  if (t.threadId != 0 && t.threadId != me) t.queue = w->queue.lock();
  return t;
}

}  // namespace

namespace win {
namespace detail {

bool processSentMessages(MessageQueue& q) {
  bool any = false;
  for (;;) {
    SentPtr s;
    {
      Lock lock(user().lock);
      if (q.sent.empty()) return any;
      s = q.sent.front();
      q.sent.pop_front();
    }
    any = true;
    handleSent(s);
  }
}

}  // namespace detail
}  // namespace win

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Target t = targetOf(hwnd);
  if (!t.valid) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The desktop and the message-only root belong to no thread.
  if (t.threadId == 0) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (t.threadId == GetCurrentThreadId()) return CallWindowProcW(t.proc, hwnd, message, wParam, lParam);
  QueuePtr me = currentQueuePtr();
  SentPtr s = enqueue(t, hwnd, message, wParam, lParam, me);
  if (!s) return 0;
  for (;;) {
    me->clearWake();
    processSentMessages(*me);
    {
      Lock lock(user().lock);
      if (s->done) return s->result;
    }
    me->wait(-1);
  }
}

BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Target t = targetOf(hwnd);
  if (!t.valid) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (t.threadId == 0 || t.threadId == GetCurrentThreadId()) {
    SendMessageW(hwnd, message, wParam, lParam);
    return TRUE;
  }
  return enqueue(t, hwnd, message, wParam, lParam, nullptr) ? TRUE : FALSE;
}

BOOL InSendMessage() { return (t_current && !t_current->notify) ? TRUE : FALSE; }

DWORD InSendMessageEx(LPVOID) {
  if (!t_current) return ISMEX_NOSEND;
  DWORD flags = t_current->notify ? ISMEX_NOTIFY : ISMEX_SEND;
  Lock lock(user().lock);
  if (t_current->done && !t_current->notify) flags |= ISMEX_REPLIED;
  return flags;
}

BOOL ReplyMessage(LRESULT result) {
  if (!t_current || t_current->notify) return FALSE;
  {
    Lock lock(user().lock);
    if (t_current->done) return FALSE;
  }
  reply(*t_current, result);
  return TRUE;
}
