/*
 * Adds an inf file to the driver store and removes it again. Both calls turn the Windows path into
 * a POSIX one and work out the stored file. They then ask refuseProtectedChange before altering
 * anything. The store folder is the only record of what is installed. Results are returned as
 * error codes, not through SetLastError, and needReboot is written only when the work is done.
 */
#include <difxapi.h>
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/inifile.h>
#include <kernel/pathrules.h>
#include <kernel/utf8.h>
#include <netcfg/adapters.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// Splits at '/' only, so the path must have been through toPosix first.
std::string nameOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates each level in turn: for /var/lib/store it makes /var, /var/lib and then the whole path.
// The search starts past the leading slash, and levels that already exist are accepted.
bool makeFolders(const std::string& folder) {
  std::string::size_type at = 1;
  while (at != std::string::npos) {
    at = folder.find('/', at + 1);
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) DWORD DriverPackageInstallW(LPCWSTR infPath, DWORD, PCINSTALLERINFO_W,
                                                                   BOOL* needReboot) {
  if (infPath == nullptr || *infPath == 0) return ERROR_INVALID_PARAMETER;
  const std::string inf = winpath::toPosix(std::wstring(infPath));
  struct stat info {};
  if (::stat(inf.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return ERROR_FILE_NOT_FOUND;
  wchar_t cls[64] = {};
  // An inf without a Class in its Version section is refused before the store is touched.
  GetPrivateProfileStringW(L"Version", L"Class", L"", cls, 64, infPath);
  if (cls[0] == 0) return ERROR_INVALID_PARAMETER;
  const std::string store = win::driverStoreFolder();
  // Asked before makeFolders, so a refusal leaves no new folders behind.
  if (win::refuseProtectedChange(store + "/" + nameOf(inf))) return ERROR_ACCESS_DENIED;
  if (!makeFolders(store)) return ERROR_ACCESS_DENIED;
  std::ifstream from(inf, std::ios::binary);
  std::ofstream to(store + "/" + nameOf(inf), std::ios::binary | std::ios::trunc);
  to << from.rdbuf();
  // Also catches a source that could not be opened, since inserting no characters sets the
  // stream's failbit.
  if (!to) return ERROR_WRITE_FAULT;
  if (needReboot != nullptr) *needReboot = FALSE;
  return ERROR_NO_DEVICE_ID_FOUND_IN_STORE;
}

__attribute__((visibility("default"))) DWORD DriverPackageUninstallW(LPCWSTR infPath, DWORD, PCINSTALLERINFO_W,
                                                                     BOOL* needReboot) {
  if (infPath == nullptr || *infPath == 0) return ERROR_INVALID_PARAMETER;
  // The package by its file name, or, for a copy of its inf (the one the
  // network configuration keeps in the inf folder), by the component it
  // installs.
  const std::string inf = winpath::toPosix(std::wstring(infPath));
  std::string stored = win::driverStoreFolder() + "/" + nameOf(inf);
  if (::access(stored.c_str(), F_OK) != 0) {
    wchar_t id[256] = {};
    GetPrivateProfileStringW(L"Component", L"Id", L"", id, 256, infPath);
    stored = id[0] != 0 ? win::driverStoreEntryOf(id) : std::string();
  }
  // Covers both lookups: no component id in the inf, no entry for that id, or an entry whose file
  // is gone.
  if (stored.empty() || ::access(stored.c_str(), F_OK) != 0) return ERROR_DRIVER_PACKAGE_NOT_IN_STORE;
  if (win::refuseProtectedChange(stored)) return ERROR_ACCESS_DENIED;
  if (::unlink(stored.c_str()) != 0) return ERROR_ACCESS_DENIED;
  if (needReboot != nullptr) *needReboot = FALSE;
  return ERROR_SUCCESS;
}

}  // extern "C"
