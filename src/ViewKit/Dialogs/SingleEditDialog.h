#pragma once
// The one-line text dialogs: the plain one (declining a call or a chat
// invitation, a page to push, a parked call to retrieve, a chat room's
// topic), which honours the caller's length limit while the user types,
// and the masked one for a chat room's password.

#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/SingleFieldDialog.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Controller {
class SingleEditDlgController;
}
namespace UI {

class SingleEditDialog : public SingleFieldDialog {
 public:
  SingleEditDialog(int viewId, Controller::SingleEditDlgController* controller, CWnd* parent);
  ~SingleEditDialog() override;

 protected:
  // For the masked kind, which builds the same window.
  struct Masked {};
  SingleEditDialog(int viewId, Controller::SingleEditDlgController* controller, Masked);

  std::wstring initialText() override;
  void applyInitialState() override;
  void confirm(const std::wstring& text) override;
  bool focusEditOnChange() const override { return true; }
  [[noreturn]] void throwCreationFailure() override;

  Controller::SingleEditDlgController* editController_;
};

class SinglePasswordEditDialog : public SingleEditDialog {
 public:
  SinglePasswordEditDialog(int viewId, Controller::SingleEditDlgController* controller, CWnd* parent);
  ~SinglePasswordEditDialog() override;

 protected:
  void prepareControls() override;
  // No limit: the caller's limit is not applied to passwords.
  void applyInitialState() override {}
  bool focusEditOnChange() const override { return false; }
  [[noreturn]] void throwCreationFailure() override;
};

}  // namespace UI
}  // namespace VRQ
