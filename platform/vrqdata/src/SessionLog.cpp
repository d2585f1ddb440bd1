#include "vrqdata/SessionLog.h"

#include <cerrno>
#include <cstdio>

#include "Misc/StringUtils.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace Data {

int CallLogger::getNewMissedCallsCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return newMissed_;
}

int CallLogger::getMissedCallsCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return missed_;
}

void CallLogger::addMissedCall() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++newMissed_;
    ++missed_;
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
}

void CallLogger::resetNewMissedCalls() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (newMissed_ == 0) return;
    newMissed_ = 0;
  }
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
}

SessionLog& SessionLog::instance() {
  static SessionLog* const log = new SessionLog;
  return *log;
}

std::wstring SessionLog::getCallLogFile() const {
  const std::wstring data = ProfilesManager::instance().getCurrentProfileDataPath();
  return data.empty() ? std::wstring() : data + L"CallLog.xml";
}

bool SessionLog::clearCallLogFile() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    newMissed_ = 0;
    missed_ = 0;
  }
  const std::wstring file = getCallLogFile();
  const bool removed = !file.empty() && (std::remove(toCurrentCodePage(file).c_str()) == 0 || errno == ENOENT);
  logChangedEventHandlers_.callHandlers(&ILogChangedEventHandler::onLogChanged);
  return removed;
}

}  // namespace Data
}  // namespace VRQ
