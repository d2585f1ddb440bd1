#pragma once
// The order of the directory's cards and the merge of a new contact list
// into them. A card is a list-box item whose text is a nickname; the merge
// keeps the items (and so their selection) of contacts that stay, inserts
// the new ones in place and deletes the gone ones.

#include <functional>
#include <list>
#include <string>

#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {

// First name, TAB, last name, TAB, nickname (last name first when the ini
// says so); compared code unit by code unit, so an empty name sorts first.
std::wstring directoryCardSortKey(const VRQ::Data::Directory::Contact& contact, bool firstNameFirst);

// The items of the card list box, as the merge sees them.
class IDirectoryCardItems {
 public:
  virtual ~IDirectoryCardItems() = default;
  virtual int cardCount() const = 0;
  virtual std::wstring cardNickname(int index) const = 0;
  virtual void deleteCard(int index) = 0;
  virtual void insertCard(int index, const std::wstring& nickname) = 0;
  virtual void appendCard(const std::wstring& nickname) = 0;
};

// Finds a card's contact as the controller has it now; throws
// VRQ::Data::ContactNotFoundException when it is gone.
typedef std::function<VRQ::Data::Directory::Contact(const std::wstring& nickname)> DirectoryContactLookup;

// Makes the cards equal to `contacts` in ascending key order.
void mergeDirectoryCards(IDirectoryCardItems& cards, const std::list<VRQ::Data::Directory::Contact>& contacts,
                         const DirectoryContactLookup& lookup, bool firstNameFirst);

}  // namespace UI
}  // namespace VRQ
