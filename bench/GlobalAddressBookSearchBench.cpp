// A search by name in a global address book of 5,000 entries, as the
// service answers it, against a plain loop comparing the same lower-cased
// fields of the same entries: the matcher's rules (accents, names spanning
// first and last) may cost at most twice the bare comparison.

#include <benchmark/benchmark.h>

#include <cwctype>
#include <string>
#include <vector>

#include "BenchPair.h"
#include "vrqmisc/TextMatcher.h"
#include "vrqnetwork/ServerStore.h"

namespace {

using VRQ::Net::Opi::Contact;

const std::vector<Contact>& book() {
  static const std::vector<Contact>* const shared =
      new std::vector<Contact>(VRQ::Net::generateBook(5000, 7, L"corp.test", 0, L""));
  return *shared;
}

std::wstring lower(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

// The least a name search does: first and last name lower-cased and
// searched, the found entries copied, up to the same limit.
std::vector<Contact> plainSearch(const std::vector<Contact>& entries, const std::wstring& text, std::size_t limit) {
  const std::wstring wanted = lower(text);
  std::vector<Contact> out;
  for (const Contact& c : entries) {
    if (out.size() >= limit) break;
    if (lower(c.firstName).find(wanted) != std::wstring::npos || lower(c.lastName).find(wanted) != std::wstring::npos)
      out.push_back(c);
  }
  return out;
}

void BM_NameSearch(benchmark::State& state, const wchar_t* text) {
  const std::vector<Contact>& entries = book();
  for (auto _ : state) {
    const bench::PairResult r = bench::comparePair(
        [&] {
          benchmark::DoNotOptimize(VRQ::Net::searchAddressBook(entries, VRQ::Data::SearchName, text, 100).size());
        },
        [&] { benchmark::DoNotOptimize(plainSearch(entries, text, 100).size()); }, 5, 5);
    bench::reportPair(state, r, 2.0, true);
  }
}
// Nobody of that name: every entry is compared.
BENCHMARK_CAPTURE(BM_NameSearch, absent, L"quartermaine")->Unit(benchmark::kMillisecond)->Iterations(1);
// A rare name: a few dozen found, every entry compared.
BENCHMARK_CAPTURE(BM_NameSearch, rare, L"zeller")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
