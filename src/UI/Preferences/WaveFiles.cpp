#include "UI/Preferences/WaveFiles.h"

#include <cwctype>

#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqnetwork/SoundEffect.h"

namespace VRQ {
namespace UI {

bool validateWaveFile(Controller::IController* parent, const std::wstring& path) {
  if (path.empty()) return true;
  if (!fileExists(path)) {
    messageBox(parent, formatString(Data::text(L"PREFERENCES_WAVE_NOTEXIST_MSG"), path.c_str()),
               L"PREFERENCES_WAVE_NOTEXIST_TITLE", kOk, kErrorIcon);
    return false;
  }
  if (!stringEndsWithIgnoreCase(path, L".wav")) {
    messageBox(parent, L"PREFERENCES_WAVE_ONLY_MSG", L"PREFERENCES_WAVE_ONLY_TITLE", kOk, kErrorIcon);
    return false;
  }
  return true;
}

bool previewWaveFile(Net::Media::SoundEffect& player, const std::wstring& path, const GUID& device) {
  if (path.empty()) return false;
  player.setFileName(path);
  if (device == GUID{}) return false;
  player.setDevice(device);
  player.play(false);
  return true;
}

namespace {
bool hexValue(const std::wstring& text, size_t at, size_t digits, unsigned long& value) {
  value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    const wchar_t c = text[i];
    if (!std::iswxdigit(static_cast<wint_t>(c))) return false;
    value = value * 16 + static_cast<unsigned long>(std::iswdigit(static_cast<wint_t>(c))
                                                        ? c - L'0'
                                                        : std::towlower(static_cast<wint_t>(c)) - L'a' + 10);
  }
  return true;
}
}  // namespace

GUID deviceGuidFromText(const std::wstring& text) {
  // "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}"
  GUID guid{};
  if (text.size() != 38 || text[0] != L'{' || text[37] != L'}' || text[9] != L'-' || text[14] != L'-' ||
      text[19] != L'-' || text[24] != L'-')
    return GUID{};
  unsigned long value = 0;
  if (!hexValue(text, 1, 8, value)) return GUID{};
  guid.Data1 = static_cast<DWORD>(value);
  if (!hexValue(text, 10, 4, value)) return GUID{};
  guid.Data2 = static_cast<WORD>(value);
  if (!hexValue(text, 15, 4, value)) return GUID{};
  guid.Data3 = static_cast<WORD>(value);
  static const size_t kBytes[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (size_t i = 0; i < 8; ++i) {
    if (!hexValue(text, kBytes[i], 2, value)) return GUID{};
    guid.Data4[i] = static_cast<BYTE>(value);
  }
  return guid;
}

}  // namespace UI
}  // namespace VRQ
