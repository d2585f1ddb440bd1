#pragma once
// The process-wide state a test changes and must put back: the main action
// queue and the clock. Fixtures and the rigs inside them nest; the outermost
// puts the state back when it ends. Declared last in a fixture it ends
// first, right after the fixture's own teardown.

namespace VRQTest {

class ProcessState {
 public:
  ProcessState();
  ~ProcessState();
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;
};

}  // namespace VRQTest
