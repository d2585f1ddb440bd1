#pragma once
// Runs one of the framework's common dialogs (the file or colour chooser)
// as a modal dialog of the view manager, so that it can be ended from
// outside like the skinned dialogs. The caller keeps the wrapped dialog
// alive longer than the wrapper.

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/IModalDialog.h"

namespace VRQ {
namespace UI {

template <class T>
class MFCModalDialog : public IModalDialog {
 public:
  explicit MFCModalDialog(T* mfcDialog) : mfcDialog_(mfcDialog), ended_(false), endResult_(-1) {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(mfcDialog != NULL);
  }
  ~MFCModalDialog() override { VRQ_TRACE_FUNCTION(); }

  int showModal() override {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(mfcDialog_ != NULL);
    if (mfcDialog_ == nullptr) return -1;
    ended_ = false;
    endResult_ = -1;
    const int result = static_cast<int>(mfcDialog_->DoModal());
    return ended_ ? endResult_ : result;
  }

  // The choosers are dialogs of the framework here, so the dialog itself is
  // the visible window that ends.
  void endDialog(int result) override {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(::IsWindow(mfcDialog_->GetSafeHwnd()));
    ended_ = true;
    endResult_ = result;
    if (::IsWindow(mfcDialog_->GetSafeHwnd())) mfcDialog_->EndDialog(result);
  }

 private:
  T* mfcDialog_;
  bool ended_;
  int endResult_;
};

}  // namespace UI
}  // namespace VRQ
