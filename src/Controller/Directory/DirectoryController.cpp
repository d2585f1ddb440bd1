// The directory controller's filters: the Look-in and Search-for lists, the
// delayed search of the personal contacts, the working contacts, and the
// directory's news.
#include "Controller/Directory/DirectoryController.h"

#include <ace/Time_Value.h>

#include <algorithm>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::Directory;
using VRQ::Data::text;

namespace {

// Ties one SearchField bit to two strings: `name` is what setDisabledSearchItems is matched
// against, and `key` looks up the text shown in the Search-for list. Keeping them apart lets the
// shown text change without touching the disabling.
struct SearchFieldName {
  unsigned value;
  const wchar_t* name;
  const wchar_t* key;
};

// Each SearchField enumerator has its own row here. One added without a row would be skipped by
// getFieldFilterStrings, and the shown names would then no longer line up with activeFieldFilters_
// by index.
const SearchFieldName kSearchFields[] = {
    {DirectoryController::SearchName, L"name", L"DIRECTORY_SEARCHFOR_NAME"},
    {DirectoryController::SearchPhone, L"phone", L"DIRECTORY_SEARCHFOR_PHONENUMBER"},
    {DirectoryController::SearchSip, L"sip", L"DIRECTORY_SEARCHFOR_SIPADDRESS"},
    {DirectoryController::SearchFirst, L"first", L"DIRECTORY_SEARCHFOR_FIRSTNAME"},
    {DirectoryController::SearchLast, L"last", L"DIRECTORY_SEARCHFOR_LASTNAME"},
    {DirectoryController::SearchNick, L"nick", L"DIRECTORY_SEARCHFOR_NICKNAME"},
    {DirectoryController::SearchAll, L"all", L"DIRECTORY_SEARCHFOR_ALLFIELDS"},
};

// Finds the row whose value is exactly `value`, so a combined mask finds nothing: SearchName |
// SearchPhone is 3 and gives null, while 63 is the SearchAll row. Callers must handle the null.
const SearchFieldName* findSearchField(unsigned value) {
  for (const SearchFieldName& field : kSearchFields)
    if (field.value == value) return &field;
  return nullptr;
}

}  // namespace

DirectoryController::DirectoryController(const ClientData& data, BuddyListServices& services,
                                         IController* parentController)
    : Messages(services), data_(data), services_(services), parentController_(parentController) {
  // The controller registers itself as a raw pointer with the directory, the connection and the
  // file cache, so each add in this constructor needs its matching remove in the destructor.
  Directory& directory = data_.directory;
  directory.addDirectoryContactsHandler(this);
  directory.addDirectoryGroupsHandler(this);
  directory.addGabSearchResultHandler(this);
  setUserGroupNames();
  groupFilterIndex_ = 0;
  fieldFilterIndex_ = 0;
  groupFilter_.groupType = Directory::GroupFilter::AllContacts;
  fieldFilter_.searchField = SearchAll;
  data_.connection.connectivityHandlers_.add(this);
  data_.fileCache.fileCacheUpdatedHandlers_.add(this);
}

// Undoes the constructor's registrations and cancels the search timer and both kinds of photo
// timers while the members they would use still exist. A new timer or registration in this class
// has to be released here too.
DirectoryController::~DirectoryController() {
  data_.connection.connectivityHandlers_.remove(this);
  if (searchTimer_ != nullptr) timerScheduler_.cancel(searchTimer_);
  searchTimer_ = nullptr;
  for (PictureRequest& request : pictureRequests_) {
    if (request.timer != nullptr) timerScheduler_.cancel(request.timer);
    request.timer = nullptr;
  }
  for (auto& download : pictureDownloads_) {
    if (download.second.retryTimer != nullptr) timerScheduler_.cancel(download.second.retryTimer);
    download.second.retryTimer = nullptr;
  }
  Directory& directory = data_.directory;
  directory.removeGabSearchResultHandler(this);
  directory.removeDirectoryGroupsHandler(this);
  directory.removeDirectoryContactsHandler(this);
  data_.fileCache.fileCacheUpdatedHandlers_.remove(this);
}

// A new view gets its Look-in and Search-for lists at once, and its contacts only when the
// scheduled search runs. The field notification also fills activeFieldFilters_, which stays empty
// until a view is there to be told.
void DirectoryController::viewAttached() {
  scheduleSearch(kSearchDelayMs);
  notifyGroupFiltersUpdated();
  notifyFieldFiltersUpdated();
}

// Filters, indexes, timers and global results stay for the next view.
void DirectoryController::viewDetached() { currentWorkingContacts_.clear(); }

// ---- Look in ----

int DirectoryController::shownGabCount() {
  // Must apply the same allowGAB test as getGroupFilterStrings, because the index arithmetic in
  // getGroupFilter and setGroupFilter relies on this count matching the books really listed.
  if (!data_.ini.allowGAB()) return 0;
  return static_cast<int>(data_.directory.getGlobalAddressBookList().size());
}

// The order built here is a contract with getGroupFilter: address book, global books, friends, no
// group, then the user groups in userGroupNames_ order. Moving an entry means changing the
// arithmetic there and in setGroupFilter as well.
std::list<std::wstring> DirectoryController::getGroupFilterStrings() {
  std::list<std::wstring> names;
  names.push_back(text(L"DIRECTORY_LOOKIN_ADDRESSBOOK"));
  if (data_.ini.allowGAB()) {
    for (const std::wstring& book : data_.directory.getGlobalAddressBookList()) names.push_back(book);
  }
  names.push_back(text(L"DIRECTORY_LOOKIN_FRIENDS"));
  const std::wstring group = text(L"DIRECTORY_LOOKIN_GROUP");
  names.push_back(group + text(L"DIRECTORY_LOOKIN_NONE"));
  for (const std::wstring& name : userGroupNames_) names.push_back(group + name);
  return names;
}

// Turns a position in the Look-in list into its kind. With two global books, 0 is the address
// book, 1 and 2 the books, 3 friends, 4 no group, and 5 onwards user groups. There is no upper
// bound here; setGroupFilter checks the group position itself.
int DirectoryController::getGroupFilter(int index) {
  VRQ_ASSERT(index >= 0);
  const int books = shownGabCount();
  if (index == 0) return LookInAddressBook;
  if (index <= books) return LookInGlobalAddressBook;
  if (index == books + 1) return LookInFriends;
  if (index == books + 2) return LookInNoGroup;
  return LookInUserGroup;
}

bool DirectoryController::isGABSelected() { return getGroupFilter(groupFilterIndex_) == LookInGlobalAddressBook; }

void DirectoryController::verifyGabConnection() {
  if (isGABSelected()) services_.verifyConnection();
}

void DirectoryController::setGroupFilter(int index) {
  VRQ_TRACE_FUNCTION_ARGS(L"index=" << index);
  const int newKind = getGroupFilter(index);
  // Has to be worked out before groupFilterIndex_ changes, since isGABSelected reads that index:
  // it is true when leaving a global book as well as when entering one.
  const bool gabInvolved = isGABSelected() || newKind == LookInGlobalAddressBook;
  groupFilterIndex_ = index;
  switch (newKind) {
    case LookInAddressBook:
    case LookInGlobalAddressBook:
      groupFilter_.groupType = Directory::GroupFilter::AllContacts;
      break;
    case LookInFriends:
      groupFilter_.groupType = Directory::GroupFilter::Friends;
      break;
    case LookInNoGroup:
      groupFilter_.groupType = Directory::GroupFilter::NoGroup;
      break;
    default: {
      groupFilter_.groupType = Directory::GroupFilter::NamedGroup;
      // The 3 stands for the fixed entries: address book, friends and no group. With two global
      // books, index 6 gives 6 - 3 - 2 = 1, the second user group.
      const int position = index - 3 - shownGabCount();
      const bool inRange = position >= 0 && position < static_cast<int>(userGroupNames_.size());
      VRQ_ASSERT(inRange && "userGroupNameIndex >= 0 && userGroupNameIndex < userGroupNames_.size()");
      // A stale index names no group rather than one out of range.
      groupFilter_.groupName = inRange ? userGroupNames_[position] : std::wstring();
      break;
    }
  }
  if (gabInvolved) {
    // Empties the list straight away, so entries from the previous book don't stay on show under
    // the new selection until the delayed search answers.
    if (directoryView_ != nullptr) directoryView_->onContactsUpdated(ContactList());
    // The two kinds of book search different fields.
    notifyFieldFiltersUpdated();
  }
  // Global entries can't be deleted from here, so the button needs both a personal selection and
  // at least one working contact.
  const bool deletable = newKind != LookInGlobalAddressBook && !currentWorkingContacts_.empty();
  dirConEventHandlers_.callHandlers(&IDirConEventHandler::onDeleteContactEnabled, deletable);
  scheduleSearch(kSearchDelayMs);
}

// ---- Search for ----

void DirectoryController::setPabFieldFilters() {
  // The order is the order shown in the Search-for list, and the first enabled entry becomes the
  // default when the earlier choice is not available.
  static const unsigned values[] = {SearchAll, SearchNick, SearchFirst, SearchLast, SearchPhone, SearchSip};
  setActiveFieldFilters(values, 6);
}

void DirectoryController::setGabFieldFilters() {
  static const unsigned values[] = {SearchName, SearchFirst, SearchLast, SearchPhone, SearchSip};
  setActiveFieldFilters(values, 5);
}

// Rebuilds the Search-for entries and keeps the user's choice by value, not by position. Going
// from personal to global with nothing disabled, Phone moves from index 4 to index 3 and stays
// selected, while SearchAll has no global entry and falls back to index 0, SearchName.
void DirectoryController::setActiveFieldFilters(const unsigned* values, int count) {
  bool hadValue = false;
  unsigned selected = 0;
  // The old value must be read before the list is cleared. On the first call the list is still
  // empty, so nothing is carried over.
  if (fieldFilterIndex_ >= 0 && fieldFilterIndex_ < static_cast<int>(activeFieldFilters_.size())) {
    hadValue = true;
    selected = activeFieldFilters_[fieldFilterIndex_];
  }
  activeFieldFilters_.clear();
  for (int i = 0; i < count; ++i)
    if (isSearchFieldEnabled(values[i])) activeFieldFilters_.push_back(values[i]);
  VRQ_ASSERT(activeFieldFilters_.size() > 0);
  fieldFilterIndex_ = 0;
  if (hadValue) {
    auto it = std::find(activeFieldFilters_.begin(), activeFieldFilters_.end(), selected);
    if (it != activeFieldFilters_.end()) fieldFilterIndex_ = static_cast<int>(it - activeFieldFilters_.begin());
  }
  if (!activeFieldFilters_.empty()) fieldFilter_.searchField = activeFieldFilters_[fieldFilterIndex_];
}

bool DirectoryController::isSearchFieldEnabled(unsigned value) {
  const SearchFieldName* field = findSearchField(value);
  std::wstring name;
  if (field != nullptr)
    name = field->name;
  else
    VRQ_TRACE_ERROR("unexpected search type");
  // The comparison is exact and case-sensitive, against the table's short names such as "phone",
  // not the displayed texts.
  return std::find(disabledSearchItems_.begin(), disabledSearchItems_.end(), name) == disabledSearchItems_.end();
}

void DirectoryController::setDisabledSearchItems(const std::vector<std::wstring>& names) {
  // Only stores the names. The active list and the view follow when the field filters are next
  // rebuilt, for example through notifyFieldFiltersUpdated.
  disabledSearchItems_ = names;
}

void DirectoryController::resetDisabledSearchItems() { disabledSearchItems_.clear(); }

std::list<std::wstring> DirectoryController::getFieldFilterStrings() {
  std::list<std::wstring> names;
  for (unsigned value : activeFieldFilters_) {
    const SearchFieldName* field = findSearchField(value);
    if (field == nullptr) {
      VRQ_ASSERT(!"Programming bungle!");
      continue;
    }
    names.push_back(text(field->key));
  }
  return names;
}

void DirectoryController::setFieldFilter(int index, const std::wstring& searchText) {
  VRQ_TRACE_FUNCTION_ARGS(L"index=" << index);
  // Only leading spaces are cut; trailing ones stay in the search text. Text made of spaces alone
  // becomes empty.
  const std::wstring::size_type start = searchText.find_first_not_of(L' ');
  const std::wstring trimmed = start == std::wstring::npos ? std::wstring() : searchText.substr(start);
  // An unchanged filter returns without restarting the delay. Index -1 never matches, because
  // fieldFilterIndex_ stays at zero or above, so that form schedules a search on every call.
  if (index == fieldFilterIndex_ && searchText == fieldFilter_.searchText) return;
  const bool inRange = index >= 0 && index < static_cast<int>(activeFieldFilters_.size());
  if (index >= static_cast<int>(activeFieldFilters_.size()))
    VRQ_TRACE_ERROR("Unexpected search field value, this should never happen!");
  if (index == -1) {
    // The view hides its Search-for list: the text tells what it is.
    unsigned fields = SearchName | SearchPhone | SearchSip;
    // Each test rules out fields the text can't belong to. "smith" leaves name and SIP (5), "555"
    // leaves phone and SIP (6), "555 1234" leaves phone alone (2), and "ann@host" leaves SIP alone
    // (4).
    if (searchText.find(L'@') != std::wstring::npos) fields &= ~(SearchName | SearchPhone);
    if (searchText.find(L' ') != std::wstring::npos) fields &= ~SearchSip;
    if (searchText.find_first_not_of(L"0123456789 ") == std::wstring::npos)
      fields &= ~SearchName;
    else
      fields &= ~SearchPhone;
    fieldFilter_.matchFields = fields;
  } else if (inRange) {
    fieldFilterIndex_ = index;
    fieldFilter_.searchField = activeFieldFilters_[index];
    // The enumerators double as bits, so SearchAll (63) sets all six single-field bits at once.
    fieldFilter_.matchFields = activeFieldFilters_[index];
  }
  // Any other index is the caller's mistake: the filter keeps its fields.
  fieldFilter_.searchText = trimmed;
  scheduleSearch(kSearchDelayMs);
}

void DirectoryController::setUserGroupNames() { userGroupNames_ = data_.directory.getGroups(); }

// ---- Searches ----

Timer* DirectoryController::scheduleOnMain(const Functor& functor, int delayMs) {
  // ACE_Time_Value takes seconds and microseconds, so 1500 ms becomes 1 s and 500000 µs.
  const ACE_Time_Value delay(delayMs / 1000, (delayMs % 1000) * 1000);
  return timerScheduler_.schedule(functor, getMainActionQueue(), delay, false);
}

void DirectoryController::scheduleSearch(int delayMilliSecs) {
  VRQ_TRACE_FUNCTION_ARGS(L" delayMilliSecs=" << delayMilliSecs);
  // One search at most is pending: a newer request replaces the older one, so a burst of typing
  // ends in a single search after the last change.
  if (searchTimer_ != nullptr) timerScheduler_.cancel(searchTimer_);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "delay is " << delayMilliSecs << " msec before searching");
  searchTimer_ = scheduleOnMain(bindToLife(life_, this, &DirectoryController::executeSearch), delayMilliSecs);
}

void DirectoryController::executeSearch() {
  // Cleared first because this timer has fired: a search scheduled from here on must not cancel
  // it, and isSearchScheduled should no longer report it.
  searchTimer_ = nullptr;
  if (isGABSelected())
    executeGabSearch(fieldFilter_);
  else
    notifyContactsUpdated();
}

void DirectoryController::notifyContactsUpdated() {
  // The directory's news also arrives here, so the global check keeps a change in the personal
  // contacts from replacing the global results on show.
  if (directoryView_ == nullptr || isGABSelected()) return;
  const Directory::GroupFilter groupFilter = groupFilter_;
  const Directory::FieldFilter fieldFilter = fieldFilter_;
  directoryView_->onContactsUpdated(data_.directory.getContacts(groupFilter, fieldFilter));
}

void DirectoryController::notifyGroupFiltersUpdated() {
  if (directoryView_ == nullptr) return;
  directoryView_->onGroupFiltersUpdated(getGroupFilterStrings(), groupFilterIndex_);
}

void DirectoryController::notifyFieldFiltersUpdated() {
  if (directoryView_ == nullptr) return;
  // The active fields must be rebuilt before their strings and index are read below, as both
  // depend on the kind of book selected.
  if (isGABSelected())
    setGabFieldFilters();
  else
    setPabFieldFilters();
  directoryView_->UpdateColumns(getGroupFilter(groupFilterIndex_));
  directoryView_->onFieldFiltersUpdated(getFieldFilterStrings(), fieldFilterIndex_);
}

// ---- The selection ----

void DirectoryController::setCurrentWorkingContacts(const ContactList& contacts) {
  VRQ_TRACE_FUNCTION_ARGS(L"&contacts=" << static_cast<const void*>(&contacts));
  // Stored before any listener is called, so that one reading getWorkingContactsBegin from its
  // callback sees the new selection.
  currentWorkingContacts_ = contacts;
  // setSelectedContactAddress tells the listeners itself when it changed.
  const bool told =
      !contacts.empty() && setSelectedContactAddress(contacts.front().getPreferredPhone(), CallToSipAddress);
  // Covers an empty selection and a first contact whose address equals the current one, so
  // listeners hear of every selection change without being told twice.
  if (!told)
    workingContactsHandlers_.callHandlers(&ICurrentWorkingContactsChangedHandler::onCurrentWorkingContactsChanged);
  // While a global book is selected these three buttons keep their state; only the e-mail button
  // is updated for both kinds.
  if (!isGABSelected()) {
    const bool any = !contacts.empty();
    dirConEventHandlers_.callHandlers(&IDirConEventHandler::onDeleteContactEnabled, any);
    dirConEventHandlers_.callHandlers(&IDirConEventHandler::onEditContactEnabled, any);
    dirConEventHandlers_.callHandlers(&IDirConEventHandler::onActivateContactEnabled, contacts.size() == 1);
  }
  // One contact with an e-mail address is enough: three selected with a single address among them
  // still enable the button.
  const bool anyEmail =
      std::any_of(contacts.begin(), contacts.end(), [](const Contact& c) { return !c.emailAddress.empty(); });
  dirConEventHandlers_.callHandlers(&IDirConEventHandler::onSendEmailEnabled, anyEmail);
}

// ---- The directory's news ----

// Only personal contacts are read again; global results stay.
bool DirectoryController::handedToPick(const std::wstring& nickname) {
  if (!pick_) return false;
  Contact contact;
  try {
    contact = getContact(nickname);
  } catch (const Data::ContactNotFoundException&) {
    // The contact's own action traces what is missing.
    return false;
  }
  if (pick_(ContactActions::callAddressOf(contact, ContactActions::destinationOf(contact)))) return true;
  pick_ = nullptr;
  return false;
}

void DirectoryController::onDirectoryContactsUpdated() { notifyContactsUpdated(); }

void DirectoryController::onDirectoryPresenceUpdated() { VRQ_TRACE_FUNCTION(); }

void DirectoryController::onDirectoryGroupsUpdated() {
  // The names must be refreshed before the entries are counted, since getGroupFilterStrings builds
  // its last part from them.
  setUserGroupNames();
  const int entries = static_cast<int>(getGroupFilterStrings().size());
  // Keeps the index inside a list that has shrunk: with no global books and two groups there are 5
  // entries, and losing one group moves index 4 to 3. The three fixed entries keep the result from
  // going negative.
  if (groupFilterIndex_ >= entries) groupFilterIndex_ = entries - 1;
  notifyGroupFiltersUpdated();
}

void DirectoryController::onConnectionEvent(const ConnectionEvent& event) {
  // A global search depends on the connection, so it runs again without delay once the
  // address-book phase succeeds.
  if (event.phase == Phase_AddressBook && event.status == Status_Success && isGABSelected()) scheduleSearch(0);
}

}  // namespace Controller
}  // namespace VRQ
