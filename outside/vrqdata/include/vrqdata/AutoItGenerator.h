#pragma once
// The data library's script generator for the UI recorder: the client hands
// it one command per recorded click or key, and it writes them as a script
// for the AutoIt automation tool. While recording, the script grows in
// memory; stopping writes it to a new file of the recordings folder;
// cancelling drops what was not written.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VRQ {
namespace Data {
namespace AutoIt {

class IUICommand {
 public:
  virtual ~IUICommand() = default;
  // The command's line of the script.
  virtual std::string scriptLine() const = 0;
};

// A key in Send notation: a character as it is typed, or a named key such as
// "{DOWN}".
class KeyboardCommand : public IUICommand {
 public:
  explicit KeyboardCommand(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  std::string scriptLine() const override;

  static const KeyboardCommand Down, Up, Right, Left, PageUp, PageDown, PrintScreen, Insert, Home, End, Delete,
      BackSpace, Enter, Escape, Tab, CtrlUp, ShiftUp, AltUp, CtrlDown, ShiftDown, AltDown;
  // F1 to F24 by their virtual-key code.
  static KeyboardCommand FunctionalKey(int virtualKey);

 private:
  std::string text_;
};

class MouseCommand : public IUICommand {
 public:
  MouseCommand(std::string windowTitle, std::string controlName, int controlId, std::string button, int clickCount);
  std::string scriptLine() const override;

  std::string windowTitle;
  std::string controlName;
  int controlId;
  std::string button;
  int clickCount;
};

class Generator {
 public:
  static Generator& instance();

  void startRecording();
  // Writes the script recorded since the start; its file is scriptFile().
  void stopRecording();
  // Drops what was recorded and not written.
  void cancelRecording();
  // Ignored while not recording.
  void logEvent(const IUICommand& command);

  bool isRecording() const;
  // The lines recorded so far in this recording.
  std::vector<std::string> pendingLines() const;
  // Where recordings are written (the user's data folder's "UIRecordings" by
  // default), and the file the last stop wrote (empty when none).
  void setOutputFolder(const std::wstring& folder);
  std::wstring scriptFile() const;

 private:
  mutable std::mutex mutex_;
  bool recording_ = false;
  std::vector<std::string> lines_;
  std::wstring folder_;
  std::wstring lastFile_;
};

}  // namespace AutoIt
}  // namespace Data
}  // namespace VRQ
