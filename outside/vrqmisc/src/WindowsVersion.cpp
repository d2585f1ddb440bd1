#include "vrqmisc/WindowsVersion.h"

#include <windows.h>

namespace VRQ {

bool onVista() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(&info)) return false;
  return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion == 6 && info.dwMinorVersion == 0;
}

}  // namespace VRQ
