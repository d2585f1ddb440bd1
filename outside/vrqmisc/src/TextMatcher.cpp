#include "vrqmisc/TextMatcher.h"

#include <cwctype>

#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Data {
namespace {

// The base letters of U+00E0 to U+00FF; '\0' where there is none.
const wchar_t kLatin1Bases[] = L"aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y";

wchar_t lowerChar(wchar_t c) {
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
  // Capitals of Latin-1 (but the multiplication sign), whatever the locale
  // says.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 0x20);
  return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// Lower case without the accents of Latin-1 letters: what searches compare.
std::wstring foldForSearch(const std::wstring& text) {
  std::wstring result(text);
  for (wchar_t& c : result) {
    c = lowerChar(c);
    if (c >= 0xE0 && c <= 0xFF && kLatin1Bases[c - 0xE0] != L'\0') c = kLatin1Bases[c - 0xE0];
  }
  return result;
}

std::wstring digitsOf(const std::wstring& text) {
  std::wstring digits;
  for (wchar_t c : text)
    if (c >= L'0' && c <= L'9') digits += c;
  return digits;
}

// A typed phone number: digits among blanks, dashes, dots, brackets and
// slashes, perhaps after a "+".
bool isTypedNumber(const std::wstring& text) {
  bool digit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      digit = true;
    } else if (c == L'+') {
      if (digit) return false;
    } else if (std::wstring(L" -.()/").find(c) == std::wstring::npos) {
      return false;
    }
  }
  return digit;
}

// The address from past its scheme ("sip:", "sips:", "tel:", any case).
std::size_t schemeLength(const std::wstring& address) {
  for (const wchar_t* scheme : {L"sip:", L"sips:", L"tel:"}) {
    std::size_t n = 0;
    while (scheme[n] != L'\0' && n < address.size() && lowerChar(address[n]) == scheme[n]) ++n;
    if (scheme[n] == L'\0') return n;
  }
  return 0;
}

std::wstring withoutScheme(const std::wstring& address) { return address.substr(schemeLength(address)); }

}  // namespace

std::wstring foldCase(const std::wstring& text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = lowerChar(c);
  return result;
}

TextMatcher::TextMatcher(const std::wstring& text) {
  if (text.empty()) return;
  forms_.push_back(foldForSearch(text));
  const std::wstring replacement = foldForSearch(KeswinIni::instance().getPlusPrefixReplacement());
  if (replacement.empty()) return;
  const std::wstring typed = forms_[0];  // a copy: the vector grows below
  if (typed[0] == L'+') forms_.push_back(replacement + typed.substr(1));
  if (typed.size() > replacement.size() && typed.compare(0, replacement.size(), replacement) == 0) {
    forms_.push_back(L"+" + typed.substr(replacement.size()));
  }
}

bool TextMatcher::matches(const std::wstring& field, std::size_t from) const {
  if (field.size() <= from || forms_.empty()) return false;
  const std::wstring value = foldForSearch(field);  // folding keeps every position
  for (const std::wstring& form : forms_) {
    if (value.find(form, from) != std::wstring::npos) return true;
  }
  return false;
}

std::wstring comparableNumber(const std::wstring& number) {
  std::wstring digits = normalizePhoneNumber(extractUser(number));
  const std::wstring replacement = normalizePhoneNumber(KeswinIni::instance().getPlusPrefixReplacement());
  if (!digits.empty() && digits[0] == L'+' && !replacement.empty()) digits = replacement + digits.substr(1);
  return digits;
}

FieldMatcher::FieldMatcher(const std::wstring& text, unsigned fields)
    : fields_(fields),
      everything_(text.empty()),
      spansNames_(text.find(L' ') != std::wstring::npos),
      text_(text),
      sipText_(withoutScheme(text)) {
  if (!(fields & SearchPhone) || !isTypedNumber(text)) return;
  const std::wstring digits = digitsOf(text);
  digitForms_.push_back(digits);
  // "0044 20" finds "+44 20": the digits without the dialled replacement.
  const std::wstring replacement = digitsOf(KeswinIni::instance().getPlusPrefixReplacement());
  if (!replacement.empty() && digits.size() > replacement.size() && digits.compare(0, replacement.size(), replacement) == 0)
    digitForms_.push_back(digits.substr(replacement.size()));
}

bool FieldMatcher::matchesNumber(const std::wstring& number) const {
  const std::wstring digits = digitsOf(number);
  if (digits.empty()) return false;
  for (const std::wstring& form : digitForms_)
    if (digits.find(form) != std::wstring::npos) return true;
  return false;
}

bool FieldMatcher::matches(const SearchableEntry& entry) const {
  if (everything_) return true;
  auto in = [](const TextMatcher& matcher, const std::wstring* field) {
    return field != nullptr && matcher.matches(*field);
  };
  if ((fields_ & SearchNickname) && in(text_, entry.nickname)) return true;
  if ((fields_ & (SearchFirstName | SearchName)) && in(text_, entry.firstName)) return true;
  if ((fields_ & (SearchLastName | SearchName)) && in(text_, entry.lastName)) return true;
  // Only a text with a blank can span both names.
  if ((fields_ & SearchName) && spansNames_ && entry.firstName != nullptr && entry.lastName != nullptr &&
      !entry.firstName->empty() && !entry.lastName->empty() && text_.matches(*entry.firstName + L" " + *entry.lastName))
    return true;
  if ((fields_ & SearchSipAddress) && entry.sipAddress != nullptr && sipText_.matches(*entry.sipAddress, schemeLength(*entry.sipAddress)))
    return true;
  for (const std::wstring* phone : entry.phones)
    if (!digitForms_.empty() && phone != nullptr && matchesNumber(*phone)) return true;
  return false;
}

}  // namespace Data
}  // namespace VRQ
