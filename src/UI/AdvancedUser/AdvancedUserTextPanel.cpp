#include "UI/AdvancedUser/AdvancedUserTextPanel.h"

#include <algorithm>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(AdvancedUserTextPanel, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

AdvancedUserTextPanel::AdvancedUserTextPanel(const std::wstring& title, CWnd* parent) {
  VRQ_TRACE_FUNCTION();
  LPCWSTR windowClass =
      AfxRegisterWndClass(0, nullptr, nullptr, ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(128)));
  Create(windowClass, title.c_str(), WS_OVERLAPPEDWINDOW, rectDefault, parent);
}

AdvancedUserTextPanel::~AdvancedUserTextPanel() { VRQ_TRACE_FUNCTION(); }

int AdvancedUserTextPanel::OnCreate(LPCREATESTRUCT createStruct) {
  if (CFrameWnd::OnCreate(createStruct) == -1) return -1;
  ownCaption_.create(this);
  CRect client;
  GetClientRect(&client);
  client.top += ownCaption_.height();
  edit_.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_READONLY | ES_MULTILINE | ES_AUTOHSCROLL |
                   ES_AUTOVSCROLL,
               client, this, kEditId);
  return 0;
}

BOOL AdvancedUserTextPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  return CFrameWnd::PreTranslateMessage(msg);
}

void AdvancedUserTextPanel::OnSize(UINT type, int cx, int cy) {
  CFrameWnd::OnSize(type, cx, cy);
  ownCaption_.place(cx);
  const int top = ownCaption_.height();
  if (::IsWindow(edit_.GetSafeHwnd()))
    edit_.SetWindowPos(nullptr, 0, top, cx, std::max(0, cy - top), SWP_NOACTIVATE | SWP_NOZORDER);
}

}  // namespace UI
}  // namespace VRQ
