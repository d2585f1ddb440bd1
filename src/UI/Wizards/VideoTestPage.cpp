/*
 * Runs the camera test from the Start button and shows its outcome. A click passes the work to the
 * controller, and the result comes back through onCameraConfigFinished, for which OnCreate
 * registers the page. The Start button's enabled state marks whether a test may be started.
 */
#include "UI/Wizards/VideoTestPage.h"

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Views/ControlCreation.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(VideoTestPage, WizardPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

VideoTestPage::VideoTestPage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}

int VideoTestPage::OnCreate(LPCREATESTRUCT cs) {
  if (WizardPage::OnCreate(cs) == -1) return -1;
  createOrFail<CreateVideoTestPageException>("Video Test Page creation failed.", [this] {
    createChildren(this, child(startButton_, START_BUTTON).onClick(&VideoTestPage::onStartButtonClicked),
                   child(resultText_, RESULT_TEXT, 0, 0));
  });
  // Registered only after the controls exist, because the result handler writes to both of them.
  if (controller_ != nullptr) listening_.listen(controller_->cameraConfigFinishedHandlers_, this);
  return 0;
}

void VideoTestPage::onStartButtonClicked() {
  VRQ_TRACE_FUNCTION();
  // Disabled before the call, not after: a second click cannot start another test, and a failure
  // reported from within the call can enable the button again without being undone here.
  startButton_.EnableWindow(FALSE);
  controller_->configureTwoWayVideo();
}

// Success leaves Start disabled, so a passed test is not repeated on this page; failure enables it
// for another try.
void VideoTestPage::onCameraConfigFinished(bool success) {
  VRQ_TRACE_FUNCTION_ARGS("success=" << success);
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  if (success) {
    resultText_.SetWindowText(texts.getString(L"CONFIGWIZARD_VIDEOTESTSUCCESSMSG").c_str());
  } else {
    startButton_.EnableWindow(TRUE);
    resultText_.SetWindowText(texts.getString(L"CONFIGWIZARD_VIDEOTESTFAILUREMSG").c_str());
  }
}

void VideoTestPage::saveData() {
  VRQ_TRACE_FUNCTION();
  controller_->updateVideoPrefs();
}

}  // namespace UI
}  // namespace VRQ
