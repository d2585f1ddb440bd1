#pragma once
// Runs a window class modally: the owner is disabled while the window's own
// loop runs and is enabled and activated again afterwards. The window is
// hidden, not destroyed, when the loop ends; its owner destroys it.

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/SafeCast.h"
#include "UI/Components/IModalDialog.h"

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
    bool disabledOwner = false;
    if (owner && owner->m_hWnd != ::GetDesktopWindow() && owner->IsWindowEnabled()) {
      owner->EnableWindow(FALSE);
      disabledOwner = true;
    }
    const int result = pThis->RunModalLoop(MLF_SHOWONIDLE);
    const bool wasActive = ::GetActiveWindow() == pThis->m_hWnd;
    // Hide first, then give the owner back its input and the activation.
    if (::IsWindow(pThis->m_hWnd)) pThis->ShowWindow(SW_HIDE);
    if (disabledOwner) owner->EnableWindow(TRUE);
    if (owner && wasActive) owner->SetActiveWindow();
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
