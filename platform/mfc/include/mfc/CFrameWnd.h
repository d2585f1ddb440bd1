#pragma once
// CFrameWnd: a top-level window that deletes its object when it is
// destroyed, as frames are made with new and left to themselves.

#include <mfc/CWnd.h>

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd() = default;

  static const RECT rectDefault;

  // An overlapped window of the framework's own class (when none is given).
  virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  using CWnd::Create;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;

  // The frame itself; a frame has no active document view here.
  CWnd* GetActiveView() const { return nullptr; }
  void ActivateFrame(int nCmdShow = -1);

 protected:
  afx_msg void OnClose();

  DECLARE_MESSAGE_MAP()
};
