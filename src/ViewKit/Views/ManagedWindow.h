#pragma once
// What the windows and dialogs the view manager makes for a controller share:
// the controller they answer to, and telling it that the window goes.

#include <windows.h>

#include <utility>

#include "ViewKit/Views/ControlCreation.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

// `Frame` is the skinned window the kind is (a frame, a dialog, a dock
// client); `Controller` the controller it answers to, which the view
// manager owns and which outlives the window.
template <class Frame, class Controller>
class ManagedWindow : public Frame, public IManagedView {
 protected:
  template <class... FrameArgs>
  explicit ManagedWindow(Controller* controller, FrameArgs&&... frameArgs)
      : Frame(std::forward<FrameArgs>(frameArgs)...), controller_(controller) {}

  // Called from the kind's destructor, while the window's last messages
  // still reach the kind's handlers: the controller stops listening, then
  // the window goes.
  void endWindow() {
    if (controller_ != nullptr) controller_->viewDetached();
    if (::IsWindow(this->GetSafeHwnd())) this->DestroyWindow();
  }

  Controller* controller_;
};

}  // namespace UI
}  // namespace VRQ
