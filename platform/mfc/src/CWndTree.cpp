// The window tree, text, dialog items and timers of a window object.

#include <afxwin.h>
#include <mfc/ParentNotice.h>

#include <cwchar>
#include <string>

namespace {

// The parent of a child, the owner of anything else, as the framework sees
// it (an object's SetOwner first).
HWND parentOwner(HWND hWnd) {
  if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) return mfc::safeHwnd(pWnd->GetOwner());
  return (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}

}  // namespace

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, mfc::safeHwnd(pWndNewParent))); }

CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

void CWnd::SetOwner(CWnd* pOwnerWnd) {
  m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
  // The notices passed over reached the parent as the owner.
  if (m_hWndOwner && (m_nFlags & WF_PASSOVERPARENTNOTIFY)) {
    m_nFlags &= ~WF_PASSOVERPARENTNOTIFY;
    win::PassOverParentNotices(m_hWnd, nullptr);
  }
}

void CWnd::PassOverParentNotices() {
  if (!m_hWnd || m_hWndOwner || FromHandlePermanent(m_hWnd) != this) return;
  if (win::PassOverParentNotices(m_hWnd, &AfxWndProc)) m_nFlags |= WF_PASSOVERPARENTNOTIFY;
}

CWnd* CWnd::GetParentOwner() const { return FromHandle(parentOwner(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return nullptr;
  HWND top = m_hWnd;
  for (HWND next; (next = parentOwner(top)) != nullptr;) top = next;
  return FromHandle(top);
}

CWnd* CWnd::GetTopLevelOwner() const {
  if (!m_hWnd) return nullptr;
  HWND top = m_hWnd;
  for (HWND next; (next = ::GetWindow(top, GW_OWNER)) != nullptr;) top = next;
  return FromHandle(top);
}

CFrameWnd* CWnd::GetParentFrame() const {
  if (!m_hWnd) return nullptr;
  for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent())
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParent)) return frame;
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  if (!m_hWnd) return nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
  if (!frame) frame = GetParentFrame();
  while (frame) {
    CFrameWnd* outer = frame->GetParentFrame();
    if (!outer) break;
    frame = outer;
  }
  return frame;
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }

CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return GetDescendantWindow(m_hWnd, nID, bOnlyPerm); }

CWnd* CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm) {
  // A direct child first; one with children of the same id yields to them.
  if (HWND hWndChild = ::GetDlgItem(hWnd, nID)) {
    if (::GetTopWindow(hWndChild)) {
      if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm)) return pWnd;
    }
    CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
    if (pWnd) return pWnd;
  }
  for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm)) return pWnd;
  }
  return nullptr;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
  for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (bOnlyPerm) {
      if (CWnd* pWnd = FromHandlePermanent(hWndChild)) AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
    } else {
      ::SendMessageW(hWndChild, message, wParam, lParam);
    }
    if (bDeep && ::GetTopWindow(hWndChild)) SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, mfc::safeHwnd(pWnd)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

// ---- Messages ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendNotifyMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND item = ::GetDlgItem(m_hWnd, nID);
  return item ? ::SendMessageW(item, message, wParam, lParam) : 0;
}

// ---- Text and font ----

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) {
  if (HWND item = ::GetDlgItem(m_hWnd, nID)) ::SetWindowTextW(item, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const {
  HWND item = ::GetDlgItem(m_hWnd, nID);
  if (!item) {
    if (nMaxCount > 0) lpStr[0] = 0;
    return 0;
  }
  return ::GetWindowTextW(item, lpStr, nMaxCount);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  std::wstring text = bSigned ? std::to_wstring(static_cast<int>(nValue)) : std::to_wstring(nValue);
  SetDlgItemText(nID, text.c_str());
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  wchar_t buffer[64];
  GetDlgItemText(nID, buffer, 64);
  const wchar_t* p = buffer;
  while (*p == L' ' || *p == L'\t') ++p;
  const bool negative = bSigned && *p == L'-';
  if (negative) ++p;
  unsigned long long value = 0;
  bool digits = false, overflow = false;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    digits = true;
    value = value * 10 + static_cast<unsigned>(*p - L'0');
    if (value > (bSigned ? 0x80000000ull : 0xFFFFFFFFull)) overflow = true;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  const bool ok = digits && !overflow && *p == 0 && !(bSigned && !negative && value > 0x7FFFFFFFull);
  if (lpTrans) *lpTrans = ok;
  if (!ok) return 0;
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(mfc::safeHandle(pFont)), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

// ---- Timers ----

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

