#pragma once
// A profile database as an older release left it: the first schema's tables
// at `version`, then `more` (the later tables that version had, and rows), so
// that an upgrade can be shown to keep what the file held.

#include <sqlite3.h>

#include <string>

namespace VRQTest {

inline bool writeOldProfile(const std::string& file, int version, const std::string& more) {
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
  const std::string sql =
      "CREATE TABLE schema_version (version INTEGER NOT NULL);"
      "INSERT INTO schema_version VALUES (" +
      std::to_string(version) +
      ");"
      "CREATE TABLE prefs (grp TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
      " PRIMARY KEY (grp, key));"
      "CREATE TABLE secrets (grp TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
      " PRIMARY KEY (grp, key));" +
      more;
  const bool written = opened && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return written;
}

}  // namespace VRQTest
