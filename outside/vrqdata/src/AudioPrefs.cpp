#include "vrqdata/AudioPrefs.h"

#include <ace/Guard_T.h>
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

void AudioPrefs::setUSBHeadsetConnectionState(bool connected) {
  if (usbHeadset_ == connected) return;
  usbHeadset_ = connected;
  notifyChanged();
}

void AudioPrefs::applyThemes() {
  std::wstring root = getRingtoneThemePathRoot();
  if (root.empty()) root = getInstallationPath() + L"/sounds";
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  themeFolder_ = root + L"/" + getRingtoneTheme();
}

std::wstring AudioPrefs::getRingtoneThemeFolder() const {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  return themeFolder_;
}

Sound AudioPrefs::sound(const wchar_t* name) const {
  // A file chosen by the user wins over the theme's.
  const std::string key = "Sound." + toCodePage(name, CP_UTF8);
  const std::wstring chosen = getString(key.c_str(), L"");
  if (!chosen.empty()) return Sound(chosen);
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  return Sound(themeFolder_.empty() ? std::wstring() : themeFolder_ + L"/" + name + L".wav");
}

}  // namespace Data
}  // namespace VRQ
