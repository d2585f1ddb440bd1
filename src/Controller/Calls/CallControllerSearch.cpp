// The call controller's quick-dial search: while the user types a transfer
// target, the directory, the call logs and the quick dials are searched
// half a second after the text last changed; an entry is offered only by
// the first of quick dials, directory, call logs that has it.

#include <ace/Time_Value.h>

#include "Controller/Calls/AddressSearch.h"
#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"

namespace VRQ {
namespace Controller {

namespace {

bool sameText(const std::wstring& a, const std::wstring& b) { return equalsIgnoreCase(a, b); }

// Whether `contact` offers `address` as any of its six callable texts.
bool offers(const Data::Directory::Contact& contact, const std::wstring& address) {
  return sameText(contact.primaryContact, address) || sameText(contact.businessPhoneNumber, address) ||
         sameText(contact.homePhoneNumber, address) || sameText(contact.mobile, address) ||
         sameText(contact.pager, address) || sameText(contact.fax, address);
}
}  // namespace

void CallController::setFilterValue(const std::wstring& filterValue) {
  VRQ_TRACE(DbgMsg::EntryId, "filterValue=" + toUtf8(filterValue));
  const std::wstring trimmed = trim(filterValue);
  if (trimmed == filterValue_) return;
  filterValue_ = trimmed;
  scheduleSearch(AddressSearch::kDelayMs);
}

void CallController::scheduleSearch(int delayMilliSecs) {
  VRQ_TRACE(DbgMsg::EntryId, " delayMilliSecs=" + std::to_string(delayMilliSecs));
  cancelTimer(searchTimer_);
  searchTimer_ = schedule(&CallController::executeSearch, delayMilliSecs);
}

void CallController::executeSearch() {
  searchTimer_ = nullptr;
  if (filterValue_.empty()) return;
  Data::Directory::ContactList directory, logsFirst, logsSecond, quick;
  services_->directoryMatches(filterValue_, AddressSearch::kMatchesPerSource, directory);
  services_->callLogMatches(filterValue_, AddressSearch::kMatchesPerSource, logsFirst, true);
  services_->callLogMatches(filterValue_, AddressSearch::kMatchesPerSource, logsSecond, false);
  getQuickDialMatchingResults(filterValue_, quick);
  removePrimaryContactDuplicate(directory, quick);
  removePrimaryContactDuplicate(logsFirst, quick);
  removePrimaryContactDuplicate(logsSecond, quick);
  removePrimaryContactDuplicate(logsFirst, directory);
  removePrimaryContactDuplicate(logsSecond, directory);
  removePrimaryContactDuplicate(logsSecond, logsFirst);
  ContactLists results;
  if (!directory.empty() || !logsFirst.empty() || !logsSecond.empty() || !quick.empty())
    results = {directory, logsFirst, logsSecond, quick};
  // Typing the same text again searches again.
  filterValue_.clear();
  if (contactsListHandler_ != nullptr) contactsListHandler_->onContactsListUpdated(results);
}

void CallController::getQuickDialMatchingResults(const std::wstring& text, Data::Directory::ContactList& out) {
  for (const auto& entry : services_->quickDials()) {
    if (stringCompareIgnoreCase(entry.first, text, static_cast<unsigned>(text.size())) != 0) continue;
    Data::Directory::Contact contact;
    contact.primaryContact = entry.first;
    out.push_back(contact);
  }
}

void CallController::removePrimaryContactDuplicate(Data::Directory::ContactList& first,
                                                   const Data::Directory::ContactList& second) {
  if (first.empty() || second.empty()) return;
  for (auto it = first.begin(); it != first.end();) {
    bool offered = false;
    for (const auto& other : second)
      if (offers(other, it->primaryContact)) {
        offered = true;
        break;
      }
    it = offered ? first.erase(it) : std::next(it);
  }
}

}  // namespace Controller
}  // namespace VRQ
