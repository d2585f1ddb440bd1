// The directory's copies of what the service keeps for the user: the XCAP
// lists with their state, the presence rules, and the global address books
// with their searches. The service's answers arrive through the store relay
// on the UI thread; the copies are replaced by what the service keeps.

#include <algorithm>
#include <unordered_set>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

namespace {

using Entries = std::vector<VRQ::Net::XCAPTypes::ListEntry>;

constexpr int kNoService = 503;

// Drops a short scheme so that addresses compare by user and host. "sip:ann@host" has its colon at
// 3 and its @ at 7, so it gives "ann@host"; "ann@host:5060" has its colon at 8 and stays whole,
// and "a@b:5060" stays whole because its @ comes before the colon. With no @ the find yields npos,
// which is greater than any position, so "tel:+123" gives "+123".
std::wstring bare(const std::wstring& address) {
  const std::size_t colon = address.find(L':');
  if (colon != std::wstring::npos && colon < 5 && address.find(L'@') > colon) return address.substr(colon + 1);
  return address;
}

// Matches without regard to case or scheme. For the directory's own lists the caller must hold
// mutex_ for as long as it uses the iterator.
Entries::iterator findIn(Entries& list, const std::wstring& address) {
  return std::find_if(list.begin(), list.end(), [&](const VRQ::Net::XCAPTypes::ListEntry& e) {
    return equalsIgnoreCase(bare(e.uri), bare(address));
  });
}

}  // namespace

void Directory::Contact::assign(const VRQ::Net::Opi::Contact& entry) {
  Contact delivered;
  delivered.nickname = entry.nickname;
  delivered.primaryContact = entry.sipAddress;
  delivered.firstName = entry.firstName;
  delivered.lastName = entry.lastName;
  delivered.emailAddress = entry.email;
  delivered.businessPhoneNumber = entry.businessPhone;
  delivered.homePhoneNumber = entry.homePhone;
  delivered.mobile = entry.mobilePhone;
  delivered.pager = entry.pager;
  delivered.fax = entry.fax;
  delivered.photoURL = entry.photoURL;
  delivered.entryID = entry.entryID;
  // A nickname already set is kept. Only an empty one is filled, from the entry's nickname or else
  // from the trimmed first and last name, so "Ann" with no last name gives "Ann" without a
  // trailing space.
  if (nickname.empty()) nickname = entry.nickname.empty() ? trim(entry.firstName + L" " + entry.lastName) : entry.nickname;
  assign(delivered);
}

// The caller must hold mutex_ while it uses the reference, and must pass a valid list number,
// because the number indexes serverLists_ directly. Pending entries live in a vector of their own.
Entries& Directory::listLocked(int list) {
  return list == PendingList ? pendingList_ : serverLists_[list];
}

// Like the getters below, returns a copy made under the lock, so the caller can walk it while the
// lists change.
Entries Directory::getPresenceList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return serverLists_[PresenceList];
}

Entries Directory::getFavoritesList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return serverLists_[FavoritesList];
}

Entries Directory::getAllowedList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return serverLists_[AllowedList];
}

Entries Directory::getBlockedList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return serverLists_[BlockedList];
}

Entries Directory::getOldPendingList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return oldPendingList_;
}

// Changes only the local copy; the matching synch call sends it to the service. False means
// nothing changed: the address was empty, already there on adding, or absent on removing. Adding
// "sip:ann@host" beside "ANN@host" therefore returns false.
bool Directory::editList(int list, const std::wstring& address, bool add) {
  if (address.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  Entries& entries = listLocked(list);
  auto it = findIn(entries, address);
  if (add) {
    if (it != entries.end()) return false;
    entries.emplace_back(address);
  } else {
    if (it == entries.end()) return false;
    entries.erase(it);
  }
  return true;
}

bool Directory::addContactToAllowedList(const std::wstring& address) { return editList(AllowedList, address, true); }
bool Directory::addContactToBlockedList(const std::wstring& address) { return editList(BlockedList, address, true); }
bool Directory::removeContactFromAllowedList(const std::wstring& address) {
  return editList(AllowedList, address, false);
}
bool Directory::removeContactFromBlockedList(const std::wstring& address) {
  return editList(BlockedList, address, false);
}
bool Directory::removeContactFromPendingList(const std::wstring& address) {
  return editList(PendingList, address, false);
}

bool Directory::modifyContactInPendingList(const std::wstring& address, bool postponed) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = findIn(pendingList_, address);
  if (it == pendingList_.end()) return false;
  // The entry's text carries the postponed flag as a word, so the flag travels with the list when
  // synchPendingList() sends it.
  it->text = postponed ? L"true" : L"false";
  return true;
}

void Directory::sendList(int list) {
  Entries entries;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    entries = listLocked(list);
    // Marks the list before the network hears of it, so onServerList() passes the answer on to the
    // handlers even when it equals the local copy.
    sentLists_.insert(list);
  }
  VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance();
  if (network == nullptr) {
    // Nobody to keep it: the change is lost, and the user hears so.
    onServerListError(list, IXDMListsInfoHandler::ServerUnreachable);
    return;
  }
  // Called with the lock released and on a copy of the entries, so an answer that comes back into
  // the directory can take mutex_.
  network->storeServerList(list, entries);
}

void Directory::synchAllowedList() { sendList(AllowedList); }
void Directory::synchBlockedList() { sendList(BlockedList); }
void Directory::synchPendingList() { sendList(PendingList); }

void Directory::refreshAllLists() {
  if (VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance()) network->refreshServerLists();
}

VRQ::Net::XCAPTypes::PresRules Directory::getGlobalPresRules() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return globalPresRules_;
}

VRQ::Net::XCAPTypes::PresRules Directory::getAdminPresRules() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return adminPresRules_;
}

void Directory::refreshPresRules() {
  if (VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance()) network->refreshPresRules();
}

// Rebuilds the favourites from the contacts' flags and sends them only in XCAP mode. Contacts
// without a primary address are left out, since an entry is found by its address.
void Directory::storeFavorites() {
  Entries favorites;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!xcapMode_) return;
    for (const auto& entry : contacts_) {
      const Contact& contact = entry.second;
      if (!contact.favorite || contact.primaryContact.empty()) continue;
      std::wstring name = trim(contact.firstName + L" " + contact.lastName);
      favorites.emplace_back(contact.primaryContact, name.empty() ? contact.nickname : name);
    }
    // The comparison includes order, which here is that of the contacts_ map. The copy is replaced
    // before sending, so a service answer with the same entries is no news to onServerList() once
    // the list has been heard in the session.
    if (favorites == serverLists_[FavoritesList]) return;
    serverLists_[FavoritesList] = favorites;
  }
  if (VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance()) network->storeServerList(FavoritesList, favorites);
}

void Directory::onServerList(int list, const Entries& entries) {
  // The number comes from outside and is about to index serverLists_, so the range is checked
  // first.
  if (list < PresenceList || list > PendingList) return;
  bool favoritesChanged = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Entries& copy = listLocked(list);
    // Both marks are updated before the test below, so neither is skipped by a short circuit. An
    // unchanged list is dropped only when it answers no sendList() and has been heard before; the
    // first delivery is announced even if it is empty, which tells handlers that the list has
    // arrived.
    const bool sent = sentLists_.erase(list) > 0;
    const bool firstOfSession = heardLists_.insert(list).second;
    if (copy == entries && !sent && !firstOfSession) return;
    // Must come before the copy is overwritten: getOldPendingList() then gives the entries that
    // preceded this delivery, for comparison with the new ones.
    if (list == PendingList) oldPendingList_ = copy;
    copy = entries;
    // The service's favourites are the directory's, so a favourite made on
    // one sign-in is one on the next.
    if (list == FavoritesList && xcapMode_) {
      // The addresses once, folded as findIn compares them: a contact is
      // then looked up, not the whole list walked for each of thousands.
      std::unordered_set<std::wstring> favorites;
      for (const auto& e : entries) favorites.insert(lowered(bare(e.uri)));
      for (auto& item : contacts_) {
        Contact& contact = item.second;
        const bool favorite =
            !contact.primaryContact.empty() && favorites.count(lowered(bare(contact.primaryContact))) > 0;
        if (contact.favorite == favorite) continue;
        contact.favorite = favorite;
        favoritesChanged = true;
      }
    }
  }
  // Handlers are called after the lock is released, because the getters they may use take the same
  // non-recursive mutex.
  if (favoritesChanged) notifyContacts();
  onListUpdated(static_cast<List>(list));
}

// Tells of the failure twice: as a failed address book change and, with the code, as a list error.
// sendList() also calls it directly when there is no network, so handlers may run inside the synch
// call.
void Directory::onServerListError(int list, int code) {
  VRQ_TRACE_ERROR("The service did not keep list " << list << ": " << code);
  onAddrBookChangeFailure();
  onListsError(static_cast<IXDMListsInfoHandler::ErrorType>(code));
}

void Directory::onListsState(int state) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A repeated state is not announced again.
    if (listState_ == state) return;
    listState_ = state;
  }
  // The handlers read the state with the lists.
  onListUpdated(PresenceList);
}

void Directory::onPresRules(const VRQ::Net::XCAPTypes::PresRules& global, const VRQ::Net::XCAPTypes::PresRules& admin) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    globalPresRules_ = global;
    adminPresRules_ = admin;
  }
  // Called outside the lock so that handlers can read the rules back through the getters.
  presRulesHandlers_.callHandlers(&IPresRulesHandler::onPresRulesUpdated);
}

std::vector<std::wstring> Directory::getGlobalAddressBookList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return gabBooks_;
}

int Directory::getNumOfglobalAddressBooks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(gabBooks_.size());
}

void Directory::setCurrentGlobalAddressBook(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  currentGab_ = name;
}

void Directory::onGlobalAddressBooks(const std::vector<std::wstring>& books) {
  std::lock_guard<std::mutex> lock(mutex_);
  gabBooks_ = books;
  // The user's choice survives if the book is still offered. With "B" chosen and books "A" and "C"
  // delivered, the choice becomes "A"; with no books it becomes empty.
  if (std::find(books.begin(), books.end(), currentGab_) == books.end())
    currentGab_ = books.empty() ? std::wstring() : books.front();
}

void Directory::searchGlobalAddressBook(FieldFilter filter, IGabSearchResultHandler* handler) {
  if (handler == nullptr) return;
  std::wstring book;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    book = currentGab_;
  }
  VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance();
  // Zero stands for a search that did not start, whether the network is absent or declined it.
  const std::uint64_t search =
      network != nullptr ? network->searchGlobalAddressBook(book, filter.matchFields, filter.searchText) : 0;
  if (search != 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    gabSearches_[search] = handler;
    return;
  }
  // No service: still one answer, and still later than the call. Numbers
  // of the directory's own answers never meet the network's.
  static std::uint64_t ownSearches = 0;
  std::uint64_t own;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The top bit keeps these apart: the first own search is 2^63 + 1.
    own = (1ULL << 63) | ++ownSearches;
    gabSearches_[own] = handler;
  }
  ActionQueue* queue = getMainActionQueue();
  // With no queue to defer to, the failure reaches the handler before this call returns.
  if (queue == nullptr) {
    onGabSearchAnswer(own, nullptr, kNoService);
    return;
  }
  // The functor carries the number, not the handler, so a handler removed in the meantime is
  // simply not found when the answer runs.
  queue->push_back(makeFunctor([this, own] { onGabSearchAnswer(own, nullptr, kNoService); }));
}

void Directory::removeGabSearchResultHandler(IGabSearchResultHandler* handler) {
  gabSearchHandlers_.remove(handler);
  std::lock_guard<std::mutex> lock(mutex_);
  // One handler may have several searches waiting, so the walk goes on after a match; erase()
  // returns the next valid iterator.
  for (auto it = gabSearches_.begin(); it != gabSearches_.end();)
    it = it->second == handler ? gabSearches_.erase(it) : std::next(it);
}

// Null results mean failure, and only then is the error used; an empty vector is a successful
// search that found nothing.
void Directory::onGabSearchAnswer(std::uint64_t search, const std::vector<VRQ::Net::Opi::Contact>* results, int error) {
  IGabSearchResultHandler* handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = gabSearches_.find(search);
    if (it == gabSearches_.end()) return;  // answered already, or its handler went
    handler = it->second;
    // Forgotten before the handler is called, so each search is answered at most once, and the
    // handler can start another search from inside its callback.
    gabSearches_.erase(it);
  }
  if (results == nullptr) {
    handler->onGabSearchFailure(L"The global address book search failed (" + std::to_wstring(error) + L")");
    return;
  }
  ContactList contacts;
  for (const VRQ::Net::Opi::Contact& entry : *results) {
    Contact contact;
    contact.assign(entry);
    contacts.push_back(contact);
  }
  handler->onGabSearchResults(contacts);
}

}  // namespace Data
}  // namespace VRQ
