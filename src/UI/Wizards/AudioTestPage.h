#pragma once
// The audio test page of both wizards: Start plays the microphone back on
// the speaker and two bars show the transmit and receive voice activity;
// Stop, leaving the page or hiding it ends the test. The audio finish page
// after it says what to do when the test went wrong and opens the desktop's
// sound settings.

#include "Controller/Wizards/ConfigWizardController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinProgressBar.h"
#include "Controls/SkinStatic.h"
#include "Misc/HandlerRegistrations.h"
#include "Skin/ControlIds.h"
#include "UI/Wizards/WizardPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class AudioTestPage : public WizardPage, public Controller::ConfigWizardController::IAudioActivityEventHandler {
 public:
  using Id = Skin::ControlId;
  // The bars' steps: a reading of 55 lights the first, 22027 the last.
  static const int kBarSteps = 16;

  explicit AudioTestPage(Controller::ConfigWizardController* controller);

  void init() override;
  void showPage(bool show) override;
  bool canLeavePage() override;
  void onAudioActivityValuesChanged(int mic, int speakers) override;

  // The bar position of a reading.
  static int barLevel(int activity);

  SkinProgressBar transmitBar_;
  SkinProgressBar receiveBar_;
  SkinButton startButton_;
  SkinButton stopButton_;
  SkinStatic transmitText_;
  SkinStatic receiveText_;

  afx_msg void onStart();
  afx_msg void onStop();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void showLevels();
  HandlerRegistrations listening_;
};

class AudioFinishPage : public WizardPage {
 public:
  using Id = Skin::ControlId;

  explicit AudioFinishPage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}

  SkinButton settingsButton_;

  afx_msg void onSettingsClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
