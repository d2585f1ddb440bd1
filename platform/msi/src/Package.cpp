// Packages opened for their properties: from a file, or from a database
// handle already open ("#" and the handle in decimal).

#include <sqlite3.h>

#include <cwchar>

#include <kernel/pathrules.h>
#include <kernel/utf8.h>

#include "Log.h"
#include "Objects.h"

namespace msi {

// Fills `package` with the rows of the Property table. The object is created first, so after a
// failure it may be set but incomplete, and is to be used only on ERROR_SUCCESS. With a "#" path
// it shares the open database, which then stays open even if its own handle is removed.
UINT loadPackage(const std::wstring& path, std::shared_ptr<Package>& package, std::string& error) {
  package = std::make_shared<Package>();
  if (!path.empty() && path[0] == L'#') {
    wchar_t* end = nullptr;
    // "#12" looks up handle 12. "#" alone and "#12x" are refused, because a number must be there
    // and run to the end of the text. A handle to another kind of object finds nothing either.
    const unsigned long long handle = std::wcstoull(path.c_str() + 1, &end, 10);
    package->database = path.size() > 1 && *end == 0 ? find<Database>(static_cast<MSIHANDLE>(handle)) : nullptr;
    if (!package->database) {
      error = "no open database has the handle " + win::toUtf8(path);
      return ERROR_INVALID_HANDLE;
    }
  } else {
    package->database = std::make_shared<Database>();
    if (package->database->open(winpath::toPosix(path), 0, error) != ERROR_SUCCESS)
      return ERROR_INSTALL_PACKAGE_OPEN_FAILED;
  }
  Database& db = *package->database;
  if (!db.hasTable("Property")) {
    error = "the package has no Property table";
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.db, "SELECT `Property`, `Value` FROM `Property`", -1, &statement, nullptr) != SQLITE_OK) {
    error = std::string("the Property table cannot be read: ") + sqlite3_errmsg(db.db);
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  int step;
  // The last step result is kept, because the loop also ends on a read error; only SQLITE_DONE
  // means that all rows were seen.
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(statement, 0);
    const unsigned char* value = sqlite3_column_text(statement, 1);
    // A row without a name is skipped, while a null value is stored as an empty text.
    if (name == nullptr) continue;
    package->properties[win::fromUtf8(reinterpret_cast<const char*>(name))] =
        value ? win::fromUtf8(reinterpret_cast<const char*>(value)) : std::wstring();
  }
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) {
    error = std::string("the Property table cannot be read: ") + sqlite3_errmsg(db.db);
    return ERROR_INSTALL_PACKAGE_INVALID;
  }
  return ERROR_SUCCESS;
}

}  // namespace msi

using namespace msi;

extern "C" {

UINT WINAPI MsiOpenPackageW(LPCWSTR packagePath, MSIHANDLE* product) {
  if (packagePath == nullptr || product == nullptr) return ERROR_INVALID_PARAMETER;
  *product = 0;
  std::shared_ptr<Package> package;
  std::string error;
  const UINT result = loadPackage(packagePath, package, error);
  if (result != ERROR_SUCCESS) {
    logLine("MsiOpenPackage: " + win::toUtf8(packagePath) + ": " + error);
    return result;
  }
  *product = addHandle(package);
  return ERROR_SUCCESS;
}

UINT WINAPI MsiGetPropertyW(MSIHANDLE install, LPCWSTR name, LPWSTR value, LPDWORD valueLength) {
  auto package = find<Package>(install);
  if (!package) return ERROR_INVALID_HANDLE;
  if (name == nullptr) return ERROR_INVALID_PARAMETER;
  auto it = package->properties.find(name);
  // An unknown property is no error: it reads as an empty text, just like one set to nothing.
  return copyOut(it == package->properties.end() ? std::wstring() : it->second, value, valueLength);
}

}  // extern "C"
