#pragma once
// The log store of the current profile: the client's log, the SOAP log and
// the SIP message log in the profile's log folder, a marker that tells a run
// that did not stop properly, and zip archives of the logs for support.
// Lines are written as callers give them; callers keep secrets out.

#include <cstdio>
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
