#include "Skin/ThemeInfo.h"

#include "Misc/VRQException.h"
#include "vrqmisc/PreferenceFile.h"

namespace VRQ {
namespace Skin {

const ThemeInfo::SoundKey ThemeInfo::kSoundKeys[11] = {
    {L"ringInSoundPath", &ThemeInfo::ringInSoundPath_},
    {L"callPickupSoundPath", &ThemeInfo::callPickupSoundPath_},
    {L"ringBackSoundPath", &ThemeInfo::ringBackSoundPath_},
    {L"busyToneSoundPath", &ThemeInfo::busyToneSoundPath_},
    {L"callDoneSoundPath", &ThemeInfo::callDoneSoundPath_},
    {L"incomingIMSoundPath", &ThemeInfo::incomingIMSoundPath_},
    {L"startupSoundPath", &ThemeInfo::startupSoundPath_},
    {L"cWToneSoundPath", &ThemeInfo::cWToneSoundPath_},
    {L"cWToneSoundPathLoop", &ThemeInfo::cWToneSoundPathLoop_},
    {L"incomingSharingSoundPath", &ThemeInfo::incomingSharingSoundPath_},
    {L"xferReceivedSoundPath", &ThemeInfo::xferReceivedSoundPath_},
};

ThemeInfo::ThemeInfo() = default;

ThemeInfo::ThemeInfo(const std::wstring& themeFile) : ThemeInfoBase(themeFile) {
  VRQ_TRACE_FUNCTION_ARGS("themeFile=" << themeFile);
  VRQ_ASSERT(themeFile!= L"");
  for (const SoundKey& sound : kSoundKeys) {
    const std::wstring value = readKey(sound.key, L"");
    if (!value.empty()) this->*sound.member = value;
  }
}

ThemeInfo::ThemeInfo(const ThemeInfo& other) : ThemeInfoBase() { *this = other; }

ThemeInfo& ThemeInfo::operator=(const ThemeInfo& other) = default;

ThemeInfo::~ThemeInfo() = default;

std::wstring ThemeInfo::withFolder(const std::wstring& sound, bool folder) const {
  return folder ? getPath() + sound : sound;
}

std::wstring ThemeInfo::getRingInSoundPath(bool folder) const { return withFolder(ringInSoundPath_, folder); }
std::wstring ThemeInfo::getCallPickupSoundPath(bool folder) const {
  return withFolder(callPickupSoundPath_, folder);
}
std::wstring ThemeInfo::getRingBackSoundPath(bool folder) const { return withFolder(ringBackSoundPath_, folder); }
std::wstring ThemeInfo::getBusyToneSoundPath(bool folder) const { return withFolder(busyToneSoundPath_, folder); }
std::wstring ThemeInfo::getCallDoneSoundPath(bool folder) const { return withFolder(callDoneSoundPath_, folder); }
std::wstring ThemeInfo::getIncomingIMSoundPath(bool folder) const {
  return withFolder(incomingIMSoundPath_, folder);
}
std::wstring ThemeInfo::getStartupSoundPath(bool folder) const { return withFolder(startupSoundPath_, folder); }
std::wstring ThemeInfo::getCWToneSoundPath(bool folder) const { return withFolder(cWToneSoundPath_, folder); }
std::wstring ThemeInfo::getIncomingSharingSoundPath(bool folder) const {
  return withFolder(incomingSharingSoundPath_, folder);
}
std::wstring ThemeInfo::getXferReceivedSoundPath(bool folder) const {
  return withFolder(xferReceivedSoundPath_, folder);
}

void ThemeInfo::serialize() {
  VRQ_TRACE_FUNCTION();
  ThemeInfoBase::serialize();
  for (const SoundKey& sound : kSoundKeys) writeKey(sound.key, this->*sound.member);
  writeKey(L"calldock", boolToWString(getCallDock()));
}

}  // namespace Skin
}  // namespace VRQ
