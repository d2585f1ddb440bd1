#pragma once
// Runs a window class modally: the owner is disabled while the window's own
// loop runs and is enabled, activated and given its focus back afterwards. The window is
// hidden, not destroyed, when the loop ends; its owner destroys it.

#include <afxwin.h>
#include <win/modal.h>

#include "Misc/DbgMsg.h"
#include "Misc/SafeCast.h"
#include "Controls/IModalDialog.h"

namespace VRQ {
namespace UI {

// Centres a modal window on its owner, or on the work area when centred on
// the owner it would not fit there: a box larger than an owner standing at
// the screen's corner (the main window) was pushed against the screen's edge.
inline void centreModalWindow(CWnd& window) {
  window.CenterWindow();
  HWND owner = ::GetWindow(window.m_hWnd, GW_OWNER);
  if (owner == nullptr || !::IsWindowVisible(owner) || ::IsIconic(owner)) return;
  RECT own{}, around{};
  window.GetWindowRect(&own);
  ::GetWindowRect(owner, &around);
  const LONG dx = (own.left + own.right) / 2 - (around.left + around.right) / 2;
  const LONG dy = (own.top + own.bottom) / 2 - (around.top + around.bottom) / 2;
  if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const LONG width = own.right - own.left, height = own.bottom - own.top;
  ::SetWindowPos(window.m_hWnd, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class T>
class ModalDialogImpl : public IModalDialog {
 public:
  ModalDialogImpl() { VRQ_TRACE_FUNCTION(); }

  int showModal() override {
    VRQ_TRACE_FUNCTION();
    T* pThis = window();
    CWnd* owner = CWnd::GetSafeOwner(pThis->GetParent());
    centreModalWindow(*pThis);
    win::ModalOwner modalOwner(owner ? owner->m_hWnd : nullptr);
    const int result = pThis->RunModalLoop(MLF_SHOWONIDLE);
    // The owner is enabled before the window hides, so that the activation
    // passes back to it; then it gets its focus back.
    modalOwner.enableOwner();
    if (::IsWindow(pThis->m_hWnd)) pThis->ShowWindow(SW_HIDE);
    modalOwner.restore(pThis->m_hWnd);
    return result;
  }

  void endDialog(int result) override {
    VRQ_TRACE_FUNCTION();
    T* pThis = window();
    VRQ_ASSERT(::IsWindow(pThis->GetSafeHwnd()));
    pThis->EndModalLoop(result);
  }

  ~ModalDialogImpl() override = default;

 private:
  T* window() { return VRQ::safe_cast<T*>(this); }
};

}  // namespace UI
}  // namespace VRQ
