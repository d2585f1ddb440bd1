#pragma once
// A thread that runs a message loop, for tests that need a UI thread of
// their own. Work handed to it runs inside its loop (or inside whatever
// nested loop it is running at the time), in the order it was handed over.

#include <windows.h>

#include <functional>
#include <future>
#include <thread>

namespace VRQTest {

class UiThread {
 public:
  UiThread();
  // Ends the loop with WM_QUIT and joins the thread.
  ~UiThread();
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;

  DWORD threadId() const { return threadId_; }
  // The hidden window that carries the work; a target for sent and posted
  // messages in tests.
  HWND window() const { return window_; }

  // Queues `work` as a posted message; returns at once.
  void post(std::function<void()> work);
  // Queues `work` as a posted message and waits for its result; exceptions
  // come back to the caller.
  template <class F>
  auto call(F work) -> decltype(work()) {
    using R = decltype(work());
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
    auto result = task->get_future();
    post([task] { (*task)(); });
    return result.get();
  }
  // Runs `work` through SendMessage from the calling thread, so it is served
  // ahead of posted messages, and waits for it.
  void send(std::function<void()> work);

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  void run(std::promise<void>& ready);

  std::thread thread_;
  DWORD threadId_ = 0;
  HWND window_ = nullptr;
};

}  // namespace VRQTest
