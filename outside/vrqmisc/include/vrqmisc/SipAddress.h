#pragma once
// SIP addresses as the client writes them: "sip:user@domain", with the
// scheme chosen by a protocol value.

#include <string>

namespace VRQ {

namespace SipProtocol {
enum Enum { None = -1, Sip = 0, Sips = 1, Tel = 2 };
}  // namespace SipProtocol

// The scheme of an address (any case); None when it has none.
int getSipUrlScheme(const std::wstring& address);
// "sip", "sips" or "tel", with ":" after it when `withSeparator`; empty for
// any other value.
std::wstring getWstringFromSipAddressProtocol(int protocol, bool withSeparator);

// The address with its scheme: "sip:" for 0, "sips:" for 1, "tel:" for 2; an
// address that already has a scheme (sip:, sips:, tel:, any case) is kept.
std::wstring addSipUrlScheme(const std::wstring& address, int protocol);
// The address without a leading sip:, sips: or tel: (any case).
std::wstring removeSipUrlScheme(const std::wstring& address);
// "user" of "sip:user@domain;params"; the whole address without scheme when
// it has no "@".
std::wstring extractUser(const std::wstring& address);
// "domain" of "sip:user@domain:port;params"; empty when it has no "@".
std::wstring extractDomain(const std::wstring& address);
// "user@domain" of an address (parameters and port left out), with its
// scheme in front unless `withoutScheme`.
std::wstring extractUserAtDomain(const std::wstring& address, bool withoutScheme);
// Equal addresses: schemes, ports and parameters left out, case ignored.
bool equalsSipAddress(const std::wstring& a, const std::wstring& b);
// The address without its ";phone-context=..." parameter.
std::wstring removePhoneContext(const std::wstring& address);

// A number of the public telephone network: its user part holds digits, at
// most one leading "+", and the separators " -.()" only.
bool isPstnNumber(const std::wstring& address);
// An address that names a telephone: a tel: address, one with
// ";user=phone", or one whose user part is a public-network number.
bool isPhoneUser(const std::wstring& address);
// The number without separators: digits, "*", "#" and a leading "+".
std::wstring normalizePhoneNumber(const std::wstring& number);

// The address a contact is reached at when all it has is this number: a
// public-network number without its separators; anything else (an e-mail or
// SIP address) as it stands, blanks at both ends removed.
std::wstring getPrimaryContactFromNumber(const std::wstring& number);

// A name a session can be started with: a user, user@domain or a number,
// with a sip:, sips: or tel: scheme or none; no blanks, control characters,
// quotes or angle brackets, one "@" at most, with text on both sides, and
// at least one letter or digit.
bool isContactNameValid(const std::wstring& contact);
// Makes a typed contact ready to be called, in place: blanks at both ends
// go, a telephone number loses its separators (keeping a tel: scheme).
// False, and the text left as it was, when it cannot be called.
bool fixContactForCall(std::wstring& contact);

}  // namespace VRQ
