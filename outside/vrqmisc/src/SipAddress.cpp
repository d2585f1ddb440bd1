#include "vrqmisc/SipAddress.h"

#include <cwchar>
#include <cwctype>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace {

const wchar_t* const kSchemes[] = {L"sip:", L"sips:", L"tel:"};

int schemeOf(const std::wstring& address) {
  for (int i = 0; i < 3; ++i) {
    const std::wstring prefix = kSchemes[i];
    if (address.size() >= prefix.size() && equalsIgnoreCase(address.substr(0, prefix.size()), prefix)) return i;
  }
  return SipProtocol::None;
}

std::size_t schemeLength(const std::wstring& address) {
  const int scheme = schemeOf(address);
  return scheme == SipProtocol::None ? 0 : std::wcslen(kSchemes[scheme]);
}

// Without scheme and without parameters or headers.
std::wstring bare(const std::wstring& address) {
  std::wstring rest = removeSipUrlScheme(trim(address));
  const std::size_t end = rest.find_first_of(L";?>");
  return end == std::wstring::npos ? rest : rest.substr(0, end);
}

}  // namespace

std::wstring addSipUrlScheme(const std::wstring& address, int protocol) {
  if (schemeLength(address) != 0) return address;
  const int index = protocol >= SipProtocol::Sip && protocol <= SipProtocol::Tel ? protocol : SipProtocol::Sip;
  return kSchemes[index] + address;
}

std::wstring removeSipUrlScheme(const std::wstring& address) { return address.substr(schemeLength(address)); }

std::wstring extractUser(const std::wstring& address) {
  const std::wstring rest = bare(address);
  const std::size_t at = rest.find(L'@');
  return at == std::wstring::npos ? rest : rest.substr(0, at);
}

std::wstring extractDomain(const std::wstring& address) {
  const std::wstring rest = bare(address);
  const std::size_t at = rest.find(L'@');
  if (at == std::wstring::npos) return std::wstring();
  std::wstring domain = rest.substr(at + 1);
  const std::size_t colon = domain.find(L':');
  return colon == std::wstring::npos ? domain : domain.substr(0, colon);
}

bool equalsSipAddress(const std::wstring& a, const std::wstring& b) {
  return equalsIgnoreCase(extractUserAtDomain(a, true), extractUserAtDomain(b, true));
}

int getSipUrlScheme(const std::wstring& address) { return schemeOf(trim(address)); }

std::wstring getWstringFromSipAddressProtocol(int protocol, bool withSeparator) {
  if (protocol < SipProtocol::Sip || protocol > SipProtocol::Tel) return std::wstring();
  std::wstring text = kSchemes[protocol];
  if (!withSeparator) text.pop_back();
  return text;
}

std::wstring extractUserAtDomain(const std::wstring& address, bool withoutScheme) {
  const std::wstring user = extractUser(address);
  const std::wstring domain = extractDomain(address);
  std::wstring result = domain.empty() ? user : user + L"@" + domain;
  const int scheme = getSipUrlScheme(address);
  if (!withoutScheme && scheme != SipProtocol::None) result = kSchemes[scheme] + result;
  return result;
}

std::wstring removePhoneContext(const std::wstring& address) {
  std::wstring result = address;
  const std::wstring parameter = L";phone-context=";
  while (true) {
    const int at = findIgnoreCase(result, parameter);
    if (at < 0) return result;
    const std::size_t end = result.find_first_of(L";@>?", static_cast<std::size_t>(at) + 1);
    result.erase(static_cast<std::size_t>(at), end == std::wstring::npos ? std::wstring::npos : end - at);
  }
}

bool isPstnNumber(const std::wstring& address) {
  const std::wstring user = extractUser(address);
  bool digit = false;
  for (std::size_t i = 0; i < user.size(); ++i) {
    const wchar_t c = user[i];
    if (c >= L'0' && c <= L'9') {
      digit = true;
    } else if (!(c == L'+' && i == 0) && std::wcschr(L" -.()", c) == nullptr) {
      return false;
    }
  }
  return digit;
}

bool isPhoneUser(const std::wstring& address) {
  return getSipUrlScheme(address) == SipProtocol::Tel || findIgnoreCase(address, L";user=phone") >= 0 ||
         isPstnNumber(address);
}

std::wstring normalizePhoneNumber(const std::wstring& number) {
  std::wstring result;
  for (wchar_t c : trim(number)) {
    if ((c >= L'0' && c <= L'9') || c == L'*' || c == L'#' || (c == L'+' && result.empty())) result += c;
  }
  return result;
}

std::wstring getPrimaryContactFromNumber(const std::wstring& number) {
  const std::wstring text = trim(number);
  return isPstnNumber(text) && getSipUrlScheme(text) == SipProtocol::None ? normalizePhoneNumber(text) : text;
}

bool isContactNameValid(const std::wstring& contact) {
  const std::wstring text = trim(contact);
  if (text.empty()) return false;
  const std::wstring rest = removeSipUrlScheme(text);
  // Another scheme ("mailto:") is not a contact to call.
  if (getSipUrlScheme(text) == SipProtocol::None && rest.find(L':') < rest.find(L'@')) return false;
  bool letterOrDigit = false;
  for (wchar_t c : rest) {
    if (c < 0x20 || c == 0x7f || std::wcschr(L" \t\"<>", c) != nullptr) return false;
    letterOrDigit = letterOrDigit || std::iswalnum(static_cast<wint_t>(c));
  }
  if (!letterOrDigit) return false;
  const std::size_t at = rest.find(L'@');
  if (at == std::wstring::npos) return true;
  return at > 0 && at + 1 < rest.size() && rest.find(L'@', at + 1) == std::wstring::npos;
}

bool fixContactForCall(std::wstring& contact) {
  std::wstring text = trim(contact);
  const int scheme = getSipUrlScheme(text);
  const std::wstring bareText = removeSipUrlScheme(text);
  // A typed number may carry separators, which would make it look invalid.
  if (bareText.find(L'@') == std::wstring::npos && (scheme == SipProtocol::Tel || isPstnNumber(bareText))) {
    const std::wstring number = normalizePhoneNumber(bareText);
    if (number.empty() || number == L"+") return false;
    contact = scheme == SipProtocol::None ? number : getWstringFromSipAddressProtocol(scheme, true) + number;
    return true;
  }
  if (!isContactNameValid(text)) return false;
  contact = text;
  return true;
}

}  // namespace VRQ
