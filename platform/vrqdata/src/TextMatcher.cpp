/*
 * Finds typed text in fields by folding both to lower case and searching for a substring. The
 * constructor works out the alternative spellings once, and matches tries each of them on a field.
 * comparableNumber instead brings a number to one spelling.
 */
#include "TextMatcher.h"

#include <cwctype>

#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Data {

std::wstring foldCase(const std::wstring& text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return result;
}

TextMatcher::TextMatcher(const std::wstring& text) {
  if (text.empty()) return;
  forms_.push_back(foldCase(text));
  const std::wstring replacement = foldCase(KeswinIni::instance().getPlusPrefixReplacement());
  if (replacement.empty()) return;
  const std::wstring typed = forms_[0];  // a copy: the vector grows below
  if (typed[0] == L'+') forms_.push_back(replacement + typed.substr(1));
  // With "00" as the replacement, "0049" is also searched as "+49". The size test keeps a bare
  // "00" from becoming a lone "+", which would match any field with a plus.
  if (typed.size() > replacement.size() && typed.compare(0, replacement.size(), replacement) == 0) {
    forms_.push_back(L"+" + typed.substr(replacement.size()));
  }
}

bool TextMatcher::matches(const std::wstring& field) const {
  if (field.empty() || forms_.empty()) return false;
  const std::wstring value = foldCase(field);
  for (const std::wstring& form : forms_) {
    if (value.find(form) != std::wstring::npos) return true;
  }
  return false;
}

std::wstring comparableNumber(const std::wstring& number) {
  std::wstring digits = normalizePhoneNumber(extractUser(number));
  const std::wstring replacement = normalizePhoneNumber(KeswinIni::instance().getPlusPrefixReplacement());
  // With "00", a number normalised to "+4930" becomes "004930".
  if (!digits.empty() && digits[0] == L'+' && !replacement.empty()) digits = replacement + digits.substr(1);
  return digits;
}

}  // namespace Data
}  // namespace VRQ
