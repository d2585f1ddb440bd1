#pragma once
// The base of the wizard pages: the wizard's controller, and the four
// operations through which the dialog drives a page (set up once after
// skinning, shown and hidden, asked before the user leaves it, saved on
// Finish). WelcomePage, the first page of both wizards, has no controls:
// its texts are its skin's.

#include <afxwin.h>

#include <string>

#include "Controls/SkinSubView.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Controller {
class ConfigWizardController;
}
namespace UI {

class WizardPage : public SkinSubView {
 public:
  explicit WizardPage(Controller::ConfigWizardController* controller);
  ~WizardPage() override;

  virtual void init() {}
  virtual void showPage(bool show);
  // False keeps the user on the page; the page has said why.
  virtual bool canLeavePage() { return true; }
  virtual void saveData() {}

 protected:
  static void setRadio(CButton& button, bool checked) { button.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED); }
  static bool isRadioChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

  Controller::ConfigWizardController* controller_;
};

class WelcomePage : public WizardPage {
 public:
  using Id = Skin::ControlId;
  explicit WelcomePage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}
  bool canLeavePage() override { return true; }
};

}  // namespace UI
}  // namespace VRQ
