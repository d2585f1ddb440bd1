#pragma once
// What follows a crash report: the crashing process starts the program again
// as its crash reporter and waits for it. The reporter packs the crashed
// run's logs (when crash logs are captured), clears the profile's private
// data when the user and the client ini ask for it, and shows the crash box
// with the archive's path; the crashed process then ends with exit code 3.

#include <string>
#include <vector>

namespace VRQ {

// The option that makes the program the crash reporter.
extern const char* const kCrashReportOption;  // "--crash-report"

struct CrashReportSettings {
  std::wstring logFolder;
  std::wstring supportFolder;
  std::wstring profileDataPath;
  std::wstring title;        // the product title
  std::wstring crashText;    // "The application has detected an unrecoverable error..."
  std::wstring archiveText;  // "Please send the following zip file to your next level of support:"
  bool captureCrashLogs = true;
  bool clearPrivateDataEnabled = false;
};

// The argument vector that starts `program` as the reporter of a crash
// under these settings.
std::vector<std::string> crashReporterArguments(const std::string& program, const CrashReportSettings& settings);
// Reads them back (the arguments after the option); false when they are
// not what crashReporterArguments makes.
bool parseCrashReporterArguments(const std::vector<std::string>& arguments, CrashReportSettings& settings);

// The reporter's work; the text of the crash box, shown when `showBox` (a
// box on no screen would wait for nobody).
std::wstring reportCrash(const CrashReportSettings& settings, bool showBox);

}  // namespace VRQ
