#include <afxwin.h>

namespace {

CWinApp* g_app = nullptr;
thread_local CWinThread* t_thread = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread() : m_nThreadID(GetCurrentThreadId()) {
  if (!t_thread) t_thread = this;
}

CWinThread::~CWinThread() {
  if (t_thread == this) t_thread = nullptr;
}

BOOL CWinThread::InitInstance() { return TRUE; }

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

int CWinThread::Run() {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = GetMainWnd();
  if (CWnd::WalkPreTranslateTree(mfc::safeHwnd(pMainWnd), pMsg)) return TRUE;
  // A window outside the main window's tree (a modeless pop-up of its own)
  // still gets the main window's keyboard handling.
  if (pMainWnd && pMsg->hwnd) {
    CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
    if (pWnd->GetTopLevelParent() != pMainWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount >= 0) {
    // Nothing of the last message's handling is running now, so what
    // FromHandle made for it can go.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
    CMenu::DeleteTempMap();
  }
  return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // Activity restarts idle work; a mouse that did not move, a paint or a
  // caret blink are not activity.
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    const bool same = m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return !same;
  }
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// ---- The application ----

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName) { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  if (!m_pMainWnd) AfxPostQuitMessage(0);
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

CWinApp* AfxGetApp() { return g_app; }

CWinThread* AfxGetThread() { return t_thread; }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : nullptr; }

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(pMsg);
  CWnd* pMainWnd = AfxGetMainWnd();
  return CWnd::WalkPreTranslateTree(mfc::safeHwnd(pMainWnd), pMsg);
}

BOOL AfxPumpMessage() {
  if (CWinThread* thread = AfxGetThread()) return thread->PumpMessage();
  MSG msg;
  if (!::GetMessageW(&msg, nullptr, 0, 0)) return FALSE;
  if (msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  CWinThread* pThread = AfxGetThread();
  if (!pApp || !pThread) return -1;
  pApp->m_hInstance = hInstance;
  pApp->m_lpCmdLine = lpCmdLine;
  pApp->m_nCmdShow = nCmdShow;
  if (!pApp->InitApplication()) return -1;
  if (!pThread->InitInstance()) {
    if (pThread->m_pMainWnd) pThread->m_pMainWnd->DestroyWindow();
    return pThread->ExitInstance();
  }
  return pThread->Run();
}
