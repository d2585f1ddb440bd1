#include "UI/Wizards/AudioTestPage.h"

#include <cmath>

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ControlCreation.h"

namespace VRQ {
namespace UI {

namespace {

std::wstring percentText(int position) {
  return std::to_wstring(static_cast<int>(position * 100 * 0.0625)) + L"%";
}

}  // namespace

// ---- Audio test ----

BEGIN_MESSAGE_MAP(AudioTestPage, WizardPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

AudioTestPage::AudioTestPage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}

int AudioTestPage::OnCreate(LPCREATESTRUCT cs) {
  if (WizardPage::OnCreate(cs) == -1) return -1;
  createOrFail<CreateAudioTestPageException>("Audio Test Page creation failed.", [this] {
    transmitBar_.create(this, Id::audioTestPageTransmitVoiceProgress);
    transmitBar_.setRange(0, kBarSteps);
    receiveBar_.create(this, Id::audioTestPageReceiveVoiceProgress);
    receiveBar_.setRange(0, kBarSteps);
    createChildren(this, child(startButton_, Id::audioTestPageStartButton).onClick(&AudioTestPage::onStart),
                   child(stopButton_, Id::audioTestPageStopButton).onClick(&AudioTestPage::onStop),
                   child(transmitText_, Id::audioTestPageTransmitVoiceProgressText, 0, 0),
                   child(receiveText_, Id::audioTestPageReceiveVoiceProgressText, 0, 0));
  });
  if (controller_ != nullptr) listening_.listen(controller_->audioActivityHandlers_, this);
  return 0;
}

void AudioTestPage::init() {
  VRQ_TRACE_FUNCTION();
  stopButton_.EnableWindow(FALSE);
  showLevels();
}

void AudioTestPage::onStart() {
  VRQ_TRACE_FUNCTION();
  if (!controller_->startAudioConfig()) return;
  startButton_.EnableWindow(FALSE);
  stopButton_.EnableWindow(TRUE);
  stopButton_.SetFocus();
}

void AudioTestPage::onStop() {
  VRQ_TRACE_FUNCTION();
  startButton_.EnableWindow(TRUE);
  stopButton_.EnableWindow(FALSE);
  startButton_.SetFocus();
  transmitBar_.setPos(0);
  receiveBar_.setPos(0);
  showLevels();
  controller_->stopAudioConfig();
}

bool AudioTestPage::canLeavePage() {
  onStop();
  return true;
}

void AudioTestPage::showPage(bool show) {
  if (!show && controller_->isAudioConfigRunning()) onStop();
  WizardPage::showPage(show);
}

int AudioTestPage::barLevel(int activity) {
  const double x = activity < 1 ? 1.0 : static_cast<double>(activity);
  // Truncated toward zero; the bar clamps what lies outside its range.
  const int level = static_cast<int>(2.5 * std::log(x) - 9.0);
  return level < 0 ? 0 : (level > kBarSteps ? kBarSteps : level);
}

void AudioTestPage::onAudioActivityValuesChanged(int mic, int speakers) {
  transmitBar_.setPos(barLevel(mic));
  receiveBar_.setPos(barLevel(speakers));
  showLevels();
}

void AudioTestPage::showLevels() {
  transmitText_.SetWindowText(percentText(transmitBar_.getPos()).c_str());
  receiveText_.SetWindowText(percentText(receiveBar_.getPos()).c_str());
}

// ---- Audio finish ----

BEGIN_MESSAGE_MAP(AudioFinishPage, WizardPage)
ON_WM_CREATE()
ON_BN_CLICKED(AudioFinishPage::Id::audioFinishPageSettingsButton, &AudioFinishPage::onSettingsClicked)
END_MESSAGE_MAP()

int AudioFinishPage::OnCreate(LPCREATESTRUCT cs) {
  if (WizardPage::OnCreate(cs) == -1) return -1;
  createOrFail<CreateAudioFinishPageException>("Audio Finish Page creation failed.", [this] {
    settingsButton_.create(this, Id::audioFinishPageSettingsButton);
  });
  return 0;
}

void AudioFinishPage::onSettingsClicked() {
  VRQ_TRACE_FUNCTION();
  controller_->launchAudioPropertyPage();
}

}  // namespace UI
}  // namespace VRQ
