#pragma once
// What the presence rules already decide for a watcher, the rules the
// allowed page lists, and the directory look-ups of the authorization
// windows.

#include <string>
#include <vector>

#include "vrqdata/Directory.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace UI {

// 0 no rule covers the address, 1 a rule allows it, 2 a rule blocks it;
// the first rule set wins over the second.
int sipAddressPresRulesTest(const std::wstring& address, const VRQ::Net::XCAPTypes::PresRules& first,
                            const VRQ::Net::XCAPTypes::PresRules& second);

// The rows of the allowed page's rules table: the domains ("@domain") and
// then the identities that the global and the administrator's rules allow,
// global first; a global block hides an administrator's allowance.
std::vector<std::wstring> allowedRuleRows(const VRQ::Net::XCAPTypes::PresRules& global,
                                          const VRQ::Net::XCAPTypes::PresRules& admin);

// Two addresses of one party: the same but for the scheme and letter case.
bool sameSipAddress(const std::wstring& a, const std::wstring& b);

// The directory contact whose SIP address is `address` (scheme and case
// aside); a contact whose address only contains it is another party.
bool findContactBySipAddress(const VRQ::Data::Directory& directory, const std::wstring& address,
                             VRQ::Data::Directory::Contact& contact);

// The name a request shows for its requester: the nickname of the contact
// with that very address, otherwise the address as it came.
std::wstring requesterName(const VRQ::Data::Directory& directory, const std::wstring& address);

// Whether the requester is among the user's favourites or friends.
bool isFavoriteAddress(const VRQ::Data::Directory& directory, const std::wstring& address);

}  // namespace UI
}  // namespace VRQ
