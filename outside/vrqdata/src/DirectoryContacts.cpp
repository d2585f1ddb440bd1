// The directory's contacts and groups, and how the service's contact list
// and presence reach them.

#include <algorithm>
#include <unordered_set>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ContactFields.h"
#include "vrqmisc/TextMatcher.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

using VRQ::Net::PresenceStatusInfo;

// The SIP address counts as one of the phone types. An unknown type gives an empty string, the
// same as a number that isn't filled in.
std::wstring Directory::Contact::getPhone(int phoneType) const {
  switch (phoneType) {
    case SipAddress: return primaryContact;
    case HomePhone: return homePhoneNumber;
    case BusinessPhone: return businessPhoneNumber;
    case MobilePhone: return mobile;
    case PagerPhone: return pager;
    case FaxPhone: return fax;
    default: return std::wstring();
  }
}

// The two field tables cover most members; the five compared by hand at the end are in neither. A
// new member has to go into a table or into that list, or records differing only in it will count
// as equal.
bool Directory::Contact::operator==(const Contact& o) const {
  for (const ContactTextField& text : kContactTexts)
    if (this->*text.field != o.*text.field) return false;
  for (const ContactFlagField& flag : kContactFlags)
    if (this->*flag.field != o.*flag.field) return false;
  return nickname == o.nickname && preferredPhoneType == o.preferredPhoneType && timestamp == o.timestamp &&
         summaryPresence == o.summaryPresence && multiPresence == o.multiPresence;
}

// Takes over only what the address book delivers. The group, the local photo and ring sound paths,
// the flags, the preferred phone type and the presence keep the values they have here.
void Directory::Contact::assign(const Contact& fromAddressBook) {
  nickname = fromAddressBook.nickname;
  for (const ContactTextField& text : kContactTexts)
    if (text.delivered) this->*text.field = fromAddressBook.*text.field;
  timestamp = fromAddressBook.timestamp;
}

bool Directory::GroupFilter::matches(const Contact& contact) const {
  switch (groupType) {
    case Friends: return contact.buddy;
    case NoGroup: return contact.group.empty();
    case NamedGroup: return contact.group == groupName;
    case Favorites: return contact.favorite;
    // Any other group type lets all contacts through, leaving the choice to the field filter.
    default: return true;
  }
}

namespace {

// Presence is the directory's, whatever a record handed in says: the
// service's last word on the address, else what the contact showed before
// under the same address.
PresenceStatusInfo presenceOf(const std::wstring& address, const Directory::Contact* before) {
  // A contact edited under the same address, in any letter case, keeps the presence it showed even
  // when the service has none. With a new address and no word from the service it starts from the
  // default, as the old status belonged to someone else.
  PresenceStatusInfo status;
  if (!address.empty() && PresenceSubscriptionManager::instance().getPresence(address, status)) return status;
  if (before != nullptr && equalsIgnoreCase(before->primaryContact, address)) return before->summaryPresence;
  return PresenceStatusInfo();
}

int countFriends(const std::map<std::wstring, Directory::Contact>& contacts) {
  int friends = 0;
  for (const auto& entry : contacts)
    if (entry.second.buddy) ++friends;
  return friends;
}

}  // namespace

// Returns a pointer into the map, so the caller must hold mutex_ and mustn't use it once the
// contact is erased or the lock released.
Directory::Contact* Directory::find(const std::wstring& nickname) {
  auto it = contacts_.find(nickname);
  return it == contacts_.end() ? nullptr : &it->second;
}

namespace {

// The entry only points at the contact's own strings and mustn't outlive the contact. The getters
// use it within one expression under the lock.
SearchableEntry searchable(const Directory::Contact& c) {
  SearchableEntry entry;
  entry.nickname = &c.nickname;
  entry.firstName = &c.firstName;
  entry.lastName = &c.lastName;
  entry.sipAddress = &c.primaryContact;
  entry.phones = {&c.businessPhoneNumber, &c.homePhoneNumber, &c.mobile, &c.pager, &c.fax};
  return entry;
}

}  // namespace

Directory::ContactList Directory::getContacts(const GroupFilter& groupFilter, const FieldFilter& fieldFilter) const {
  // Built before the lock is taken, since it depends on the filter alone. The contacts that pass
  // are returned as copies, in nickname order, so callers need no lock to read them.
  const FieldMatcher matcher(fieldFilter.searchText, fieldFilter.matchFields);
  std::lock_guard<std::mutex> lock(mutex_);
  ContactList out;
  for (const auto& entry : contacts_)
    if (groupFilter.matches(entry.second) && matcher.matches(searchable(entry.second))) out.push_back(entry.second);
  return out;
}

Directory::ContactList Directory::getContacts(const GroupFilter& filter) const {
  return getContacts(filter, FieldFilter());
}

Directory::ContactList Directory::getContacts(const FieldFilter& filter) const {
  return getContacts(GroupFilter(), filter);
}

Directory::ContactList Directory::getContacts() const { return getContacts(GroupFilter(), FieldFilter()); }

Directory::Contact Directory::getContact(const std::wstring& nickname) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = contacts_.find(nickname);
    if (it != contacts_.end()) return it->second;
  }
  // Reached only after a miss, with the lock already released. Callers who would rather not catch
  // an exception can use the getter that takes a list of nicknames, which skips unknown ones.
  VRQ_THROW_INFO(ContactNotFoundException("No contact of that nickname."), toUtf8(nickname));
}

// Looks a nickname up in a hash index that is built on first need and kept until marked stale.
// Although const, it may rebuild the index, so the caller must hold mutex_ even just to read.
const Directory::Contact* Directory::findIndexedLocked(const std::wstring& nickname) const {
  if (!nicknameIndexValid_) {
    nicknameIndex_.clear();
    nicknameIndex_.reserve(contacts_.size());
    // The keys are views of the map's own strings and the values point at its contacts. Adding to
    // a std::map moves neither, but erasing a contact leaves its entry dangling, so the index must
    // be marked stale then.
    for (const auto& entry : contacts_) nicknameIndex_.emplace(entry.first, &entry.second);
    nicknameIndexValid_ = true;
  }
  const auto indexed = nicknameIndex_.find(std::wstring_view(nickname));
  if (indexed != nicknameIndex_.end()) return indexed->second;
  // A miss in the index isn't final: onContactListReceived adds contacts without marking this
  // index stale, and they are found here in the map.
  const auto stored = contacts_.find(nickname);
  return stored == contacts_.end() ? nullptr : &stored->second;
}

// The answer follows the order asked for. Unknown nicknames are skipped, so it may be shorter than
// the request, and a nickname given twice comes back twice.
Directory::ContactList Directory::getContacts(const std::vector<std::wstring>& nicknames) const {
  ContactList found;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::wstring& nickname : nicknames) {
    const Contact* contact = findIndexedLocked(nickname);
    if (contact != nullptr) found.push_back(*contact);
  }
  return found;
}

// Copies only what is needed to show presence, which spares the many strings of a full record.
// Names, phones and the rest stay empty, so such a record mustn't be handed to modifyContacts:
// that replaces the whole contact and would blank them.
Directory::ContactList Directory::getContactsPresence(const std::vector<std::wstring>& nicknames) const {
  ContactList found;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::wstring& nickname : nicknames) {
    const Contact* contact = findIndexedLocked(nickname);
    if (contact == nullptr) continue;
    Contact& lean = found.emplace_back();
    lean.nickname = contact->nickname;
    lean.primaryContact = contact->primaryContact;
    lean.group = contact->group;
    lean.buddy = contact->buddy;
    lean.favorite = contact->favorite;
    lean.notWatched = contact->notWatched;
    lean.collapsed = contact->collapsed;
    lean.multiPresence = contact->multiPresence;
    lean.summaryPresence = contact->summaryPresence;
  }
  return found;
}

bool Directory::contactExists(const std::wstring& nickname) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return contacts_.count(nickname) != 0;
}

namespace {

// The form in which two addresses naming the same party are equal.
std::wstring partyAddressKey(const std::wstring& address) {
  // Used both for building and for asking the party index; the two must go the same way or nothing
  // would match. The index used for presence has its own key, the whole address in lower case.
  std::wstring key = extractUserAtDomain(address, true);
  lowercase(key);
  return key;
}

}  // namespace

// Builds two lookups in one walk: contacts by address and contacts by phone number. The walk goes
// in nickname order, so each list comes out sorted by nickname, which the merge in
// getContactsUsingSipInfo relies on.
void Directory::partyIndexLocked() const {
  // The numbers are compared with the plus replaced as configured now.
  const std::wstring replacement = KeswinIni::instance().getPlusPrefixReplacement();
  // A changed plus replacement makes the number keys useless even though no contact changed, so it
  // is checked along with the flag.
  if (partyIndexValid_ && replacement == partyNumbersReplacement_) return;
  partyAddresses_.clear();
  partyNumbers_.clear();
  for (const auto& entry : contacts_) {
    const Contact& contact = entry.second;
    if (!contact.primaryContact.empty()) partyAddresses_[partyAddressKey(contact.primaryContact)].push_back(&contact);
    for (const std::wstring* phone :
         {&contact.businessPhoneNumber, &contact.homePhoneNumber, &contact.mobile, &contact.pager, &contact.fax}) {
      if (phone->empty()) continue;
      const std::wstring number = comparableNumber(*phone);
      // Numbers that leave nothing to compare are skipped; they would otherwise all meet under one
      // empty key.
      if (number.empty()) continue;
      // Looking at the last entry is enough to spot a repeat, because all phones of one contact
      // are handled before the next contact's.
      std::vector<const Contact*>& same = partyNumbers_[number];
      // Two phones of one contact with the same number name it once.
      if (same.empty() || same.back() != &contact) same.push_back(&contact);
    }
  }
  partyNumbersReplacement_ = replacement;
  partyIndexValid_ = true;
}

// Finds who is behind an address. The address itself is tried first; for a phone user the number
// is also compared with the contacts' five phone fields, so a call from a gateway can match a
// contact stored by number.
Directory::ContactList Directory::getContactsUsingSipInfo(const std::wstring& address, bool phoneUser,
                                                          bool friendsOnly) const {
  ContactList out;
  if (address.empty()) return out;
  const std::wstring key = partyAddressKey(address);
  // Left empty unless the caller is a phone user, which skips the number lookup below.
  const std::wstring number = phoneUser ? comparableNumber(address) : std::wstring();
  std::lock_guard<std::mutex> lock(mutex_);
  // Looked up, not walked: the call dock asks at every presence change.
  partyIndexLocked();
  std::vector<const Contact*> found;
  if (const auto byAddress = partyAddresses_.find(key); byAddress != partyAddresses_.end())
    found = byAddress->second;
  if (!number.empty())
    if (const auto byNumber = partyNumbers_.find(number); byNumber != partyNumbers_.end()) {
      // Marks where the second sorted run starts, as inplace_merge needs both runs in nickname
      // order.
      const std::size_t fromAddress = found.size();
      found.insert(found.end(), byNumber->second.begin(), byNumber->second.end());
      // In the order of the nicknames, each contact once, as a walk finds them.
      std::inplace_merge(found.begin(), found.begin() + fromAddress, found.end(),
                         [](const Contact* a, const Contact* b) { return a->nickname < b->nickname; });
      // Nicknames are unique, so a contact found both ways ends up next to itself. Address hits
      // Ana, Carl and number hits Ben, Carl merge to Ana, Ben, Carl, Carl, and one Carl goes.
      found.erase(std::unique(found.begin(), found.end()), found.end());
    }
  for (const Contact* contact : found)
    if (!friendsOnly || contact->buddy) out.push_back(*contact);
  return out;
}

// The index key is a view, not a copy: of the contact's own address if that is in lower case
// already, else of a lowered copy kept in loweredAddresses_. Neither string may move or change
// while the index is valid, so an address can't be edited in place without marking the index
// stale.
void Directory::indexAddressLocked(Contact& contact) {
  std::wstring key = contact.primaryContact;
  lowercase(key);
  std::wstring_view indexed(contact.primaryContact);
  if (key != indexed) indexed = loweredAddresses_.emplace_back(std::move(key));
  addressIndex_[indexed].push_back(&contact);
}

// Finds the contacts of an address whatever its letter case, building the index first if needed.
// The result refers to the index itself, or to a shared empty list, so it must be used under the
// lock and before the index changes.
const std::vector<Directory::Contact*>& Directory::contactsAtLocked(const std::wstring& address) {
  static const std::vector<Contact*> none;
  if (!addressIndexValid_) {
    addressIndex_.clear();
    loweredAddresses_.clear();
    for (auto& entry : contacts_) indexAddressLocked(entry.second);
    addressIndexValid_ = true;
  }
  // A member serves as the buffer, so that repeated lookups can reuse its memory; this too needs
  // the lock.
  addressKey_.assign(address);
  lowercase(addressKey_);
  const auto found = addressIndex_.find(addressKey_);
  // In the order of the nicknames, as a walk of the contacts finds them.
  return found == addressIndex_.end() ? none : found->second;
}

// Appends to results without clearing them, and limit counts only what this call adds. The first
// matches in nickname order win. An empty text gives nothing here, and a limit of zero adds
// nothing.
void Directory::getMatchingResults(const std::wstring& text, std::size_t limit, ContactList& results) const {
  if (text.empty()) return;
  const FieldMatcher matcher(text, SearchAllFields);
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t found = 0;
  for (auto it = contacts_.begin(); it != contacts_.end() && found < limit; ++it) {
    if (!matcher.matches(searchable(it->second))) continue;
    results.push_back(it->second);
    ++found;
  }
}

int Directory::getNumContacts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(contacts_.size());
}

int Directory::getMaxContacts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return maxContacts_;
}

int Directory::getMaxFriends() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return maxFriends_;
}

// New limits are checked at the next change. Contacts already above them stay.
void Directory::setMaxContacts(int maxContacts, int maxFriends) {
  std::lock_guard<std::mutex> lock(mutex_);
  maxContacts_ = maxContacts;
  maxFriends_ = maxFriends;
}

// All or nothing: every contact and both limits are checked before the first one is stored, so an
// exception leaves the directory as it was.
void Directory::addContacts(const ContactList& added) {
  if (added.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Catches a nickname that occurs twice within the list itself, which the look into contacts_
    // can't see yet.
    std::set<std::wstring> batch;
    int newFriends = 0;
    for (const Contact& contact : added) {
      if (contact.nickname.empty())
        VRQ_THROW(DirectoryOperationException("A contact to add has no nickname."));
      if (contacts_.count(contact.nickname) != 0 || !batch.insert(contact.nickname).second)
        VRQ_THROW_INFO(DirectoryOperationException("A contact of that nickname exists already."),
                       toUtf8(contact.nickname));
      if (contact.buddy) ++newFriends;
    }
    if (newFriends > 0 && friendsNeedSignInLocked())
      VRQ_THROW(SetAsFriendWhenNotLoggedInException("A contact can be made a friend only while signed in."));
    // With 98 contacts, 3 more and a limit of 100 this gives 101, and the whole list is refused.
    const int contactsAfter = static_cast<int>(contacts_.size() + added.size());
    if (contactsAfter > maxContacts_)
      VRQ_THROW_INFO(TooManyContactsException("The directory would hold more contacts than allowed."),
                     contactsAfter << " of at most " << maxContacts_);
    // Checked only if the list brings friends, so plain contacts can still be added when the
    // friends are at or over their limit.
    const int friendsAfter = countFriends(contacts_) + newFriends;
    if (newFriends > 0 && friendsAfter > maxFriends_)
      VRQ_THROW_INFO(TooManyFriendsException("There would be more friends than allowed."),
                     friendsAfter << " of at most " << maxFriends_);
    contactsChangedLocked();
    for (const Contact& contact : added) {
      Contact& stored = contacts_[contact.nickname] = contact;
      // Presence in the record handed in is ignored. There is no earlier contact to fall back on,
      // hence the null.
      stored.summaryPresence = presenceOf(stored.primaryContact, nullptr);
    }
  }
  // Has to come after the block, because it takes the same non-recursive mutex.
  notifyUserChange();
}

void Directory::addContact(const Contact& contact) { addContacts({contact}); }

// Replaces whole records, each named by its old nickname. The pairs apply in order and each sees
// the result of those before it, so renaming Ben to Carl and then Ana to Ben works, while the
// reverse order fails because Ben is still taken.
void Directory::modifyContacts(const std::vector<std::pair<std::wstring, Contact>>& changes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Applied to a copy, so that a pair that fails leaves the directory as it was.
    std::map<std::wstring, Contact> next = contacts_;
    // Copied along with the contacts, so that a failure leaves the two in step.
    std::set<std::wstring> fromService = fromService_;
    for (const auto& change : changes) {
      auto it = next.find(change.first);
      if (it == next.end()) VRQ_THROW_INFO(DirectoryOperationException("No contact of that nickname."), toUtf8(change.first));
      const Contact& record = change.second;
      if (record.nickname.empty() || (record.nickname != change.first && next.count(record.nickname) != 0))
        VRQ_THROW_INFO(DirectoryOperationException("The new nickname is empty or taken."), toUtf8(record.nickname));
      // A copy, since the old entry is erased before its presence is needed below.
      const Contact before = it->second;
      if (record.buddy && !before.buddy && friendsNeedSignInLocked())
        VRQ_THROW_INFO(SetAsFriendWhenNotLoggedInException("A contact can be made a friend only while signed in."),
                       toUtf8(record.nickname));
      next.erase(it);
      // Erased and stored anew because the nickname is the map's key and can't be changed in
      // place.
      Contact& stored = next[record.nickname] = record;
      stored.summaryPresence = presenceOf(record.primaryContact, &before);
      // No longer a friend, it leaves the service's list and stays the user's own.
      if (fromService.erase(change.first) != 0 && record.buddy) fromService.insert(record.nickname);
    }
    const int friendsAfter = countFriends(next);
    // The second test lets a directory already over its limit be edited as long as its friends
    // don't grow. With a limit of 5 and 7 friends, a change that keeps 7 passes and one that makes
    // 8 is refused.
    if (friendsAfter > maxFriends_ && friendsAfter > countFriends(contacts_))
      VRQ_THROW_INFO(TooManyFriendsException("There would be more friends than allowed."),
                     friendsAfter << " of at most " << maxFriends_);
    // After the swap the old contacts belong to next and die with this block. The indexes still
    // point at them, so they must be marked stale before the lock is released.
    contacts_.swap(next);
    contactsChangedLocked();
    fromService_.swap(fromService);
  }
  notifyUserChange();
}

void Directory::modifyContact(const std::wstring& nickname, const Contact& contact) {
  modifyContacts({{nickname, contact}});
}

// Unknown nicknames are ignored, and if none was known nothing is saved or told.
void Directory::deleteContacts(const std::vector<std::wstring>& nicknames) {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::wstring& nickname : nicknames) {
      if (contacts_.erase(nickname) != 0) changed = true;
      // Forgotten here too, or a later contact of the same nickname would pass for the service's
      // and be removed with its list.
      fromService_.erase(nickname);
    }
    if (changed) contactsChangedLocked();
  }
  if (changed) notifyUserChange();
}

void Directory::deleteContact(const std::wstring& nickname) { deleteContacts({nickname}); }

void Directory::modifyContactCollapsedState(const std::wstring& nickname, bool collapsed) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Contact* contact = find(nickname);
    // An unknown contact or an unchanged state ends here, sparing a write of the store.
    if (contact == nullptr || contact->collapsed == collapsed) return;
    contact->collapsed = collapsed;
  }
  // Saved without calling the contact handlers or the service: how an entry is folded isn't news
  // to either.
  save();
}

void Directory::clearContacts() {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    changed = !contacts_.empty();
    contacts_.clear();
    contactsChangedLocked();
    fromService_.clear();
  }
  // Uses notifyContacts, not notifyUserChange, so the emptied directory isn't sent to the service
  // as the user's new list of friends.
  if (changed) notifyContacts();
}

std::vector<std::wstring> Directory::getGroups() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Starts from the groups the user made, which may be empty, and adds those that exist only as a
  // contact's group. The set sorts the names and drops repeats.
  std::set<std::wstring> names = userGroups_;
  for (const auto& entry : contacts_)
    if (!entry.second.group.empty()) names.insert(entry.second.group);
  return std::vector<std::wstring>(names.begin(), names.end());
}

bool Directory::addGroup(const std::wstring& name) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A name is also taken when only a contact carries it, as checked below, since getGroups would
    // list it already.
    if (name.empty() || userGroups_.count(name) != 0) return false;
    for (const auto& entry : contacts_)
      if (entry.second.group == name) return false;
    userGroups_.insert(name);
  }
  notifyGroups();
  return true;
}

// Moves the group's contacts along with its name. A name already in use is refused, so two groups
// are never merged this way.
bool Directory::renameGroup(const std::wstring& oldName, const std::wstring& newName) {
  bool contactsMoved = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (oldName.empty() || newName.empty() || oldName == newName) return false;
    // The first walk only checks; nothing is changed until it is through, so a refusal leaves all
    // contacts where they were.
    bool known = userGroups_.count(oldName) != 0;
    for (const auto& entry : contacts_) {
      if (entry.second.group == newName) return false;
      if (entry.second.group == oldName) known = true;
    }
    if (!known || userGroups_.count(newName) != 0) return false;
    // A group known only through its contacts isn't in userGroups_ and isn't added; renaming the
    // contacts is enough for it.
    if (userGroups_.erase(oldName) != 0) userGroups_.insert(newName);
    for (auto& entry : contacts_)
      if (entry.second.group == oldName) {
        entry.second.group = newName;
        contactsMoved = true;
      }
  }
  // Groups are told before contacts, and contacts only if one of them moved.
  notifyGroups();
  if (contactsMoved) notifyContacts();
  return true;
}

// The contacts of the group stay and become ungrouped. Returns false only if neither the user's
// groups nor any contact knew the name.
bool Directory::deleteGroup(const std::wstring& name) {
  bool known = false;
  bool contactsMoved = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    known = userGroups_.erase(name) != 0;
    for (auto& entry : contacts_)
      if (!name.empty() && entry.second.group == name) {
        // The empty name is kept out by the test above; it would match all ungrouped contacts and
        // report a group that doesn't exist as deleted.
        entry.second.group.clear();
        contactsMoved = known = true;
      }
  }
  if (!known) return false;
  notifyGroups();
  if (contactsMoved) notifyContacts();
  return true;
}

// If "Ana" is taken it tries "Ana (2)", then "Ana (3)" and so on until one is free. The caller
// must hold the lock until the name is used, or another thread could take it.
std::wstring Directory::freeNickname(const std::wstring& wanted) const {
  if (contacts_.count(wanted) == 0) return wanted;
  for (int n = 2;; ++n) {
    std::wstring candidate = wanted + L" (" + std::to_wstring(n) + L")";
    if (contacts_.count(candidate) == 0) return candidate;
  }
}

namespace {

// "sip:ana.ribeiro@example.com" -> "ana.ribeiro".
std::wstring userPart(const std::wstring& address) {
  std::wstring user = address;
  const std::size_t colon = user.find(L':');
  // Only a leading "sip" is cut. The comparison matters because the first colon may also be the
  // one before a port.
  if (colon != std::wstring::npos && user.compare(0, colon, L"sip") == 0) user.erase(0, colon + 1);
  const std::size_t at = user.find(L'@');
  if (at != std::wstring::npos) user.erase(at);
  return user;
}

}  // namespace

// Brings the directory in line with the service's list: unknown addresses become new friends, and
// contacts that came from an earlier list but are missing now are removed. fromService_ remembers
// by nickname which contacts are the service's, so the user's own are never removed here.
void Directory::onContactListReceived(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& entries) {
  const PresenceSubscriptionManager& presence = PresenceSubscriptionManager::instance();
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Collects the nicknames this list accounts for and replaces fromService_ at the end.
    std::set<std::wstring> listed;
    for (const VRQ::Net::XCAPTypes::ListEntry& entry : entries) {
      if (entry.uri.empty()) continue;
      // Sees contacts added earlier in this loop as well, so an address listed twice makes one
      // contact.
      const std::vector<Contact*> same = contactsAtLocked(entry.uri);
      const Contact* known = same.empty() ? nullptr : same.back();
      if (known != nullptr) {
        // The user's own contact of that address stays the user's.
        if (fromService_.count(known->nickname) != 0) listed.insert(known->nickname);
        continue;
      }
      // Goes on to the next entry instead of stopping: later entries may name known contacts,
      // which must be marked as listed or they would be removed below.
      if (static_cast<int>(contacts_.size()) >= maxContacts_) {
        VRQ_TRACE_ERROR("The directory is full: " << entry.uri << " left out");
        continue;
      }
      Contact contact;
      const std::wstring name = trim(entry.displayName);
      contact.nickname = freeNickname(name.empty() ? userPart(entry.uri) : name);
      contact.primaryContact = entry.uri;
      contact.buddy = true;
      // Split at the first blank: "Ana Maria Ribeiro" gives "Ana" and "Maria Ribeiro". Without a
      // blank the whole name becomes the first name.
      const std::size_t blank = name.find(L' ');
      contact.firstName = name.substr(0, blank);
      if (blank != std::wstring::npos) contact.lastName = trim(name.substr(blank + 1));
      presence.getPresence(entry.uri, contact.summaryPresence);
      listed.insert(contact.nickname);
      // The address had no entry until now, so adding this contact to the address index keeps each
      // of its lists in nickname order.
      Contact& stored = contacts_[contact.nickname] = contact;
      // The index takes the new address at once: a list of thousands is
      // not indexed anew for each contact it adds.
      if (addressIndexValid_) indexAddressLocked(stored);
      // The party index isn't extended but built again when next asked for.
      partyIndexValid_ = false;
      changed = true;
    }
    // What the service dropped from its list goes; the user's own contacts stay.
    for (const std::wstring& nickname : fromService_)
      if (listed.count(nickname) == 0 && contacts_.erase(nickname) != 0) {
        // The indexes point at the erased contact, so they can't be kept. The walk is over
        // fromService_, so erasing from contacts_ doesn't disturb it.
        contactsChangedLocked();
        changed = true;
      }
    // Which contacts are the service's can change without a contact coming or going.
    if (fromService_ != listed) changed = true;
    fromService_ = listed;
  }
  // The service sends its whole list at each sign-in and refresh: the same
  // list again neither rewrites the store nor redraws the panes.
  if (changed) notifyContacts();
}

// A null devices or summary means the notice says nothing about it, and that half is left alone. A
// contact joins changed only if a value really differs, so a repeated notice wakes nobody.
void Directory::updatePresenceAtLocked(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                                       const PresenceStatusInfo* summary, std::vector<const Contact*>& changed) {
  for (Contact* contact : contactsAtLocked(address)) {
    bool touched = false;
    if (devices != nullptr && !(contact->multiPresence == *devices)) {
      contact->multiPresence = *devices;
      touched = true;
    }
    if (summary != nullptr && !(contact->summaryPresence == *summary)) {
      contact->summaryPresence = *summary;
      touched = true;
    }
    if (touched) changed.push_back(contact);
  }
}

// Turns the changed contacts into nicknames while the lock is held, because the pointers can't be
// trusted to last beyond it.
std::vector<std::wstring> Directory::nicknamesOnceLocked(std::vector<const Contact*>& changed) {
  // A contact two notices of the batch changed is named once. Most batches
  // name each once: a sorted copy of the pointers shows it without a set.
  if (changed.size() > 1) {
    // Only the copy is sorted; changed keeps the order of the notices. If A, B, A changed, the set
    // below keeps the first A and B. It is captured by reference, so copies of the predicate share
    // what was seen.
    std::vector<const Contact*> sorted = changed;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
      std::unordered_set<const Contact*> seen;
      changed.erase(std::remove_if(changed.begin(), changed.end(),
                                   [&seen](const Contact* contact) { return !seen.insert(contact).second; }),
                    changed.end());
    }
  }
  std::vector<std::wstring> nicknames;
  nicknames.reserve(changed.size());
  for (const Contact* contact : changed) nicknames.push_back(contact->nickname);
  return nicknames;
}

void Directory::updatePresenceAt(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                                 const PresenceStatusInfo* summary) {
  std::vector<std::wstring> nicknames;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const Contact*> changed;
    updatePresenceAtLocked(address, devices, summary, changed);
    // Only the nicknames leave the block; the handlers are called without the lock and may ask the
    // directory for these contacts.
    nicknames = nicknamesOnceLocked(changed);
  }
  if (!nicknames.empty())
    contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onContactsPresenceUpdated, nicknames);
}

// Handles the whole batch under one lock and with one call to the handlers, however many contacts
// it touches. The address of each notice is dereferenced unchecked and mustn't be null.
void Directory::onContactPresenceNotices(const std::vector<ContactPresenceNotice>& notices) {
  std::vector<std::wstring> nicknames;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const Contact*> changed;
    changed.reserve(notices.size());
    for (const ContactPresenceNotice& notice : notices)
      updatePresenceAtLocked(*notice.address, notice.devices, notice.summary, changed);
    nicknames = nicknamesOnceLocked(changed);
  }
  if (!nicknames.empty())
    contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onContactsPresenceUpdated, nicknames);
}

void Directory::updateFriendPresence(const std::wstring& address, const SimpleMultiPresenceInfo& presence) {
  // The summary is derived from the same device data, and both are set in one step, so no reader
  // sees one without the other.
  const PresenceStatusInfo summary = presence.aggregate();
  updatePresenceAt(address, &presence, &summary);
}

void Directory::enableFriendsPresenceSubscription(bool enabled) {
  std::lock_guard<std::mutex> lock(mutex_);
  friendsPresenceSubscription_ = enabled;
}

bool Directory::isFriendsPresenceSubscriptionEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return friendsPresenceSubscription_;
}

void Directory::onContactPresenceChanged(const std::wstring& address, const PresenceStatusInfo& status) {
  // Null stands for the devices, which this notice doesn't mention and which therefore stay as
  // they are.
  updatePresenceAt(address, nullptr, &status);
}

void Directory::onContactMultiPresenceChanged(const std::wstring& address, const SimpleMultiPresenceInfo& presence) {
  updatePresenceAt(address, &presence, nullptr);
}

void Directory::onContactPresenceNotice(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                                        const PresenceStatusInfo* summary) {
  updatePresenceAt(address, devices, summary);
}

// Any state but Connected counts as signed out, Disconnecting included, but presence is cleared
// only once the state is Disconnected.
void Directory::onConnectionStateChanged(int state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    signedIn_ = state == ConnectionManager::Connected;
    if (state == ConnectionManager::Disconnected) heardLists_.clear();
  }
  // Outside the block, because resetPresence takes the lock itself.
  if (state == ConnectionManager::Disconnected) resetPresence();
}

void Directory::resetPresence() {
  // Comes first, so that presenceOf can't give a contact added or edited meanwhile a status from
  // before the sign-out.
  PresenceSubscriptionManager::instance().forgetPresence();
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : contacts_) {
      // Contacts that already show the default are passed over, so handlers are called only if
      // something was reset.
      if (entry.second.summaryPresence == PresenceStatusInfo()) continue;
      entry.second.summaryPresence = PresenceStatusInfo();
      changed = true;
    }
  }
  if (changed) contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onDirectoryPresenceUpdated);
}

void Directory::onAddrBookChangeFailure() {
  contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onAddrBookChangeFailure);
}

int Directory::getListState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listState_;
}

void Directory::setListState(int state) {
  std::lock_guard<std::mutex> lock(mutex_);
  listState_ = state;
}

std::vector<VRQ::Net::XCAPTypes::ListEntry> Directory::getPendingList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pendingList_;
}

void Directory::setPendingList(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& entries) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingList_ = entries;
  }
  // Called after the lock is released, since a handler is likely to ask for getPendingList at
  // once.
  onListUpdated(PendingList);
}

// Every change is kept before anybody hears of it.
void Directory::notifyContacts() {
  // Used for changes that shouldn't go back to the service, such as the list it has just sent;
  // notifyUserChange is the one that sends.
  save();
  contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onDirectoryContactsUpdated);
}

// For changes made by the user: saves, tells the handlers, then sends the service the full list of
// friends and stores the favorites. It takes the lock itself, so callers must have released
// theirs.
void Directory::notifyUserChange() {
  std::vector<VRQ::Net::XCAPTypes::ListEntry> friends;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : contacts_) {
      const Contact& contact = entry.second;
      // A friend without an address stays in the directory but can't be listed with the service.
      if (!contact.buddy || contact.primaryContact.empty()) continue;
      // The trim removes the blank left over when one of the two names is empty. With both empty,
      // the nickname is sent.
      std::wstring name = trim(contact.firstName + L" " + contact.lastName);
      if (name.empty()) name = contact.nickname;
      friends.push_back(VRQ::Net::XCAPTypes::ListEntry{contact.primaryContact, name, L""});
    }
  }
  notifyContacts();
  // Without a network object nothing is sent, but the change is saved and told all the same.
  if (VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance()) network->updateContactList(friends);
  storeFavorites();
}

void Directory::notifyGroups() {
  // Saved before the handlers run, as with the contacts, so a handler never hears of a group
  // change before save has run.
  save();
  groupsHandlers_.callHandlers(&IDirectoryGroupsHandler::onDirectoryGroupsUpdated);
}

}  // namespace Data
}  // namespace VRQ
