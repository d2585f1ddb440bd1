// The exports of the event log and the system-version queries.

#include <windows.h>

#include "AudioEventLog.h"
#include "LibraryState.h"
#include "RtpApi.h"

namespace {

// The size field has to be filled in before the call, because the system reads it to learn which
// structure it was handed. A false result means the version fields say nothing.
bool readVersion(OSVERSIONINFOA& info) {
  info = OSVERSIONINFOA{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) != FALSE;
}

// Logs and returns the same 1 or 0, so the event log agrees with what the caller was told.
int counted(AudioEvent event, bool result) {
  ferrow::CountAudioEvent(event, result ? 1 : 0);
  return result ? 1 : 0;
}

}  // namespace

using namespace ferrow;

void ReleaseAudioEventLogFile() {
  FERROW_TRACE_EXPORT("ReleaseAudioEventLogFile");
  CloseAudioEventLog();
}

void SetRtpApiLogPath(const char* folder) { setAudioEventLogFolder(folder); }

int WinXP_or_2000() {
  FERROW_TRACE_EXPORT("WinXP_or_2000");
  OSVERSIONINFOA info;
  bool known = readVersion(info);
  // Major version 5 on the NT platform spans 5.0, 5.1 and 5.2.
  return counted(le_WinXP_or_2000, known && info.dwMajorVersion == 5 && info.dwPlatformId == VER_PLATFORM_WIN32_NT);
}

int WinXP() {
  FERROW_TRACE_EXPORT("WinXP");
  OSVERSIONINFOA info;
  bool known = readVersion(info);
  // The minor version drops 5.0 (Windows 2000), while 5.1 and 5.2 both pass.
  return counted(le_WinXP, known && info.dwMajorVersion == 5 && info.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                               info.dwMinorVersion >= 1);
}

int WinVista() {
  FERROW_TRACE_EXPORT("WinVista");
  OSVERSIONINFOA info;
  bool known = readVersion(info);
  // The minor version is not looked at, so 6.1 answers 1 as well.
  return counted(le_WinVista, known && info.dwMajorVersion == 6);
}
