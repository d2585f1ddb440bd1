/*
 * Carries the settings of a crash report to a second run of the program through nothing but its
 * command line. One function flattens them into strings, its counterpart reads them back purely by
 * position, and reportCrash works from the result. The order of the strings is therefore a
 * contract between the first two: a new setting has to be added to both and counted in
 * kArgumentCount.
 */
#include "ViewKit/Support/CrashReport.h"

#include <mfc/MessageBox.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Support/LogCapture.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {

const char* const kCrashReportOption = "--crash-report";

namespace {

// The ten strings of crashReporterArguments less the program's path and the option.
constexpr std::size_t kArgumentCount = 8;

}  // namespace

std::vector<std::string> crashReporterArguments(const std::string& program, const CrashReportSettings& settings) {
  return {program,
          kCrashReportOption,
          toUtf8(settings.logFolder),
          toUtf8(settings.supportFolder),
          toUtf8(settings.profileDataPath),
          toUtf8(settings.title),
          toUtf8(settings.crashText),
          toUtf8(settings.archiveText),
          settings.captureCrashLogs ? "1" : "0",
          settings.clearPrivateDataEnabled ? "1" : "0"};
}

bool parseCrashReporterArguments(const std::vector<std::string>& arguments, CrashReportSettings& settings) {
  if (arguments.size() != kArgumentCount) return false;
  // Checked before the first field is set, so a refused vector leaves the settings as they were.
  for (const std::string* flag : {&arguments[6], &arguments[7]}) {
    if (*flag != "0" && *flag != "1") return false;
  }
  settings.logFolder = fromUtf8(arguments[0]);
  settings.supportFolder = fromUtf8(arguments[1]);
  settings.profileDataPath = fromUtf8(arguments[2]);
  settings.title = fromUtf8(arguments[3]);
  settings.crashText = fromUtf8(arguments[4]);
  settings.archiveText = fromUtf8(arguments[5]);
  settings.captureCrashLogs = arguments[6] == "1";
  settings.clearPrivateDataEnabled = arguments[7] == "1";
  return true;
}

std::wstring reportCrash(const CrashReportSettings& settings, bool showBox) {
  Data::PreferencesManager& prefs = Data::PreferencesManager::instance();
  // The crashed run's preferences: the dump, the secrets to mask, and
  // whether its private data goes.
  const bool prefsLoaded = !settings.profileDataPath.empty() && prefs.loadPrefs(settings.profileDataPath, false);
  std::wstring message = settings.crashText;
  if (settings.captureCrashLogs) {
    Data::LogMessages& logs = Data::LogMessages::instance();
    logs.setLogFolder(settings.logFolder);
    logs.setSupportLogFolder(settings.supportFolder);
    std::wstring archive;
    {
      // The inner scope removes the dump as soon as the archive is made, not after the box below
      // has waited for the user.
      PrefsDumpFile dump(prefs);
      archive = dump.compress(kCrashLogsPrefix);
    }
    if (!archive.empty()) {
      // Packed: the next start has nothing left to recover.
      logs.stop(false);
      message += L"\n" + settings.archiveText + L" " + archive;
    }
  }
  // Without loaded preferences the flag would not be the crashed run's own, so nothing is cleared
  // then.
  if (prefsLoaded && settings.clearPrivateDataEnabled && prefs.getMiscPrefs().getClearPrivateData()) {
    prefs.clearPrivateData();
  }
  prefs.close();
  if (showBox) MessageBoxW(nullptr, message.c_str(), settings.title.c_str(), MB_ICONERROR | MB_TASKMODAL);
  return message;
}

}  // namespace VRQ
