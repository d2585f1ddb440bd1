/*
 * Combines two presence rule sets into one decision or a list of display rows, and matches
 * addresses against directory contacts. Rule sets are asked in order, the global one before the
 * administrator's, and a later set counts just where the earlier is silent. The contact look-ups
 * all rest on sameSipAddress, so they agree on what makes two addresses equal.
 */
#include "UI/Presence/PresenceAuthorizationRules.h"

#include "Misc/StringUtils.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

using VRQ::Data::Directory;
using VRQ::Net::XCAPTypes::DomainMap;
using VRQ::Net::XCAPTypes::PresRules;

// If the first set blocks (2) and the second allows (1), the result is 2; the second is asked when
// the first gives 0.
int sipAddressPresRulesTest(const std::wstring& address, const PresRules& first, const PresRules& second) {
  const int decided = first.test(address);
  return decided != 0 ? decided : second.test(address);
}

namespace {

// Walks the keys one by one so that letter case is ignored; the mapped values play no part.
bool domainNameMatchesDomainPresRule(const std::wstring& domain, const DomainMap& rules) {
  for (const auto& rule : rules)
    if (equalsIgnoreCase(rule.first, domain)) return true;
  return false;
}

void displayAllowedDomainRules(const DomainMap& rules, const PresRules& global, const PresRules& admin,
                               std::vector<std::wstring>& rows) {
  for (const auto& rule : rules) {
    const std::wstring& domain = rule.first;
    bool shown = false;
    // A global allowance is tested before a global block, so a domain in both is shown. One that
    // the administrator allows and the global rules block is left out.
    if (domainNameMatchesDomainPresRule(domain, global.allowedDomains)) {
      shown = true;
    } else if (!domainNameMatchesDomainPresRule(domain, global.blockedDomains)) {
      shown = domainNameMatchesDomainPresRule(domain, admin.allowedDomains);
    }
    if (shown) rows.push_back(L"@" + domain);
  }
}

void displayAllowedIDRules(const VRQ::Net::XCAPTypes::IdentityList& identities, const PresRules& global,
                           const PresRules& admin, std::vector<std::wstring>& rows) {
  // Being listed is not enough: an identity gets a row when the combined test gives 1.
  for (const auto& entry : identities)
    if (sipAddressPresRulesTest(entry.identity, global, admin) == 1) rows.push_back(removeSipUrlScheme(entry.identity));
}

}  // namespace

std::vector<std::wstring> allowedRuleRows(const PresRules& global, const PresRules& admin) {
  std::vector<std::wstring> rows;
  displayAllowedDomainRules(global.allowedDomains, global, admin, rows);
  displayAllowedDomainRules(admin.allowedDomains, global, admin, rows);
  displayAllowedIDRules(global.allowedIdentities, global, admin, rows);
  displayAllowedIDRules(admin.allowedIdentities, global, admin, rows);
  return rows;
}

bool sameSipAddress(const std::wstring& a, const std::wstring& b) {
  return equalsIgnoreCase(removeSipUrlScheme(a), removeSipUrlScheme(b));
}

bool findContactBySipAddress(const Directory& directory, const std::wstring& address, Directory::Contact& contact) {
  if (address.empty()) return false;
  for (const auto& found : directory.getContacts(Directory::FieldFilter(4, removeSipUrlScheme(address)))) {
    // The filter may also return contacts that merely contain the address, so each is compared in
    // full. The output contact is written on a match and otherwise left untouched.
    if (sameSipAddress(found.primaryContact, address)) {
      contact = found;
      return true;
    }
  }
  return false;
}

std::wstring requesterName(const Directory& directory, const std::wstring& address) {
  Directory::Contact contact;
  // A contact without a nickname falls back to the address, so the name is empty just when the
  // address is.
  if (findContactBySipAddress(directory, address, contact) && !contact.nickname.empty()) return contact.nickname;
  return address;
}

bool isFavoriteAddress(const Directory& directory, const std::wstring& address) {
  for (int type : {Directory::GroupFilter::Favorites, Directory::GroupFilter::Friends})
    for (const auto& contact : directory.getContacts(Directory::GroupFilter(type, L"")))
      if (sameSipAddress(contact.primaryContact, address)) return true;
  return false;
}

}  // namespace UI
}  // namespace VRQ
