// The call log's store: 10,000 calls added one by one through the call
// logger (written behind, a batch per transaction, the last when the log is
// serialized) and read back through the begin and end ranges, against the
// same rows (the call log's ten columns) written to a bare SQLite table in
// one transaction and read back. Goal: at most 2 times the bare table.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchPair.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqdata/SessionLog.h"

namespace {

constexpr int kEntries = 10000;

struct Folder {
  Folder() {
    char pattern[] = "/tmp/quenby-calllog-store-bench-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

VRQ::Data::CallLogger::CallParty partyOf(int i) {
  VRQ::Data::CallLogger::CallParty call;
  call.address = L"sip:user" + std::to_wstring(i % 3000) + L"@example.com";
  call.callableUrl = call.address;
  call.displayName = L"Person " + std::to_wstring(i % 3000);
  call.incoming = i % 2 == 0;
  return call;
}

// Adds the calls through a call logger over a fresh profile database and
// reads them back; the number of entries read.
long throughCallLogger(const std::string& file) {
  std::filesystem::remove(file);
  VRQ::Data::ProfileDatabase database;
  database.open(file);
  VRQ::Data::CallLogger log;
  log.attach(&database);
  log.setMaxEntriesPerDirection(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    VRQ::Data::CallLogger::CallLogEntry entry = VRQ::Data::createCallLogEntry(partyOf(i));
    log.addCallLogEntry(entry);
  }
  log.serialize();
  long read = 0;
  for (auto it = log.getIncomingCallBegin(); it != log.getIncomingCallEnd(); ++it) read += it->second.getID() > 0;
  for (auto it = log.getOutgoingCallBegin(); it != log.getOutgoingCallEnd(); ++it) read += it->second.getID() > 0;
  return read;
}

// The same rows in a bare table with the same durability settings, one
// transaction, read back.
long bareSqlite(const std::string& file) {
  std::filesystem::remove(file);
  std::filesystem::remove(file + "-wal");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE t (id INTEGER PRIMARY KEY, kind INTEGER, flags INTEGER, start_time INTEGER,"
               " end_time INTEGER, time INTEGER, address TEXT, callable_url TEXT, display_name TEXT, user_name TEXT);"
               "BEGIN IMMEDIATE",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO t (kind, flags, start_time, end_time, time, address, callable_url, display_name,"
                     " user_name) VALUES (0, ?, ?, 0, ?, ?, ?, ?, ?)",
                     -1, &insert, nullptr);
  for (int i = 0; i < kEntries; ++i) {
    const std::string user = "user" + std::to_string(i % 3000);
    const std::string address = "sip:" + user + "@example.com";
    const std::string name = "Person " + std::to_string(i % 3000);
    sqlite3_bind_int(insert, 1, i % 2);
    sqlite3_bind_int64(insert, 2, 1000 + i);
    sqlite3_bind_int64(insert, 3, 1000 + i);
    sqlite3_bind_text(insert, 4, address.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 5, address.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 6, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 7, user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, kind, flags, start_time, end_time, time, address, callable_url, display_name, user_name"
                     " FROM t ORDER BY id", -1, &select, nullptr);
  long read = 0;
  while (sqlite3_step(select) == SQLITE_ROW) read += sqlite3_column_int(select, 0) > 0;
  sqlite3_finalize(select);
  sqlite3_close(db);
  return read;
}

void BM_CallLogAddAndReadBack(benchmark::State& state) {
  Folder folder;
  const std::string logFile = folder.path + "/profile.db";
  const std::string bareFile = folder.path + "/bare.db";
  for (auto _ : state) {
    auto subject = [&] { benchmark::DoNotOptimize(throughCallLogger(logFile)); };
    auto baseline = [&] { benchmark::DoNotOptimize(bareSqlite(bareFile)); };
    bench::reportPair(state, bench::comparePair(subject, baseline, 1, 1, 3), 2.0, true);
  }
}
BENCHMARK(BM_CallLogAddAndReadBack)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
