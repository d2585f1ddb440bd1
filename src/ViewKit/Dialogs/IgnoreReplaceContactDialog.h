#pragma once
// Asks what a contact import does with a contact whose nickname the
// directory already holds: ignore or replace it, or all later ones alike.
// Closing the dialog keeps the directory's contact, as Ignore does: the
// answer that loses nothing.

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {

class IgnoreReplaceContactController : public IController {
 public:
  // The importer's nickname; it lives while the dialog runs. Not owned.
  explicit IgnoreReplaceContactController(const std::wstring* nickname);
  void viewAttached() override;
  void viewDetached() override;
  // The question, naming the contact.
  std::wstring getMessage() const;

 private:
  const std::wstring* nickname_;
};

}  // namespace Controller

namespace UI {

class IgnoreReplaceContactDialog : public ManagedWindow<SkinDialog, Controller::IgnoreReplaceContactController> {
 public:
  static constexpr unsigned long VIEW_ID = 6244;
  enum Result { IgnoreResult = 0, ReplaceResult = 1, IgnoreAllResult = 2, ReplaceAllResult = 3 };
  using Id = Skin::ControlId;

  IgnoreReplaceContactDialog(int viewId, Controller::IgnoreReplaceContactController* controller, CWnd* parent);
  ~IgnoreReplaceContactDialog() override;

  // Shown only by its modal run: every state is refused.
  bool showView(int state) override;
  void doneSkinning() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void onIgnoreButtonClicked();
  afx_msg void onReplaceButtonClicked();
  afx_msg void onIgnoreAllButtonClicked();
  afx_msg void onReplaceAllButtonClicked();
  DECLARE_MESSAGE_MAP()

 private:
  SkinStatic messageStatic_;
  SkinButton ignoreButton_;
  SkinButton replaceButton_;
  SkinButton ignoreAllButton_;
  SkinButton replaceAllButton_;
};

// Registers the dialog with the view manager (run modally with a pointer to
// the nickname as its data).
class ViewManager;
void registerIgnoreReplaceContactView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
