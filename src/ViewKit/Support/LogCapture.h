#pragma once
// Support-log capture: the logs and a dump of the preferences packed into
// one archive by the log store, and the start-up's look back at the run
// before: when it did not exit properly, or was unstable, its logs are
// captured first and the user is told. The archive never carries a secret
// of the profile (the store masks them).

#include <string>

namespace VRQ {
namespace Data {
class PreferencesManager;
}

// Archive name prefixes; the log store completes the name.
extern const wchar_t* const kCrashLogsPrefix;      // "Dovetel_CRASH_logs_"
extern const wchar_t* const kRecoveredLogsPrefix;  // "Dovetel_RECOVERED_logs_"
extern const wchar_t* const kUnstableLogsPrefix;   // "Dovetel_UNSTABLE_logs_"
extern const wchar_t* const kSupportLogsPrefix;    // "Dovetel_logs_", the user's own capture

// The preferences dump that goes into an archive: written when made, removed
// when done with (at the latest when it goes). It holds the user's settings,
// so a removal that fails is reported on the error channel, never ignored.
class PrefsDumpFile {
 public:
  // The dump of `prefs` (the process's preferences by default), in the log
  // folder; nothing is written while there is no log folder.
  PrefsDumpFile();
  explicit PrefsDumpFile(const Data::PreferencesManager& prefs);
  ~PrefsDumpFile();
  PrefsDumpFile(const PrefsDumpFile&) = delete;
  PrefsDumpFile& operator=(const PrefsDumpFile&) = delete;

  const std::wstring& fileName() const { return fileName_; }
  // Packs the logs and the dump; the archive's full name, or empty.
  std::wstring compress(const std::wstring& prefix) const;
  // False, with an error line naming the file and the cause, when the dump
  // is still there afterwards.
  bool remove();

 private:
  std::wstring fileName_;
  bool removed_ = false;
};

// What the capture shows the user; the application gives the real boxes,
// tests their own.
class ILogCaptureUi {
 public:
  // The non-blocking notice on a thread of its own (at most one per process).
  virtual void showNotice(const std::wstring& title, const std::wstring& message) = 0;
  // A modal information box without an owner window.
  virtual void showInformation(const std::wstring& title, const std::wstring& message) = 0;
  virtual void displayFolder(const std::wstring& folder) = 0;
  virtual ~ILogCaptureUi() = default;
};

// Packs the current logs with the preferences dump into an archive named
// after `prefix`; shows `title` and `message` as a notice when both are
// given. The archive's path, empty when none was written.
std::wstring captureLogs(ILogCaptureUi& ui, const std::wstring& title, const std::wstring& message,
                         const std::wstring& prefix);

// What the look back at the previous run found.
enum class EarlierRun { Clean, Recovered, Unstable };

// Captures the logs of a run that did not exit properly (telling the user
// and opening the support-log folder unless `silent`), or else of a run in
// which instability was detected (an information box and the archive's
// folder); the instability flag is cleared either way.
EarlierRun captureEarlierRunLogs(ILogCaptureUi& ui, bool silent);

}  // namespace VRQ
