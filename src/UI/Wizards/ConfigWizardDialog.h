#pragma once
// The configuration wizard (a new profile's user, server, connection,
// audio and video set-up) and the audio wizard: one modal dialog that steps
// through its pages with Back and Next, each page checking before the user
// leaves it. Finish has every page save, first to last, and ends with 0;
// Cancel and the close box save nothing and end with 1. Modal only, through
// the view manager.

#include <functional>
#include <memory>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class ConfigWizardController;
}
namespace UI {

class ViewManager;
class WizardPage;

class ConfigWizardDialog : public ManagedWindow<SkinDialog, Controller::ConfigWizardController> {
 public:
  using Id = Skin::ControlId;
  enum { Finished = 0, Cancelled = 1 };

  // Makes the pages of a test in place of the wizard's own, each with its
  // view id; the dialog creates and owns them.
  using PageMaker = std::function<std::vector<std::pair<WizardPage*, int>>(Controller::ConfigWizardController*)>;

  ConfigWizardDialog(int viewId, Controller::ConfigWizardController* controller, CWnd* parent,
                     PageMaker makePages = PageMaker());
  ~ConfigWizardDialog() override;

  // Refuses every state: the modal run shows the wizard.
  bool showView(int showState) override;
  void doneSkinning() override;

  const std::vector<WizardPage*>& pages() const { return pages_; }
  int currentPage() const { return currentPage_; }
  int viewId() const { return viewId_; }

  SkinButton backButton_;
  SkinButton nextButton_;
  SkinButton finishButton_;
  SkinButton cancelButton_;

  afx_msg void onBackButtonClicked();
  afx_msg void onNextButtonClicked();
  afx_msg void onFinishButtonClicked();
  afx_msg void onCancelButtonClicked();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void createPages();
  void updateNavButtons();
  void navigatePage(bool forward);

  int viewId_;
  PageMaker makePages_;
  std::vector<WizardPage*> pages_;
  // The skin places the video test page also where the ini does not offer
  // it: the page is made for the skin, kept hidden, never shown or saved.
  std::unique_ptr<WizardPage> unofferedPage_;
  int currentPage_ = 0;
};

// The view manager's rows for both wizards and their controller (made by
// `makeController` when given: tests set its sources).
void registerConfigWizardViews(ViewManager& views,
                               std::function<Controller::ConfigWizardController*()> makeController = {});

}  // namespace UI
}  // namespace VRQ
