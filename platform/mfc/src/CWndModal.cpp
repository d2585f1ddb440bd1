// RunModalLoop: the nested message loop of modal windows.

#include <afxwin.h>
#include <win/modal.h>

// Runs a nested message loop until EndModalLoop, or the window's destruction, ends it, and returns
// the loop's result. WF_CONTINUEMODAL is the shared signal: EndModalLoop clears it, and the idle
// and pre-translate callbacks check it. The loop lives on this stack frame, with m_pModalLoop
// pointing to it while it runs.
int CWnd::RunModalLoop(DWORD dwFlags) {
  // Copied because the checks after a destruction can't read m_hWnd from an object that may be
  // gone.
  const HWND hWnd = m_hWnd;
  bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  const HWND hWndParent = ::GetParent(hWnd);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;

  win::ModalLoop loop(hWnd, win::ModalKind::Dialog);
  // Kept so that a loop run inside another one puts the outer pointer back.
  void* outerLoop = m_pModalLoop;
  m_pModalLoop = &loop;
  // A window destroyed while its loop runs has ended the loop (OnNcDestroy);
  // its object may be gone by then, so it is not touched again.
  auto stillThere = [&] { return ::IsWindow(hWnd) != FALSE; };
  loop.onIdle = [&](long idleCount) -> bool {
    if (!stillThere()) return false;
    if (showOnIdle) {
      // Cleared first, so the window is shown at most once, at the first idle time.
      showOnIdle = false;
      ShowWindow(SW_SHOWNORMAL);
      UpdateWindow();
    }
    if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && idleCount == 0)
      ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
    if (!stillThere()) return false;
    if (!ContinueModal()) {
      loop.end(m_nModalResult);
      return false;
    }
    if (dwFlags & MLF_NOKICKIDLE) return false;
    return ::SendMessageW(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount) != 0;
  };
  loop.preTranslate = [&](MSG& msg) -> bool {
    if (!stillThere()) return false;
    if (!ContinueModal()) loop.end(m_nModalResult);
    // WM_KICKIDLE is reported as handled, so a posted one isn't dispatched; the idle callback
    // sends its own directly to the window.
    return msg.message == WM_KICKIDLE || AfxPreTranslateMessage(&msg);
  };

  const int result = loop.run();
  if (::IsWindow(hWnd)) {
    m_pModalLoop = outerLoop;
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  }
  return result;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  // Stored before the flag is cleared, since the callbacks end the loop with this value once they
  // see the flag gone.
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (m_pModalLoop) static_cast<win::ModalLoop*>(m_pModalLoop)->end(nResult);
  }
}
