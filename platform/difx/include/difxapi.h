#pragma once
// The driver-install library's functions as DIFxAPI.dll exports them;
// callers load it at run time (LoadLibraryW of "DIFxAPI.dll") and bind these
// names. A package is an inf file (netcfgx.h gives the subset read); it is
// kept in the Windows folder's driver store under its file name.

#include <kernel/base.h>

// The package is in the store, but no device uses it (a network service
// has no device): installed all the same.
#define ERROR_NO_DEVICE_ID_FOUND_IN_STORE 0xE000020BUL
#define ERROR_DRIVER_PACKAGE_NOT_IN_STORE 0xE0000302UL

struct INSTALLERINFO_W {
  LPWSTR pApplicationId;
  LPWSTR pDisplayName;
  LPWSTR pProductName;
  LPWSTR pMfgName;
};
typedef const INSTALLERINFO_W* PCINSTALLERINFO_W;

extern "C" {
DWORD DriverPackageInstallW(LPCWSTR infPath, DWORD flags, PCINSTALLERINFO_W installer, BOOL* needReboot);
DWORD DriverPackageUninstallW(LPCWSTR infPath, DWORD flags, PCINSTALLERINFO_W installer, BOOL* needReboot);
}

typedef decltype(&DriverPackageInstallW) PFN_DriverPackageInstallW;
typedef decltype(&DriverPackageUninstallW) PFN_DriverPackageUninstallW;
