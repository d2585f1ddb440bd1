#include "support/CaptureLogger.h"

namespace VRQTest {

void CaptureLogger::logLine(const std::string& line, const VRQ::DbgMsg::LogLineType& type) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back({line, type.prefix()});
}

std::vector<CaptureLogger::Entry> CaptureLogger::entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<std::string> CaptureLogger::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.line);
  return out;
}

std::vector<std::string> CaptureLogger::linesWith(const std::string& text) const {
  std::vector<std::string> out;
  for (const std::string& l : lines())
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

bool CaptureLogger::contains(const std::string& text) const { return !linesWith(text).empty(); }

void CaptureLogger::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

ScopedCapture::ScopedCapture(const char* channels) {
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setDefaultLogDest(&logger_);
  VRQ::DbgMsg::initChannels(channels);
}

ScopedCapture::~ScopedCapture() {
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setAdvUserLogDest(nullptr);
  VRQ::DbgMsg::setDefaultLogDest(nullptr);
  VRQ::DbgMsg::setDepthLimit(-1);
  VRQ::DbgMsg::setRepeatedDepthMarks(true);
}

}  // namespace VRQTest
