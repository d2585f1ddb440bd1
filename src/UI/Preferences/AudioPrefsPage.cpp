#include "UI/Preferences/AudioPrefsPage.h"

#include "Controller/MainWindow/AdvancedAudioOptionsController.h"
#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {
constexpr int kAudioPbxMode = 3;
constexpr int kAudioMobileDuolineMode = 2;
constexpr int kOptionsChanged = 0;
}  // namespace

BEGIN_MESSAGE_MAP(AudioPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_BN_CLICKED(AudioPrefsPage::Id::audioPrefsUseAGC, &AudioPrefsPage::onAGCClicked)
END_MESSAGE_MAP()

AudioPrefsPage::AudioPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_AUDIO") {
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
}

int AudioPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateAudioPrefsPageException, std::exception>("Audio Prefs Page creation failed.", [this] {
    createChildren(
        this, child(soundsEnabled_, Id::audioPrefsSoundsEnabledButton, false).onClick(&AudioPrefsPage::onSoundsEnabled),
        child(soundsDisabled_, Id::audioPrefsSoundsDisabledButton, true).onClick(&AudioPrefsPage::onSoundsDisabled),
        child(echoReducerSlider_, Id::audioPrefsEchoReducerValueSlider));
    echoReducerSlider_.ShowWindow(SW_HIDE);
    createChildren(this, child(echoReducerContainer_, Id::audioPrefsEchoReducerContainer),
                   child(wizardButton_, Id::audioPrefsWizardLaunchButton).onClick(&AudioPrefsPage::onAudioWizard),
                   child(wizardContainer_, Id::audioPrefsWizardContainer),
                   child(advancedContainer_, Id::audioPrefsAdvancedOptionContainer),
                   child(advancedButton_, Id::audioPrefsAdvOptionsButton).onClick(&AudioPrefsPage::onAdvancedOptions));
    initUI();
  });
  return 0;
}

void AudioPrefsPage::initUI() {
  const Data::AudioPrefs& audio = controller_->getAudioPrefs();
  const bool enabled = audio.getCallSoundsEnabled();
  soundsEnabled_.SetCheck(enabled ? BST_CHECKED : BST_UNCHECKED);
  soundsDisabled_.SetCheck(enabled ? BST_UNCHECKED : BST_CHECKED);
  useEchoReducer_ = audio.getUseReducer();
  const Data::KeswinIni& ini = services_.data.ini;
  showAGC_ = ini.showAGCOption;
  // Read whether or not the ini offers it: a dirty commit writes it back as stored.
  useAGC_ = audio.getUseAGC();
  showMicBoost_ = ini.showMicBoostOption;
  disableMicBoost_ = showMicBoost_ ? audio.getDisableMicBoost() : true;
  if (services_.data.modes.getTelvoxMode() == kAudioPbxMode) {
    wizardContainer_.ShowWindow(SW_HIDE);
    advancedContainer_.ShowWindow(SW_HIDE);
  }
}

void AudioPrefsPage::onServicePackageUpdated() {
  if (GetSafeHwnd() == nullptr || wizardContainer_.GetSafeHwnd() == nullptr) return;
  if (services_.data.modes.getTelvoxMode() == kAudioMobileDuolineMode) {
    wizardContainer_.collapse();
    showAGC_ = false;
    showMicBoost_ = false;
    showEchoReducer_ = false;
  } else {
    wizardContainer_.uncollapse();
    showEchoReducer_ = true;
  }
}

void AudioPrefsPage::showPage(bool show) {
  if (show) onServicePackageUpdated();
  PreferencesPage::showPage(show);
}

void AudioPrefsPage::onSoundsEnabled() { choose(soundsEnabled_, {&soundsEnabled_, &soundsDisabled_}); }

void AudioPrefsPage::onSoundsDisabled() { choose(soundsDisabled_, {&soundsEnabled_, &soundsDisabled_}); }

void AudioPrefsPage::onAudioWizard() { controller_->launchAudioWizard(); }

void AudioPrefsPage::onAGCClicked() { dirty_ = true; }

void AudioPrefsPage::onAdvancedOptions() {
  Controller::AdvancedAudioOptions options;
  options.useAGC = useAGC_;
  options.disableMicBoost = disableMicBoost_;
  options.showAGC = showAGC_;
  options.showMicBoost = showMicBoost_;
  options.useEchoReducer = useEchoReducer_;
  options.showEchoReducer = showEchoReducer_;
  if (controller_->launchAudioAdvancedOptions(&options) != kOptionsChanged) return;
  useAGC_ = options.useAGC;
  disableMicBoost_ = options.disableMicBoost;
  useEchoReducer_ = options.useEchoReducer;
  dirty_ = true;
}

void AudioPrefsPage::commitChanges() {
  if (!dirty_) return;
  controller_->getAudioPrefs().setAudioPrefsValues(soundsEnabled_.GetCheck() == BST_CHECKED, useEchoReducer_, useAGC_,
                                                   disableMicBoost_);
}

}  // namespace UI
}  // namespace VRQ
