// A directory search with a field filter over 5,000 contacts, against a plain
// loop comparing the same lower-cased fields: the filter's rules (accents,
// numbers by their digits, addresses without scheme) may cost at most twice
// the bare comparison.

#include <benchmark/benchmark.h>

#include <cwctype>
#include <string>
#include <vector>

#include "BenchPair.h"
#include "vrqdata/Directory.h"

namespace {

using VRQ::Data::Directory;

// The searches below name contact 4999, the last one added, so a smaller count here would leave
// them finding nothing.
constexpr int kContacts = 5000;

// The same contacts go into the directory and into a plain vector, so both sides of a pair search
// the same fields.
struct Data {
  Data() {
    directory.setMaxContacts(kContacts, kContacts);
    Directory::ContactList batch;
    for (int i = 0; i < kContacts; ++i) {
      Directory::Contact contact;
      contact.nickname = L"Contact " + std::to_wstring(i);
      contact.firstName = L"First" + std::to_wstring(i);
      contact.lastName = L"Lást" + std::to_wstring(i);
      contact.primaryContact = L"sip:contact" + std::to_wstring(i) + L"@example.com";
      // Contact 4999 gets "+49 170 1004999", the number the phone case looks for.
      contact.mobile = L"+49 170 " + std::to_wstring(1000000 + i);
      batch.push_back(contact);
      plain.push_back(contact);
    }
    directory.addContacts(batch);
  }
  Directory directory;
  std::vector<Directory::Contact> plain;
};

// Built on the first call, shared by the four cases and never deleted, so a case must leave it
// unchanged.
Data& data() {
  static Data* const shared = new Data;
  return *shared;
}

std::wstring lower(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

// The least a search of these fields does: each field lower-cased and
// searched, the found contacts copied.
Directory::ContactList plainSearch(const std::vector<Directory::Contact>& contacts, const std::wstring& text,
                                   unsigned fields) {
  const std::wstring wanted = lower(text);
  Directory::ContactList out;
  for (const Directory::Contact& c : contacts) {
    bool found = false;
    // The bits choose what is searched: 32 the nickname, 4 the SIP address, 2 the five phone
    // numbers. Once found is set the remaining fields are skipped, and a contact is copied once
    // however many fields match.
    if (fields & 32) found = lower(c.nickname).find(wanted) != std::wstring::npos;
    // Bit 1 is part of both 9 (8 + 1) and 17 (16 + 1), so fields = 1 searches first and last
    // names, while 8 or 16 alone searches just one of them.
    if (!found && (fields & 9)) found = lower(c.firstName).find(wanted) != std::wstring::npos;
    if (!found && (fields & 17)) found = lower(c.lastName).find(wanted) != std::wstring::npos;
    if (!found && (fields & 4)) found = lower(c.primaryContact).find(wanted) != std::wstring::npos;
    if (!found && (fields & 2))
      for (const std::wstring* phone : {&c.businessPhoneNumber, &c.homePhoneNumber, &c.mobile, &c.pager, &c.fax})
        if (!found) found = lower(*phone).find(wanted) != std::wstring::npos;
    if (found) out.push_back(c);
  }
  return out;
}

void BM_FieldFilter(benchmark::State& state, unsigned fields, const wchar_t* text) {
  // Fetched before the loop, so that building the contacts stays out of the measured pair.
  Data& d = data();
  for (auto _ : state) {
    const bench::PairResult r = bench::comparePair(
        [&] { benchmark::DoNotOptimize(d.directory.getContacts(Directory::FieldFilter(fields, text)).size()); },
        [&] { benchmark::DoNotOptimize(plainSearch(d.plain, text, fields).size()); }, 5, 5);
    bench::reportPair(state, r, 2.0, true);
  }
}
// Only the last contact matches, by its first name; for the other 4,999 the plain loop lower-cases
// and searches all nine fields.
BENCHMARK_CAPTURE(BM_FieldFilter, all_fields, 63u, L"first4999")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FieldFilter, name, 1u, L"lást4999")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FieldFilter, sip_address, 4u, L"contact4999@")->Unit(benchmark::kMillisecond)->Iterations(1);
// Written with the space as stored, since the plain loop compares characters, not digits.
BENCHMARK_CAPTURE(BM_FieldFilter, phone, 2u, L"170 1004999")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
