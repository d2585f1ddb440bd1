// The search boxes' matching search and the recent lists over a call log of
// 50,000 entries and a directory of 5,000 contacts. A search must end well
// inside the half second the boxes wait after typing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "vrqdata/Directory.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/KeswinIni.h"

namespace {

constexpr int kEntries = 50000;
constexpr int kContacts = 5000;
constexpr int kParties = 3000;  // a party calls again now and then

struct Data {
  Data() {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nPlusPrefixReplacement=00\n");
    char pattern[] = "/tmp/quenby-calllog-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    database.open(folder + "/profile.db");
    // The searches run over the log in memory; the stored copy is written in
    // one go here (a transaction per entry would take minutes of syncs).
    log.attach(nullptr);
    std::vector<VRQ::Data::ProfileDatabase::CallLogRow> rows;
    for (int i = 0; i < kEntries; ++i) {
      const int party = (i * 7919) % kParties;
      VRQ::Data::CallLogger::CallParty call;
      call.address = L"sip:user" + std::to_wstring(party) + L"@example.com";
      call.callableUrl = party % 3 == 0 ? L"+4989" + std::to_wstring(100000 + party) : call.address;
      call.callableProtocol = party % 3 == 0 ? 2 : 0;
      call.displayName = L"Person " + std::to_wstring(party);
      call.incoming = i % 2 == 0;
      VRQ::Data::CallLogger::CallLogEntry entry = VRQ::Data::createCallLogEntry(call);
      log.addCallLogEntry(entry);
      VRQ::Data::ProfileDatabase::CallLogRow row;
      row.flags = call.incoming ? 1 : 0;
      row.address = "sip:user" + std::to_string(party) + "@example.com";
      row.callableUrl = row.address;
      row.displayName = "Person " + std::to_string(party);
      row.startTime = row.time = entry.time;
      rows.push_back(row);
    }
    database.writeCallLog(rows);
    stored.attach(&database);
    directory.setMaxContacts(kContacts, kContacts);
    for (int i = 0; i < kContacts; ++i) {
      VRQ::Data::Directory::Contact contact;
      contact.nickname = L"Contact " + std::to_wstring(i);
      contact.firstName = L"First" + std::to_wstring(i);
      contact.lastName = L"Last" + std::to_wstring(i);
      contact.primaryContact = L"sip:contact" + std::to_wstring(i) + L"@example.com";
      contact.mobile = L"+49 170 " + std::to_wstring(1000000 + i);
      directory.addContact(contact);
    }
  }
  ~Data() {
    VRQ::Data::KeswinIni::instance().reset();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  VRQ::Data::ProfileDatabase database;
  VRQ::Data::CallLogger log;
  VRQ::Data::CallLogger stored;
  VRQ::Data::Directory directory;
};

Data& data() {
  static Data* const shared = new Data;
  return *shared;
}

// What the search boxes run after typing: the directory and both call-log
// queries, 10 each. A rare text walks the whole log.
void BM_MatchingSearch(benchmark::State& state, const wchar_t* text) {
  Data& d = data();
  for (auto _ : state) {
    VRQ::Data::Directory::ContactList directory, received, placed;
    d.directory.getMatchingResults(text, 10, directory);
    d.log.getMatchingResults(text, 10, received, true);
    d.log.getMatchingResults(text, 10, placed, false);
    benchmark::DoNotOptimize(directory.size() + received.size() + placed.size());
  }
}
BENCHMARK_CAPTURE(BM_MatchingSearch, common, L"user1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchingSearch, plus_replaced, L"00498910")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchingSearch, no_match, L"nobody")->Unit(benchmark::kMillisecond);

void BM_RecentLists(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.log.getRecentCallers(10).size() + d.log.getRecentCallees(10).size());
  }
}
BENCHMARK(BM_RecentLists)->Unit(benchmark::kMicrosecond);

void BM_MissedCallCount(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) benchmark::DoNotOptimize(d.log.getNewMissedCallsCount());
}
BENCHMARK(BM_MissedCallCount)->Unit(benchmark::kMicrosecond);

// One logged call: created, started, answered, ended, each its own transaction.
void BM_LoggedCall(benchmark::State& state) {
  Data& d = data();
  VRQ::Data::CallLogger::CallParty call;
  call.address = L"sip:new@example.com";
  call.incoming = true;
  for (auto _ : state) {
    VRQ::Data::CallLogger::CallLogEntry entry = VRQ::Data::createCallLogEntry(call);
    const int id = d.stored.addCallLogEntry(entry);
    d.stored.setCallStartTime(id, true, 10);
    d.stored.setCallAnswered(id, true);
    d.stored.setCallEndTime(id, true, 20);
  }
}
BENCHMARK(BM_LoggedCall)->Unit(benchmark::kMillisecond);

void BM_LoadLog(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    VRQ::Data::CallLogger fresh;
    fresh.attach(&d.database);
    benchmark::DoNotOptimize(fresh.getMissedCallsCount());
  }
}
BENCHMARK(BM_LoadLog)->Unit(benchmark::kMillisecond);

}  // namespace
