#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace VRQTest
