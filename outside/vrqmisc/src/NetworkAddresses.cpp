#include "vrqmisc/NetworkAddresses.h"

#include <arpa/inet.h>

#include <cwctype>
#include <fstream>
#include <sstream>

namespace VRQ {

namespace {

bool isPort(const std::wstring& text) {
  if (text.empty() || text.size() > 5) return false;
  long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
  }
  return value >= 1 && value <= 65535;
}

bool isAscii(const std::wstring& text) {
  for (wchar_t c : text)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

bool isLiteral(const std::wstring& text, int family) {
  if (!isAscii(text)) return false;
  const std::string narrow(text.begin(), text.end());
  unsigned char buffer[16];
  return ::inet_pton(family, narrow.c_str(), buffer) == 1;
}

bool isHostName(const std::wstring& text) {
  if (text.empty() || text.size() > 253) return false;
  std::size_t label = 0;
  bool allDigits = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'.') {
      if (label == 0 || text[i - 1] == L'-') return false;
      label = 0;
      continue;
    }
    const bool letterOrDigit = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    if (!letterOrDigit && !(c == L'-' && label > 0)) return false;
    if (c < L'0' || c > L'9') allDigits = false;
    if (++label > 63) return false;
  }
  // Digits and dots alone are a malformed IPv4 address, not a name.
  return label > 0 && text.back() != L'-' && !allDigits;
}

}  // namespace

bool validateProxyAddress(const std::wstring& address) {
  if (address.empty()) return false;
  if (address.front() == L'[') {
    const std::size_t close = address.find(L']');
    if (close == std::wstring::npos || !isLiteral(address.substr(1, close - 1), AF_INET6)) return false;
    if (close + 1 == address.size()) return true;
    return address[close + 1] == L':' && isPort(address.substr(close + 2));
  }
  if (isLiteral(address, AF_INET6)) return true;
  std::wstring host = address;
  const std::size_t colon = address.find(L':');
  if (colon != std::wstring::npos) {
    if (!isPort(address.substr(colon + 1))) return false;
    host = address.substr(0, colon);
  }
  return isLiteral(host, AF_INET) || isHostName(host);
}

std::string getDNSServer(const std::string& resolverConfiguration) {
  std::ifstream file(resolverConfiguration);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string keyword;
    std::string server;
    if (words >> keyword >> server && keyword == "nameserver") return server;
  }
  return std::string();
}

std::string getDNSServer() { return getDNSServer("/etc/resolv.conf"); }

}  // namespace VRQ
