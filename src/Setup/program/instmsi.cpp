// Stands in for the Windows Installer 2.0 redistributable: it brings the
// installer's version to 2.0 and names its folder in the registry store,
// then ends with the exit code QUENBY_INSTMSI_EXIT asks for (0 by default;
// a failing code changes nothing). For tests: QUENBY_INSTMSI_ARGUMENTS names
// a file that receives its arguments, one a line; QUENBY_INSTMSI_VERSION the
// version it sets; QUENBY_INSTMSI_WAIT a file it waits for before it ends.

#include <kernel/exitprocess.h>
#include <kernel/process.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>
#include <msi.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

void setText(HKEY key, const wchar_t* name, const std::wstring& value) {
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* file = std::getenv("QUENBY_INSTMSI_ARGUMENTS")) {
    std::ofstream out(file);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
  }
  if (const char* wait = std::getenv("QUENBY_INSTMSI_WAIT")) {
    while (::access(wait, F_OK) != 0) ::usleep(10000);
  }
  const char* code = std::getenv("QUENBY_INSTMSI_EXIT");
  const int exitCode = code != nullptr ? std::atoi(code) : 0;
  if (exitCode != 0 && exitCode != 3010) ExitProcess(static_cast<UINT>(exitCode));
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, MSI_INSTALLER_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    ExitProcess(1603);
  const char* version = std::getenv("QUENBY_INSTMSI_VERSION");
  setText(key, L"Version", version != nullptr ? win::fromUtf8(version) : L"2.0");
  const char* folder = std::getenv("QUENBY_INSTMSI_FOLDER");
  if (folder != nullptr) setText(key, L"InstallerLocation", win::fromUtf8(folder));
  RegCloseKey(key);
  ExitProcess(static_cast<UINT>(exitCode));
}
