#pragma once
// The Windows version the platform reports. Programs see Vista (6.0) unless
// told otherwise, so that every version branch can be run here: tests set
// it with win::setReportedVersion, a whole process through the environment
// variable QUENBY_WINDOWS_VERSION ("major.minor[.build]", read once).

#include <kernel/base.h>

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;

// Fails with ERROR_INSUFFICIENT_BUFFER unless dwOSVersionInfoSize is the
// structure's size.
BOOL GetVersionExA(LPOSVERSIONINFOA info);
BOOL GetVersionExW(LPOSVERSIONINFOW info);

namespace win {

void setReportedVersion(DWORD major, DWORD minor, DWORD build, DWORD platformId, const char* servicePack);
// Back to what the environment or the default says.
void resetReportedVersion();

}  // namespace win
