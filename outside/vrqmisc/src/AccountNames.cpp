/*
 * Judges user names and proxy addresses by their form alone; nothing is resolved or looked up. A
 * proxy address passes as an IPv4 literal, an IPv6 literal with or without brackets, or a host
 * name. The character tests are plain ASCII ranges, so the locale has no influence on the answer.
 */
#include "vrqmisc/AccountNames.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace VRQ {

namespace {

const unsigned kMaxUserNameLength = 64;
// A name in the domain system: 253 characters, 63 a label.
const size_t kMaxHostNameLength = 253;
const size_t kMaxLabelLength = 63;

bool isAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool isAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isAsciiAlnum(wchar_t c) { return isAsciiLetter(c) || isAsciiDigit(c); }

// NUL is refused along with everything beyond ASCII: inet_pton reads only up to the first NUL and
// would judge just the part before it.
bool isAscii(const std::wstring& text) {
  for (wchar_t c : text)
    if (c <= 0 || c > 0x7E) return false;
  return true;
}

bool isAddressOf(int family, const std::wstring& text) {
  if (text.empty() || !isAscii(text)) return false;
  const std::string narrow(text.begin(), text.end());
  // Sized for IPv6, the larger of the two results; only the success of the parse is used.
  unsigned char bytes[sizeof(in6_addr)];
  return ::inet_pton(family, narrow.c_str(), bytes) == 1;
}

bool isHostName(const std::wstring& name) {
  if (name.empty() || name.size() > kMaxHostNameLength) return false;
  size_t start = 0;
  bool lastAllDigits = false;
  while (true) {
    const size_t end = name.find(L'.', start);
    const std::wstring label = name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    // Two dots in a row or a dot at either end give an empty label and fail here.
    if (label.empty() || label.size() > kMaxLabelLength) return false;
    if (label.front() == L'-' || label.back() == L'-') return false;
    // Starts anew for each label, so only the last one decides: "10.example" passes, "example.10"
    // does not.
    lastAllDigits = true;
    for (wchar_t c : label) {
      if (!isAsciiAlnum(c) && c != L'-') return false;
      if (!isAsciiDigit(c)) lastAllDigits = false;
    }
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  // "1.2.3.400" is a mistyped address, not a name.
  return !lastAllDigits;
}

}  // namespace

unsigned getMaxUserNameLength() { return kMaxUserNameLength; }

bool isValidUserName(const std::wstring& name) {
  if (name.empty() || name.size() > kMaxUserNameLength || !isAsciiAlnum(name.front())) return false;
  for (wchar_t c : name)
    if (!isAsciiAlnum(c) && c != L'-' && c != L'_' && c != L'.') return false;
  return true;
}

bool validateProxyAddress(const std::wstring& address) {
  // Brackets are for IPv6 only: a host name or an IPv4 literal inside them fails.
  if (address.size() > 2 && address.front() == L'[' && address.back() == L']')
    return isAddressOf(AF_INET6, address.substr(1, address.size() - 2));
  return isAddressOf(AF_INET, address) || isAddressOf(AF_INET6, address) || isHostName(address);
}

}  // namespace VRQ
