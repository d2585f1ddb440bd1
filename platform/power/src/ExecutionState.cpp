/*
 * Keeps at most one logind sleep inhibitor for the whole process, switched by the flags of the
 * latest continuous request. One mutex guards the flags, the counters and the descriptor, and it
 * stays locked during the bus call, so other callers wait for logind's answer. The descriptor
 * outlives the short bus connection that fetched it, and closing it ends the inhibitor.
 */
#include "power/ExecutionState.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <mutex>

namespace {

struct State {
  std::mutex mutex;
  EXECUTION_STATE current = ES_CONTINUOUS;
  power::ExecutionStateRecord record;
  int lockFd = -1;
  bool useBus = true;
};

State& state() {
  static State* s = new State;  // outlives every static that may release at exit
  return *s;
}

// A "sleep" block inhibitor: held as long as the descriptor stays open.
int takeInhibitor() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return -1;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int lock = -1;
  if (sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                         "Inhibit", &error, &reply, "ssss", "sleep", "Quenby", "A call is in progress",
                         "block") >= 0) {
    int fd = -1;
    // The reply owns its descriptor: keep a copy of our own.
    if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0) lock = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_flush_close_unref(bus);
  return lock;
}

void releaseLocked(State& s) {
  if (!s.record.held) return;
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = -1;
  s.record.held = false;
  s.record.busLock = false;
  ++s.record.released;
}

}  // namespace

// From idle, 0x80000001 returns 0x80000000 and takes the inhibitor; repeating it returns
// 0x80000001 and takes nothing more. 0x80000002 lacks the system bit, so it releases, while a
// plain 0x00000001 only reads the state.
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  const EXECUTION_STATE previous = s.current;
  if ((flags & ES_CONTINUOUS) == 0) return previous;
  s.current = flags;
  const bool wanted = (flags & ES_SYSTEM_REQUIRED) != 0;
  if (wanted && !s.record.held) {
    s.record.held = true;
    ++s.record.taken;
    if (s.useBus) s.lockFd = takeInhibitor();
    // Without a granted descriptor the request still counts as held, so repeated requests do not
    // try the bus again until it is cleared.
    s.record.busLock = s.lockFd >= 0;
  } else if (!wanted) {
    releaseLocked(s);
  }
  return previous;
}

namespace power {

ExecutionStateRecord executionStateRecord() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  return s.record;
}

void releaseExecutionState() {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  releaseLocked(s);
  s.current = ES_CONTINUOUS;
}

void resetExecutionStateForTest(bool useBus) {
  State& s = state();
  std::lock_guard<std::mutex> guard(s.mutex);
  // Closed directly rather than through releaseLocked, as the counters are wiped anyway.
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = -1;
  s.record = ExecutionStateRecord{};
  s.current = ES_CONTINUOUS;
  s.useBus = useBus;
}

}  // namespace power
