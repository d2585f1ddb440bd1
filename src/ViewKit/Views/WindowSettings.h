#pragma once
// The undocked placement of a dockable view, kept in the user settings
// between the destruction of the view and the next restore of the main
// window, and the remembered answers of message boxes.

namespace VRQ {
namespace UI {

struct WindowSettings {
  unsigned long viewId = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int windowState = 0;
};

// Where the view manager keeps window settings (the user settings).
class IWindowSettingsStore {
 public:
  virtual bool haveWindowSettings(unsigned long viewId) = 0;
  virtual WindowSettings getWindowSettings(unsigned long viewId) = 0;
  virtual void setWindowSettings(const WindowSettings& settings) = 0;
  virtual void remWindowSettings(unsigned long viewId) = 0;

 protected:
  ~IWindowSettingsStore() = default;
};

// Where the answers the user asked to have remembered are kept (the user
// settings), by the question's key.
class IRememberedAnswerStore {
 public:
  virtual bool findAnswer(int key) = 0;
  virtual int getAnswer(int key) = 0;
  virtual void setAnswer(int key, int result) = 0;
  virtual void remAnswer(int key) = 0;

 protected:
  ~IRememberedAnswerStore() = default;
};

}  // namespace UI
}  // namespace VRQ
