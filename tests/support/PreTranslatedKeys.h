#pragma once
// Messages taken the path the client's message loop gives them: through the
// windows' pre-translation (their keyboard handling of Escape, Return, Tab,
// a menu's keys), then to the window.

#include <afxwin.h>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace VRQTest {

// Runs the messages waiting for the calling thread that way.
inline void pumpTranslated() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (AfxPreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// A key pressed and run that way, and what it leads to.
inline void pressPreTranslated(UINT virtualKey) {
  pressKey(virtualKey);
  pumpTranslated();
  pumpUntilIdle();
}

}  // namespace VRQTest
