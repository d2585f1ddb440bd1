#include "Update/Logger.h"

#include <kernel/localtime.h>
#include <kernel/utf8.h>

#include <mutex>

namespace ASUScriptEngine {

Logger* logger = nullptr;

namespace {
std::mutex& installMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

Logger::Logger() = default;

Logger::~Logger() {
  AutoLock<Gate> hold(gate_);
  close();
}

void Logger::open(const std::string& path, bool append) {
  AutoLock<Gate> hold(gate_);
  close();
  filePath_ = path;
  if (path.empty()) return;
  // Binary mode: the line end is written as CR LF by writeLine itself.
  file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (file_ == nullptr) return;
  log("Log begin");
}

void Logger::close() {
  AutoLock<Gate> hold(gate_);
  if (file_ == nullptr) return;
  log("Log end");
  std::fclose(file_);
  file_ = nullptr;
}

std::string Logger::getFilePath() const {
  AutoLock<Gate> hold(gate_);
  return filePath_;
}

std::wstring Logger::fromFormat(const char* format) { return win::fromUtf8(std::string(format)); }

void Logger::writeRaw(const std::string& utf8) {
  if (!utf8.empty()) std::fwrite(utf8.data(), 1, utf8.size(), file_);
}

void Logger::writeLine(const std::wstring& format, const winfmt::Arg* args, std::size_t count) {
  AutoLock<Gate> hold(gate_);
  if (file_ == nullptr) return;
  std::string line;
  if (timeStamps_) {
    SYSTEMTIME now {};
    GetLocalTime(&now);
    // "yyyy/mm/dd hh:mm:ss:mmm ", written digit by digit: a rollback writes
    // a line for every file it moves, and a formatted print of the stamp
    // was a tenth of each line's time.
    char stamp[] = "0000/00/00 00:00:00:000 ";
    const auto digits = [&stamp](std::size_t end, unsigned value, int width) {
      for (int i = 0; i < width; ++i, value /= 10) stamp[end - static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    digits(3, now.wYear, 4);
    digits(6, now.wMonth, 2);
    digits(9, now.wDay, 2);
    digits(12, now.wHour, 2);
    digits(15, now.wMinute, 2);
    digits(18, now.wSecond, 2);
    digits(22, now.wMilliseconds, 3);
    line.assign(stamp, sizeof stamp - 1);
  }
  line += win::toUtf8(winfmt::formatPrintf(format, args, count));
  line += "\r\n";
  writeRaw(line);
  std::fflush(file_);
}

void initLogger(const std::string& path) {
  std::lock_guard<std::mutex> lock(installMutex());
  Logger* created = new Logger();
  Logger* previous = logger;
  logger = created;
  delete previous;
  created->open(path, false);
}

}  // namespace ASUScriptEngine
