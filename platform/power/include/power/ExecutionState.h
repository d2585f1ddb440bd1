#pragma once
// SetThreadExecutionState as the client calls it while calls are live: a
// continuous request with ES_SYSTEM_REQUIRED keeps the system awake. Here the
// request is a sleep inhibitor taken from logind over the system bus and
// given back when the request is cleared (or at exit). Without a system bus
// the request is recorded only.

#include <cstdint>

typedef std::uint32_t EXECUTION_STATE;

#define ES_SYSTEM_REQUIRED ((EXECUTION_STATE)0x00000001)
#define ES_DISPLAY_REQUIRED ((EXECUTION_STATE)0x00000002)
#define ES_AWAYMODE_REQUIRED ((EXECUTION_STATE)0x00000040)
#define ES_CONTINUOUS ((EXECUTION_STATE)0x80000000)

// Returns the state before the call. A call without ES_CONTINUOUS asks for
// nothing lasting and changes nothing here.
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags);

namespace power {

// What the process asked for so far: how often the inhibitor was taken and
// given back, and whether logind actually holds one for us now.
struct ExecutionStateRecord {
  int taken = 0;
  int released = 0;
  bool held = false;       // the request is in force
  bool busLock = false;    // logind granted the inhibitor
};
ExecutionStateRecord executionStateRecord();
// Gives back a request still in force; the application calls it at exit.
void releaseExecutionState();
// Tests: no system bus is tried (record only) and the record starts over.
void resetExecutionStateForTest(bool useBus);

}  // namespace power
