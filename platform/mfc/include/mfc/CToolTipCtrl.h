#pragma once
// Object of a tooltip control, and the framework's own tooltip: one per
// thread, made the first time a window with EnableToolTips sees the mouse,
// fed by the message pump and asked for texts through TTN_NEEDTEXT.

#include <commctrl.h>
#include <mfc/CWnd.h>

// A tool flag of the framework: the tip shows even while the tool's
// window is not active.
#define TTF_ALWAYSTIP 0x40000000

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  CToolTipCtrl();

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  using CWnd::Create;

  // A tool that is pWnd (nIDTool 0) or the id nIDTool within pWnd
  // (lpRectTool in its client coordinates, its whole client area when null).
  BOOL AddTool(CWnd* pWnd, LPCWSTR lpszText = LPSTR_TEXTCALLBACKW, LPCRECT lpRectTool = nullptr,
               UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  BOOL GetToolInfo(TTTOOLINFOW& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  void SetToolInfo(LPTOOLINFOW lpToolInfo);
  int GetToolCount() const;
  BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFOW lpToolInfo) const;

  // TTDT_AUTOMATIC with nDelay, or one of the delays.
  void SetDelayTime(UINT nDelay);
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  void Activate(BOOL bActivate);
  void RelayEvent(LPMSG lpMsg);
  int SetMaxTipWidth(int iWidth);
  int GetMaxTipWidth() const;
  void Pop();
  void Popup();
  void Update();

 private:
  void FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

// What the framework keeps per thread for its tooltip.
struct AFX_MODULE_THREAD_STATE {
  CToolTipCtrl* m_pToolTip = nullptr;  // the thread's tooltip, or null before the first use
  HWND m_hLastHitWnd = nullptr;        // the window whose tool the tooltip holds now
  INT_PTR m_nLastHit = -1;             // its hit-test answer
  TTTOOLINFOW m_lastInfo{};            // the tool added for it
};
AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState();
