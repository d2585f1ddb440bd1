/*
 * Passes each line to the base logger, then wakes waiters, which count the matching lines again.
 */
#include "support/WaitingLogger.h"

#include "support/Gate.h"

namespace VRQTest {

WaitingLogger::WaitingLogger(const char* channels) {
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setDefaultLogDest(this);
  VRQ::DbgMsg::initChannels(channels);
}

WaitingLogger::~WaitingLogger() {
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setDefaultLogDest(nullptr);
}

void WaitingLogger::logLine(const std::string& line, const VRQ::DbgMsg::LogLineType& type) {
  CaptureLogger::logLine(line, type);
  // Taking the lock after the line is recorded keeps the wake-up from falling between a waiter's
  // count and its sleep, where it would be lost.
  std::lock_guard<std::mutex> lock(waitMutex_);
  written_.notify_all();
}

bool WaitingLogger::waitFor(const std::string& text, std::size_t count) {
  std::unique_lock<std::mutex> lock(waitMutex_);
  return written_.wait_for(lock, kHangGuard, [&] { return linesWith(text).size() >= count; });
}

}  // namespace VRQTest
