#include "vrqdata/ProfileDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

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
  const std::time_t now = std::time(nullptr);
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

// A file SQLite cannot take as a database of its own: damaged pages, no
// database at all, or a header whose format no SQLite knows (which SQLite
// reports as a plain error). A full disk, a locked or unreadable file is
// no damage: that file stays where it is.
bool isCorruption(sqlite3* db, int code) {
  const int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT) return true;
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
  if (db_ != nullptr) lastError_ += std::string(": ") + sqlite3_errmsg(db_);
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
    lastError_ = "cannot create " + path;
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
  rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA secure_delete=ON;", nullptr, nullptr,
                    &message);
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
  if (version == 0) {
    const std::string insert = "INSERT INTO schema_version (version) VALUES (" + std::to_string(kSchemaVersion) + ")";
    if (!exec(insert.c_str())) {
      fail("cannot write the schema version");
      return false;
    }
  } else if (version > kSchemaVersion) {
    lastError_ = "made by a newer version (schema " + std::to_string(version) + ")";
    VRQ_TRACE_ERROR("Profile database " << path << ": " << lastError_);
    return false;
  }
  return true;
}

bool ProfileDatabase::open(const std::string& path) {
  close();
  path_ = path;
  lastError_.clear();
  corruptCopy_.clear();
  bool corrupt = false;
  if (openFile(path, corrupt)) return true;
  close();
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

bool ProfileDatabase::save(const Values& values, const Secrets& secrets) {
  if (db_ == nullptr) {
    lastError_ = "not open";
    return false;
  }
  if (!exec("BEGIN IMMEDIATE")) {
    fail("cannot begin a transaction");
    return false;
  }
  const bool ok = exec("DELETE FROM prefs") && exec("DELETE FROM secrets") &&
                  insertRows(db_, "INSERT INTO prefs (grp, key, value) VALUES (?, ?, ?)", values, false) &&
                  insertRows(db_, "INSERT INTO secrets (grp, key, value) VALUES (?, ?, ?)", secrets, true);
  if (!ok || !exec("COMMIT")) {
    fail("cannot save");
    exec("ROLLBACK");
    return false;
  }
  return true;
}

bool ProfileDatabase::checkpoint() {
  if (db_ == nullptr) return false;
  if (!exec("PRAGMA wal_checkpoint(TRUNCATE)")) {
    fail("cannot checkpoint");
    return false;
  }
  return true;
}

}  // namespace Data
}  // namespace VRQ
