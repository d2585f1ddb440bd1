#pragma once
// The look of the client: theme and style, the themes found at start-up and
// the warnings the user chose not to see again.

#include <map>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class UserIntfPrefs : public PrefsGroup {
 public:
  class IUserIntfPrefsHandler {
   public:
    virtual ~IUserIntfPrefsHandler() = default;
    virtual void onUserIntfPrefsChanged() = 0;
  };

  // The theme shipped with the client, used when no other is chosen.
  static const wchar_t* const standardThemeName_;

  UserIntfPrefs() : PrefsGroup("UserIntf") {}

  VRQ_PREF_STRING(getTheme, setTheme, "Theme", standardThemeName_)
  // The style of the theme; 0 is the theme's own look.
  VRQ_PREF_INT(getStyle, setStyle, "Style", 0)
  // Theme and style at once, with one notification.
  void setTheme(const std::wstring& theme, int style);
  VRQ_PREF_INT(getSkinMode, setSkinMode, "SkinMode", 0)
  VRQ_PREF_BOOL(getAutoHideMissedCallsButton, setAutoHideMissedCallsButton, "AutoHideMissedCallsButton", false)
  VRQ_PREF_BOOL(getHangupClose, setHangupClose, "HangupClose", true)
  VRQ_PREF_BOOL(getUseSystemColorsInIm, setUseSystemColorsInIm, "UseSystemColorsInIm", false)
  VRQ_PREF_BOOL(getIgnoreButtonStopsRingTone, setIgnoreButtonStopsRingTone, "IgnoreButtonStopsRingTone", true)
  // The decline button refuses a call at once instead of offering reasons.
  VRQ_PREF_BOOL(getDeclineWithoutReason, setDeclineWithoutReason, "DeclineWithoutReason", false)
  VRQ_PREF_BOOL(getDontWarnAboutEmergencyValue, setDontWarnAboutEmergency, "DontWarnAboutEmergency", false)
  VRQ_PREF_BOOL(getDontWarnOnCloseValue, setDontWarnOnClose, "DontWarnOnClose", false)
  VRQ_PREF_BOOL(getDontWarnOnExitValue, setDontWarnOnExit, "DontWarnOnExit", false)
  VRQ_PREF_BOOL(getDontWarnOnUnavailableChangeValue, setDontWarnOnUnavailableChange, "DontWarnOnUnavailableChange",
                false)
  VRQ_PREF_BOOL(getDontWarnOnDeleteCallLogsValue, setDontWarnOnDeleteCallLogs, "DontWarnOnDeleteCallLogs", false)
  VRQ_PREF_BOOL(getDontWarnOnDeleteDictionaryValue, setDontWarnOnDeleteDictionary, "DontWarnOnDeleteDictionary", false)
  VRQ_PREF_BOOL(getDontWarnOnUnmarkMissedCallLogsValue, setDontWarnOnUnmarkMissedCallLogs,
                "DontWarnOnUnmarkMissedCallLogs", false)
  VRQ_PREF_BOOL(getDontWarnOnRemoveLDAPConfigValue, setDontWarnOnRemoveLDAPConfig, "DontWarnOnRemoveLDAPConfig", false)
  VRQ_PREF_BOOL(getDontWarnOnRemoveNetworkConfigValue, setDontWarnOnRemoveNetworkConfig,
                "DontWarnOnRemoveNetworkConfig", false)
  VRQ_PREF_BOOL(getDontWarnOnUserNameChangeInPrefsValue, setDontWarnOnUserNameChangeInPrefs,
                "DontWarnOnUserNameChangeInPrefs", false)

  // What each remembered answer is before the user ticks "don't ask again".
  static bool getDontWarnOnExitDefaultValue() { return false; }
  static bool getDontWarnOnUnavailableChangeDefaultValue() { return false; }
  static bool getDontWarnOnDeleteCallLogsDefaultValue() { return false; }
  static bool getDontWarnOnUnmarkMissedCallLogsDefaultValue() { return false; }
  static bool getDontWarnOnDeleteDictionaryDefaultValue() { return false; }
  static bool getDontWarnOnRemoveLDAPConfigDefaultValue() { return false; }
  static bool getDontWarnOnUserNameChangeInPrefsDefaultValue() { return false; }
  static bool getDontWarnOnRemoveNetworkConfigDefaultValue() { return false; }
  // Each answer is written to the profile as it is set, so a reset holds
  // whatever the preferences window does later; this tells the listeners
  // once that the answers were put back.
  void serializeResetedValues() { notifyChanged(); }

  // The user-interface page's values at once, with one notification.
  void setUserIntfPrefsValues(bool dontWarnAboutEmergency, bool dontWarnOnClose, const std::wstring& theme, int style,
                              bool useSystemColorsInIm);
  // Whether the theme and style are the ones in use.
  bool isCurrentTheme(const std::wstring& theme, int style) const { return theme == getTheme() && style == getStyle(); }

  // The themes of the installation, found at start-up (not stored).
  void setThemeList(const std::vector<std::wstring>& themes);
  std::vector<std::wstring> getThemeList() const;
  void setStylesForTheme(const std::wstring& theme, const std::vector<std::wstring>& styles);
  std::vector<std::wstring> getStylesForTheme(const std::wstring& theme) const;
  std::vector<std::wstring> getStyleList(const std::wstring& theme) const { return getStylesForTheme(theme); }

  HandlerList<IUserIntfPrefsHandler> userIntfPrefsHandlers_;

 protected:
  void notifyChanged() override;

 private:
  std::vector<std::wstring> themes_;
  std::map<std::wstring, std::vector<std::wstring>> styles_;
};

}  // namespace Data
}  // namespace VRQ
