#pragma once
// What the view manager asks of every window it manages. The view manager
// deletes views through this interface.

namespace VRQ {
namespace UI {

class IManagedView {
 public:
  // Show states of showView.
  // SHOW_UNASKED: shown by something that came by itself (a request from
  // the service), not by the person: it takes no keyboard from another of
  // the client's windows in use, and asks to be seen instead.
  enum { SHOW = 0, HIDE = 1, MINIMIZE = 2, MAXIMIZE = 3, SHOW_UNASKED = 8 };

  virtual ~IManagedView() {
    if (endWatch != nullptr) *endWatch = true;
  }
  // Answers whether the state was refused; no caller relies on it.
  virtual bool showView(int showState) = 0;
  // A request whose meaning belongs to the kind of window.
  virtual void tellView(void* what);

  // Set by the view manager while it hands a half-made view's close to the
  // view's own code: tells it whether that code deleted the view.
  bool* endWatch = nullptr;
};

}  // namespace UI
}  // namespace VRQ
