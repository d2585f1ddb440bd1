#pragma once
// Runs the calling thread's messages until its queue is idle.

namespace VRQTest {

// Dispatches every message waiting for the calling thread, including the
// WM_PAINT and WM_TIMER messages that become due meanwhile, and returns how
// many it dispatched once the queue is empty. A WM_QUIT stops the pump and
// is posted again for the caller's own loop. A test fails when more than
// `limit` messages keep coming (a loop that never goes idle).
int pumpUntilIdle(int limit = 100000);

}  // namespace VRQTest
