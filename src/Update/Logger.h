#pragma once
// The update engine's own log file, apart from the client's tracing: one
// process-wide logger that every step writes its lines to. Each line starts
// with the local time to the millisecond, ends in CR LF and is flushed, so
// the file is whole after every line. Lines from several threads never mix.
//
// Formats follow printf, with the rules the engine's messages are written
// for: in either form "%s" takes the text it is given, wide or narrow, as
// do "%hs" and "%ls". Arguments are matched by type, so a format that does
// not fit its arguments prints them rather than reading past them.

#include <kernel/typedformat.h>

#include <cstdio>
#include <string>

#include "Update/Gate.h"

namespace ASUScriptEngine {

class Logger {
 public:
  Logger();
  virtual ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Closes the current file; an empty path leaves the logger without one.
  // A file that cannot be opened is not reported: lines are then dropped.
  void open(const std::string& path, bool append);
  void close();
  std::string getFilePath() const;

  template <class... A>
  void log(const char* format, const A&... args) {
    const winfmt::Arg list[] = {winfmt::Arg(0), winfmt::Arg(args)...};
    writeLine(format ? fromFormat(format) : std::wstring(), list + 1, sizeof...(A));
  }
  template <class... A>
  void log(const wchar_t* format, const A&... args) {
    const winfmt::Arg list[] = {winfmt::Arg(0), winfmt::Arg(args)...};
    writeLine(format ? std::wstring(format) : std::wstring(), list + 1, sizeof...(A));
  }

 private:
  static std::wstring fromFormat(const char* format);
  void writeLine(const std::wstring& format, const winfmt::Arg* args, std::size_t count);
  void writeRaw(const std::string& utf8);

  mutable Gate gate_;
  std::string filePath_;
  std::FILE* file_ = nullptr;
  bool timeStamps_ = true;
};

// The process-wide logger; null until initLogger.
extern Logger* logger;

// Installs a new logger (a previous one is destroyed, ending its file) and
// opens `path` emptied.
void initLogger(const std::string& path);

// One line through the process-wide logger; nothing without one.
template <class... A>
void logLine(const char* format, const A&... args) {
  if (Logger* l = logger) l->log(format, args...);
}
template <class... A>
void logLine(const wchar_t* format, const A&... args) {
  if (Logger* l = logger) l->log(format, args...);
}

}  // namespace ASUScriptEngine
