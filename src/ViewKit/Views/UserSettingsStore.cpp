#include "ViewKit/Views/UserSettingsStore.h"

#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace UI {

bool UserSettingsStore::haveWindowSettings(unsigned long viewId) {
  return settings_.haveWindowSettings(static_cast<unsigned int>(viewId));
}

WindowSettings UserSettingsStore::getWindowSettings(unsigned long viewId) {
  WindowSettings settings;
  settings.viewId = viewId;
  settings_.getWindowSettings(static_cast<unsigned int>(viewId), settings.left, settings.top, settings.width,
                              settings.height, settings.windowState);
  return settings;
}

void UserSettingsStore::setWindowSettings(const WindowSettings& settings) {
  settings_.setWindowSettings(static_cast<unsigned int>(settings.viewId), settings.left, settings.top, settings.width,
                              settings.height, settings.windowState);
}

void UserSettingsStore::remWindowSettings(unsigned long viewId) {
  settings_.remWindowSettings(static_cast<unsigned int>(viewId));
}

bool UserSettingsStore::findAnswer(int key) { return settings_.findMessageBoxResult(key); }

int UserSettingsStore::getAnswer(int key) { return settings_.getMessageBoxResult(key); }

void UserSettingsStore::setAnswer(int key, int result) { settings_.setMessageBoxResult(key, result); }

void UserSettingsStore::remAnswer(int key) { settings_.remMessageBoxResult(key); }

}  // namespace UI
}  // namespace VRQ
