// Arbitrary bytes read as an installer package by the installer stand-in:
// opened as a database and as a package, its properties read, and every
// table the installer reads queried row by row through the installer's
// functions. A damaged package is refused with an error; nothing crashes
// and nothing is written to it.

#include <msi.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <kernel/utf8.h>

#include "FuzzFolder.h"

namespace {

const wchar_t* const kQueries[] = {
    L"SELECT * FROM `Property`",
    L"SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`",
    L"SELECT * FROM `Component`",
    L"SELECT * FROM `Feature`",
    L"SELECT * FROM `FeatureComponents`",
    L"SELECT * FROM File",
    L"SELECT * FROM `Registry`",
    L"SELECT `Action`, `Condition`, `Sequence` FROM `InstallExecuteSequence` ORDER BY `Sequence`",
};

void readRows(MSIHANDLE database, const wchar_t* query) {
  MSIHANDLE view = 0;
  if (MsiDatabaseOpenViewW(database, query, &view) != ERROR_SUCCESS) return;
  if (MsiViewExecute(view, 0) == ERROR_SUCCESS) {
    MSIHANDLE record = 0;
    for (int rows = 0; rows < 1000 && MsiViewFetch(view, &record) == ERROR_SUCCESS; ++rows) {
      const UINT fields = MsiRecordGetFieldCount(record);
      for (UINT i = 0; i <= fields + 1; ++i) {
        wchar_t empty[1];
        DWORD size = 0;
        if (MsiRecordGetStringW(record, i, empty, &size) == ERROR_MORE_DATA) {
          std::wstring text(size + 1, L'\0');
          DWORD room = size + 1;
          MsiRecordGetStringW(record, i, &text[0], &room);
        }
        MsiRecordGetInteger(record, i);
      }
      MsiCloseHandle(record);
    }
  }
  MsiCloseHandle(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = fuzzFolder("msi_package");
  const std::string path = folder + "/package.msi";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  const std::wstring wide = win::fromUtf8(path);

  MSIHANDLE database = 0;
  if (MsiOpenDatabaseW(wide.c_str(), MSIDBOPEN_READONLY, &database) == ERROR_SUCCESS) {
    for (const wchar_t* query : kQueries) readRows(database, query);
    MSIHANDLE package = 0;
    const std::wstring name = L"#" + std::to_wstring(database);
    if (MsiOpenPackageW(name.c_str(), &package) == ERROR_SUCCESS) {
      wchar_t empty[1];
      DWORD length = 0;
      if (MsiGetPropertyW(package, L"ProductCode", empty, &length) == ERROR_MORE_DATA) {
        std::wstring code(length + 1, L'\0');
        DWORD room = length + 1;
        MsiGetPropertyW(package, L"ProductCode", &code[0], &room);
      }
      MsiCloseHandle(package);
    }
    MsiCloseHandle(database);
  }
  std::remove(path.c_str());
  return 0;
}
