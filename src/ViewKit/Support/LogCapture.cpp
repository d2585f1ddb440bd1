/*
 * Packs the logs together with a short-lived dump of the preferences, on request or when the run
 * before left something to report. PrefsDumpFile ties the dump's file to a scope, captureLogs
 * wraps one such scope around one archive, and captureEarlierRunLogs decides which prefix and
 * which messages go with it. The log store supplies the dump's name and does the packing, so its
 * folders must be set before a dump is made.
 */
#include "ViewKit/Support/LogCapture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {

const wchar_t* const kCrashLogsPrefix = L"Dovetel_CRASH_logs_";
const wchar_t* const kRecoveredLogsPrefix = L"Dovetel_RECOVERED_logs_";
const wchar_t* const kUnstableLogsPrefix = L"Dovetel_UNSTABLE_logs_";
const wchar_t* const kSupportLogsPrefix = L"Dovetel_logs_";

PrefsDumpFile::PrefsDumpFile() : PrefsDumpFile(Data::PreferencesManager::instance()) {}

PrefsDumpFile::PrefsDumpFile(const Data::PreferencesManager& prefs)
    : fileName_(Data::LogMessages::instance().getPrefsDumpFileName()) {
  // Without a log folder the name is relative: never a dump in whatever
  // folder the client runs in.
  if (fileName_.empty() || fileName_[0] != L'/') {
    fileName_.clear();
    // Marks the dump as done with, so the destructor has nothing to remove.
    removed_ = true;
    return;
  }
  prefs.savePrefsForSupport(fileName_);
}

PrefsDumpFile::~PrefsDumpFile() {
  if (!removed_) remove();
}

std::wstring PrefsDumpFile::compress(const std::wstring& prefix) const {
  std::vector<std::wstring> extra;
  // Without a dump the logs are still packed, just on their own.
  if (!fileName_.empty()) extra.push_back(fileName_);
  return Data::LogMessages::instance().compressLogFiles(prefix, extra);
}

bool PrefsDumpFile::remove() {
  removed_ = true;
  if (fileName_.empty()) return true;
  const std::string path = toCurrentCodePage(fileName_);
  // A file that is already gone counts as removed, which makes a second call harmless.
  if (std::remove(path.c_str()) == 0 || errno == ENOENT) return true;
  // Kept at once, since building the trace line may change errno.
  const int error = errno;
  VRQ_TRACE_ERROR("Could not remove the preferences dump " << path << ": " << std::strerror(error));
  return false;
}

std::wstring captureLogs(ILogCaptureUi& ui, const std::wstring& title, const std::wstring& message,
                         const std::wstring& prefix) {
  std::wstring archive;
  {
    PrefsDumpFile dump;
    archive = dump.compress(prefix);
    // Removed before the notice is shown; if compress throws, the destructor does it instead.
    dump.remove();
  }
  if (!title.empty() && !message.empty()) ui.showNotice(title, message);
  return archive;
}

EarlierRun captureEarlierRunLogs(ILogCaptureUi& ui, bool silent) {
  // Missing texts show their keys.
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  Data::UserPrefs& userPrefs = Data::PreferencesManager::instance().getUserPrefs();
  if (Data::LogMessages::instance().recoverLogs()) {
    const std::wstring folder = Data::ProfilesManager::instance().getSupportLogPath();
    std::wstring title;
    std::wstring message;
    if (!silent) {
      title = texts.getString(L"MAINWINDOW_TITLE");
      message = formatString(texts.getString(L"RECOVERED_LOGS_NOTIFICATION"), folder);
    }
    captureLogs(ui, title, message, kRecoveredLogsPrefix);
    if (!silent) ui.displayFolder(folder);
    return EarlierRun::Recovered;
  }
  if (!userPrefs.getInstabilityDetected()) return EarlierRun::Clean;
  // The empty title and message suppress the notice: the box below tells the user instead, and it
  // can name the archive only once that exists.
  const std::wstring archive = captureLogs(ui, std::wstring(), std::wstring(), kUnstableLogsPrefix);
  // Without an archive there is nothing to show, but the flag is still reset below, so the next
  // start does not try again for the same run.
  if (!archive.empty()) {
    const std::wstring message =
        formatString(std::wstring(L"%s\n\n%s %s"), texts.getString(L"INSTABILITY_CAPTURELOGS_MSG"),
                     texts.getString(L"MAINWINDOW_CAPTURELOGS_MSG2"), archive);
    ui.showInformation(texts.getString(L"MAINWINDOW_CAPTURELOGS_TITLE"), message);
    ui.displayFolder(getPathFromPath(archive));
  }
  userPrefs.setInstabilityDetected(false);
  return EarlierRun::Unstable;
}

}  // namespace VRQ
