#pragma once
// The UI recorder's input watch: two thread hooks on the user-interface
// thread turn mouse clicks and key strokes in the client's own windows into
// commands of the script generator. Keys typed into a password field are
// never recorded, and nothing done in the recorder's own window is.

#include <windows.h>

#include <map>
#include <string>

namespace VRQ {
namespace UI {

// A click as the generator receives it; all texts UTF-8.
struct MouseRecord {
  std::string windowTitle;
  std::string controlName;
  int controlId = 0;
  std::string button;
  int clickCount = 1;
};

// Where recorded commands go: the data library's script generator.
class IUIRecordSink {
 public:
  virtual void logKeyboard(const std::string& text) = 0;
  virtual void logMouse(const MouseRecord& click) = 0;

 protected:
  ~IUIRecordSink() = default;
};

// The generator's named keyboard commands, in its script notation.
namespace KeyboardCommand {
std::string FunctionalKey(int virtualKey);
}

struct KeyCommandTables {
  std::map<int, std::string> releaseTable;
  std::map<int, std::string> pressTable;
  static const KeyCommandTables& instance();
};

class KeyEvent {
 public:
  KeyEvent(WPARAM virtualKey, LPARAM flags) : virtualKey_(static_cast<int>(virtualKey)), flags_(flags) {}
  // The command's text for this event; false when the event records
  // nothing. Throws std::runtime_error for an Alt press without its context bit.
  bool buildKeyboardCommand(std::string& text) const;

 private:
  int virtualKey_;
  LPARAM flags_;
};

// The text of a window's root (the first ancestor with a caption, or the
// top), cut to 99 characters, in UTF-8. Throws for a null window.
std::string rootWindowTitle(HWND hwnd);
// True for an edit field that masks what is typed.
bool isPasswordField(HWND hwnd);

class UIRecorderHooks {
 public:
  // Installs both hooks for the calling thread; `ownTitle` is the recorder
  // window's title, whose input is never recorded.
  static void install(IUIRecordSink* sink, const std::string& ownTitle);
  // Removing hooks already gone, or never installed, does nothing.
  static void remove();

  static LRESULT CALLBACK MouseProc(int code, WPARAM message, LPARAM hookRecord);
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM virtualKey, LPARAM flags);
  // Forgets the last key event of the duplicate filter (tests).
  static void resetDuplicateFilter();
};

}  // namespace UI
}  // namespace VRQ
