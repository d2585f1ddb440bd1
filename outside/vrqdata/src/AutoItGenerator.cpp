#include "vrqdata/AutoItGenerator.h"
#include "Misc/Runtime.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <kernel/thread.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/UserDataPath.h"

namespace VRQ {
namespace Data {
namespace AutoIt {

namespace {

// A text inside a double-quoted script string: quotes are doubled.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

const KeyboardCommand KeyboardCommand::Down("{DOWN}");
const KeyboardCommand KeyboardCommand::Up("{UP}");
const KeyboardCommand KeyboardCommand::Right("{RIGHT}");
const KeyboardCommand KeyboardCommand::Left("{LEFT}");
const KeyboardCommand KeyboardCommand::PageUp("{PGUP}");
const KeyboardCommand KeyboardCommand::PageDown("{PGDN}");
const KeyboardCommand KeyboardCommand::PrintScreen("{PRINTSCREEN}");
const KeyboardCommand KeyboardCommand::Insert("{INSERT}");
const KeyboardCommand KeyboardCommand::Home("{HOME}");
const KeyboardCommand KeyboardCommand::End("{END}");
const KeyboardCommand KeyboardCommand::Delete("{DELETE}");
const KeyboardCommand KeyboardCommand::BackSpace("{BACKSPACE}");
const KeyboardCommand KeyboardCommand::Enter("{ENTER}");
const KeyboardCommand KeyboardCommand::Escape("{ESCAPE}");
const KeyboardCommand KeyboardCommand::Tab("{TAB}");
const KeyboardCommand KeyboardCommand::CtrlUp("{CTRLUP}");
const KeyboardCommand KeyboardCommand::ShiftUp("{SHIFTUP}");
const KeyboardCommand KeyboardCommand::AltUp("{ALTUP}");
const KeyboardCommand KeyboardCommand::CtrlDown("{CTRLDOWN}");
const KeyboardCommand KeyboardCommand::ShiftDown("{SHIFTDOWN}");
const KeyboardCommand KeyboardCommand::AltDown("{ALTDOWN}");

KeyboardCommand KeyboardCommand::FunctionalKey(int virtualKey) {
  // F1 is virtual key 112.
  return KeyboardCommand("{F" + std::to_string(virtualKey - 111) + "}");
}

std::string KeyboardCommand::scriptLine() const {
  // Send's raw mode for a single character keeps "+", "^", "!" and "#"
  // literal; named keys go through its key notation.
  if (text_.size() > 1 && text_.front() == '{') return "Send(" + quoted(text_) + ")";
  return "Send(" + quoted(text_) + ", 1)";
}

MouseCommand::MouseCommand(std::string windowTitle, std::string controlName, int controlId, std::string button,
                           int clickCount)
    : windowTitle(std::move(windowTitle)),
      controlName(std::move(controlName)),
      controlId(controlId),
      button(std::move(button)),
      clickCount(clickCount) {}

std::string MouseCommand::scriptLine() const {
  return "ControlClick(" + quoted(windowTitle) + ", " + quoted(controlName) + ", " +
         quoted("[ID:" + std::to_string(controlId) + "]") + ", " + quoted(button) + ", " +
         std::to_string(clickCount) + ")";
}

Generator& Generator::instance() {
  return VRQ::Misc::Runtime::current().object<Generator>([] { return new Generator; });
}

void Generator::startRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  recording_ = true;
  lines_.clear();
}

void Generator::stopRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!recording_) return;
  recording_ = false;
  const std::wstring folder = folder_.empty() ? getUserDataPath() + L"/UIRecordings" : folder_;
  const std::string dir = toCurrentCodePage(folder);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "UIRecording_%Y%m%d_%H%M%S.au3", &local);
  std::string path = dir + "/" + name;
  // Two recordings within one second each keep their own file.
  for (int n = 2; std::filesystem::exists(path, error); ++n) {
    path = dir + "/" + std::string(name, std::strlen(name) - 4) + "_" + std::to_string(n) + ".au3";
  }
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    VRQ_TRACE_ERROR("Cannot write the recording " << path);
    lines_.clear();
    return;
  }
  ::chmod(path.c_str(), 0600);
  for (const std::string& line : lines_) out << line << "\n";
  lines_.clear();
  lastFile_ = fromCurrentCodePage(path);
}

void Generator::cancelRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  recording_ = false;
  lines_.clear();
}

void Generator::logEvent(const IUICommand& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (recording_) lines_.push_back(command.scriptLine());
}

bool Generator::isRecording() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recording_;
}

std::vector<std::string> Generator::pendingLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

void Generator::setOutputFolder(const std::wstring& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
}

std::wstring Generator::scriptFile() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastFile_;
}

}  // namespace AutoIt
}  // namespace Data
}  // namespace VRQ
