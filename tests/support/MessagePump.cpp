/*
 * Drains the calling thread's message queue, and builds a bounded wait for a condition on top of
 * that.
 */
#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

namespace VRQTest {

int pumpUntilIdle(int limit) {
  int count = 0;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (++count >= limit) {
      ADD_FAILURE() << "the message queue did not go idle after " << limit << " messages";
      break;
    }
  }
  return count;
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
  const auto end = std::chrono::steady_clock::now() + guard;
  for (;;) {
    pumpUntilIdle();
    // Tested before the time, so even a zero guard gets one pump and one check.
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Sleeps at most 100 ms at a time, so a condition met by another thread without a message is
    // still noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<long long>(left.count(), 100)),
                              QS_ALLINPUT);
  }
}

}  // namespace VRQTest
