#include "Controller/Contacts/FavoritesLists.h"

#include <utility>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::Directory;

namespace {

// The SIP-address field of the directory's searches.
constexpr unsigned kSipAddressField = 4;

}  // namespace

FavoritesLists::FavoritesLists(Data::Directory& directory, BuddyListServices& services, IController* owner)
    : directory_(directory), services_(services), owner_(owner) {
  directory_.addXDMListsInfoHandler(this);
}

FavoritesLists::~FavoritesLists() { directory_.removeXDMListsInfoHandler(this); }

FavoritesLists::ContactList FavoritesLists::favorites() {
  Directory::GroupFilter filter;
  filter.groupType = Directory::GroupFilter::Favorites;
  return directory_.getContacts(filter);
}

int FavoritesLists::listState() { return directory_.getListState(); }

bool FavoritesLists::listsUnusable() {
  const int state = listState();
  return state == 1 || state == 2;
}

bool FavoritesLists::contactVectorContainsContact(const std::vector<Contact>& contacts, const Contact& contact) {
  for (const Contact& known : contacts)
    if (stringCompareIgnoreCase(known.primaryContact, contact.primaryContact, ~0u) == 0) return true;
  return false;
}

bool FavoritesLists::isFavoriteOrFriend(const Contact& contact) {
  return Data::Directory::GroupFilter(Data::Directory::GroupFilter::Favorites, L"").matches(contact) ||
         Data::Directory::GroupFilter(Data::Directory::GroupFilter::Friends, L"").matches(contact);
}

FavoritesLists::ContactList FavoritesLists::favoritesThenFriends(ContactList favorites, ContactList friends) {
  favorites.splice(favorites.end(), friends);
  return favorites;
}

void FavoritesLists::takeOffFavorites(const ContactList& contacts) {
  if (contacts.empty()) return;
  const std::size_t presenceBefore = pendingPresenceListRemovals_.size();
  const std::size_t favoritesBefore = pendingFavoritesListRemovals_.size();
  std::vector<std::pair<std::wstring, Contact>> changes;
  for (const Contact& contact : contacts) {
    Contact copy = contact;
    std::vector<Contact>& pending = copy.buddy ? pendingPresenceListRemovals_ : pendingFavoritesListRemovals_;
    if (!contactVectorContainsContact(pending, copy)) pending.push_back(copy);
    copy.buddy = false;
    copy.notWatched = false;
    // The directory keeps a not-watched favourite by this flag of its own.
    copy.favorite = false;
    changes.emplace_back(copy.nickname, copy);
  }
  try {
    directory_.modifyContacts(changes);
  } catch (const VRQ::Data::DirectoryOperationException& e) {
    // Nothing was taken off: nothing waits for the lists, and the user hears
    // of it as of any change the directory could not store.
    pendingPresenceListRemovals_.resize(presenceBefore);
    pendingFavoritesListRemovals_.resize(favoritesBefore);
    VRQ_TRACE_ERROR("Removing contacts from the favorites failed: " << e.what());
    services_.infoBox(L"DIRECTORY_SYNC_ERROR_NOINFO_MSG", L"DIRECTORY_SYNC_ERROR", kWarningIcon, 0);
  }
}

void FavoritesLists::requestInstantPresence(const ContactList& contacts) {
  ContactActions::requestInstantPresence(
      contacts, [this](const Contact& contact) { return services_.requestInstantPresence(contact); });
}

void FavoritesLists::contactRemovalHelper(std::vector<Contact>& pending) {
  if (pending.empty()) return;
  std::vector<Contact> offered;
  for (const Contact& contact : pending) {
    const Directory::ContactList found =
        directory_.getContacts(Directory::FieldFilter(kSipAddressField, contact.primaryContact));
    // The search finds addresses that contain the text: only the same
    // address is the contact taken off.
    for (const Contact& now : found) {
      if (!equalsSipAddress(removeSipUrlScheme(now.primaryContact), removeSipUrlScheme(contact.primaryContact)))
        continue;
      if (!now.buddy && !now.notWatched && !now.favorite) offered.push_back(now);
      break;
    }
  }
  pending.clear();
  if (offered.empty()) return;
  services_.queueModal(bindToLife(life_, this, &FavoritesLists::contactRemovalHelperModal, offered));
}

void FavoritesLists::contactRemovalHelperModal(std::vector<Contact> contacts) {
  bool checked = false;
  const int answer = services_.messageBox(owner_, L"REMOVE_FROM_FAVORITES_MSG", L"REMOVE_FROM_FAVORITES_TITLE",
                                          kOkCancel, kQuestionIcon, L"REMOVE_FROM_FAVORITES_CHECKBOX_TEXT", checked);
  if (answer != kAnswerOk || !checked) return;
  for (const Contact& contact : contacts) directory_.removeContact(contact.nickname);
}

void FavoritesLists::onListsChanged(int list) {
  if (list == Directory::PresenceList)
    contactRemovalHelper(pendingPresenceListRemovals_);
  else if (list == Directory::FavoritesList)
    contactRemovalHelper(pendingFavoritesListRemovals_);
  notifyXCAPUpdate();
}

}  // namespace Controller
}  // namespace VRQ
