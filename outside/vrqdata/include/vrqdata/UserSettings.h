#pragma once
// What the client remembers for the user between runs beside the
// preferences: window places per view id, answers the user asked to have
// remembered, call features and the state of the main window.

#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"
#include "vrqdata/PrefsHandlers.h"

namespace VRQ {
namespace Data {

class UserSettings : public PrefsGroup {
 public:
  struct WindowSettings {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int windowState = 0;
    bool operator==(const WindowSettings& o) const {
      return left == o.left && top == o.top && width == o.width && height == o.height && windowState == o.windowState;
    }
  };

  UserSettings() : PrefsGroup("UserSettings") {}

  bool haveWindowSettings(unsigned int viewId) const;
  // False (and the out values untouched) when none are kept for the view.
  bool getWindowSettings(unsigned int viewId, int& left, int& top, int& width, int& height, int& windowState) const;
  void setWindowSettings(unsigned int viewId, int left, int top, int width, int height, int windowState);
  void remWindowSettings(unsigned int viewId);

  bool findMessageBoxResult(int key) const;
  // The remembered answer; -1 when none.
  int getMessageBoxResult(int key) const;
  void setMessageBoxResult(int key, int result);
  void remMessageBoxResult(int key);

  bool getDoNotDisturb() const { return getBool("DoNotDisturb", false); }
  void setDoNotDisturb(bool on);
  bool getCallerIdBlocking() const { return getBool("CallerIdBlocking", false); }
  void setCallerIdBlocking(bool on);
  bool getCallForward() const { return getBool("CallForward", false); }
  std::wstring getCallForwardTo() const { return getString("CallForwardTo", L""); }
  void setCallForward(bool on, const std::wstring& target);

  VRQ_PREF_INT(getMainWindowView, setMainWindowView, "MainWindowView", 0)
  VRQ_PREF_BOOL(getMainDockContainerCollapsed, setMainDockContainerCollapsed, "MainDockContainerCollapsed", false)
  VRQ_PREF_BOOL(getSelfPresenceCollapsed, setSelfPresenceCollapsed, "SelfPresenceCollapsed", false)
  VRQ_PREF_BOOL(getShowTipsAtStartup, setShowTipsAtStartup, "ShowTipsAtStartup", true)
  // The tips of the day are the string table's TIPOFDAY_TIP_1, _2, ...;
  // `next` moves on to the following one (the last wraps to the first) and
  // remembers where it stopped, so the next run goes on from there. Empty
  // when the table has none.
  std::wstring getTipString(bool next);
  VRQ_PREF_BOOL(isNivoMode, setNivoMode, "NivoMode", false)
  VRQ_PREF_STRING(getUninterpretedHelpUrl, setUninterpretedHelpUrl, "UninterpretedHelpUrl", L"")

  // Text settings of the data library itself, by key.
  std::wstring getUninterpretedString(const char* key) const { return getString(key, L""); }
  void setUninterpretedString(const char* key, const std::wstring& value) { setString(key, value); }

  // Integer settings of other parts of the client, by name; `def` when unset.
  int getMiscIntSetting(const std::wstring& name, int def) const;
  void setMiscIntSetting(const std::wstring& name, int value);

  // Subjects typed before, newest first, at most kMaxSubjects.
  static constexpr std::size_t kMaxSubjects = 20;
  std::vector<std::wstring> getSubjects() const { return getList("Subjects"); }
  void addSubject(const std::wstring& subject);

  HandlerList<Prefs::ICallFeatureChangeHandler> callFeatureChangeHandlers_;

 private:
  void notifyCallFeature();
};

}  // namespace Data
}  // namespace VRQ
