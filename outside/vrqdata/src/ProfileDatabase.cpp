#include "vrqdata/ProfileDatabase.h"

#include <cerrno>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>

#include <kernel/thread.h>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Data {
namespace {

const char* const kCreateSchema =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS prefs (grp TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (grp, key));"
    "CREATE TABLE IF NOT EXISTS secrets (grp TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
    " PRIMARY KEY (grp, key));";

// Each step brings a database of the version before it to its own; all run
// in one transaction, so an older profile keeps everything it had.
const char* const kMigrationSteps[] = {
    // 1 -> 2: the call log.
    "CREATE TABLE IF NOT EXISTS call_log (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, flags INTEGER NOT NULL,"
    " start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, time INTEGER NOT NULL, address TEXT NOT NULL,"
    " callable_url TEXT NOT NULL, display_name TEXT NOT NULL, user_name TEXT NOT NULL);",
    // 2 -> 3: the directory's contacts, a row per field, out of the
    // preference rows ("contact:" and the nickname) that held them before.
    "CREATE TABLE IF NOT EXISTS contacts (nickname TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (nickname, field));"
    "INSERT OR REPLACE INTO contacts (nickname, field, value)"
    " SELECT substr(grp, 9), key, value FROM prefs WHERE substr(grp, 1, 8) = 'contact:' AND length(grp) > 8;"
    "DELETE FROM prefs WHERE substr(grp, 1, 8) = 'contact:';",
    // 3 -> 4: the two-party conversation history.
    "CREATE TABLE IF NOT EXISTS im_log (id INTEGER PRIMARY KEY, address TEXT NOT NULL, kind INTEGER NOT NULL,"
    " flags INTEGER NOT NULL, time INTEGER NOT NULL, sender TEXT NOT NULL, text TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS im_log_address ON im_log (address, id);",
};

// Statements finalised when the scope ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string column(sqlite3_stmt* stmt, int index) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, index));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index)))
                         : std::string();
}

std::string timeStamp() {
  const std::time_t now = _time64(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

// Rows of (group, key) and a value; secrets go in as blobs.
template <class Map>
bool insertRows(sqlite3* db, const char* sql, const Map& rows, bool asBlob) {
  Statement insert(db, sql);
  if (!insert) return false;
  for (const auto& row : rows) {
    const std::string& group = row.first.first;
    const std::string& key = row.first.second;
    sqlite3_bind_text(insert.get(), 1, group.data(), static_cast<int>(group.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int length = static_cast<int>(row.second.size());
    if (asBlob) {
      sqlite3_bind_blob(insert.get(), 3, row.second.data(), length, SQLITE_STATIC);
    } else {
      sqlite3_bind_text(insert.get(), 3, row.second.data(), length, SQLITE_STATIC);
    }
    const bool done = sqlite3_step(insert.get()) == SQLITE_DONE;
    sqlite3_reset(insert.get());
    if (!done) return false;
  }
  return true;
}

// SQLite knows two write formats, 1 (rollback journal) and 2 (write-ahead
// log). A header naming any other makes SQLite take the file as read-only,
// which reaches us as a plain "readonly database" though the file itself is
// writable: the header is damaged.
bool hasUnknownWriteFormat(sqlite3* db) {
  const char* path = sqlite3_db_filename(db, "main");
  if (path == nullptr || *path == '\0') return false;
  std::ifstream in(path, std::ios::binary);
  char header[19] = {};
  if (!in.read(header, sizeof(header))) return false;
  return std::memcmp(header, "SQLite format 3", 16) == 0 && static_cast<unsigned char>(header[18]) > 2;
}

// A file SQLite cannot take as a database of its own: damaged pages, no
// database at all, or a header whose format no SQLite knows (which SQLite
// reports as a plain error, or as a read-only file). A full disk, a locked
// or unreadable file is no damage: that file stays where it is.
bool isCorruption(sqlite3* db, int code) {
  const int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT) return true;
  if (code == SQLITE_READONLY && db != nullptr) return hasUnknownWriteFormat(db);
  return primary == SQLITE_ERROR && db != nullptr && std::strcmp(sqlite3_errmsg(db), "unsupported file format") == 0;
}

}  // namespace

ProfileDatabase::ProfileDatabase() = default;

ProfileDatabase::~ProfileDatabase() { close(); }

void ProfileDatabase::close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void ProfileDatabase::fail(const std::string& what) {
  lastError_ = what;
  if (db_ != nullptr) {
    // A full disk reaches SQLite as "database or disk is full", or, where it
    // stops the shared-memory file from growing, as "disk I/O error": the
    // system's error tells them apart from real damage.
    const int system = sqlite3_system_errno(db_);
    diskFull_ = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT;
    lastError_ += std::string(": ") + (diskFull_ ? "the disk is full" : sqlite3_errmsg(db_));
  }
  VRQ_TRACE_ERROR("Profile database " << path_ << ": " << lastError_);
}

bool ProfileDatabase::exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    lastError_ = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool ProfileDatabase::openFile(const std::string& path, bool& corrupt) {
  corrupt = false;
  struct stat before {};
  isNew_ = ::stat(path.c_str(), &before) != 0;
  // SQLite takes an empty file for a new database: one the profile had is
  // as lost as a damaged one.
  if (!isNew_ && S_ISREG(before.st_mode) && before.st_size == 0) {
    corrupt = true;
    lastError_ = "the file is empty";
    VRQ_TRACE_ERROR("Profile database " << path << ": " << lastError_);
    return false;
  }
  // Made by hand first so that it is the user's alone from the start;
  // SQLite gives its journal files the same mode.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    diskFull_ = errno == ENOSPC || errno == EDQUOT;
    lastError_ = "cannot create " + path + (diskFull_ ? ": the disk is full" : "");
    return false;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    fail("cannot open");
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  char* message = nullptr;
  // The page cache at 256 KB rather than SQLite's 2 MB: the profile's pages
  // stay in the system's file cache, and the connection lives as long as
  // the profile, so its own cache would be held by every signed-in client
  // with a list of more than a few hundred contacts.
  rc = sqlite3_exec(db_,
                    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA secure_delete=ON; "
                    "PRAGMA cache_size=-256;",
                    nullptr, nullptr, &message);
  sqlite3_free(message);
  if (rc != SQLITE_OK) {
    corrupt = isCorruption(db_, rc);
    fail("cannot switch to write-ahead logging");
    return false;
  }
  {
    Statement check(db_, "PRAGMA integrity_check");
    if (!check) {
      corrupt = isCorruption(db_, sqlite3_errcode(db_));
      fail("cannot check integrity");
      return false;
    }
    rc = sqlite3_step(check.get());
    // A check that could not run (a full disk, an unreadable file) found no
    // damage: the file stays where it is.
    if (rc != SQLITE_ROW && !isCorruption(db_, sqlite3_errcode(db_))) {
      fail("cannot check integrity");
      return false;
    }
    if (rc != SQLITE_ROW || column(check.get(), 0) != "ok") {
      corrupt = true;
      // The check's own findings (its first few rows), not SQLite's state
      // after the first of them.
      std::string findings;
      for (int row = 0; rc == SQLITE_ROW && row < 3; ++row, rc = sqlite3_step(check.get())) {
        findings += (findings.empty() ? "" : "; ") + column(check.get(), 0);
      }
      if (findings.empty()) findings = sqlite3_errmsg(db_);
      lastError_ = "integrity check failed: " + findings;
      VRQ_TRACE_ERROR("Profile database " << path_ << ": " << lastError_);
      return false;
    }
  }
  if (!exec(kCreateSchema)) {
    corrupt = isCorruption(db_, sqlite3_errcode(db_));
    fail("cannot create the tables");
    return false;
  }
  // A sound SQLite file whose tables are not ours (another program's, or
  // damaged by hand) cannot hold the profile either.
  for (const char* shape : {"SELECT version FROM schema_version LIMIT 0", "SELECT grp, key, value FROM prefs LIMIT 0",
                            "SELECT grp, key, value FROM secrets LIMIT 0"}) {
    Statement check(db_, shape);
    if (!check) {
      corrupt = true;
      fail("not a profile's database");
      return false;
    }
  }
  int version = 0;
  {
    Statement read(db_, "SELECT version FROM schema_version");
    if (read && sqlite3_step(read.get()) == SQLITE_ROW) version = sqlite3_column_int(read.get(), 0);
  }
  if (version > kSchemaVersion) {
    lastError_ = "made by a newer version (schema " + std::to_string(version) + ")";
    VRQ_TRACE_ERROR("Profile database " << path << ": " << lastError_);
    return false;
  }
  if (version < kSchemaVersion && !migrate(version)) {
    fail("cannot bring the schema from version " + std::to_string(version) + " to " + std::to_string(kSchemaVersion));
    return false;
  }
  return true;
}

bool ProfileDatabase::migrate(int from) {
  return transaction("cannot migrate the schema", [&] {
    // A new file (0) has the tables of version 1 already.
    for (int version = from < 1 ? 1 : from; version < kSchemaVersion; ++version) {
      if (!exec(kMigrationSteps[version - 1])) return false;
    }
    const std::string write =
        from == 0 ? "INSERT INTO schema_version (version) VALUES (" + std::to_string(kSchemaVersion) + ")"
                  : "UPDATE schema_version SET version = " + std::to_string(kSchemaVersion);
    return exec(write.c_str());
  });
}

bool ProfileDatabase::open(const std::string& path) {
  close();
  path_ = path;
  lastError_.clear();
  corruptCopy_.clear();
  diskFull_ = false;
  bool corrupt = false;
  if (openFile(path, corrupt)) return true;
  close();
  // The empty file this open made (a full disk stopped it there) holds
  // nothing: left behind, the next run would take it for a lost profile.
  struct stat made {};
  if (isNew_ && ::stat(path.c_str(), &made) == 0 && S_ISREG(made.st_mode) && made.st_size == 0) ::unlink(path.c_str());
  if (!corrupt) return false;
  // Kept for support, never overwritten; the profile goes on with defaults.
  const std::string error = lastError_;
  corruptCopy_ = path + ".corrupt-" + timeStamp();
  if (std::rename(path.c_str(), corruptCopy_.c_str()) != 0) {
    lastError_ = error + "; cannot move the corrupt file aside";
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (::access(side.c_str(), F_OK) == 0) std::rename(side.c_str(), (corruptCopy_ + suffix).c_str());
  }
  VRQ_TRACE_ERROR("Profile database " << path << " is corrupt (" << error << "); kept as " << corruptCopy_);
  bool corruptAgain = false;
  const bool reopened = openFile(path, corruptAgain);
  lastError_ = "the preferences file was damaged (" + error + ") and was kept as " + corruptCopy_;
  if (!reopened) close();
  return false;
}

bool ProfileDatabase::load(Values& values, Secrets& secrets) {
  values.clear();
  secrets.clear();
  if (db_ == nullptr) return false;
  Statement prefs(db_, "SELECT grp, key, value FROM prefs");
  Statement hidden(db_, "SELECT grp, key, value FROM secrets");
  if (!prefs || !hidden) {
    fail("cannot read");
    return false;
  }
  while (sqlite3_step(prefs.get()) == SQLITE_ROW) {
    values[{column(prefs.get(), 0), column(prefs.get(), 1)}] = column(prefs.get(), 2);
  }
  while (sqlite3_step(hidden.get()) == SQLITE_ROW) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(hidden.get(), 2));
    WipedString& slot = secrets[{column(hidden.get(), 0), column(hidden.get(), 1)}];
    if (bytes != nullptr) slot.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(hidden.get(), 2)));
  }
  return true;
}

bool ProfileDatabase::transaction(const char* failure, const std::function<bool()>& work) {
  std::lock_guard<std::recursive_mutex> lock(writeMutex_);
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  if (!exec("BEGIN IMMEDIATE")) {
    fail("cannot begin a transaction");
    return false;
  }
  if (!work() || !exec("COMMIT")) {
    fail(failure);
    // SQLite may have rolled back by itself (a full disk): the reason told
    // stays the failure's, not the empty rollback's.
    const std::string reason = lastError_;
    exec("ROLLBACK");
    lastError_ = reason;
    return false;
  }
  return true;
}

bool ProfileDatabase::save(const Values& values, const Secrets& secrets) {
  return transaction("cannot save", [&] {
    return exec("DELETE FROM prefs") && exec("DELETE FROM secrets") &&
           insertRows(db_, "INSERT INTO prefs (grp, key, value) VALUES (?, ?, ?)", values, false) &&
           insertRows(db_, "INSERT INTO secrets (grp, key, value) VALUES (?, ?, ?)", secrets, true);
  });
}

bool ProfileDatabase::loadContacts(Values& rows) {
  rows.clear();
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  Statement read(db_, "SELECT nickname, field, value FROM contacts");
  if (!read) {
    fail("cannot read the contacts");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
    rows[{column(read.get(), 0), column(read.get(), 1)}] = column(read.get(), 2);
  if (rc != SQLITE_DONE) {
    fail("cannot read the contacts");
    return false;
  }
  return true;
}

bool ProfileDatabase::saveContacts(const Values& rows, const Values& values) {
  return transaction("cannot save the contacts", [&] {
    return exec("DELETE FROM contacts") && exec("DELETE FROM prefs") &&
           insertRows(db_, "INSERT INTO contacts (nickname, field, value) VALUES (?, ?, ?)", rows, false) &&
           insertRows(db_, "INSERT INTO prefs (grp, key, value) VALUES (?, ?, ?)", values, false);
  });
}

bool ProfileDatabase::loadCallLog(std::vector<CallLogRow>& rows) {
  rows.clear();
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  Statement read(db_,
                 "SELECT id, kind, flags, start_time, end_time, time, address, callable_url, display_name, user_name"
                 " FROM call_log ORDER BY id");
  if (!read) {
    fail("cannot read the call log");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    CallLogRow row;
    row.id = sqlite3_column_int(read.get(), 0);
    row.kind = sqlite3_column_int(read.get(), 1);
    row.flags = sqlite3_column_int(read.get(), 2);
    row.startTime = sqlite3_column_int64(read.get(), 3);
    row.endTime = sqlite3_column_int64(read.get(), 4);
    row.time = sqlite3_column_int64(read.get(), 5);
    row.address = column(read.get(), 6);
    row.callableUrl = column(read.get(), 7);
    row.displayName = column(read.get(), 8);
    row.userName = column(read.get(), 9);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    fail("cannot read the call log");
    return false;
  }
  return true;
}

bool ProfileDatabase::writeCallLog(std::vector<CallLogRow>& rows) { return writeCallLog(rows, {}); }

bool ProfileDatabase::writeCallLog(std::vector<CallLogRow>& rows, const std::vector<int>& removals) {
  std::vector<int> added;  // rows that get their id here, unset again on failure
  const bool ok = transaction("cannot write the call log", [&] {
    if (!removals.empty()) {
      Statement remove(db_, "DELETE FROM call_log WHERE id = ?");
      if (!remove) return false;
      for (int id : removals) {
        sqlite3_bind_int(remove.get(), 1, id);
        const bool done = sqlite3_step(remove.get()) == SQLITE_DONE;
        sqlite3_reset(remove.get());
        if (!done) return false;
      }
    }
    Statement write(
        db_,
        "INSERT OR REPLACE INTO call_log (id, kind, flags, start_time, end_time, time, address, callable_url,"
        " display_name, user_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!write) return false;
    sqlite3_stmt* stmt = write.get();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      CallLogRow& row = rows[i];
      if (row.id > 0) {
        sqlite3_bind_int(stmt, 1, row.id);
      } else {
        sqlite3_bind_null(stmt, 1);
      }
      sqlite3_bind_int(stmt, 2, row.kind);
      sqlite3_bind_int(stmt, 3, row.flags);
      sqlite3_bind_int64(stmt, 4, row.startTime);
      sqlite3_bind_int64(stmt, 5, row.endTime);
      sqlite3_bind_int64(stmt, 6, row.time);
      const std::string* texts[] = {&row.address, &row.callableUrl, &row.displayName, &row.userName};
      for (int t = 0; t < 4; ++t) {
        sqlite3_bind_text(stmt, 7 + t, texts[t]->data(), static_cast<int>(texts[t]->size()), SQLITE_STATIC);
      }
      const bool done = sqlite3_step(stmt) == SQLITE_DONE;
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      if (!done) return false;
      if (row.id <= 0) {
        row.id = static_cast<int>(sqlite3_last_insert_rowid(db_));
        added.push_back(static_cast<int>(i));
      }
    }
    return true;
  });
  if (!ok) {
    for (int i : added) rows[static_cast<std::size_t>(i)].id = 0;
  }
  return ok;
}

bool ProfileDatabase::deleteCallLog(int id) {
  std::lock_guard<std::recursive_mutex> lock(writeMutex_);
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  Statement remove(db_, id < 0 ? "DELETE FROM call_log" : "DELETE FROM call_log WHERE id = ?");
  if (remove && id >= 0) sqlite3_bind_int(remove.get(), 1, id);
  if (!remove || sqlite3_step(remove.get()) != SQLITE_DONE) {
    fail("cannot remove from the call log");
    return false;
  }
  return true;
}

bool ProfileDatabase::runOnRow(const char* sql, const Key& key, const char* value, std::size_t size, bool asBlob) {
  // In the write-ahead log a single value needs no flush to the disk to
  // outlast the program: the full saves flush.
  exec("PRAGMA synchronous=NORMAL");
  struct FullSyncAgain {
    ProfileDatabase& db;
    ~FullSyncAgain() { db.exec("PRAGMA synchronous=FULL"); }
  } fullSyncAgain{*this};
  Statement statement(db_, sql);
  if (!statement) return false;
  sqlite3_bind_text(statement.get(), 1, key.first.data(), static_cast<int>(key.first.size()), SQLITE_STATIC);
  sqlite3_bind_text(statement.get(), 2, key.second.data(), static_cast<int>(key.second.size()), SQLITE_STATIC);
  if (value != nullptr) {
    const int length = static_cast<int>(size);
    if (asBlob) {
      sqlite3_bind_blob(statement.get(), 3, value, length, SQLITE_STATIC);
    } else {
      sqlite3_bind_text(statement.get(), 3, value, length, SQLITE_STATIC);
    }
  }
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

bool ProfileDatabase::putRow(const char* sql, const Key& key, const char* value, std::size_t size, bool asBlob) {
  std::lock_guard<std::recursive_mutex> lock(writeMutex_);
  if (db_ == nullptr) return false;
  if (!runOnRow(sql, key, value, size, asBlob)) {
    fail("cannot write " + key.first + "." + key.second);
    return false;
  }
  return true;
}

bool ProfileDatabase::putValue(const Key& key, const std::string& value) {
  return putRow("INSERT OR REPLACE INTO prefs (grp, key, value) VALUES (?, ?, ?)", key, value.data(), value.size(),
                false);
}

bool ProfileDatabase::putSecret(const Key& key, const WipedString& value) {
  return putRow("INSERT OR REPLACE INTO secrets (grp, key, value) VALUES (?, ?, ?)", key, value.data(), value.size(),
                true);
}

bool ProfileDatabase::erase(const Key& key) {
  std::lock_guard<std::recursive_mutex> lock(writeMutex_);
  if (db_ == nullptr) return false;
  if (!runOnRow("DELETE FROM prefs WHERE grp = ? AND key = ?", key, nullptr, 0, false) ||
      !runOnRow("DELETE FROM secrets WHERE grp = ? AND key = ?", key, nullptr, 0, false)) {
    fail("cannot remove " + key.first + "." + key.second);
    return false;
  }
  return true;
}

bool ProfileDatabase::checkpoint() {
  std::lock_guard<std::recursive_mutex> lock(writeMutex_);
  if (db_ == nullptr) return false;
  if (!exec("PRAGMA wal_checkpoint(TRUNCATE)")) {
    fail("cannot checkpoint");
    return false;
  }
  return true;
}

bool ProfileDatabase::loadMessages(const std::string& address, std::vector<MessageRow>& rows) {
  rows.clear();
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  Statement read(db_, "SELECT id, kind, flags, time, sender, text FROM im_log WHERE address = ? ORDER BY id");
  if (!read) {
    fail("cannot read the conversation history");
    return false;
  }
  sqlite3_bind_text(read.get(), 1, address.data(), static_cast<int>(address.size()), SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    MessageRow row;
    row.id = sqlite3_column_int(read.get(), 0);
    row.kind = sqlite3_column_int(read.get(), 1);
    row.flags = sqlite3_column_int(read.get(), 2);
    row.time = sqlite3_column_int64(read.get(), 3);
    row.sender = column(read.get(), 4);
    row.text = column(read.get(), 5);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    fail("cannot read the conversation history");
    return false;
  }
  return true;
}

bool ProfileDatabase::hasMessages(const std::string& address) {
  if (db_ == nullptr) return false;
  Statement read(db_, "SELECT 1 FROM im_log WHERE address = ? LIMIT 1");
  if (!read) return false;
  sqlite3_bind_text(read.get(), 1, address.data(), static_cast<int>(address.size()), SQLITE_STATIC);
  return sqlite3_step(read.get()) == SQLITE_ROW;
}

bool ProfileDatabase::writeMessages(const std::string& address, std::vector<MessageRow>& rows) {
  std::vector<std::size_t> added;  // rows that get their id here, unset again on failure
  const bool ok = transaction("cannot write the conversation history", [&] {
    Statement write(db_, "INSERT INTO im_log (address, kind, flags, time, sender, text) VALUES (?, ?, ?, ?, ?, ?)");
    if (!write) return false;
    sqlite3_stmt* stmt = write.get();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      MessageRow& row = rows[i];
      if (row.id > 0) continue;
      sqlite3_bind_text(stmt, 1, address.data(), static_cast<int>(address.size()), SQLITE_STATIC);
      sqlite3_bind_int(stmt, 2, row.kind);
      sqlite3_bind_int(stmt, 3, row.flags);
      sqlite3_bind_int64(stmt, 4, row.time);
      sqlite3_bind_text(stmt, 5, row.sender.data(), static_cast<int>(row.sender.size()), SQLITE_STATIC);
      sqlite3_bind_text(stmt, 6, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
      const bool done = sqlite3_step(stmt) == SQLITE_DONE;
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      if (!done) return false;
      row.id = static_cast<int>(sqlite3_last_insert_rowid(db_));
      added.push_back(i);
    }
    return true;
  });
  if (!ok) {
    for (std::size_t i : added) rows[i].id = 0;
  }
  return ok;
}

bool ProfileDatabase::deleteMessages(const std::string& address) {
  std::lock_guard<std::recursive_mutex> lock(writeMutex_);
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  Statement remove(db_, "DELETE FROM im_log WHERE address = ?");
  if (remove) sqlite3_bind_text(remove.get(), 1, address.data(), static_cast<int>(address.size()), SQLITE_STATIC);
  if (!remove || sqlite3_step(remove.get()) != SQLITE_DONE) {
    fail("cannot remove from the conversation history");
    return false;
  }
  return true;
}

}  // namespace Data
}  // namespace VRQ
