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

template <class T>
class ModalDialogImpl : public IModalDialog {
 public:
  ModalDialogImpl() { VRQ_TRACE_FUNCTION(); }

  int showModal() override {
    VRQ_TRACE_FUNCTION();
    T* pThis = window();
    CWnd* owner = CWnd::GetSafeOwner(pThis->GetParent());
    pThis->CenterWindow();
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
