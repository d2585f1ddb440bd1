#pragma once
// The sounds, audio devices and voice processing of calls.

#include <map>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"
#include "vrqdata/Sound.h"

namespace VRQ {
namespace Data {

class AudioPrefs : public PrefsGroup {
 public:
  class IAudioPrefsHandler {
   public:
    virtual ~IAudioPrefsHandler() = default;
    virtual void onAudioPrefsChanged() = 0;
  };

  AudioPrefs() : PrefsGroup("Audio") {}

  VRQ_PREF_BOOL(getCallSoundsEnabled, setCallSoundsEnabled, "CallSoundsEnabled", true)
  VRQ_PREF_BOOL(getDisableMicBoost, setDisableMicBoost, "DisableMicBoost", false)
  VRQ_PREF_INT(getNoiseReductionValue, setNoiseReductionValue, "NoiseReduction", 0)
  VRQ_PREF_BOOL(getReminderRingState, setReminderRingState, "ReminderRing", false)
  VRQ_PREF_BOOL(getUseAGC, setUseAGC, "UseAGC", true)
  VRQ_PREF_BOOL(getUseHighPassFilterValue, setUseHighPassFilterValue, "UseHighPassFilter", true)
  VRQ_PREF_BOOL(getUseReducer, setUseReducer, "UseReducer", false)
  VRQ_PREF_BOOL(getUseKeypad, setUseKeypad, "UseKeypad", false)
  VRQ_PREF_STRING(getUSBKeypadDevice, setUSBKeypadDevice, "USBKeypadDevice", L"")
  VRQ_PREF_BOOL(getUseKeypadBacklight, setUseKeypadBacklight, "UseKeypadBacklight", true)
  VRQ_PREF_STRING(getRingtoneThemePathRoot, setRingtoneThemePathRoot, "RingtoneThemePathRoot", L"")
  // The folder holding the ring-tone themes, one a subfolder, ending in a
  // separator: the stored root, else the installation's "sounds".
  std::wstring getRingtoneThemesFolder() const;
  VRQ_PREF_STRING(getRingtoneTheme, setRingtoneTheme, "RingtoneTheme", L"Standard")
  // Whether the user is warned about a USB headset adapter that is not
  // officially supported.
  VRQ_PREF_BOOL(getUsbHeadsetCheckSupport, setUsbHeadsetCheckSupport, "UsbHeadsetCheckSupport", true)
  HandlerList<IAudioPrefsHandler> audioPrefsHandlers_;

  // The files in force for the client's sounds, over the keys the sounds
  // below read (the ring-tone page's theme path while set, else the file
  // chosen here); empty: the default theme's file.
  std::wstring getRinginSoundPath() const { return chosenSound(L"Ringin"); }
  void setRinginSoundPath(const std::wstring& path) { setChosenSound(L"Ringin", path); }
  std::wstring getCallPickupSoundPath() const { return chosenSound(L"CallPickup"); }
  void setCallPickupSoundPath(const std::wstring& path) { setChosenSound(L"CallPickup", path); }
  std::wstring getRingbackSoundPath() const { return chosenSound(L"Ringback"); }
  void setRingbackSoundPath(const std::wstring& path) { setChosenSound(L"Ringback", path); }
  std::wstring getCallDoneSoundPath() const { return chosenSound(L"CallDone"); }
  void setCallDoneSoundPath(const std::wstring& path) { setChosenSound(L"CallDone", path); }
  std::wstring getIncomingIMSoundPath() const { return chosenSound(L"IncomingIM"); }
  void setIncomingIMSoundPath(const std::wstring& path) { setChosenSound(L"IncomingIM", path); }
  std::wstring getCWToneSoundPath() const { return chosenSound(L"CWTone"); }
  void setCWToneSoundPath(const std::wstring& path) { setChosenSound(L"CWTone", path); }
  std::wstring getIncomingSharingSoundPath() const { return chosenSound(L"IncomingSharing"); }
  void setIncomingSharingSoundPath(const std::wstring& path) { setChosenSound(L"IncomingSharing", path); }
  std::wstring getXferReceivedSoundPath() const { return chosenSound(L"XferReceived"); }
  void setXferReceivedSoundPath(const std::wstring& path) { setChosenSound(L"XferReceived", path); }
  std::wstring getBusyToneSoundPath() const { return chosenSound(L"BusyTone"); }
  void setBusyToneSoundPath(const std::wstring& path) { setChosenSound(L"BusyTone", path); }
  std::wstring getStartupSoundPath() const { return chosenSound(L"Startup"); }
  void setStartupSoundPath(const std::wstring& path) { setChosenSound(L"Startup", path); }

  // The ring-tone page's choice: a theme (a folder of sound files with fixed
  // names), the user's own files one event at a time, or neither. Each of
  // its nine events has a theme path (set with a choice; while it is set it
  // is the event's sound) and a custom path (the file browsed for it).
#define VRQ_RINGTONE_EVENT(Event)                                                                            \
  std::wstring getCustom##Event##SoundPath() const { return getString("SoundCustom." #Event, L""); }         \
  void setCustom##Event##SoundPath(const std::wstring& path) { setString("SoundCustom." #Event, path, L""); } \
  std::wstring get##Event##SoundThemePath() const { return getString("SoundTheme." #Event, L""); }           \
  void set##Event##SoundThemePath(const std::wstring& path) {                                                \
    if (setString("SoundTheme." #Event, path, L"")) notifyChanged();                                         \
  }
  VRQ_RINGTONE_EVENT(Ringin)
  VRQ_RINGTONE_EVENT(Ringback)
  VRQ_RINGTONE_EVENT(BusyTone)
  VRQ_RINGTONE_EVENT(CallDone)
  VRQ_RINGTONE_EVENT(CWTone)
  VRQ_RINGTONE_EVENT(IncomingIM)
  VRQ_RINGTONE_EVENT(Startup)
  VRQ_RINGTONE_EVENT(IncomingSharing)
  VRQ_RINGTONE_EVENT(XferReceived)
#undef VRQ_RINGTONE_EVENT
  VRQ_PREF_STRING(getRingtoneThemeName, setRingtoneThemeName, "RingtoneThemeName", L"")
  // The subfolders of the theme root, in name order.
  std::vector<std::wstring> getRingtoneSoundThemes() const;
  // Whether `name` is one of them.
  bool validateTheme(const std::wstring& name) const;
  // Marks the ring-tone choice as made (the sounds are told again).
  void setIsModified(bool modified);
  bool isModified() const { return modified_; }
  // What the ring-tone page writes (theme name, theme, custom and chosen
  // paths of its events), to put back as it was.
  using RingtoneSettings = std::map<std::string, std::wstring>;
  RingtoneSettings getRingtoneSettings() const;
  void setRingtoneSettings(const RingtoneSettings& settings);

  // The three devices at once, each by name and GUID; one notification.
  void setAudioDevices(const std::wstring& alert, const std::wstring& alertGuid, const std::wstring& microphone,
                       const std::wstring& microphoneGuid, const std::wstring& speaker,
                       const std::wstring& speakerGuid);
  // The adapter whose buttons drive the client ("<none>" text or empty: no
  // keypad), its backlight, and the support warning.
  void setUSBHeadsetOverride(bool checkSupport, bool useBacklight, const std::wstring& adapter,
                             const std::wstring& noneText);
  // The call sounds and the voice processing of the audio page.
  void setAudioPrefsValues(bool callSoundsEnabled, bool useReducer, bool useAGC, bool disableMicBoost);

  // Device names; an empty stored name means the system's default device.
  // The device's id goes to `guid` when given. With `orDefault`, an empty
  // name comes back as "Default".
  std::wstring getAlertDevice(std::wstring* guid = nullptr) const;
  std::wstring getMicrophoneDevice(bool orDefault, std::wstring* guid = nullptr) const;
  std::wstring getSpeakerHeadSetDevice(bool orDefault, std::wstring* guid = nullptr) const;
  void setAlertDevice(const std::wstring& name, const std::wstring& guid);
  void setMicrophoneDevice(const std::wstring& name, const std::wstring& guid);
  void setSpeakerHeadSetDevice(const std::wstring& name, const std::wstring& guid);

  // The sounds of the current ring-tone theme (applyThemes resolves them).
  Sound getStartupSound() const { return sound(L"Startup"); }
  Sound getReminderRingSound() const { return sound(L"ReminderRing"); }
  Sound getBusyToneSound() const { return sound(L"BusyTone"); }
  Sound getCallDoneSound() const { return sound(L"CallDone"); }
  Sound getIncomingIMSound() const { return sound(L"IncomingIM"); }
  Sound getIncomingSharingSound() const { return sound(L"IncomingSharing"); }
  // The tone of a preempted call: connected (or still being set up), or held.
  Sound getPreemptionTone(bool active) const { return sound(active ? L"PreemptionTone" : L"PreemptionToneHeld"); }
  Sound getXferReceivedSound() const { return sound(L"XferReceived"); }
  // The sounds of a call: ringing in and back, call waiting, a call to pick
  // up, and the same for a precedence call.
  Sound getRinginSound() const { return sound(L"Ringin"); }
  Sound getRingbackSound() const { return sound(L"Ringback"); }
  Sound getCWToneSound() const { return sound(L"CWTone"); }
  Sound getCallPickupSound() const { return sound(L"CallPickup"); }
  Sound getPrecedenceRinginSound() const { return sound(L"PrecedenceRingin"); }
  Sound getPrecedenceRingbackSound() const { return sound(L"PrecedenceRingback"); }
  Sound getPrecedenceCWToneSound() const { return sound(L"PrecedenceCWTone"); }
  // Points the sounds at the ring-tone theme's folder
  // (getRingtoneThemePathRoot, else the installation's "sounds").
  void applyThemes();
  // That folder, without a closing separator; empty before applyThemes.
  std::wstring getRingtoneThemeFolder() const;
  // Points the sounds at that folder as given (one getRingtoneThemeFolder
  // gave before, to put it back; empty: none).
  void useRingtoneThemeFolder(const std::wstring& folder);

  // Run-time state of the USB devices, not stored.
  int getConnectedUSBKeypadDevicesCount() const { return usbKeypads_; }
  void setConnectedUSBKeypadDevicesCount(int count) { usbKeypads_ = count; }
  void setUSBHeadsetConnectionState(bool connected);
  bool getUSBHeadsetConnectionState() const { return usbHeadset_; }

 protected:
  void notifyChanged() override;

 private:
  Sound sound(const wchar_t* name) const;
  std::wstring chosenSound(const wchar_t* name) const;
  void setChosenSound(const wchar_t* name, const std::wstring& path);
  std::wstring device(const char* key, bool orDefault, std::wstring* guid) const;
  std::wstring themeFolder_;
  bool modified_ = false;
  int usbKeypads_ = 0;
  bool usbHeadset_ = false;
};

}  // namespace Data
}  // namespace VRQ
