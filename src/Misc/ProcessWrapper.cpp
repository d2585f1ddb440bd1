#include "Misc/ProcessWrapper.h"

#include <ace/Guard_T.h>
#include <ace/Thread.h>
#include <kernel/cmdline.h>
#include <windows.h>

#include <cerrno>
#include <new>
#include <vector>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/ThreadUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {

namespace {

typedef ACE_Guard<ACE_Recursive_Thread_Mutex> Guard;

}  // namespace

ProcessWrapper::ProcessWrapper(IProcessEventHandler* eventHandler, ActionQueue* actionQueue)
    : stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      monitorSlot_(1, nullptr, nullptr, 2147483647),
      monitoring_(false),
      processHandle_(nullptr),
      eventHandler_(eventHandler),
      flushTimer_(nullptr),
      actionQueue_(actionQueue) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(actionQueue || !eventHandler);
}

ProcessWrapper::~ProcessWrapper() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!actionQueue_ || ACE_Thread::self() == actionQueue_->tid());
  if (HANDLE process = detach()) CloseHandle(process);
  // The monitoring thread may still be on its way out (it queues its last
  // event before it gives the slot back): wait for it, so it never touches
  // a destroyed wrapper, and only then drop the pending events.
  if (monitorSlot_.acquire() == 0) monitorSlot_.release();
  {
    Guard guard(lock_);
    timerScheduler_.cancel(flushTimer_);
    flushTimer_ = nullptr;
  }
  CloseHandle(stopEvent_);
}

bool ProcessWrapper::start(const std::string& filename, const std::list<std::string>& args, bool inheritHandles,
                           bool monitor) {
  VRQ_TRACE_FUNCTION();
  std::list<std::wstring> wideArgs;
  for (const std::string& a : args) wideArgs.push_back(fromCurrentCodePage(a));
  return start(fromCurrentCodePage(filename), wideArgs, inheritHandles, monitor);
}

bool ProcessWrapper::start(const std::wstring& filename, const std::list<std::wstring>& args, bool inheritHandles,
                           bool monitor) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(!filename.empty());
  PROCESS_INFORMATION pi{};
  bool success = false;
  bool watchOwnsHandle = false;
  {
    Guard guard(lock_);
    if (isMonitoringImpl()) {
      VRQ_TRACE_ERROR("ProcessWrapper is already monitoring a process");
      return false;
    }
    // Every argument is quoted by the argument rules, so that the program
    // receives exactly this vector whatever blanks and quotes it holds.
    std::vector<wchar_t> buffer;
    if (!args.empty()) {
      std::vector<std::wstring> argv(1, filename);
      argv.insert(argv.end(), args.begin(), args.end());
      const std::wstring line = win::joinCommandLine(argv);
      buffer.assign(line.begin(), line.end());
      buffer.push_back(L'\0');
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(filename.c_str(), buffer.empty() ? nullptr : buffer.data(), nullptr, nullptr,
                        inheritHandles ? TRUE : FALSE, CREATE_SUSPENDED, nullptr, nullptr, &si, &pi)) {
      VRQ_TRACE_ERROR("ProcessWrapper failed to create the new process: filename=" << filename << " GetLastError() == "
                                                                                   << GetLastError());
      return false;
    }
    if (!monitor) {
      success = ResumeThread(pi.hThread) != static_cast<DWORD>(-1);
    } else if (attachImpl(pi.hProcess)) {
      watchOwnsHandle = true;
      success = ResumeThread(pi.hThread) != static_cast<DWORD>(-1);
    }
  }

  if (success) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Successfully started process: filename=" << filename);
    if (!CloseHandle(pi.hThread)) VRQ_TRACE_ERROR("Problem closing the thread handle ");
    if (!monitor) {
      CloseHandle(pi.hProcess);
    } else {
      fireEvent(IProcessEventHandler::PE_Attached);
      fireEvent(IProcessEventHandler::PE_Started);
    }
    return true;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Thread couldn't be attached");
  TerminateProcess(pi.hProcess, 1);
  if (!CloseHandle(pi.hThread)) VRQ_TRACE_ERROR("Problem closing the thread handle ");
  // A watch that took the handle closes it when it sees the process end.
  if (!watchOwnsHandle) CloseHandle(pi.hProcess);
  if (monitor) fireEvent(IProcessEventHandler::PE_StartFailed);
  return false;
}

bool ProcessWrapper::isMonitoring() {
  VRQ_TRACE_FUNCTION();
  Guard guard(lock_);
  return monitoring_;
}

bool ProcessWrapper::attachImpl(HANDLE processHandle) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(processHandle != NULL);
  if (monitorSlot_.tryacquire() == -1) {
    VRQ_TRACE_ERROR("Failed to attach process, already monitoring process");
    return false;
  }
  // A stop asked of the previous watch as it ended on its own would end
  // this one at once.
  ResetEvent(stopEvent_);
  processHandle_ = processHandle;
  monitoring_ = true;
  try {
    createThread(makeFunctor(this, &ProcessWrapper::monitorProcessThread), "Monitoring process thread");
  } catch (const std::bad_alloc&) {
    VRQ_TRACE_ERROR("Failed to create monitoring thread");
    monitoring_ = false;
    monitorSlot_.release();
    processHandle_ = nullptr;
    return false;
  }
  return monitoring_;
}

HANDLE ProcessWrapper::detach() {
  VRQ_TRACE_FUNCTION();
  {
    // Under the lock: a watch that has ended on its own gets no stop.
    Guard guard(lock_);
    if (!monitoring_) {
      VRQ_TRACE_ERROR("ProcessWrapper is not monitoring any process");
      return nullptr;
    }
    SetEvent(stopEvent_);
  }
  // The watching thread gives the slot back as its very last step.
  const bool acquired = monitorSlot_.acquire() == 0;
  fireEvent(IProcessEventHandler::PE_Detached);
  HANDLE process = nullptr;
  {
    Guard guard(lock_);
    process = processHandle_;
    processHandle_ = nullptr;
    monitoring_ = false;
  }
  if (acquired) monitorSlot_.release();
  return process;
}

bool ProcessWrapper::fireEvent(IProcessEventHandler::ProcessEventEnum event) {
  VRQ_TRACE_FUNCTION();
  if (actionQueue_ == nullptr || eventHandler_ == nullptr) return false;
  Guard guard(lock_);
  eventBuffer_.push_back(makeFunctor(eventHandler_, &IProcessEventHandler::onProcessEvent, event));
  if (flushTimer_ == nullptr)
    flushTimer_ = timerScheduler_.schedule(bindToLife(life_, this, &ProcessWrapper::flushEventBuffer), actionQueue_,
                                           ACE_Time_Value::zero, false);
  return true;
}

void ProcessWrapper::flushEventBuffer() {
  VRQ_TRACE_FUNCTION();
  std::list<Functor> events;
  {
    Guard guard(lock_);
    flushTimer_ = nullptr;
    events.swap(eventBuffer_);
  }
  for (const Functor& f : events) f();
}

void ProcessWrapper::monitorProcessThread() {
  VRQ_TRACE_FUNCTION();
  fireEvent(IProcessEventHandler::PE_MonitoringStarted);

  // Run on every way out, in this order; the slot goes last, since detach
  // may destroy the wrapper as soon as it has it.
  struct ExitSteps {
    ProcessWrapper* self;
    ~ExitSteps() {
      ResetEvent(self->stopEvent_);
      self->fireEvent(IProcessEventHandler::PE_MonitoringStopped);
      self->monitorSlot_.release();
    }
  };
  HANDLE process = nullptr;
  ExitSteps exitSteps{this};
  {
    Guard guard(lock_);
    process = processHandle_;
  }

  const DWORD step = 100;
  const DWORD limit = 5000;
  IProcessEventHandler::ProcessEventEnum idle = IProcessEventHandler::PE_InputIdle;
  if (WaitForInputIdle(process, step) == WAIT_TIMEOUT) {
    for (DWORD elapsed = 0;;) {
      if (elapsed >= limit) {
        idle = IProcessEventHandler::PE_InputIdleTimeout;
        break;
      }
      if (WaitForSingleObject(stopEvent_, 0) == WAIT_OBJECT_0) return;
      elapsed += step;
      if (WaitForInputIdle(process, step) != WAIT_TIMEOUT) {
        idle = elapsed < limit ? IProcessEventHandler::PE_InputIdle : IProcessEventHandler::PE_InputIdleTimeout;
        break;
      }
    }
  }
  fireEvent(idle);

  HANDLE handles[2] = {process, stopEvent_};
  const DWORD which = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
  if (which == WAIT_OBJECT_0 + 1) return;  // detach takes the handle
  if (which == WAIT_OBJECT_0) fireEvent(IProcessEventHandler::PE_Terminated);
  Guard guard(lock_);
  CloseHandle(processHandle_);
  processHandle_ = nullptr;
  monitoring_ = false;
}

}  // namespace VRQ
