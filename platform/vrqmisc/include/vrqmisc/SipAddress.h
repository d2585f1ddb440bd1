#pragma once
// SIP addresses as the client writes them: "sip:user@domain", with the
// scheme chosen by a protocol value.

#include <string>

namespace VRQ {

namespace SipProtocol {
enum Enum { Sip = 0, Sips = 1, Tel = 2 };
}  // namespace SipProtocol

// The address with its scheme: "sip:" for 0, "sips:" for 1, "tel:" for 2; an
// address that already has a scheme (sip:, sips:, tel:, any case) is kept.
std::wstring addSipUrlScheme(const std::wstring& address, int protocol);
// The address without a leading sip:, sips: or tel: (any case).
std::wstring removeSipUrlScheme(const std::wstring& address);
// "user" of "sip:user@domain;params"; the whole address without scheme when
// it has no "@".
std::wstring getUserFromSipUri(const std::wstring& address);
// "domain" of "sip:user@domain:port;params"; empty when it has no "@".
std::wstring getDomainFromSipUri(const std::wstring& address);
// Equal addresses: schemes and parameters left out, case ignored.
bool sameSipAddress(const std::wstring& a, const std::wstring& b);

}  // namespace VRQ
