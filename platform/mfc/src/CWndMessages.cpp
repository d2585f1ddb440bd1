// How a window object answers its messages: the map, commands and
// notifications, reflection to controls, and pre-translation.

#include <afxwin.h>
#include <mfc/ParentNotice.h>
#include <win/modal.h>

#include "MenuOwnerDraw.h"
#include "MessageIndex.h"
#include "ToolTipFilter.h"

namespace {

bool isControlColour(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Offers a parent's message about hWndChild to the child's object first.
BOOL reflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
  return pChild ? pChild->OnChildNotify(message, wParam, lParam, pResult) : FALSE;
}

}  // namespace

namespace {

// Kept out of line: most messages have no entry, and their path saves nothing.
[[gnu::noinline]] BOOL callEntry(CWnd* target, const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam,
                                 LPARAM lParam, UINT colourKind, LRESULT* pResult) {
  AFX_MSGCALL call{message, wParam, lParam, 0, 0, colourKind, nullptr, nullptr};
  call.pResult = &call.result;
  if (!entry->pfn(target, call)) return FALSE;
  if (pResult) *pResult = call.result;
  return TRUE;
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT lResult = 0;
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
    if (pResult) *pResult = lResult;
    return TRUE;
  }
  UINT lookup = message;
  UINT colourKind = 0;
  // Every control-colour kind goes to the one WM_CTLCOLOR entry, with its kind.
  if (isControlColour(message)) {
    lookup = WM_CTLCOLOR;
    colourKind = message - WM_CTLCOLORMSGBOX;
  } else if (message >= WM_REFLECT_BASE && isControlColour(message - WM_REFLECT_BASE)) {
    lookup = WM_REFLECT_BASE + WM_CTLCOLOR;
    colourKind = message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX;
  }
  // Most messages a window gets have no entry: nothing is prepared for them.
  const AFX_MSGMAP_ENTRY* entry = mfc::findMessageEntry(GetMessageMap(), lookup);
  if (!entry) return FALSE;
  return callEntry(this, entry, message, wParam, lParam, colourKind, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // A menu or an accelerator.
    nCode = CN_COMMAND;
  } else {
    if (reflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  const HWND hWndCtrl = pNMHDR->hwndFrom;
  // The id is the sending window's own; a tool tip (id 0) names its tool in idFrom.
  const UINT nID = ::IsWindow(hWndCtrl) ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl)) : static_cast<UINT>(pNMHDR->idFrom);
  if (reflectToChild(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
      return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
      if (CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                               nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      AFX_NOTIFY notify{pResult, pNMHDR};
      return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                  nullptr);
    }
    default:
      if (isControlColour(message)) return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
      return FALSE;
  }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  const MSG* msg = AfxGetCurrentMessage();
  return reflectToChild(hWndChild, msg->message, msg->wParam, msg->lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG* msg = AfxGetCurrentMessage();
  return OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Every pump comes through here once per message: the tooltip sees the mouse first.
  if (pMsg) mfc::filterToolTipMessage(*pMsg);
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// ---- CWnd's own map: the notifications it offers to controls first ----

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_COMPAREITEM()
  ON_WM_DELETEITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_VKEYTOITEM()
  ON_WM_CHARTOITEM()
  ON_WM_PARENTNOTIFY()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // A menu item names its menu where a control names its window.
  if (lpDrawItemStruct->CtlType == ODT_MENU) {
    if (CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
      pMenu->DrawItem(lpDrawItemStruct);
      return;
    }
  } else if (reflectToChild(lpDrawItemStruct->hwndItem, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                            reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr)) {
    return;
  }
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct->CtlType == ODT_MENU) {
    if (CMenu* pMenu = mfc::menuForMeasure(m_hWnd, lpMeasureItemStruct->itemID)) {
      pMenu->MeasureItem(lpMeasureItemStruct);
      return;
    }
  } else {
    // The item's window is not named in the record; its id is.
    CWnd* pChild = GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), TRUE);
    if (pChild && pChild->OnChildNotify(WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                                        reinterpret_cast<LPARAM>(lpMeasureItemStruct), nullptr))
      return;
  }
  Default();
}

int CWnd::OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  LRESULT result = 0;
  if (reflectToChild(lpCompareItemStruct->hwndItem, WM_COMPAREITEM, static_cast<WPARAM>(nIDCtl),
                     reinterpret_cast<LPARAM>(lpCompareItemStruct), &result))
    return static_cast<int>(result);
  return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  if (reflectToChild(lpDeleteItemStruct->hwndItem, WM_DELETEITEM, static_cast<WPARAM>(nIDCtl),
                     reinterpret_cast<LPARAM>(lpDeleteItemStruct), nullptr))
    return;
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  LRESULT result = 0;
  if (pWnd && reflectToChild(pWnd->m_hWnd, WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(mfc::safeHdc(pDC)),
                             reinterpret_cast<LPARAM>(pWnd->m_hWnd), &result))
    return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}

namespace {

// A control's own message about itself (scrolling, list keys), offered to it first.
BOOL reflectAbout(void* control, UINT message, WPARAM wParam, LRESULT* pResult) {
  CWnd* wnd = static_cast<CWnd*>(control);
  return wnd && reflectToChild(wnd->m_hWnd, message, wParam, reinterpret_cast<LPARAM>(wnd->m_hWnd), pResult);
}

}  // namespace

void CWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!reflectAbout(pScrollBar, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), nullptr)) Default();
}

void CWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!reflectAbout(pScrollBar, WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), nullptr)) Default();
}

int CWnd::OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex) {
  LRESULT result = 0;
  if (reflectAbout(pListBox, WM_VKEYTOITEM, MAKEWPARAM(nKey, nIndex), &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}

int CWnd::OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex) {
  LRESULT result = 0;
  if (reflectAbout(pListBox, WM_CHARTOITEM, MAKEWPARAM(nChar, nIndex), &result)) return static_cast<int>(result);
  return static_cast<int>(Default());
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
  const UINT event = LOWORD(message);
  if ((event == WM_CREATE || event == WM_DESTROY) &&
      reflectToChild(reinterpret_cast<HWND>(lParam), WM_PARENTNOTIFY, message, lParam, nullptr))
    return;
  Default();
}

namespace {
// CWnd's own map, which only a class of its own may ask for.
struct CWndMap : CWnd {
  static const AFX_MSGMAP* own() { return CWnd::GetThisMessageMap(); }
};
}  // namespace

bool AfxParentNoticeEndsInDefault(CWnd* pWnd, WPARAM wParam, LPARAM lParam) {
  static const AFX_MSGMAP_ENTRY* const own = [] {
    const AFX_MSGMAP_ENTRY* entry = CWndMap::own()->lpEntries;
    while (entry->pfn && entry->nMessage != WM_PARENTNOTIFY) ++entry;
    return entry;
  }();
  const WNDPROC super = *pWnd->GetSuperWndProcAddr();
  if (super != nullptr && super != &::DefWindowProcW) return false;
  if (pWnd->FindMessageEntry(WM_PARENTNOTIFY) != own) return false;
  const UINT event = LOWORD(wParam);
  return (event != WM_CREATE && event != WM_DESTROY) || !CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
}

void CWnd::OnNcDestroy() {
  // Clients that still hold the accessible object find it disconnected.
  releaseAccessible();
  CWinThread* pThread = AfxGetThread();
  if (pThread && pThread->m_pMainWnd == this) {
    // The application ends with its main window.
    if (pThread == AfxGetApp()) AfxPostQuitMessage(0);
    pThread->m_pMainWnd = nullptr;
  }
  if (pThread && pThread->m_pActiveWnd == this) pThread->m_pActiveWnd = nullptr;
  // A modal loop of this window cannot go on without it.
  if (m_pModalLoop) {
    static_cast<win::ModalLoop*>(m_pModalLoop)->end(-1);
    m_pModalLoop = nullptr;
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  }
  // A window on its way out keeps whatever procedure it has: it hears
  // nothing more. Only one that lives on (the message sent by hand) gets its
  // own back.
  const bool ending = m_pfnSuper && win::IsEnding(m_hWnd);
  if (!m_pfnSuper || ending) {
    Default();
  } else {
    const LONG_PTR procBefore = GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    Default();
    // Give the window its own procedure back unless the default processing
    // changed it (put back what it set then: one call where asking first
    // would take two).
    const LONG_PTR procAfter = SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    if (procAfter != procBefore) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, procAfter);
  }
  // Nor does it hear notices again: their pass-over goes with it.
  if (ending) m_nFlags &= ~WF_PASSOVERPARENTNOTIFY;
  Detach();
  PostNcDestroy();
}
