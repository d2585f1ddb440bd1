#include "vrqdata/AudioPrefs.h"

#include <ace/Guard_T.h>
#include <algorithm>
#include <filesystem>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void AudioPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  audioPrefsHandlers_.callHandlers(&IAudioPrefsHandler::onAudioPrefsChanged);
}

std::wstring AudioPrefs::device(const char* key, bool orDefault, std::wstring* guid) const {
  const std::string k(key);
  if (guid != nullptr) *guid = getString((k + "Guid").c_str(), L"");
  const std::wstring name = getString(key, L"");
  return name.empty() && orDefault ? std::wstring(L"Default") : name;
}

std::wstring AudioPrefs::getAlertDevice(std::wstring* guid) const { return device("AlertDevice", true, guid); }
std::wstring AudioPrefs::getMicrophoneDevice(bool orDefault, std::wstring* guid) const {
  return device("MicrophoneDevice", orDefault, guid);
}
std::wstring AudioPrefs::getSpeakerHeadSetDevice(bool orDefault, std::wstring* guid) const {
  return device("SpeakerDevice", orDefault, guid);
}

void AudioPrefs::setAlertDevice(const std::wstring& name, const std::wstring& guid) {
  bool changed = setString("AlertDevice", name);
  changed |= setString("AlertDeviceGuid", guid);
  if (changed) notifyChanged();
}
void AudioPrefs::setMicrophoneDevice(const std::wstring& name, const std::wstring& guid) {
  bool changed = setString("MicrophoneDevice", name);
  changed |= setString("MicrophoneDeviceGuid", guid);
  if (changed) notifyChanged();
}
void AudioPrefs::setSpeakerHeadSetDevice(const std::wstring& name, const std::wstring& guid) {
  bool changed = setString("SpeakerDevice", name);
  changed |= setString("SpeakerDeviceGuid", guid);
  if (changed) notifyChanged();
}

void AudioPrefs::setAudioDevices(const std::wstring& alert, const std::wstring& alertGuid,
                                 const std::wstring& microphone, const std::wstring& microphoneGuid,
                                 const std::wstring& speaker, const std::wstring& speakerGuid) {
  bool changed = setString("AlertDevice", alert);
  changed |= setString("AlertDeviceGuid", alertGuid);
  changed |= setString("MicrophoneDevice", microphone);
  changed |= setString("MicrophoneDeviceGuid", microphoneGuid);
  changed |= setString("SpeakerDevice", speaker);
  changed |= setString("SpeakerDeviceGuid", speakerGuid);
  if (changed) notifyChanged();
}

void AudioPrefs::setUSBHeadsetOverride(bool checkSupport, bool useBacklight, const std::wstring& adapter,
                                       const std::wstring& noneText) {
  const bool none = adapter.empty() || adapter == noneText;
  bool changed = setUsbHeadsetCheckSupportQuietly(checkSupport, Default::Stored);
  changed |= setUseKeypadBacklightQuietly(useBacklight, Default::Stored);
  changed |= setUseKeypadQuietly(!none, Default::Stored);
  changed |= setUSBKeypadDeviceQuietly(none ? std::wstring() : adapter, Default::Stored);
  if (changed) notifyChanged();
}

void AudioPrefs::setAudioPrefsValues(bool callSoundsEnabled, bool useReducer, bool useAGC, bool disableMicBoost) {
  bool changed = setCallSoundsEnabledQuietly(callSoundsEnabled);
  changed |= setUseReducerQuietly(useReducer);
  changed |= setUseAGCQuietly(useAGC);
  changed |= setDisableMicBoostQuietly(disableMicBoost);
  if (changed) notifyChanged();
}

std::wstring AudioPrefs::chosenSound(const wchar_t* name) const {
  // The ring-tone page's choice, while it has one, then the sounds page's.
  const std::string event = toCodePage(name, CP_UTF8);
  const std::wstring themed = getString(("SoundTheme." + event).c_str(), L"");
  return themed.empty() ? getString(("Sound." + event).c_str(), L"") : themed;
}

void AudioPrefs::setChosenSound(const wchar_t* name, const std::wstring& path) {
  if (setString(("Sound." + toCodePage(name, CP_UTF8)).c_str(), path, L"")) notifyChanged();
}

void AudioPrefs::setUSBHeadsetConnectionState(bool connected) {
  if (usbHeadset_ == connected) return;
  usbHeadset_ = connected;
  notifyChanged();
}

std::wstring AudioPrefs::getRingtoneThemesFolder() const {
  std::wstring root = getRingtoneThemePathRoot();
  if (root.empty()) root = getInstallationPath() + L"/sounds";
  // This platform's separator, as the sound paths keep it.
  if (root.back() != L'/' && root.back() != L'\\') root.push_back(L'/');
  return root;
}

std::vector<std::wstring> AudioPrefs::getRingtoneSoundThemes() const {
  std::vector<std::wstring> themes;
  std::error_code error;
  for (std::filesystem::directory_iterator it(toUtf8(getRingtoneThemesFolder()), error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error)) themes.push_back(fromUtf8(it->path().filename().string()));
  }
  std::sort(themes.begin(), themes.end());
  return themes;
}

bool AudioPrefs::validateTheme(const std::wstring& name) const {
  const std::vector<std::wstring> themes = getRingtoneSoundThemes();
  return !name.empty() && std::find(themes.begin(), themes.end(), name) != themes.end();
}

void AudioPrefs::setIsModified(bool modified) {
  modified_ = modified;
  if (modified) notifyChanged();
}

namespace {
const char* const kRingtoneEvents[] = {"Ringin",     "Ringback", "BusyTone",        "CallDone",    "CWTone",
                                       "IncomingIM", "Startup",  "IncomingSharing", "XferReceived"};
}  // namespace

AudioPrefs::RingtoneSettings AudioPrefs::getRingtoneSettings() const {
  RingtoneSettings settings;
  settings["RingtoneThemeName"] = getRingtoneThemeName();
  for (const char* event : kRingtoneEvents)
    for (const char* kind : {"Sound.", "SoundTheme.", "SoundCustom."}) {
      const std::string key = std::string(kind) + event;
      settings[key] = getString(key.c_str(), L"");
    }
  return settings;
}

void AudioPrefs::setRingtoneSettings(const RingtoneSettings& settings) {
  bool changed = false;
  for (const auto& setting : settings) changed |= setString(setting.first.c_str(), setting.second, L"");
  if (changed) notifyChanged();
}

void AudioPrefs::applyThemes() {
  std::wstring root = getRingtoneThemePathRoot();
  if (root.empty()) root = getInstallationPath() + L"/sounds";
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  themeFolder_ = root + L"/" + getRingtoneTheme();
}

void AudioPrefs::useRingtoneThemeFolder(const std::wstring& folder) {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  themeFolder_ = folder;
}

std::wstring AudioPrefs::getRingtoneThemeFolder() const {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  return themeFolder_;
}

Sound AudioPrefs::sound(const wchar_t* name) const {
  // The file in force wins over the default theme's.
  const std::wstring chosen = chosenSound(name);
  if (!chosen.empty()) return Sound(chosen);
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  return Sound(themeFolder_.empty() ? std::wstring() : themeFolder_ + L"/" + name + L".wav");
}

}  // namespace Data
}  // namespace VRQ
