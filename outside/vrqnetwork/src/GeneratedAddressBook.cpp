// Address-book entries made from a count and a seed, so that a scenario of
// a few lines carries a company of thousands: the same entries every time.

#include <cstdio>

#include "ServerStoreScenario.h"

namespace VRQ {
namespace Net {

namespace {

const wchar_t* const kFirstNames[] = {
    L"Ada",    L"Bruno",  L"Chiara", L"Dmitri", L"Elena", L"Farid",  L"Greta",  L"Hugo",   L"Ines",   L"Jonas",
    L"Kaija",  L"Luca",   L"Maren",  L"Nils",   L"Olga",  L"Pavel",  L"Quinn",  L"Rosa",   L"Sami",   L"Tove",
    L"Ugo",    L"Vera",   L"Wim",    L"Xenia",  L"Yara",  L"Zoë",    L"Amélie", L"Björn",  L"Céline", L"Dörte",
    L"Emil",   L"Fiona",  L"Goran",  L"Hanna",  L"Ivo",   L"Jana",   L"Kurt",   L"Lena",   L"Milo",   L"Nora"};
const wchar_t* const kLastNames[] = {
    L"Andersen", L"Baptiste", L"Costa",   L"Dubois",   L"Eriksen", L"Ferreira", L"Gallo",   L"Hartmann",
    L"Ivanova",  L"Jensen",   L"Kowalski", L"Lindqvist", L"Moreau", L"Novak",    L"Olsen",   L"Petrov",
    L"Quintero", L"Rossi",    L"Schulz",  L"Tanaka",   L"Umarov",  L"Vidal",    L"Weber",   L"Xu",
    L"Young",    L"Zeller",   L"Åberg",   L"Brandão",  L"Castillo", L"Duarte",  L"Esposito", L"Fischer",
    L"García",   L"Horvat",   L"Ilić",    L"Jovanović", L"Keller",  L"Laine",   L"Müller",  L"Nieminen"};

// A small generator with a fixed sequence for a seed (xorshift32).
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::size_t below(std::size_t n) { return next() % n; }

 private:
  std::uint32_t state_;
};

std::wstring lowerAscii(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c >= L'A' && c <= L'Z') out += static_cast<wchar_t>(c - L'A' + L'a');
    else if (c < 0x80) out += c;
  }
  return out;
}

std::wstring number(Sequence& seq, const wchar_t* prefix) {
  wchar_t digits[16];
  std::swprintf(digits, 16, L"%03u %04u", static_cast<unsigned>(seq.below(1000)),
                static_cast<unsigned>(seq.below(10000)));
  return std::wstring(prefix) + digits;
}

}  // namespace

std::vector<Opi::Contact> generateBook(std::size_t count, std::uint32_t seed, const std::wstring& domain,
                                   std::size_t pictures, const std::wstring& pictureBase) {
  constexpr std::size_t kFirst = sizeof(kFirstNames) / sizeof(kFirstNames[0]);
  constexpr std::size_t kLast = sizeof(kLastNames) / sizeof(kLastNames[0]);
  Sequence seq(seed);
  std::vector<Opi::Contact> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    Opi::Contact e;
    e.firstName = kFirstNames[seq.below(kFirst)];
    e.lastName = kLastNames[seq.below(kLast)];
    // The running number keeps addresses apart when names repeat.
    const std::wstring user = lowerAscii(e.firstName) + L"." + lowerAscii(e.lastName) + std::to_wstring(i + 1);
    e.entryID = L"gab-" + std::to_wstring(seed) + L"-" + std::to_wstring(i + 1);
    e.nickname = e.firstName + L" " + e.lastName.substr(0, 1) + L". (" + std::to_wstring(i + 1) + L")";
    e.sipAddress = L"sip:" + user + L"@" + domain;
    e.email = user + L"@" + domain;
    e.businessPhone = number(seq, L"+1 555 ");
    e.mobilePhone = number(seq, L"+1 556 ");
    if (seq.below(3) == 0) e.homePhone = number(seq, L"+1 557 ");
    if (seq.below(5) == 0) e.fax = number(seq, L"+1 558 ");
    if (seq.below(7) == 0) e.pager = number(seq, L"+1 559 ");
    // The first entries have pictures, numbered from 1.
    if (i < pictures && !pictureBase.empty()) e.photoURL = pictureBase + std::to_wstring(i % 16 + 1) + L".png";
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace Net
}  // namespace VRQ
