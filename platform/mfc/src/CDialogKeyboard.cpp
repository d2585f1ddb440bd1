// The dialog manager's keyboard: Tab, the arrow keys, Enter and Escape.

#include <afxwin.h>
#include <mfc/CDialog.h>

#include <vector>

namespace {

const UINT kBnClicked = BN_CLICKED;
const UINT kBmClick = BM_CLICK;

bool canTakeFocus(HWND h) {
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::vector<HWND> controlsOf(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) controls.push_back(h);
  return controls;
}

// The dialog's own control that holds `h` (a combo box for its edit).
HWND controlHolding(HWND dialog, HWND h) {
  while (h && GetParent(h) != dialog) h = GetParent(h);
  return h;
}

// The next (or previous) control from `from` for which `accept` holds,
// wrapping around; `from` itself when no other one does.
template <class Accept>
HWND step(const std::vector<HWND>& controls, HWND from, bool backwards, Accept accept) {
  if (controls.empty()) return nullptr;
  const int n = static_cast<int>(controls.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (controls[i] == from) start = i;
  if (start < 0) start = backwards ? 0 : n - 1;
  for (int k = 1; k <= n; ++k) {
    const int i = ((start + (backwards ? -k : k)) % n + n) % n;
    if (accept(controls[i])) return controls[i];
  }
  return nullptr;
}

HWND nextTabStop(HWND dialog, HWND from, bool backwards) {
  return step(controlsOf(dialog), controlHolding(dialog, from), backwards,
              [](HWND h) { return canTakeFocus(h) && (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP); });
}

// The controls of `from`'s group: from the last WS_GROUP control at or
// before it up to the next one.
HWND nextInGroup(HWND dialog, HWND from, bool backwards) {
  std::vector<HWND> all = controlsOf(dialog);
  from = controlHolding(dialog, from);
  int index = -1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i)
    if (all[i] == from) index = i;
  if (index < 0) return nullptr;
  int first = index;
  while (first > 0 && !(GetWindowLongW(all[first], GWL_STYLE) & WS_GROUP)) --first;
  int last = index + 1;
  while (last < static_cast<int>(all.size()) && !(GetWindowLongW(all[last], GWL_STYLE) & WS_GROUP)) ++last;
  std::vector<HWND> group(all.begin() + first, all.begin() + last);
  return step(group, from, backwards, canTakeFocus);
}

bool isPushButton(HWND h) {
  return h && (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// A new default id takes the default look from the old one, unless the
// focus is on a push button, which keeps the look while it has the focus.
void moveDefaultLook(HWND dialog, UINT oldId, UINT newId) {
  HWND focus = ::GetFocus();
  const bool focusOnPush = focus && ::GetParent(focus) == dialog && isPushButton(focus);
  HWND oldButton = oldId ? ::GetDlgItem(dialog, static_cast<int>(oldId)) : nullptr;
  HWND newButton = newId ? ::GetDlgItem(dialog, static_cast<int>(newId)) : nullptr;
  if (oldButton && oldButton != newButton && oldButton != focus &&
      (::SendMessageW(oldButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
    ::SendMessageW(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (newButton && (!focusOnPush || focus == newButton) &&
      (::SendMessageW(newButton, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    ::SendMessageW(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

}  // namespace

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  HWND control = mfc::safeHwnd(pWndCtrl);
  if (!control) return;
  ::SetFocus(control);
  // An edit reached from the keyboard has its whole text selected.
  if (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(control, EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const {
  if (HWND next = nextTabStop(m_hWnd, ::GetFocus(), false)) const_cast<CDialog*>(this)->GotoDlgCtrl(FromHandle(next));
}

void CDialog::PrevDlgCtrl() const {
  if (HWND prev = nextTabStop(m_hWnd, ::GetFocus(), true)) const_cast<CDialog*>(this)->GotoDlgCtrl(FromHandle(prev));
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  return IsDialogMessage(pMsg);
}

BOOL CDialog::IsDialogMessage(MSG* pMsg) {
  if (!m_hWnd || pMsg->message != WM_KEYDOWN) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  const UINT code =
      static_cast<UINT>(::SendMessageW(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
  if (code & DLGC_WANTMESSAGE) return FALSE;
  switch (pMsg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return FALSE;
      const bool backwards = GetKeyState(VK_SHIFT) < 0;
      if (HWND next = nextTabStop(m_hWnd, ::GetFocus(), backwards)) GotoDlgCtrl(FromHandle(next));
      return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return FALSE;
      const bool backwards = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
      HWND next = nextInGroup(m_hWnd, ::GetFocus(), backwards);
      if (next) {
        GotoDlgCtrl(FromHandle(next));
        // Radio buttons are chosen by moving onto them.
        if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) ::SendMessageW(next, kBmClick, 0, 0);
      }
      return TRUE;
    }
    case VK_RETURN: {
      HWND focus = ::GetFocus();
      HWND control = nullptr;
      int id = 0;
      if (focus && ::IsChild(m_hWnd, focus) &&
          (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        control = focus;
        id = ::GetDlgCtrlID(focus);
      } else {
        const DWORD def = GetDefID();
        id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        control = ::GetDlgItem(m_hWnd, id);
      }
      // A disabled default button does nothing.
      if (!control || ::IsWindowEnabled(control))
        SendMessage(WM_COMMAND, MAKEWPARAM(id, kBnClicked), reinterpret_cast<LPARAM>(control));
      return TRUE;
    }
    case VK_ESCAPE:
    case VK_CANCEL: {
      HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
      if (!cancel || ::IsWindowEnabled(cancel))
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), reinterpret_cast<LPARAM>(cancel));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: {
      // Closing a dialog is its Cancel button, unless that is disabled.
      HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
      if (!cancel || ::IsWindowEnabled(cancel))
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID:
      return m_nDefID ? MAKELRESULT(m_nDefID, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
      const UINT old = m_nDefID;
      m_nDefID = static_cast<UINT>(wParam);
      moveDefaultLook(m_hWnd, old, m_nDefID);
      return TRUE;
    }
    case WM_NEXTDLGCTL:
      if (lParam)
        GotoDlgCtrl(FromHandle(reinterpret_cast<HWND>(wParam)));
      else if (wParam)
        PrevDlgCtrl();
      else
        NextDlgCtrl();
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
