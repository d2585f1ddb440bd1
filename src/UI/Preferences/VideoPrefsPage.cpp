#include "UI/Preferences/VideoPrefsPage.h"

#include "Controls/CreateChildren.h"
#include "Controls/WindowSwitches.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace UI {

namespace {
// Configuration by button, from no video to custom; the custom and very
// high buttons are in the reverse order of their configurations.
constexpr int kConfigOfButton[] = {0, 1, 2, 3, 4, 6, 5};
constexpr int kCapabilityReceiveOnly = 1;
constexpr int kCapabilitySendAndReceive = 2;

bool isChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }
}  // namespace

BEGIN_MESSAGE_MAP(VideoPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_CONTROL_RANGE(BN_CLICKED, VideoPrefsPage::Id::videoPrefsNoVideoButton,
                 VideoPrefsPage::Id::videoPrefsCustomSettingButton, &VideoPrefsPage::onRadioButtonClicked)
END_MESSAGE_MAP()

int VideoPrefsPage::configOfButton(int id) {
  return id >= Id::videoPrefsNoVideoButton && id <= Id::videoPrefsCustomSettingButton
             ? kConfigOfButton[id - Id::videoPrefsNoVideoButton]
             : -1;
}

int VideoPrefsPage::buttonOfConfig(int config) {
  for (int id = Id::videoPrefsNoVideoButton; id <= Id::videoPrefsCustomSettingButton; ++id)
    if (configOfButton(id) == config) return id;
  return -1;
}

VideoPrefsPage::VideoPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_VIDEO") {
  listening_.listen(controller_->connectionSpeedChangedHandlers_, this);
  listening_.listen(controller_->refreshVideoPrefsHandlers_, this);
  listening_.listen(controller_->enableVideoPrefsHandlers_, this);
  listening_.listen(controller_->telvoxModeEventHandlers_, this);
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
  converged_ = services_.data.modes.isConverged();
  controller_->backupVideoConfig();
}

SkinRadioButton* VideoPrefsPage::button(int id) {
  SkinRadioButton* const buttons[] = {&noVideo_, &veryLow_, &low_, &medium_, &high_, &veryHigh_, &custom_};
  return id >= Id::videoPrefsNoVideoButton && id <= Id::videoPrefsCustomSettingButton
             ? buttons[id - Id::videoPrefsNoVideoButton]
             : nullptr;
}

int VideoPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateVideoPrefsPageException>("Video Prefs Page creation failed.", [this] {
    for (int id = Id::videoPrefsNoVideoButton; id <= Id::videoPrefsCustomSettingButton; ++id)
      button(id)->create(this, static_cast<UINT>(id), id != Id::videoPrefsNoVideoButton);
    createChildren(
        this, child(configure_, Id::videoPrefsConfigureButton).onClick(&VideoPrefsPage::onConfigure),
        child(receiveOnly_, Id::videoPrefsReceiveOnlyCheckBox).onClick(&VideoPrefsPage::onReceiveOnlyChanged),
        child(autoTransmit_, Id::videoPrefsAutoTransmitCheckBox).onClick(&VideoPrefsPage::onAutoTransmitChanged));
  });
  initUI();
  return 0;
}

bool VideoPrefsPage::receiveOnlyForced() const {
  return controller_->getVideoCapabilities() == kCapabilityReceiveOnly || Net::INetwork::tvc_enableRecieveOnly();
}

void VideoPrefsPage::initUI() {
  Data::VideoPrefs& video = controller_->getVideoPrefs();
  openedConfig_ = video.getVideoConfig();
  const int id = buttonOfConfig(openedConfig_);
  if (id != -1) {
    button(id)->SetCheck(BST_CHECKED);
    selectedId_ = id;
  }
  receiveOnly_.setChecked(video.getReceiveOnly() || Net::INetwork::tvc_enableRecieveOnly());
  autoTransmit_.setChecked(video.getAutoTransmit());
  updateUI();
}

void VideoPrefsPage::updateUI() {
  if (!enabled_) return;
  const auto package = services_.data.provisioning.getServicePackage();
  if (package == nullptr || !package->hasFeature(Data::ServicePackage::Video)) return;
  const bool available = services_.data.connection.getConnectionStatus() && Net::Media::VideoDLL::instance().isLoaded();
  const Data::ConnectionSpeed::Enum speed = controller_->getConnectionSpeed();
  setEnabled(noVideo_, available);
  setEnabled(veryLow_, available);
  const bool lowSpeed = speed == Data::ConnectionSpeed::Low;
  const bool mediumSpeed = speed == Data::ConnectionSpeed::Medium;
  setEnabled(low_, available && !lowSpeed);
  setEnabled(medium_, available && !lowSpeed && !mediumSpeed);
  setEnabled(high_, available && !lowSpeed && !mediumSpeed);
  setEnabled(veryHigh_, available && !lowSpeed && !mediumSpeed);
  // The package's limit in kbit/s only takes classes away.
  const int limit = package->getVideoBandwidthLimit();
  if (limit > 0) {
    if (limit < 768) setEnabled(veryHigh_, false);
    if (limit < 512) setEnabled(high_, false);
    if (limit < 192) setEnabled(medium_, false);
    if (limit < 64) setEnabled(low_, false);
  }
  onConnectionSpeedChanged(speed);
  // A lowering started the configurator: the page waits for it.
  if (!enabled_) return;
  setEnabled(custom_, available);
  setEnabled(configure_, available);
  if (selectedId_ != -1) {
    button(selectedId_)->SetCheck(BST_UNCHECKED);
    if (focus_) {
      button(selectedId_)->SetFocus();
      focus_ = false;
    }
  }
  const int current = buttonOfConfig(controller_->getCurrentVideoConfig());
  if (current != -1) {
    button(current)->SetCheck(BST_CHECKED);
    selectedId_ = current;
  }
  // Receive-only may be switched where video can be sent; it stays on
  // where video can only be received.
  const int capabilities = controller_->getVideoCapabilities();
  if (!available) {
    setEnabled(receiveOnly_, false);
    setEnabled(autoTransmit_, false);
  } else {
    setEnabled(receiveOnly_, !isChecked(noVideo_) && capabilities == kCapabilitySendAndReceive);
  }
  if (receiveOnlyForced()) receiveOnly_.setChecked(true);
  setEnabled(autoTransmit_, available && !isChecked(noVideo_) && !receiveOnly_.isChecked() &&
                            capabilities == kCapabilitySendAndReceive && !converged_);
  if (isBuildSecure()) autoTransmit_.ShowWindow(SW_HIDE);
}

bool VideoPrefsPage::refuseWhileInVideoCall() {
  if (!controller_->isInVideoCall()) return false;
  messageBox(controller_, L"PREFERENCES_VIDEOINPROGRESS", L"PREFERENCES_VIDEOCONFIGTITLE", kOk, kErrorIcon);
  return true;
}

void VideoPrefsPage::onRadioButtonClicked(UINT id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  const int clicked = static_cast<int>(id);
  if (controller_->isConfiguringVideo()) return;
  if (refuseWhileInVideoCall()) {
    // The click checked its button: the choice stays where it was.
    button(clicked)->SetCheck(BST_UNCHECKED);
    if (selectedId_ != -1) button(selectedId_)->SetCheck(BST_CHECKED);
    return;
  }
  if (clicked == selectedId_) return;
  if (selectedId_ != -1) {
    button(selectedId_)->SetCheck(BST_UNCHECKED);
    button(selectedId_)->SetFocus();
    focus_ = true;
  }
  controller_->selectVideoConfig(configOfButton(clicked), false);
  selectedId_ = clicked;
  dirty_ = true;
  updateUI();
}

void VideoPrefsPage::onConnectionSpeedChanged(const Data::ConnectionSpeed::Enum& speed) {
  if (speed == Data::ConnectionSpeed::Low && selectedId_ >= Id::videoPrefsLowSpeedButton &&
      selectedId_ <= Id::videoPrefsVeryHiSpeedButton) {
    onRadioButtonClicked(Id::videoPrefsVeryLowSpeedButton);
  } else if (speed == Data::ConnectionSpeed::Medium && selectedId_ >= Id::videoPrefsMedSpeedButton &&
             selectedId_ <= Id::videoPrefsVeryHiSpeedButton) {
    onRadioButtonClicked(Id::videoPrefsLowSpeedButton);
  }
}

void VideoPrefsPage::onConfigure() {
  if (controller_->isConfiguringVideo() || refuseWhileInVideoCall()) return;
  controller_->configureVideoCodec(receiveOnly_.isChecked());
  dirty_ = true;
  onEnableVideoPrefs(false);
}

void VideoPrefsPage::onReceiveOnlyChanged() {
  if (!controller_->isConfiguringVideo() && !refuseWhileInVideoCall()) {
    controller_->setRecieveOnly(receiveOnly_.isChecked());
    updateUI();
    dirty_ = true;
    return;
  }
  receiveOnly_.setChecked(!receiveOnly_.isChecked());
}

void VideoPrefsPage::onAutoTransmitChanged() {
  if (!controller_->isConfiguringVideo() && !refuseWhileInVideoCall()) {
    dirty_ = true;
    return;
  }
  autoTransmit_.setChecked(!autoTransmit_.isChecked());
}

void VideoPrefsPage::onEnableVideoPrefs(const bool& on) {
  if (GetSafeHwnd() != nullptr) EnableWindow(on ? TRUE : FALSE);
  enabled_ = on;
}

void VideoPrefsPage::onRefreshVideoPrefs() { updateUI(); }

void VideoPrefsPage::onServicePackageUpdated() {
  if (GetSafeHwnd() != nullptr) updateUI();
}

void VideoPrefsPage::onTelvoxModeChanged() { converged_ = services_.data.modes.isConverged(); }

void VideoPrefsPage::showPage(bool show) {
  if (show) onServicePackageUpdated();
  PreferencesPage::showPage(show);
}

void VideoPrefsPage::commitChanges() {
  if (!dirty_) return;
  VRQ_TRACE_FUNCTION();
  // With no button chosen the stored configuration stays.
  const int config = selectedId_ != -1 ? configOfButton(selectedId_) : controller_->getVideoPrefs().getVideoConfig();
  controller_->getVideoPrefs().setVideoPrefsValues(config, receiveOnly_.isChecked(), autoTransmit_.isChecked(),
                                                   controller_->getVideoParams());
}

void VideoPrefsPage::cancelChanges() {
  if (!dirty_) return;
  controller_->restoreVideoConfig();
  // The window stores the page after its cancel: what it opened with, not
  // what was clicked since.
  selectedId_ = buttonOfConfig(openedConfig_);
  const Data::VideoPrefs& video = controller_->getVideoPrefs();
  receiveOnly_.setChecked(video.getReceiveOnly());
  autoTransmit_.setChecked(video.getAutoTransmit());
}

}  // namespace UI
}  // namespace VRQ
