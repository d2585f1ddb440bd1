#include "vrqdata/UserIntfPrefs.h"

#include <ace/Guard_T.h>

namespace VRQ {
namespace Data {

const wchar_t* const UserIntfPrefs::standardThemeName_ = L"Quenby";

void UserIntfPrefs::notifyChanged() {
  if (listenersEnabled()) userIntfPrefsHandlers_.callHandlers(&IUserIntfPrefsHandler::onUserIntfPrefsChanged);
}

void UserIntfPrefs::setTheme(const std::wstring& theme, int style) {
  const bool themeChanged = setThemeQuietly(theme, Default::Stored);
  const bool styleChanged = setStyleQuietly(style, Default::Stored);
  if (themeChanged || styleChanged) notifyChanged();
}

void UserIntfPrefs::setUserIntfPrefsValues(bool dontWarnAboutEmergency, bool dontWarnOnClose, const std::wstring& theme,
                                           int style, bool useSystemColorsInIm) {
  bool changed = setDontWarnAboutEmergencyQuietly(dontWarnAboutEmergency);
  changed |= setDontWarnOnCloseQuietly(dontWarnOnClose);
  changed |= setThemeQuietly(theme);
  changed |= setStyleQuietly(style);
  changed |= setUseSystemColorsInImQuietly(useSystemColorsInIm);
  if (changed) notifyChanged();
}

void UserIntfPrefs::setThemeList(const std::vector<std::wstring>& themes) {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  themes_ = themes;
}

std::vector<std::wstring> UserIntfPrefs::getThemeList() const {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  return themes_;
}

void UserIntfPrefs::setStylesForTheme(const std::wstring& theme, const std::vector<std::wstring>& styles) {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  styles_[theme] = styles;
}

std::vector<std::wstring> UserIntfPrefs::getStylesForTheme(const std::wstring& theme) const {
  ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
  const auto it = styles_.find(theme);
  return it == styles_.end() ? std::vector<std::wstring>() : it->second;
}

}  // namespace Data
}  // namespace VRQ
