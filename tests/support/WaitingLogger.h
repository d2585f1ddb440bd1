#pragma once
// A capture logger that a test can wait on: "until the n-th line with this
// text has been written", from whichever thread writes it. Installs itself
// in the default slot and opens the given channels for the life of the
// scope, like ScopedCapture.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "support/CaptureLogger.h"

namespace VRQTest {

class WaitingLogger : public CaptureLogger {
 public:
  explicit WaitingLogger(const char* channels);
  ~WaitingLogger() override;

  void logLine(const std::string& line, const VRQ::DbgMsg::LogLineType& type) override;
  // False when the guard against hangs ran out first.
  bool waitFor(const std::string& text, std::size_t count = 1);

 private:
  std::mutex waitMutex_;
  std::condition_variable written_;
};

}  // namespace VRQTest
