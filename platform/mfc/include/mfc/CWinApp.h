#pragma once
// The application object and its user-interface thread.
//
// Run is the thread's message loop: each message goes through the
// pre-translation chain (PreTranslateMessage of the window it is for, then
// of each of its parents up to the main window, then of the application);
// when the queue is empty OnIdle runs, with a count that starts again after
// every message that counts as activity. WM_QUIT ends Run with ExitInstance.

#include <mfc/CCmdTarget.h>
#include <win/window.h>

class CWnd;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  DWORD m_nThreadID = 0;

  virtual BOOL InitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  // True asks for more idle calls while the queue stays empty.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual CWnd* GetMainWnd();

 protected:
  MSG m_msgCur{};
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCWSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCWSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPWSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  // Whether COM started the program to serve an object: the command line
  // holds "-Embedding" or "-Automation" ("/" for "-" and any letter case
  // alike).
  BOOL RunEmbedded() const;
  BOOL RunAutomated() const;
  // Ends at once when there is no main window, as there is nothing to run.
  int Run() override;
  BOOL OnIdle(LONG lCount) override;
  int ExitInstance() override;
};

// The application object, or null before one is made.
CWinApp* AfxGetApp();
// The framework's object for the calling thread (the application on its thread).
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxPostQuitMessage(int nExitCode);
// The calling thread's pre-translation chain, as its loop applies it.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// One message of the calling thread through the chain; false on WM_QUIT.
BOOL AfxPumpMessage();
// Runs the application: InitApplication, InitInstance, then Run (or
// ExitInstance when starting failed); answers the exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
// A window class of the framework's procedure-less kind, made once per
// combination of its arguments; the name lives as long as the process.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
BOOL AfxRegisterClass(WNDCLASSW* lpWndClass);
