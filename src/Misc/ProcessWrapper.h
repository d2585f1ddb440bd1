#pragma once
// Starts another program and, on request, watches it on a thread of its
// own: when it is ready for input, when it ends, when the watching stops.
// Events reach the handler on the thread of the given action queue only.
// A wrapper watches at most one process at a time. Programs are started
// from an argument vector: no argument can turn into several.

#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Thread_Semaphore.h>
#include <kernel/base.h>

#include <list>
#include <string>

#include "Misc/Functor.h"
#include "Misc/IProcessEventHandler.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"

namespace VRQ {

class ActionQueue;

class ProcessWrapper {
 public:
  // A handler needs a queue; both may be null (a plain launcher).
  ProcessWrapper(IProcessEventHandler* eventHandler, ActionQueue* actionQueue);
  // On the queue's thread. Stops watching and closes the process handle;
  // the program goes on running. Undelivered events are dropped.
  ~ProcessWrapper();
  ProcessWrapper(const ProcessWrapper&) = delete;
  ProcessWrapper& operator=(const ProcessWrapper&) = delete;

  bool start(const std::wstring& filename, const std::list<std::wstring>& args, bool inheritHandles, bool monitor);
  // Names and arguments in the ANSI code page.
  bool start(const std::string& filename, const std::list<std::string>& args, bool inheritHandles, bool monitor);
  bool isMonitoring();
  // Stops watching; the caller owns the returned process handle (null when
  // nothing was watched).
  HANDLE detach();

 private:
  bool attachImpl(HANDLE processHandle);
  bool isMonitoringImpl() const { return monitoring_; }
  bool fireEvent(IProcessEventHandler::ProcessEventEnum event);
  void flushEventBuffer();
  void monitorProcessThread();

  HANDLE stopEvent_;  // manual reset
  // Recursive: start calls attachImpl and fireEvent while holding it.
  ACE_Recursive_Thread_Mutex lock_;
  // Held by a watch from attach until its thread has finished.
  ACE_Thread_Semaphore monitorSlot_;
  bool monitoring_;
  HANDLE processHandle_;
  IProcessEventHandler* eventHandler_;
  std::list<Functor> eventBuffer_;
  TimerScheduler timerScheduler_;
  Timer* flushTimer_;
  ActionQueue* actionQueue_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace VRQ
