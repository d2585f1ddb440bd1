#include <win/modal.h>
#include <win/testing.h>
#include <windows.h>

#include <mutex>

namespace win {

namespace {

thread_local ModalLoop* t_innermost = nullptr;

std::mutex& answerLock() {
  static auto* m = new std::mutex;
  return *m;
}

ModalAnswer& answerSlot() {
  static auto* a = new ModalAnswer;
  return *a;
}

ModalAnswer currentAnswer() {
  std::lock_guard<std::mutex> lock(answerLock());
  return answerSlot();
}

// Messages after which idle work starts over, as in MFC's pump: a repeated
// mouse move, a paint or a timer tick do not count as activity.
bool restartsIdle(const MSG& m) { return m.message != WM_PAINT && m.message != WM_TIMER && m.message != WM_MOUSEMOVE; }

}  // namespace

ModalLoop::ModalLoop(HWND window, ModalKind kind) : window_(window), kind_(kind), threadId_(GetCurrentThreadId()) {}

ModalLoop::~ModalLoop() = default;

int ModalLoop::filterCode() const {
  switch (kind_) {
    case ModalKind::MessageBox: return MSGF_MESSAGEBOX;
    case ModalKind::Menu: return MSGF_MENU;
    case ModalKind::MoveSize: return MSGF_USER;
    case ModalKind::ScrollBar: return MSGF_SCROLLBAR;
    case ModalKind::Dialog:
    case ModalKind::Generic:
    default: return MSGF_DIALOGBOX;
  }
}

ModalLoop* ModalLoop::innermost() { return t_innermost; }

void ModalLoop::end(int code) {
  if (ended_) return;
  result_ = code;
  ended_ = true;
  // The loop may be inside GetMessage serving a sent message that called
  // this; a message of its own makes GetMessage return so the loop sees it.
  if (running_) PostThreadMessageW(threadId_, WM_NULL, 0, 0);
}

int ModalLoop::run() {
  struct Nesting {
    ModalLoop& loop;
    explicit Nesting(ModalLoop& l) : loop(l) {
      loop.outer_ = t_innermost;
      t_innermost = &loop;
      loop.running_ = true;
    }
    ~Nesting() {
      t_innermost = loop.outer_;
      loop.running_ = false;
    }
  } nesting(*this);

  bool answered = false;
  bool idle = true;
  long idleCount = 0;
  MSG msg;
  while (!ended_) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (idle) {
        idle = onIdle ? onIdle(idleCount++) : false;
        continue;
      }
      if (!answered) {
        answered = true;
        if (ModalAnswer answer = currentAnswer()) answer(*this);
        continue;
      }
    }
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // The quit belongs to the loops outside this one as well.
      PostQuitMessage(static_cast<int>(msg.wParam));
      if (!ended_) {
        result_ = -1;
        ended_ = true;
      }
      break;
    }
    if (CallMsgFilterW(&msg, filterCode())) continue;
    if (preTranslate && preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (restartsIdle(msg)) {
      idle = true;
      idleCount = 0;
    }
  }
  return result_;
}

void SetModalAnswer(ModalAnswer answer) {
  std::lock_guard<std::mutex> lock(answerLock());
  answerSlot() = std::move(answer);
}

ScopedModalAnswer::ScopedModalAnswer(ModalAnswer answer) { SetModalAnswer(std::move(answer)); }

ScopedModalAnswer::~ScopedModalAnswer() { SetModalAnswer(nullptr); }

}  // namespace win
