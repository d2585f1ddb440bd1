#pragma once
// The call log of the session: counts of missed calls the user has not seen,
// and the call-log file of the profile.

#include <mutex>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class CallLogger {
 public:
  class ILogChangedEventHandler {
   public:
    virtual ~ILogChangedEventHandler() = default;
    virtual void onLogChanged() {}
    virtual void onNewCallLogEntry() {}
    virtual void onSetCallAnswered() {}
    virtual void onSetCallDisplayName() {}
    virtual void onSetEndTime() {}
    virtual void onDeleteCallLogEntry() {}
    virtual void onSetAddress() {}
    virtual void onSetCallableUrl() {}
  };

  virtual ~CallLogger() = default;

  int getNewMissedCallsCount() const;
  int getMissedCallsCount() const;
  // A call ended unanswered: both counts grow and the listeners hear of it.
  void addMissedCall();
  // The user has seen the missed calls.
  void resetNewMissedCalls();

  HandlerList<ILogChangedEventHandler> logChangedEventHandlers_;

 protected:
  mutable std::mutex mutex_;
  int newMissed_ = 0;
  int missed_ = 0;
};

class SessionLog : public CallLogger {
 public:
  static SessionLog& instance();

  // The call-log file of the current profile.
  std::wstring getCallLogFile() const;
  // Removes the file and forgets the counts.
  bool clearCallLogFile();
};

}  // namespace Data
}  // namespace VRQ
