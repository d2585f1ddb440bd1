#pragma once
// What a process wrapper tells about the program it watches, always on the
// thread of the wrapper's action queue.

namespace VRQ {

class IProcessEventHandler {
 public:
  // The numbers are fixed; 5 is never sent.
  enum ProcessEventEnum {
    PE_Started = 0,
    PE_StartFailed = 1,
    PE_InputIdle = 2,
    PE_InputIdleTimeout = 3,
    PE_Terminated = 4,
    PE_Attached = 6,
    PE_Detached = 7,
    PE_MonitoringStarted = 8,
    PE_MonitoringStopped = 9,
  };

  virtual void onProcessEvent(const ProcessEventEnum& event) = 0;

 protected:
  virtual ~IProcessEventHandler() = default;
};

}  // namespace VRQ
