#pragma once
// The destination of the advanced-user trace channel: stamps every line with
// date, time and the writing thread and hands it to the log store, but only
// on the thread that built the logger (the user-interface thread). Lines of
// other threads wait in a buffer that one queued flush writes, oldest first.

#include <ace/Thread_Mutex.h>

#include <functional>
#include <list>
#include <string>

#include "Misc/DbgMsg.h"
#include "Misc/Liveness.h"

namespace VRQ {

class ActionQueue;

class AdvUserLogger : public DbgMsg::LineLogger {
 public:
  // The time-stamp format handed to the log store's getDateTime.
  static const char* const kTimeStampFormat;

  // `write` is the log store's addToLogs, `stamp` its getDateTime of
  // kTimeStampFormat; `mainQueue` runs the flush. Built on the owner thread.
  AdvUserLogger(std::function<void(const std::string&)> write, std::function<std::string()> stamp,
                ActionQueue& mainQueue);
  // Lines still pending are discarded.
  ~AdvUserLogger() override;

  void logLine(const std::string& line, const DbgMsg::LogLineType& type) override;
  // Writes the pending lines; on the owner thread only. `clear` ends the
  // mark of a queued flush (the queued flush itself passes true).
  void flushLogs(bool clear);

 private:
  unsigned long ownerThread_;
  ACE_Thread_Mutex lock_;
  std::list<std::string> pendingLines_;
  bool flushQueued_;
  std::function<void(const std::string&)> write_;
  std::function<std::string()> stamp_;
  ActionQueue& mainQueue_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace VRQ
