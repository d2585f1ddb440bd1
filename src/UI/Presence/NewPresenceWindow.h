#pragma once
// The dialogs of one presence note (its text and Connected or Unavailable)
// and of one personal presence state (its text, whether it is permanent
// and, for a new one, whether to publish it at once). The text is at most
// 32 characters as typed; OK is offered while there is text.

#include "Controls/SkinRadioButton.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/SingleFieldDialog.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Controller {
class NewPresenceController;
class NewPersonalPresenceController;
}  // namespace Controller
namespace UI {

class ViewManager;

class NewPresenceWindow : public SingleFieldDialog {
 public:
  using Id = Skin::ControlId;

  NewPresenceWindow(int viewId, Controller::NewPresenceController* controller, CWnd* parent);

  SkinRadioButton connectedButton_;
  SkinRadioButton unavailableButton_;

 protected:
  // For the personal-state dialog, which creates the window itself.
  struct Derived {};
  NewPresenceWindow(int viewId, Controller::NewPresenceController* controller, Derived);

  std::wstring initialText() override;
  void applyInitialState() override;
  void confirm(const std::wstring& text) override;
  [[noreturn]] void throwCreationFailure() override;
  // The choices beside the text, made after the base's controls.
  virtual void createChoices();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onRadioButtonClicked(UINT id);
  afx_msg void onOK() { onOKButtonClicked(); }
  afx_msg void onCancel() { onCancelButtonClicked(); }
  afx_msg void onNoteChange() { onEditChange(); }
  DECLARE_MESSAGE_MAP()

  Controller::NewPresenceController* noteController_;
};

class NewPersonalPresenceWindow : public NewPresenceWindow {
 public:
  NewPersonalPresenceWindow(int viewId, Controller::NewPersonalPresenceController* controller, CWnd* parent);

  SkinCheckbox permanentCheckbox_;
  SkinCheckbox publishCheckbox_;

 protected:
  void applyInitialState() override;
  void confirm(const std::wstring& text) override;
  [[noreturn]] void throwCreationFailure() override;
  void createChoices() override;

 private:
  Controller::NewPersonalPresenceController* personalController_;
};

// The view manager's rows of both dialogs, new and modify.
void registerNewPresenceViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
