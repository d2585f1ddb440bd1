#pragma once
// The video test page, last page of the configuration wizard where the
// client ini offers it: Start has the camera configured and the page shows
// whether video can be sent; a failure offers Start again. Finish writes
// the video preferences from the configurator, test run or not.

#include "Controller/Wizards/ConfigWizardController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinStatic.h"
#include "Misc/HandlerRegistrations.h"
#include "UI/Wizards/WizardPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class VideoTestPage : public WizardPage, public Controller::ConfigWizardController::ICameraConfigFinishedHandler {
 public:
  enum { videoTestPageID = 6171, START_BUTTON = 6172, RESULT_TEXT = 6173 };

  explicit VideoTestPage(Controller::ConfigWizardController* controller);
  // Leaves the controller's list: a result that comes later finds nobody.

  bool canLeavePage() override { return true; }
  void saveData() override;
  void onCameraConfigFinished(bool success) override;

  SkinButton startButton_;
  SkinStatic resultText_;

  afx_msg void onStartButtonClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
