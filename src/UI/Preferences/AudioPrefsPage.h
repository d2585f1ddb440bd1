#pragma once
// The audio page: the call-related sounds on or off, the audio wizard, and
// the advanced audio options (AGC, the microphone boost, the echo reducer),
// which the page keeps until the window stores them.

#include "Controls/SkinButton.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinSlider.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ProvisioningHandlers.h"

namespace VRQ {
namespace UI {

class AudioPrefsPage : public PreferencesPage, public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;

  AudioPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  // The four values, when dirty.
  void commitChanges() override;
  void onServicePackageUpdated() override;

  afx_msg void onSoundsEnabled();
  afx_msg void onSoundsDisabled();
  afx_msg void onAudioWizard();
  afx_msg void onAdvancedOptions();
  afx_msg void onAGCClicked();

  SkinRadioButton soundsEnabled_;
  SkinRadioButton soundsDisabled_;
  SkinSlider echoReducerSlider_;
  SmartCollapsible<SkinContainer> echoReducerContainer_;
  SkinButton wizardButton_;
  SmartCollapsible<SkinContainer> wizardContainer_;
  SmartCollapsible<SkinContainer> advancedContainer_;
  SkinButton advancedButton_;
  bool showAGC_ = false;
  bool showMicBoost_ = false;
  bool showEchoReducer_ = false;
  bool useAGC_ = false;
  bool disableMicBoost_ = true;
  bool useEchoReducer_ = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
