#pragma once
// The view manager's window placement and remembered answers kept in the
// data library's user settings, so that both last across runs of the profile.

#include "ViewKit/Views/WindowSettings.h"

namespace VRQ {
namespace Data {
class UserSettings;
}  // namespace Data
namespace UI {

class UserSettingsStore final : public IWindowSettingsStore, public IRememberedAnswerStore {
 public:
  explicit UserSettingsStore(Data::UserSettings& settings) : settings_(settings) {}

  bool haveWindowSettings(unsigned long viewId) override;
  WindowSettings getWindowSettings(unsigned long viewId) override;
  void setWindowSettings(const WindowSettings& settings) override;
  void remWindowSettings(unsigned long viewId) override;

  bool findAnswer(int key) override;
  int getAnswer(int key) override;
  void setAnswer(int key, int result) override;
  void remAnswer(int key) override;

 private:
  Data::UserSettings& settings_;
};

}  // namespace UI
}  // namespace VRQ
