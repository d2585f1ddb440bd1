/*
 * Keeps the table that turns the integer handles given to callers into shared objects, and runs
 * the SQLite connection behind a package. The handle functions hold one mutex during each table
 * access and pass out shared pointers, so an object outlives its handle while someone still uses
 * it. An opened database carries its mode in two flags, which commit and the destructor read to
 * decide whether a transaction has to be ended.
 */
#include "Objects.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cwchar>

#include <kernel/elevation.h>
#include <kernel/pathrules.h>

namespace msi {

Object::~Object() = default;

namespace {

std::mutex& tableMutex() {
  static std::mutex m;
  return m;
}
// The caller holds tableMutex for as long as it uses this reference or an iterator into the map.
std::map<MSIHANDLE, std::shared_ptr<Object>>& table() {
  static std::map<MSIHANDLE, std::shared_ptr<Object>> handles;
  return handles;
}
// Starts at 1, so that 0 can stand for no handle. It is read and advanced under tableMutex.
MSIHANDLE nextHandle = 1;

}  // namespace

MSIHANDLE addHandle(std::shared_ptr<Object> object) {
  std::lock_guard<std::mutex> lock(tableMutex());
  const MSIHANDLE handle = nextHandle++;
  table()[handle] = std::move(object);
  return handle;
}

std::shared_ptr<Object> findHandle(MSIHANDLE handle) {
  std::lock_guard<std::mutex> lock(tableMutex());
  auto it = table().find(handle);
  return it == table().end() ? nullptr : it->second;
}

bool removeHandle(MSIHANDLE handle) {
  // Declared before the lock and so destroyed after it: if this was the last reference, the
  // object's destructor runs with the mutex already released.
  std::shared_ptr<Object> removed;
  std::lock_guard<std::mutex> lock(tableMutex());
  auto it = table().find(handle);
  if (it == table().end()) return false;
  removed = std::move(it->second);
  table().erase(it);
  return true;
}

UINT copyOut(const std::wstring& value, LPWSTR buffer, LPDWORD length) {
  if (length == nullptr) return buffer == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  if (buffer == nullptr) {
    *length = static_cast<DWORD>(value.size());
    return ERROR_SUCCESS;
  }
  if (value.empty()) {
    if (*length > 0) buffer[0] = 0;
    *length = 0;
    return ERROR_SUCCESS;
  }
  // The room counts the terminator, the reported length does not. For "abc", room 4 takes it all;
  // room 3 gets "ab" and a terminator, length 3 and ERROR_MORE_DATA, so a retry needs the length
  // plus one.
  const DWORD room = *length;
  if (room > value.size()) {
    std::wmemcpy(buffer, value.c_str(), value.size() + 1);
    *length = static_cast<DWORD>(value.size());
    return ERROR_SUCCESS;
  }
  if (room > 0) {
    std::wmemcpy(buffer, value.c_str(), room - 1);
    buffer[room - 1] = 0;
  }
  *length = static_cast<DWORD>(value.size());
  return ERROR_MORE_DATA;
}

Database::~Database() {
  // Closing a transacted database without committing drops its changes.
  if (db != nullptr && transacted) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (db != nullptr) sqlite3_close_v2(db);
}

// Mode 0 only reads, 1 holds changes in a transaction until commit, and 3 may create the file.
// Another value writes straight to a file that must exist.
UINT Database::open(const std::string& file, int persist, std::string& error) {
  path = file;
  struct stat info {};
  const bool create = persist == 3;
  if (!create && (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))) {
    error = "the package file does not exist";
    return ERROR_OPEN_FAILED;
  }
  // A package in a protected folder (the installer cache) is changed only
  // by an elevated process.
  if (persist != 0 && win::refuseProtectedChange(file)) {
    error = "access denied";
    return ERROR_OPEN_FAILED;
  }
  readOnly = persist == 0;
  transacted = persist == 1;
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (create) flags |= SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    return ERROR_OPEN_FAILED;
  }
  // A file that is no database, or a damaged one, is refused here rather
  // than halfway through an installation.
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (!ok) error = std::string("the package is not a readable database: ") + sqlite3_errmsg(db);
  sqlite3_finalize(check);
  if (!ok) {
    // BEGIN has not run yet, so the destructor must not send a ROLLBACK.
    transacted = false;
    return ERROR_OPEN_FAILED;
  }
  if (transacted && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    transacted = false;
    return ERROR_OPEN_FAILED;
  }
  return ERROR_SUCCESS;
}

UINT Database::commit() {
  if (readOnly || !transacted) return ERROR_SUCCESS;
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return ERROR_FUNCTION_FAILED;
  // A new transaction starts at once, so later changes are again dropped unless they are committed
  // too.
  return sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK ? ERROR_SUCCESS : ERROR_FUNCTION_FAILED;
}

bool Database::hasTable(const std::string& name) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &statement,
                         nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

// This body runs before the `database` member is released, so the statement is finalized while its
// connection is still held.
View::~View() {
  if (statement != nullptr) sqlite3_finalize(statement);
}

}  // namespace msi
