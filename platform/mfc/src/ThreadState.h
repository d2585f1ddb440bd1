#pragma once
// What the framework keeps per thread.

#include <windows.h>

class CWnd;

namespace mfc {

struct ThreadState {
  MSG currentMessage{};        // the message the window procedure handles now
  CWnd* pWndInit = nullptr;    // the object waiting for the next created window
  HHOOK cbtHook = nullptr;     // catches that creation
  int hookDepth = 0;           // nested creations that share the hook
};

ThreadState& threadState();

}  // namespace mfc
