#pragma once
// Holds a layout change while the mouse is pressed on a control of a
// window: controls that move under a pressing pointer turn the click meant
// for one into a click on another. The held work runs once the press has
// ended, after its release has reached the control that was pressed.

#include <windows.h>

#include <functional>

namespace VRQ {
namespace UI {

class PressHold {
 public:
  PressHold() = default;
  ~PressHold();
  PressHold(const PressHold&) = delete;
  PressHold& operator=(const PressHold&) = delete;

  // True when a control of `window`'s top-level window holds the mouse: then
  // `work` runs once that press has ended, in place of any work held before
  // (the latest layout wins). False, holding nothing, otherwise.
  bool holdWhilePressed(HWND window, std::function<void()> work);
  bool holding() const { return static_cast<bool>(work_); }
  // Whether a control of `window`'s top-level window holds the mouse.
  static bool pressedIn(HWND window);

 private:
  static LRESULT CALLBACK onMessage(int code, WPARAM wParam, LPARAM lParam);
  bool pressed() const;
  // Each message the thread takes from its queue while work is held.
  void see(const MSG& message);
  void stop();

  HWND window_ = nullptr;
  std::function<void()> work_;
  HHOOK hook_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
