#pragma once
// What the view manager needs of the application object: its main action
// queue, where abort functions go and from which no modal dialog may run.

namespace VRQ {

class ActionQueue;

namespace UI {

class IViewManagerHost {
 public:
  virtual ActionQueue* getActionWindow() = 0;
  // True while the main action queue runs one of its functors.
  virtual bool isActionWindowExecuting() = 0;

 protected:
  ~IViewManagerHost() = default;
};

}  // namespace UI
}  // namespace VRQ
