#include "Controls/PressHold.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace VRQ {
namespace UI {

namespace {

// The holds waiting on this thread's input.
thread_local std::vector<PressHold*> t_holds;

bool isRelease(UINT message) {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
         message == WM_NCLBUTTONUP || message == WM_NCRBUTTONUP || message == WM_NCMBUTTONUP;
}

}  // namespace

PressHold::~PressHold() { stop(); }

bool PressHold::pressedIn(HWND window) {
  HWND capture = ::GetCapture();
  if (capture == nullptr || window == nullptr || !::IsWindow(window)) return false;
  HWND root = ::GetAncestor(window, GA_ROOT);
  return capture == root || ::IsChild(root, capture);
}

bool PressHold::pressed() const { return pressedIn(window_); }

bool PressHold::holdWhilePressed(HWND window, std::function<void()> work) {
  window_ = window;
  if (!pressed()) {
    // Work held for a press that ended before the thread looked at its
    // queue again gives way to the caller's, done now.
    stop();
    return false;
  }
  work_ = std::move(work);
  if (hook_ == nullptr) {
    hook_ = ::SetWindowsHookEx(WH_GETMESSAGE, &PressHold::onMessage, nullptr, ::GetCurrentThreadId());
    t_holds.push_back(this);
  }
  return true;
}

void PressHold::see(const MSG& message) {
  if (isRelease(message.message)) {
    // The release has yet to reach the pressed control: the work runs with
    // the next message, which this one makes sure of.
    ::PostMessage(window_, WM_NULL, 0, 0);
    return;
  }
  if (pressed()) return;
  std::function<void()> work = std::move(work_);
  stop();
  if (work && ::IsWindow(window_)) work();
}

void PressHold::stop() {
  work_ = nullptr;
  if (hook_ == nullptr) return;
  ::UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  t_holds.erase(std::remove(t_holds.begin(), t_holds.end(), this), t_holds.end());
}

LRESULT CALLBACK PressHold::onMessage(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && lParam != 0) {
    const MSG message = *reinterpret_cast<const MSG*>(lParam);
    // A hold's work may end holds, this one's included.
    std::vector<PressHold*> holds = t_holds;
    for (PressHold* hold : holds)
      if (std::find(t_holds.begin(), t_holds.end(), hold) != t_holds.end()) hold->see(message);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace UI
}  // namespace VRQ
