#include "vrqmisc/TextMatcher.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Net {

std::vector<Opi::Contact> searchAddressBook(const std::vector<Opi::Contact>& book, unsigned fields,
                                            const std::wstring& text, std::size_t limit) {
  // Filtered in memory: the typed text is only ever compared, never run.
  const VRQ::Data::FieldMatcher matcher(text, fields);
  std::vector<Opi::Contact> found;
  VRQ::Data::SearchableEntry entry;
  entry.phones.resize(5);
  for (const Opi::Contact& contact : book) {
    if (found.size() >= limit) break;
    entry.nickname = &contact.nickname;
    entry.firstName = &contact.firstName;
    entry.lastName = &contact.lastName;
    entry.sipAddress = &contact.sipAddress;
    entry.phones[0] = &contact.businessPhone;
    entry.phones[1] = &contact.homePhone;
    entry.phones[2] = &contact.mobilePhone;
    entry.phones[3] = &contact.pager;
    entry.phones[4] = &contact.fax;
    if (matcher.matches(entry)) found.push_back(contact);
  }
  return found;
}

}  // namespace Net
}  // namespace VRQ
