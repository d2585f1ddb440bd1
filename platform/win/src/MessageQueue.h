#pragma once
// The message queue of one thread. Every field except the wake descriptor
// and the wake state is guarded by user().lock. A thread with other
// descriptors to watch (a display connection) waits for its queue by
// polling them with an eventfd that posters signal; one without sleeps on
// the wake state itself. Posters wake the owner only when it sleeps, once,
// and the owner's own posts need none: it looks at its queue before it
// waits.

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace win {
namespace detail {

class MessageQueue;

// A message sent from another thread, with its reply slot.
struct SentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  bool notify = false;  // SendNotifyMessage: nobody waits for the reply
  std::shared_ptr<MessageQueue> sender;
};
using SentPtr = std::shared_ptr<SentMessage>;

// Input as delivered, before it is known which window it is for.
struct RawInput {
  // WM_MOUSEMOVE, WM_*BUTTONDOWN/UP, WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP; or
  // WM_CLOSE, a close the screen asked for, posted to `closing` in its turn
  UINT message = 0;
  POINT pt{};        // screen position of the mouse
  WPARAM wParam = 0;  // key: the virtual key; mouse: the MK_ flags (wheel: delta in the high word)
  LPARAM lParam = 0;  // key: the keystroke flags
  DWORD time = 0;
  bool systemKey = false;  // key: taken as a system key (Alt without Ctrl, F10, Alt itself)
  HWND shownAt = nullptr;  // mouse: the top-level window the screen shows at pt, when it knows
  HWND closing = nullptr;
  // Button: when the person pressed it, on the screen's own clock, when the
  // screen tells; a press read late is still as close to the one before as
  // it was made.
  bool pressTimed = false;
  DWORD pressTime = 0;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  ULONGLONG due = 0;
};

class MessageQueue {
 public:
  explicit MessageQueue(DWORD threadId);
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  DWORD threadId() const { return threadId_; }
  // Any thread: makes the owner's wait return (a no-op on the owner, which
  // is not waiting).
  void wake();
  // Owner: forgets earlier wake-ups; call before looking at the queue.
  void clearWake();
  // Owner: waits for a wake-up, at most `timeoutMs` (-1: no limit).
  void wait(int timeoutMs);
  // Owner: further descriptors served by the wait (a display connection);
  // `onReadable` runs on the owner thread when its descriptor has data, or
  // when `hasBuffered` says data was already read off it into a buffer.
  void addWaitDescriptor(int fd, std::function<void()> onReadable, std::function<bool()> hasBuffered = {});
  void removeWaitDescriptor(int fd);

  // Guarded by user().lock.
  std::deque<MSG> posted;
  std::deque<RawInput> raw;  // delivered input, not yet made into messages
  std::deque<MSG> input;     // input made into messages, served after posted messages
  std::deque<SentPtr> sent;
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  std::vector<HWND> paintPending;
  bool alive = true;
  // The thread's input state.
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  // Mouse tracking and double clicks.
  HWND trackLeave = nullptr;
  // The window whose own scroll bar (SB_HORZ or SB_VERT) the mouse is over.
  HWND hotBarWindow = nullptr;
  int hotBar = 0;
  // The windows' arrangement (Input.cpp's count of shows, hides, moves and
  // restackings) when the leave tracking last knew the window under the
  // mouse, and the top-level window the screen showed there then.
  unsigned long leaveCheckedAt = 0;
  HWND lastShownAt = nullptr;
  HWND trackHover = nullptr;
  UINT hoverTime = 0;
  ULONGLONG hoverStart = 0;
  POINT hoverPoint{};
  HWND lastClickWindow = nullptr;
  UINT lastClickMessage = 0;
  DWORD lastClickTime = 0;
  bool lastClickTimed = false;
  POINT lastClickPoint{};
  // Top-level windows whose display state or pixels changed.
  std::vector<HWND> displayPending;

 private:
  DWORD threadId_;
  int wakeFd_;
  // The owner is awake (and will look at its queue before it sleeps),
  // signalled by a poster since it last looked, or asleep on this word or
  // in poll.
  enum : int { kAwake = 0, kSignalled = 1, kSleepingOnWord = 2, kPolling = 3 };
  std::atomic<int> state_{kAwake};
  struct Extra {
    int fd;
    std::function<void()> onReadable;
    std::function<bool()> hasBuffered;
  };
  std::vector<Extra> extraFds_;
};
using QueuePtr = std::shared_ptr<MessageQueue>;

// The calling thread's queue, made on first use.
MessageQueue& currentQueue();
// True once this thread's queue went with the thread (or, on the main thread,
// at exit): what it held is gone and must not be made again.
bool currentQueueEnded();
QueuePtr currentQueuePtr();
// The queue of a thread, or null; caller holds user().lock.
QueuePtr findQueueLocked(DWORD threadId);
// Wakes every queue (the manual clock moved).
void wakeAllQueues();

// Runs every message sent to this thread from other threads (owner only);
// true when there was any.
bool processSentMessages(MessageQueue& q);

// Forgets everything a queue holds for a window that is going away.
void forgetWindowLocked(MessageQueue& q, HWND hwnd);

}  // namespace detail
}  // namespace win
