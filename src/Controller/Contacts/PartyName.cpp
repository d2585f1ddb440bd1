#include "Controller/Contacts/PartyName.h"

#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace Controller {

std::wstring partyNameForAddress(const std::wstring& address) {
  const std::wstring::size_type first = address.find(L'"');
  const std::wstring::size_type last = address.rfind(L'"');
  if (first != std::wstring::npos && last > first + 1) return address.substr(first + 1, last - first - 1);
  std::wstring bare = address;
  const std::wstring::size_type open = bare.find(L'<');
  if (open != std::wstring::npos) bare = bare.substr(open + 1, bare.find(L'>', open) - open - 1);
  const Data::Directory::ContactList found = Data::Directory::instance().getContactsUsingSipInfo(bare);
  for (const Data::Directory::Contact& contact : found) {
    // As a session window names its party.
    std::wstring name = contact.nickname;
    if (name.empty()) name = trim(contact.firstName + L" " + contact.lastName);
    if (!name.empty()) return name;
  }
  return address;
}

}  // namespace Controller
}  // namespace VRQ
