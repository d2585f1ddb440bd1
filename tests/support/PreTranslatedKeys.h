#pragma once
// A key pressed and taken the path the client's message loop gives it:
// through the windows' pre-translation (their keyboard handling of Escape,
// Return, Tab), then to the window.

#include <afxwin.h>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace VRQTest {

inline void pressPreTranslated(UINT virtualKey) {
  pressKey(virtualKey);
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (AfxPreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  pumpUntilIdle();
}

}  // namespace VRQTest
