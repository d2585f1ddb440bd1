#pragma once
// A whole theme description: the general keys and the theme's sound files.
// A value: catalogue, start-up and view manager keep their own copies.

#include <string>

#include "Skin/ThemeInfoBase.h"

namespace VRQ {
namespace Skin {

class ThemeInfo : public ThemeInfoBase {
 public:
  ThemeInfo();
  // Reads the general keys, then the sound keys; throws ThemeFileException.
  explicit ThemeInfo(const std::wstring& themeFile);
  ThemeInfo(const ThemeInfo& other);
  ThemeInfo& operator=(const ThemeInfo& other);
  ~ThemeInfo() override;

  // Each sound file, relative to the theme's folder; with `withFolder` the
  // theme's folder (getPath) comes in front.
  std::wstring getRingInSoundPath(bool withFolder) const;
  std::wstring getCallPickupSoundPath(bool withFolder) const;
  std::wstring getRingBackSoundPath(bool withFolder) const;
  std::wstring getBusyToneSoundPath(bool withFolder) const;
  std::wstring getCallDoneSoundPath(bool withFolder) const;
  std::wstring getIncomingIMSoundPath(bool withFolder) const;
  std::wstring getStartupSoundPath(bool withFolder) const;
  std::wstring getCWToneSoundPath(bool withFolder) const;
  std::wstring getIncomingSharingSoundPath(bool withFolder) const;
  std::wstring getXferReceivedSoundPath(bool withFolder) const;

  // The general keys, the sound keys (as stored, without the folder), then
  // the call-dock flag.
  void serialize() override;

 private:
  // A sound key of the theme file and the member that keeps its value.
  struct SoundKey {
    const wchar_t* key;
    std::wstring ThemeInfo::*member;
  };
  // In the order the keys are read and written.
  static const SoundKey kSoundKeys[11];

  std::wstring withFolder(const std::wstring& sound, bool folder) const;

  std::wstring ringInSoundPath_;
  std::wstring callPickupSoundPath_;
  std::wstring ringBackSoundPath_;
  std::wstring busyToneSoundPath_;
  std::wstring callDoneSoundPath_;
  std::wstring incomingIMSoundPath_;
  std::wstring startupSoundPath_;
  std::wstring cWToneSoundPath_;
  // Read, copied and written back; no getter offers it.
  std::wstring cWToneSoundPathLoop_;
  std::wstring incomingSharingSoundPath_;
  std::wstring xferReceivedSoundPath_;
};

}  // namespace Skin
}  // namespace VRQ
