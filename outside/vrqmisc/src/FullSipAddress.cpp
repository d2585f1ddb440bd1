/*
 * Holds one typed address, trimmed of outer blanks, and gives it out as a full SIP URL or as a
 * plain phone number. The text is classified anew at each call by the SipAddress helpers; nothing
 * but the text is stored. An empty address stays empty throughout and is not valid.
 */
#include "vrqmisc/FullSipAddress.h"

#include <cwctype>

#include "vrqmisc/SipAddress.h"

namespace VRQ {

namespace {

std::wstring trimmed(const std::wstring& text) {
  std::wstring::size_type begin = 0, end = text.size();
  while (begin < end && std::iswspace(text[begin])) ++begin;
  while (end > begin && std::iswspace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

FullSipAddress::FullSipAddress(const std::wstring& address) : address_(trimmed(address)) {}

FullSipAddress::FullSipAddress(const std::wstring& address, int protocol) : address_(trimmed(address)) {
  // Without this test a blank input would become a bare scheme and no longer count as empty.
  if (!address_.empty()) address_ = addSipUrlScheme(address_, protocol);
}

std::wstring FullSipAddress::getFullSipAddress() const {
  return address_.empty() ? address_ : addSipUrlScheme(address_, SipProtocol::Sip);
}

bool FullSipAddress::isPhoneNumber() const { return !address_.empty() && isPhoneUser(address_); }

bool FullSipAddress::isValid() const {
  if (address_.empty()) return false;
  // A phone number needs no domain; it is enough that something is left after normalizing.
  if (isPhoneNumber()) return !normalizePhoneNumber(removeSipUrlScheme(address_)).empty();
  const int scheme = getSipUrlScheme(address_);
  if (scheme != SipProtocol::None && scheme != SipProtocol::Sip && scheme != SipProtocol::Sips) return false;
  // Another scheme ("mailto:", a plug-in's "aim:") is not a SIP address.
  if (scheme == SipProtocol::None && address_.find(L':') < address_.find(L'@')) return false;
  for (wchar_t c : address_) {
    if (std::iswspace(c)) return false;
  }
  return !extractUser(address_).empty() && !extractDomain(address_).empty();
}

std::wstring FullSipAddress::toString() const {
  if (address_.empty()) return address_;
  // Only a number typed without a scheme comes back as bare digits; with one it stays a URL.
  if (getSipUrlScheme(address_) == SipProtocol::None && isPstnNumber(address_)) return normalizePhoneNumber(address_);
  return addSipUrlScheme(address_, SipProtocol::Sip);
}

int FullSipAddress::getProtocol() const {
  const int scheme = getSipUrlScheme(address_);
  return scheme == SipProtocol::None ? SipProtocol::Sip : scheme;
}

}  // namespace VRQ
