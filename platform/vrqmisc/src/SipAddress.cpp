#include "vrqmisc/SipAddress.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace {

// Indexed by the SipProtocol values, so the order must follow that enum.
const wchar_t* const kSchemes[] = {L"sip:", L"sips:", L"tel:"};

std::size_t schemeLength(const std::wstring& address) {
  for (const wchar_t* scheme : kSchemes) {
    const std::wstring prefix = scheme;
    // The colon is part of the prefix, so "sip:" does not match the start of a "sips:" address.
    if (address.size() >= prefix.size() && equalsIgnoreCase(address.substr(0, prefix.size()), prefix)) {
      return prefix.size();
    }
  }
  return 0;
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
  // A protocol outside 0 to 2 counts as Sip, which keeps the index within the table.
  const int index = protocol >= SipProtocol::Sip && protocol <= SipProtocol::Tel ? protocol : SipProtocol::Sip;
  return kSchemes[index] + address;
}

std::wstring removeSipUrlScheme(const std::wstring& address) { return address.substr(schemeLength(address)); }

std::wstring getUserFromSipUri(const std::wstring& address) {
  const std::wstring rest = bare(address);
  const std::size_t at = rest.find(L'@');
  return at == std::wstring::npos ? rest : rest.substr(0, at);
}

std::wstring getDomainFromSipUri(const std::wstring& address) {
  const std::wstring rest = bare(address);
  const std::size_t at = rest.find(L'@');
  if (at == std::wstring::npos) return std::wstring();
  std::wstring domain = rest.substr(at + 1);
  const std::size_t colon = domain.find(L':');
  return colon == std::wstring::npos ? domain : domain.substr(0, colon);
}

bool sameSipAddress(const std::wstring& a, const std::wstring& b) { return equalsIgnoreCase(bare(a), bare(b)); }

}  // namespace VRQ
