#pragma once
// The checks of what a user types for the account: the user name and the
// proxy address. One rule each, shared by the set-up wizard and the
// preferences.

#include <string>

namespace VRQ {

// The longest user name, in characters: the service's limit on the user
// part of an address.
unsigned getMaxUserNameLength();
// A letter or a digit first, then letters, digits, "-", "_" and "."; at
// most getMaxUserNameLength() characters. ASCII only, as the service's user
// names are.
bool isValidUserName(const std::wstring& name);
// A host name (labels of letters, digits and "-", neither first nor last in
// a label, the last label not all digits), an IPv4 address in dotted form,
// or an IPv6 address, bare or in brackets. Nothing else: no port, no
// scheme, no blanks.
bool validateProxyAddress(const std::wstring& address);

}  // namespace VRQ
