#include "UI/Preferences/AudioDevPrefsPage.h"

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "Controls/WindowText.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/USBKeypadManager.h"

namespace VRQ {
namespace UI {

namespace {
constexpr int kPhoneNotConnected = 5;
constexpr int kBacklightFlag = 2;
constexpr int kNoneItemData = 1;
// The call-pickup row, which no skin element of this page names.
constexpr int kCallPickupIds = 0x6E00;

// The entry of `name`, else the first entry when there is one.
void selectByName(CComboBox& list, const std::wstring& name) {
  int index = list.FindStringExact(-1, name.c_str());
  if (index < 0 && list.GetCount() > 0) index = 0;
  list.SetCurSel(index);
}
}  // namespace

BEGIN_MESSAGE_MAP(AudioDevPrefsPage, SoundsPrefsPage)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

AudioDevPrefsPage::AudioDevPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : SoundsPrefsPage(controller, services, L"PREFERENCES_AUDIO_DEVICES") {
  // The keypad is in use while the window is open.
  USBKeypadHandler::instance().startUsingDevice();
}

void AudioDevPrefsPage::OnDestroy() {
  deviceListening_.clear();
  // An OK that found no page changed commits nothing: the keypad this page
  // started stops here then, as after a commit without changes.
  if (!committedChanges_) cancelChanges();
  SoundsPrefsPage::OnDestroy();
}

SoundsPrefsPage::RowIds AudioDevPrefsPage::rowIds(Row row) const {
  static const int kFirst[kRows] = {5507, kCallPickupIds, 5510, 5513, 5516, 5519, 5522, 5525};
  const int first = kFirst[row];
  return {first, first + 1, first + 2};
}

void AudioDevPrefsPage::createControls() { SoundsPrefsPage::createControls(); }

int AudioDevPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (SoundsPrefsPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateAudioDevPrefsPageException, std::exception>(
      "Audio Device Prefs Page creation failed.", [this] {
        createChildren(this, child(alertDevices_, Id::audioDevPrefsAlertDevices),
                       child(voiceDevices_, Id::audioDevPrefsVoiceDevices),
                       child(voiceDevicesText_, Id::audioDevPrefsVoiceDevicesText, SkinStatic::TYPE_TEXT),
                       child(speakerDevices_, Id::audioDevPrefsSpeakerHeadsetDevices),
                       child(speakerDevicesText_, Id::audioDevPrefsSpeakerHeadsetDevicesText, SkinStatic::TYPE_TEXT),
                       child(usbAdapters_, Id::audioDevPrefsUSBKeypadAdapterDevices),
                       child(useBacklight_, Id::audioDevPrefsUseKeypadBacklight),
                       child(usbContainer_, Id::audioDevPrefsUSBContainer));
        deviceListening_.listen(controller_->refreshk700xPhoneHandlers_, this);
        deviceListening_.listen(audio().audioPrefsHandlers_, this);
        initUI();
      });
  return 0;
}

void AudioDevPrefsPage::initUI() {
  Data::AudioPrefs& prefs = audio();
  waveOut_ = enumerateWaveOutDevices();
  waveIn_ = enumerateWaveInDevices();
  const auto adapters = Data::USBKeypadManager::instance().enumerateUsbKeypadDevices();
  for (const WaveDevice& device : waveOut_) {
    alertDevices_.AddString(device.name.c_str());
    speakerDevices_.AddString(device.name.c_str());
  }
  for (const WaveDevice& device : waveIn_) voiceDevices_.AddString(device.name.c_str());
  usbAdapters_.SetItemData(usbAdapters_.AddString(Data::text(L"PREFERENCES_USEKEYPAD_NONE").c_str()), kNoneItemData);
  for (const auto& adapter : adapters)
    usbAdapters_.SetItemData(usbAdapters_.AddString(adapter.first.c_str()),
                             static_cast<DWORD_PTR>(adapter.second.flags));

  // An empty name would match the first adapter.
  const std::wstring storedAdapter = prefs.getUSBKeypadDevice();
  if (!storedAdapter.empty()) usbAdapters_.SelectString(0, storedAdapter.c_str());
  if (usbAdapters_.GetCurSel() < 0 && !adapters.empty()) usbAdapters_.SetCurSel(0);
  selectByName(alertDevices_, prefs.getAlertDevice());
  selectByName(voiceDevices_, prefs.getMicrophoneDevice(false));
  selectByName(speakerDevices_, prefs.getSpeakerHeadSetDevice(false));

  onPhoneStateChanged(controller_->getPellinetState());

  const int adapter = usbAdapters_.GetCurSel();
  const bool backlight = prefs.getUseKeypad() && adapter > 0 &&
                         (static_cast<int>(usbAdapters_.GetItemData(adapter)) & kBacklightFlag) != 0;
  useBacklight_.EnableWindow(backlight ? TRUE : FALSE);
  useBacklight_.setChecked(prefs.getUseKeypadBacklight());
  checkSupport_ = prefs.getUsbHeadsetCheckSupport();
}

BOOL AudioDevPrefsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == CBN_SELENDOK) {
    switch (id) {
      case Id::audioDevPrefsAlertDevices:
      case Id::audioDevPrefsVoiceDevices:
      case Id::audioDevPrefsSpeakerHeadsetDevices:
        dirty_ = true;
        return TRUE;
      case Id::audioDevPrefsUSBKeypadAdapterDevices:
        onUSBKeypadAdapterChanged();
        return TRUE;
      default:
        break;
    }
  }
  if (code == BN_CLICKED && id == Id::audioDevPrefsUseKeypadBacklight) {
    dirty_ = true;
    return TRUE;
  }
  return SoundsPrefsPage::OnCommand(wParam, lParam);
}

void AudioDevPrefsPage::onUSBKeypadAdapterChanged() {
  const int index = usbAdapters_.GetCurSel();
  if (index == 0) {
    useBacklight_.EnableWindow(FALSE);
  } else if (index > 0) {
    const int flags = static_cast<int>(usbAdapters_.GetItemData(index));
    if (checkSupport_ && flags == 0) {
      const MessageBoxResult answer =
          messageBox(controller_, L"PREFERENCES_USBKEYPADNOTSUPPORTED", L"PREFERENCES_USBKEYPADNOTSUPPORTEDTITLE", kOk,
                     kInformationIcon, L"PREFERENCES_USBKEYPADDONTWARNAGAIN", false, 0);
      checkSupport_ = !answer.checkBoxValue;
    }
    useBacklight_.EnableWindow((flags & kBacklightFlag) != 0 ? TRUE : FALSE);
  }
  dirty_ = true;
}

void AudioDevPrefsPage::onPhoneStateChanged(const int& state) {
  // The desk phone carries the call's voice while it is connected.
  const BOOL enabled = state == kPhoneNotConnected ? TRUE : FALSE;
  voiceDevices_.EnableWindow(enabled);
  for (Row row : {Ringin, CallPickup, Ringout, CallDone, CallWaiting}) {
    rows_[row].edit.EnableWindow(enabled);
    rows_[row].browse.EnableWindow(enabled);
    rows_[row].preview.EnableWindow(enabled);
  }
}

void AudioDevPrefsPage::onAudioPrefsChanged() {
  if (GetSafeHwnd() == nullptr) return;
  alertDevices_.removeAllItems();
  voiceDevices_.removeAllItems();
  speakerDevices_.removeAllItems();
  usbAdapters_.removeAllItems();
  initUI();
}

void AudioDevPrefsPage::onServicePackageUpdated() {
  if (GetSafeHwnd() == nullptr || usbContainer_.GetSafeHwnd() == nullptr) return;
  const bool voiceDenied = isVoiceDenied();
  usbContainer_.enable(!voiceDenied);
  const int mode = services_.data.modes.getTelvoxMode();
  if (mode == 3 || mode == 2 || voiceDenied) hideNonPBXControls();
  SoundsPrefsPage::onServicePackageUpdated();
}

void AudioDevPrefsPage::hideNonPBXControls() {
  usbContainer_.ShowWindow(SW_HIDE);
  speakerDevices_.ShowWindow(SW_HIDE);
  speakerDevicesText_.ShowWindow(SW_HIDE);
  voiceDevices_.ShowWindow(SW_HIDE);
  voiceDevicesText_.ShowWindow(SW_HIDE);
}

std::wstring AudioDevPrefsPage::selectedGuid(const SkinComboBox& list, const std::vector<WaveDevice>& devices) const {
  const int index = list.GetCurSel();
  return index >= 0 && static_cast<size_t>(index) < devices.size() ? devices[static_cast<size_t>(index)].guid
                                                                   : std::wstring();
}

void AudioDevPrefsPage::commitChanges() {
  if (!dirty_) {
    SoundsPrefsPage::commitChanges();
    cancelChanges();
    return;
  }
  // Read before anything is written: every write refills the lists.
  const std::wstring alert = comboItemText(alertDevices_, alertDevices_.GetCurSel());
  const std::wstring alertGuid = selectedGuid(alertDevices_, waveOut_);
  const std::wstring microphone = comboItemText(voiceDevices_, voiceDevices_.GetCurSel());
  const std::wstring microphoneGuid = selectedGuid(voiceDevices_, waveIn_);
  const std::wstring speaker = comboItemText(speakerDevices_, speakerDevices_.GetCurSel());
  const std::wstring speakerGuid = selectedGuid(speakerDevices_, waveOut_);
  const std::wstring adapter = comboItemText(usbAdapters_, usbAdapters_.GetCurSel());
  const bool backlight = useBacklight_.isChecked();
  const bool checkSupport = checkSupport_;
  committedChanges_ = true;
  SoundsPrefsPage::commitChanges();
  Data::AudioPrefs& prefs = audio();
  prefs.setAudioDevices(alert, alertGuid, microphone, microphoneGuid, speaker, speakerGuid);
  prefs.setUSBHeadsetOverride(checkSupport, backlight, adapter, Data::text(L"PREFERENCES_USEKEYPAD_NONE"));
}

void AudioDevPrefsPage::cancelChanges() {
  const Data::AudioPrefs& prefs = audio();
  if (!prefs.getUseKeypad() || prefs.getConnectedUSBKeypadDevicesCount() == 0)
    USBKeypadHandler::instance().stopUsingDevice();
}

}  // namespace UI
}  // namespace VRQ
