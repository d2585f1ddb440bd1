/*
 * Runs handed-over functions on a thread of its own by sending their heap addresses to a
 * message-only window. The window procedure takes ownership of each function, runs it and frees
 * it. Construction waits until the window exists, and destruction ends the loop and joins.
 */
#include "support/UiThread.h"

namespace VRQTest {

namespace {

const UINT kRunWork = WM_APP + 0x3F00;
const wchar_t kClassName[] = L"VRQTest.UiThread";

}  // namespace

LRESULT CALLBACK UiThread::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunWork) {
    // Owned from here on, so the function is freed once it has run.
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
    (*work)();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

UiThread::UiThread() {
  std::promise<void> ready;
  auto started = ready.get_future();
  thread_ = std::thread([this, &ready] { run(ready); });
  // After this wait the thread id and window are set, so other threads can read them without a
  // lock.
  started.get();
}

UiThread::~UiThread() {
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  // The destructor has to run on another thread, since a thread cannot join itself.
  thread_.join();
}

void UiThread::run(std::promise<void>& ready) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &UiThread::proc;
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);  // the first UiThread of the process registers it
  threadId_ = GetCurrentThreadId();
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ready.set_value();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // A posted WM_QUIT from the destructor arrives as a thread message.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Done here because only the thread that created a window may destroy it.
  DestroyWindow(window_);
}

void UiThread::post(std::function<void()> work) {
  auto* heap = new std::function<void()>(std::move(work));
  // A failed post never reaches the window procedure, so the function is freed here.
  if (!PostMessageW(window_, kRunWork, 0, reinterpret_cast<LPARAM>(heap))) delete heap;
}

void UiThread::send(std::function<void()> work) {
  auto* heap = new std::function<void()>(std::move(work));
  SendMessageW(window_, kRunWork, 0, reinterpret_cast<LPARAM>(heap));
}

}  // namespace VRQTest
