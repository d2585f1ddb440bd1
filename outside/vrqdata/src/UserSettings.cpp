#include "vrqdata/UserSettings.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace {

std::string windowKey(unsigned int viewId) { return "Window." + std::to_string(viewId); }
std::string messageBoxKey(int key) { return "MessageBox." + std::to_string(key); }

}  // namespace

bool UserSettings::haveWindowSettings(unsigned int viewId) const { return has(windowKey(viewId).c_str()); }

bool UserSettings::getWindowSettings(unsigned int viewId, int& left, int& top, int& width, int& height,
                                     int& windowState) const {
  const std::string text = getNarrow(windowKey(viewId).c_str(), "");
  WindowSettings read;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d %d %d %d %d%c", &read.left, &read.top, &read.width, &read.height, &read.windowState,
                  &end) != 5) {
    return false;
  }
  left = read.left;
  top = read.top;
  width = read.width;
  height = read.height;
  windowState = read.windowState;
  return true;
}

void UserSettings::setWindowSettings(unsigned int viewId, int left, int top, int width, int height, int windowState) {
  setNarrow(windowKey(viewId).c_str(), std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) +
                                           " " + std::to_string(height) + " " + std::to_string(windowState));
}

void UserSettings::remWindowSettings(unsigned int viewId) { remove(windowKey(viewId).c_str()); }

bool UserSettings::findMessageBoxResult(int key) const { return has(messageBoxKey(key).c_str()); }

int UserSettings::getMessageBoxResult(int key) const { return getInt(messageBoxKey(key).c_str(), -1); }

void UserSettings::setMessageBoxResult(int key, int result) { setInt(messageBoxKey(key).c_str(), result); }

void UserSettings::remMessageBoxResult(int key) { remove(messageBoxKey(key).c_str()); }

void UserSettings::notifyCallFeature() {
  if (listenersEnabled()) {
    callFeatureChangeHandlers_.callHandlers(&Prefs::ICallFeatureChangeHandler::onCallFeatureChanged);
  }
}

void UserSettings::setDoNotDisturb(bool on) {
  if (setBool("DoNotDisturb", on)) notifyCallFeature();
}

void UserSettings::setCallerIdBlocking(bool on) {
  if (setBool("CallerIdBlocking", on)) notifyCallFeature();
}

void UserSettings::setCallForward(bool on, const std::wstring& target) {
  bool changed = setBool("CallForward", on);
  changed |= setString("CallForwardTo", target);
  if (changed) notifyCallFeature();
}

std::wstring UserSettings::getTipString(bool next) {
  ResourcesManager& strings = ResourcesManager::instance();
  int count = 0;
  while (!strings.getString(L"TIPOFDAY_TIP_" + std::to_wstring(count + 1), L"").empty()) ++count;
  if (count == 0) return L"";
  int index = getInt("TipIndex", 0);
  if (index < 0 || index >= count) index = 0;
  if (next) setInt("TipIndex", (index + 1) % count);
  return strings.getString(L"TIPOFDAY_TIP_" + std::to_wstring(index + 1), L"");
}

int UserSettings::getMiscIntSetting(const std::wstring& name, int def) const {
  return getInt(("Misc." + toCodePage(name, CP_UTF8)).c_str(), def);
}

void UserSettings::setMiscIntSetting(const std::wstring& name, int value) {
  setInt(("Misc." + toCodePage(name, CP_UTF8)).c_str(), value);
}

void UserSettings::addSubject(const std::wstring& subject) {
  if (subject.empty()) return;
  std::vector<std::wstring> subjects = getSubjects();
  subjects.erase(std::remove(subjects.begin(), subjects.end(), subject), subjects.end());
  subjects.insert(subjects.begin(), subject);
  if (subjects.size() > kMaxSubjects) subjects.resize(kMaxSubjects);
  setList("Subjects", subjects);
}

}  // namespace Data
}  // namespace VRQ
