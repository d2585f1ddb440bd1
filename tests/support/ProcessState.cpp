/*
 * A shared count of live objects decides when queue and clock go back: as it reaches zero.
 */
#include "support/ProcessState.h"

#include <kernel/thread.h>

#include "Misc/MainActionQueue.h"

namespace VRQTest {

namespace {
int depth = 0;
}  // namespace

ProcessState::ProcessState() { ++depth; }

ProcessState::~ProcessState() {
  if (--depth > 0) return;
  VRQ::resetMainActionQueue();
  win::UseRealClock();
}

}  // namespace VRQTest
