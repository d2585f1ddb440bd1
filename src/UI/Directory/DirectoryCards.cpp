#include "UI/Directory/DirectoryCards.h"

#include <map>

namespace VRQ {
namespace UI {

using VRQ::Data::ContactNotFoundException;
using VRQ::Data::Directory;

std::wstring directoryCardSortKey(const Directory::Contact& contact, bool firstNameFirst) {
  const std::wstring& first = firstNameFirst ? contact.firstName : contact.lastName;
  const std::wstring& second = firstNameFirst ? contact.lastName : contact.firstName;
  return first + L'\t' + second + L'\t' + contact.nickname;
}

void mergeDirectoryCards(IDirectoryCardItems& cards, const std::list<Directory::Contact>& contacts,
                         const DirectoryContactLookup& lookup, bool firstNameFirst) {
  // A later contact with the same key replaces an earlier one.
  std::map<std::wstring, const Directory::Contact*> wanted;
  for (const Directory::Contact& contact : contacts) wanted[directoryCardSortKey(contact, firstNameFirst)] = &contact;

  // Consecutive cards of one contact (after a rename) are looked up once.
  Directory::Contact last;
  bool haveLast = false;
  int i = 0;
  auto entry = wanted.begin();
  while (i < cards.cardCount() && entry != wanted.end()) {
    const std::wstring nickname = cards.cardNickname(i);
    if (nickname == entry->second->nickname) {
      ++i;
      ++entry;
      continue;
    }
    if (!haveLast || last.nickname != nickname) {
      try {
        last = lookup(nickname);
        haveLast = true;
      } catch (const ContactNotFoundException&) {
        // Gone from the directory: the card can only go.
        haveLast = false;
        cards.deleteCard(i);
        continue;
      }
    }
    if (directoryCardSortKey(last, firstNameFirst) < entry->first) {
      cards.deleteCard(i);
    } else {
      cards.insertCard(i, entry->second->nickname);
      ++i;
      ++entry;
    }
  }
  while (i < cards.cardCount()) cards.deleteCard(i);
  for (; entry != wanted.end(); ++entry) cards.appendCard(entry->second->nickname);
}

}  // namespace UI
}  // namespace VRQ
