/*
 * Passes a later start's arguments from a socket thread to the user-interface thread and carries
 * the answer back. The socket thread queues a request, posts a message to a hidden window and
 * waits; the window procedure drains the queue, runs the receiver and wakes the waiter. One mutex
 * guards the queue, the answers and the stopping flag.
 */
#include "Shell/InstanceHandOver.h"

#include <kernel/userinstance.h>
#include <win/messages.h>
#include <win/queue.h>
#include <win/styles.h>
#include <win/window.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace VRQ {

namespace {

const UINT kHandOverMessage = WM_APP + 0x2A;
const wchar_t kWindowClass[] = L"VRQ_HandOver";
// Long enough for a user-interface thread that is busy starting up.
const DWORD kAnswerMs = 10000;

}  // namespace

struct InstanceHandOver::Shared {
  struct Request {
    std::vector<std::wstring> arguments;
    bool answered = false;
    bool result = false;
  };

  Receiver receiver;
  HWND window = nullptr;
  std::mutex mutex;
  std::condition_variable answered;
  std::deque<std::shared_ptr<Request>> pending;
  bool stopping = false;
  win::HandOverServer server;

  // On the socket's thread.
  bool ask(const std::vector<std::wstring>& arguments) {
    // Ownership is shared because the waiter may time out and return while serve still holds the
    // request and later writes its answer.
    auto request = std::make_shared<Request>();
    request->arguments = arguments;
    std::unique_lock<std::mutex> lock(mutex);
    if (stopping) return false;
    pending.push_back(request);
    // Posted, not sent: a sent message would wait for serve, which needs the mutex held here.
    PostMessageW(window, kHandOverMessage, 0, 0);
    answered.wait_for(lock, std::chrono::milliseconds(kAnswerMs), [&] { return request->answered || stopping; });
    return request->answered && request->result;
  }

  // On the user-interface thread.
  void serve() {
    for (;;) {
      std::shared_ptr<Request> request;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (pending.empty()) return;
        request = pending.front();
        pending.pop_front();
      }
      // Runs without the lock, so further requests can be queued while the receiver works.
      const bool result = receiver(request->arguments);
      std::lock_guard<std::mutex> lock(mutex);
      request->result = result;
      request->answered = true;
      answered.notify_all();
    }
  }

  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kHandOverMessage) {
      auto* self = reinterpret_cast<Shared*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      if (self != nullptr) self->serve();
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
};

InstanceHandOver::InstanceHandOver(Receiver onUiThread) : shared_(std::make_shared<Shared>()) {
  shared_->receiver = std::move(onUiThread);
}

InstanceHandOver::~InstanceHandOver() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
    // Wakes the waiters before the server is stopped; otherwise one could hold its thread for up
    // to 10 seconds.
    shared_->answered.notify_all();
  }
  shared_->server.stop();
  // Windows lets only the creating thread destroy a window, so this object has to end on the
  // thread that called listen.
  if (shared_->window != nullptr) DestroyWindow(shared_->window);
}

bool InstanceHandOver::listen(const std::wstring& name) {
  WNDCLASSW wc{};
  if (!GetClassInfoW(nullptr, kWindowClass, &wc)) {
    wc.lpfnWndProc = &Shared::windowProc;
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
  }
  shared_->window = CreateWindowExW(0, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (shared_->window == nullptr) return false;
  // Set before the server starts, so the first hand-over message already finds its Shared.
  SetWindowLongPtrW(shared_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shared_.get()));
  Shared* shared = shared_.get();
  return shared_->server.listen(name, [shared](const std::vector<std::wstring>& arguments) {
    return shared->ask(arguments);
  });
}

bool InstanceHandOver::handOver(const std::wstring& name, const std::vector<std::wstring>& arguments) {
  // Waits 12000 ms, 2000 more than the instance's own limit, so that a late refusal can still
  // arrive.
  return win::handOverArguments(name, arguments, kAnswerMs + 2000) == win::HandOverResult::Accepted;
}

}  // namespace VRQ
