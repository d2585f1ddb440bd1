#pragma once
// What the framework keeps per thread.

#include <windows.h>

class CWnd;

namespace mfc {

// What AfxGetCurrentMessage answers outside any message.
inline const MSG kNoMessage{};

struct ThreadState {
  // The message the window procedure handles now: its record lives on the
  // stack of the call that handles it, and the outer message's comes back
  // when that call returns.
  const MSG* currentMessage = &kNoMessage;
  CWnd* pWndInit = nullptr;    // the object waiting for the next created window
  HHOOK cbtHook = nullptr;     // catches that creation
  int hookDepth = 0;           // nested creations that share the hook
};

// Read on every message: inline, and trivially made, so that it costs one
// thread-relative address and no initialisation check.
inline ThreadState& threadState() {
  thread_local ThreadState state;
  return state;
}

}  // namespace mfc
