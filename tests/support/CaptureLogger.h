#pragma once
// A line logger that keeps every line it receives, for tests that read what
// was traced.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/DbgMsg.h"

namespace VRQTest {

class CaptureLogger : public VRQ::DbgMsg::LineLogger {
 public:
  struct Entry {
    std::string line;
    std::string prefix;
  };

  void logLine(const std::string& line, const VRQ::DbgMsg::LogLineType& type) override;
  std::vector<Entry> entries() const;
  std::vector<std::string> lines() const;
  // Lines that contain `text`.
  std::vector<std::string> linesWith(const std::string& text) const;
  bool contains(const std::string& text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// Installs a CaptureLogger in the default slot and opens the given channels
// for the life of the scope; closes every channel and removes the loggers at
// its end, so tests do not leak tracing state into each other.
class ScopedCapture {
 public:
  explicit ScopedCapture(const char* channels = "ERROR");
  ~ScopedCapture();
  CaptureLogger& logger() { return logger_; }

 private:
  CaptureLogger logger_;
};

}  // namespace VRQTest
