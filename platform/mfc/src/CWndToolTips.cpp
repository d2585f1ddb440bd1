// The framework's tool tips: EnableToolTips, the default hit test over the
// child controls, and the thread's tooltip fed from the message pump.

#include <afxcmn.h>

#include <cstdlib>

#include "ToolTipFilter.h"

namespace {

thread_local AFX_MODULE_THREAD_STATE t_moduleThreadState;

bool isMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool isMove(UINT m) { return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE; }

// The nearest window, from the message's own up through its parents, whose
// object asked for tool tips.
CWnd* toolTipOwner(HWND hWnd) {
  for (HWND h = hWnd; h; h = (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr) {
    CWnd* pWnd = CWnd::FromHandlePermanent(h);
    if (pWnd && (pWnd->m_nFlags & WF_TOOLTIPS)) return pWnd;
  }
  return nullptr;
}

bool sameTool(const TTTOOLINFOW& a, const TTTOOLINFOW& b) { return a.hwnd == b.hwnd && a.uId == b.uId; }

void dropLastTool(AFX_MODULE_THREAD_STATE& st) {
  if (st.m_nLastHit != -1 && st.m_pToolTip)
    st.m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&st.m_lastInfo));
  st.m_nLastHit = -1;
  st.m_hLastHitWnd = nullptr;
  st.m_lastInfo = TTTOOLINFOW{};
}

CToolTipCtrl* threadToolTip(AFX_MODULE_THREAD_STATE& st, CWnd* owner) {
  if (st.m_pToolTip && !::IsWindow(st.m_pToolTip->m_hWnd)) {
    // Gone with the window that owned it.
    delete st.m_pToolTip;
    st.m_pToolTip = nullptr;
    st.m_nLastHit = -1;
    st.m_hLastHitWnd = nullptr;
  }
  if (!st.m_pToolTip) {
    auto* tip = new CToolTipCtrl;
    // The framework decides about inactive windows itself (TTF_ALWAYSTIP).
    if (!tip->Create(owner->GetTopLevelParent() ? owner->GetTopLevelParent() : owner, TTS_ALWAYSTIP)) {
      delete tip;
      return nullptr;
    }
    st.m_pToolTip = tip;
  }
  return st.m_pToolTip;
}

}  // namespace

AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState() { return &t_moduleThreadState; }

INT_PTR CWnd::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(child, &r);
    // Statics without an id of their own are no tools.
    if (!::IsWindowVisible(child) || !::PtInRect(&r, screen) || LOWORD(::GetDlgCtrlID(child)) == 0xFFFF) continue;
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = reinterpret_cast<UINT_PTR>(child);
      pTI->uFlags |= TTF_IDISHWND;
      pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return ::GetDlgCtrlID(child);
  }
  return -1;
}

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  m_nFlags = bEnable ? (m_nFlags | WF_TOOLTIPS) : (m_nFlags & ~WF_TOOLTIPS);
  AFX_MODULE_THREAD_STATE& st = t_moduleThreadState;
  if (!bEnable && st.m_hLastHitWnd == m_hWnd) dropLastTool(st);
  return TRUE;
}

namespace mfc {

void filterToolTipMessage(const MSG& msg) {
  if (!isMouseMessage(msg.message) || !msg.hwnd) return;
  AFX_MODULE_THREAD_STATE& st = t_moduleThreadState;
  CWnd* owner = toolTipOwner(msg.hwnd);
  if (!owner) {
    if (st.m_pToolTip && ::IsWindow(st.m_pToolTip->m_hWnd)) dropLastTool(st);
    return;
  }
  CToolTipCtrl* tip = threadToolTip(st, owner);
  if (!tip) return;

  if (isMove(msg.message)) {
    CPoint point(msg.pt);
    ::ScreenToClient(owner->m_hWnd, &point);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    INT_PTR hit = owner->OnToolHitTest(point, &ti);
    bool wanted = hit != -1 &&
                  ((ti.uFlags & TTF_ALWAYSTIP) || ::GetActiveWindow() == ::GetAncestor(owner->m_hWnd, GA_ROOT));
    bool changed = !wanted || hit != st.m_nLastHit || owner->m_hWnd != st.m_hLastHitWnd || !sameTool(ti, st.m_lastInfo);
    if (changed) {
      dropLastTool(st);
      if (wanted) {
        TTTOOLINFOW add = ti;
        add.uFlags &= ~(TTF_ALWAYSTIP | TTF_SUBCLASS);
        if (tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&add))) {
          st.m_lastInfo = add;
          st.m_lastInfo.lpszText = nullptr;
          st.m_nLastHit = hit;
          st.m_hLastHitWnd = owner->m_hWnd;
        }
      }
    }
    // A text the hit test made for us is ours to free, as the framework's
    // contract for OnToolHitTest says; the tooltip keeps its own copy.
    if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(ti.lpszText)) std::free(ti.lpszText);
  }
  if (st.m_nLastHit == -1) return;

  // The tooltip sees the message as if it came to the tool's own window.
  HWND target = (st.m_lastInfo.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(st.m_lastInfo.uId) : st.m_lastInfo.hwnd;
  MSG relay = msg;
  POINT at = msg.pt;
  ::ScreenToClient(target, &at);
  relay.hwnd = target;
  relay.lParam = MAKELPARAM(at.x, at.y);
  if (msg.message == WM_NCMOUSEMOVE) relay.message = WM_MOUSEMOVE;
  if (msg.message >= WM_NCLBUTTONDOWN && msg.message <= WM_NCMBUTTONDBLCLK)
    relay.message = msg.message - WM_NCLBUTTONDOWN + WM_LBUTTONDOWN;
  tip->RelayEvent(&relay);
}

}  // namespace mfc
