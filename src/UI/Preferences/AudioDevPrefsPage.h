#pragma once
// The audio device page: the device of alerting sounds, the microphone and
// the speaker or headset of calls, and the USB headset adapter whose
// buttons drive the client, with its backlight. It carries the sounds
// page's rows under ids of its own (the default skin lays none of them out).

#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinStatic.h"
#include "Misc/HandlerRegistrations.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/SoundsPrefsPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqmisc/WaveDevices.h"

namespace VRQ {
namespace UI {

class AudioDevPrefsPage : public SoundsPrefsPage,
                          public Controller::PreferencesController::IRefreshk700xPhone,
                          public Data::AudioPrefs::IAudioPrefsHandler {
 public:
  using Id = Skin::ControlId;

  AudioDevPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  RowIds rowIds(Row row) const override;
  void createControls() override;
  void commitChanges() override;
  // Nothing: the rows here are not the user's to type in.
  void updateDirty() override {}
  // Stops the keypad unless a keypad is in use and connected.
  void cancelChanges() override;
  void onServicePackageUpdated() override;

  void onPhoneStateChanged(const int& state) override;
  void onk700xPrefsChanged() override {}
  void onSipInstanceContactsUpdated(const std::vector<Net::RegContact>&) override {}
  void onAudioPrefsChanged() override;

  void hideNonPBXControls();

  bool checkSupport_ = true;
  SkinComboBox alertDevices_;
  SkinComboBox speakerDevices_;
  SmartCollapsible<SkinStatic> speakerDevicesText_;
  SkinComboBox voiceDevices_;
  SmartCollapsible<SkinStatic> voiceDevicesText_;
  SkinComboBox usbAdapters_;
  SkinCheckbox useBacklight_;
  SmartCollapsible<SkinContainer> usbContainer_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void onUSBKeypadAdapterChanged();
  // The GUID of the selected device of `list`, from what the list was filled with.
  std::wstring selectedGuid(const SkinComboBox& list, const std::vector<WaveDevice>& devices) const;

  std::vector<WaveDevice> waveOut_;
  std::vector<WaveDevice> waveIn_;
  bool committedChanges_ = false;
  // Cleared with the window, which goes before its controller.
  HandlerRegistrations deviceListening_;
};

}  // namespace UI
}  // namespace VRQ
