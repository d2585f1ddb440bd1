#pragma once
// The log store of the current profile: the client's log, the SOAP log and
// the SIP message log in the profile's log folder, a marker that tells a run
// that did not stop properly, and zip archives of the logs for support.
// Lines are written as callers give them; callers keep secrets out.
// The newest entries of each kind are also kept in memory, bounded, for the
// advanced-user window, and told to its listeners as they come.

#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/ISipMessageLogger.h"

namespace VRQ {
namespace Data {

class LogMessages : public VRQ::Net::ISipMessageLogger {
 public:
  static LogMessages& instance();

  enum LogEntryType { LOG_LINE = 0, SYSTEM_INFO = 1, SIP_MESSAGE = 2, SOAP_MESSAGE = 3 };
  static constexpr int kEntryTypes = 4;
  // The most entries kept of each type; the oldest go first. The SIP and
  // SOAP bounds are raised to the ini's MaxSipMsgsLogged when it is higher.
  static constexpr std::size_t kMaxLogLines = 5000;
  static constexpr std::size_t kMaxSystemInfo = 500;
  static constexpr std::size_t kMaxMessages = 1000;

  // Told each entry the store takes in, on the thread that hands it over,
  // in the order the store took them.
  class INewLogEntryHandler {
   public:
    virtual ~INewLogEntryHandler() = default;
    virtual void onNewLogEntry(int type, const std::wstring& message) = 0;
  };
  // A listener removed here is not called any more once this returns, also
  // by a pass that another thread began.
  void addNewLogEntryHandler(INewLogEntryHandler* handler);
  void removeNewLogEntryHandler(INewLogEntryHandler* handler);

  // The kept entries of `type`, oldest first; with a maximum above 0 only
  // the newest `maximum` of them.
  std::list<std::wstring> getLogEntries(int type, int maximum) const;
  void clearLogs();
  void clearSipMessages();
  void clearSoapMessages();
  // Kept for the window only: lines of the other trace channels, and the
  // system information written at start.
  void keepLogLine(const std::string& line);
  void addSystemInfo(const std::string& line);
  std::size_t getEntryBound(int type) const;

  static const char* const kClientLogName;  // "Quenby.log"
  static const char* const kSoapLogName;    // "Soap.log"
  static const char* const kSipLogName;     // "Sip.log"
  static const char* const kRunningMarker;  // "Quenby.running"
  // A log file is moved to its ".1" name when it passes this size.
  static constexpr long kMaxLogBytes = 8L * 1024 * 1024;
  // Support archives kept by deleteOldLogs.
  static constexpr std::size_t kArchivesKept = 10;

  LogMessages();
  ~LogMessages();
  LogMessages(const LogMessages&) = delete;
  LogMessages& operator=(const LogMessages&) = delete;

  // The folders; the current profile's by default.
  void setLogFolder(const std::wstring& folder);
  void setSupportLogFolder(const std::wstring& folder);
  // The log folder, ending in a separator.
  std::wstring getLogPath() const;
  std::wstring getSupportLogPath() const;
  std::wstring getAudioEngineLogFileName() const;
  std::wstring getPrefsDumpFileName() const;

  // Opens the log files and marks the run as running. False when the log
  // folder cannot be made.
  bool start();
  // Closes the files and removes the running mark; with `deleteLogs` the
  // log files are removed too.
  void stop(bool deleteLogs);
  bool isStarted() const;
  // Closes the files and leaves the running mark (at process exit).
  void close();

  void addToLogs(const std::string& line);
  void addToSoapLog(const std::string& line);
  // The network library's SIP message log: the store is the logger the
  // client hands to `setSipMessageHandler`.
  void logSipMessage(bool sent, const std::string& message) override;

  // The previous run did not stop properly: its running mark is still
  // there, or this run found it (when taking its logs over or starting).
  bool hasRecoverableLogs() const;
  // Takes over the logs of such a run: clears its mark, leaves its logs for
  // the next archive. False when there is nothing (more) to recover.
  bool recoverLogs();
  // Keeps the newest support archives and removes older ones, and removes
  // ".1" logs older than a week.
  void deleteOldLogs();

  // Packs the log files and `extraFiles` into a new zip file in the support
  // folder whose name begins with `prefix`; its full name, or empty when
  // nothing could be written.
  std::wstring compressLogFiles(const std::wstring& prefix, const std::vector<std::wstring>& extraFiles);

  // What a secret becomes in a support archive.
  static const char* const kMask;  // "***"
  // Replaces every occurrence of each secret in `text` with kMask. Secrets
  // of fewer than kShortestMasked bytes are left alone: masking them would
  // blank out ordinary log text without hiding anything.
  static constexpr std::size_t kShortestMasked = 3;
  static void maskSecrets(std::string& text, const std::vector<WipedString>& secrets);
  // True for a setting's name that says it holds a secret ("Password",
  // "VoiceMailPin", "AuthToken", ...).
  static bool namesSecret(const std::string& key);

  // The local time in `format`: first filled printf-style with the
  // milliseconds, then by strftime ("%%m-%%d/%%y %%H:%%M:%%S:%03d").
  static std::string getDateTime(const char* format);

 private:
  struct File {
    const char* name;
    std::FILE* handle = nullptr;
  };
  void write(File& file, const std::string& text);
  void closeFiles();
  bool staleMark() const;
  std::string folder() const;
  std::string supportFolder() const;

  void keep(int type, const std::string& utf8);

  // Held while entries are taken in and told, so that listeners hear them in
  // the store's order and a removed listener is never called afterwards.
  // Recursive: a listener's own trace lines come back on the same thread.
  // The listeners are kept under it rather than in a HandlerList, whose own
  // lock would be taken again by the trace lines written while it is held.
  std::recursive_mutex deliveryMutex_;
  std::vector<INewLogEntryHandler*> handlers_;
  std::deque<std::wstring> entries_[kEntryTypes];
  mutable std::mutex mutex_;
  std::wstring logFolder_;
  std::wstring supportFolder_;
  File client_{kClientLogName};
  File soap_{kSoapLogName};
  File sip_{kSipLogName};
  bool started_ = false;
  bool previousRunUnclean_ = false;
};

}  // namespace Data
}  // namespace VRQ
