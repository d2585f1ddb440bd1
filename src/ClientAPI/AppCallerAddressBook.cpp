// The address book, the global address book and the contact and group
// changes of the API, whose directory notices become one event each per
// request.
#include <vector>

#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/ConvertUtils.h"
#include "Misc/DbgMsg.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace ClientAPI {

void reportDirectoryContactsUpdated(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  dispatch->dispatchEvent(VRQClientAPI::API__AddressBookChangedEvent());
}

void reportDirectoryContactsCommitted(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  dispatch->dispatchEvent(VRQClientAPI::API__AddressBookContactsCommittedEvent());
}

void reportDirectoryGroupsUpdated(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  dispatch->dispatchEvent(VRQClientAPI::API__GroupsChangedEvent());
}

namespace {

// Runs `work` between the start and the finish of an update: the finish
// runs whatever happens, so that an exception of the directory's does not
// leave every later notice deferred; the exception goes on.
template <class Work>
void duringUpdate(AppCaller2Impl& caller, void (AppCaller2Impl::*start)(), void (AppCaller2Impl::*finish)(),
                  Work work) {
  (caller.*start)();
  try {
    work();
  } catch (...) {
    (caller.*finish)();
    throw;
  }
  (caller.*finish)();
}

}  // namespace

void AppCaller2Impl::retrieveAddressBookImpl() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated address book retrieval");
  Data::Directory& directory = managers_.data.directory;
  VRQClientAPI::API__AddressBookEvent event;
  ConvertUtils::convertContactList(event.contactList, directory.getContacts());
  const std::vector<std::wstring> groups = directory.getGroups();
  event.groupNameList.listMember.assign(groups.begin(), groups.end());
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::searchGlobalAddressBookImpl(VRQClientAPI::API__FieldFilter fieldFilter) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated global address book search");
  managers_.data.directory.searchGlobalAddressBook(ConvertUtils::convertFieldFilter(fieldFilter), this);
}

void AppCaller2Impl::onGabSearchResults(const std::list<Data::Directory::Contact>& contacts) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__GlobalAddressSearchResultEvent event;
  ConvertUtils::convertContactList(event.contactList, contacts);
  event.succeeded = true;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onGabSearchFailure(const std::wstring&) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__GlobalAddressSearchResultEvent event;
  event.succeeded = false;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::startUpdatingAddressbook() { updatingAddressBook_ = true; }

void AppCaller2Impl::finishedUpdatingAddressbook() {
  updatingAddressBook_ = false;
  if (contactsChangedDuringUpdate_) reportDirectoryContactsUpdated();
  if (groupsChangedDuringUpdate_) reportDirectoryGroupsUpdated();
}

void AppCaller2Impl::reportDirectoryContactsUpdated() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "AppCaller2Impl::reportDirectoryContactsUpdated() >> updatingAddressBook_ is "
                                      << (updatingAddressBook_ ? "1" : "0"));
  if (updatingAddressBook_) {
    contactsChangedDuringUpdate_ = true;
    return;
  }
  ClientAPI::reportDirectoryContactsUpdated(dispatch_);
  contactsChangedDuringUpdate_ = false;
}

void AppCaller2Impl::reportDirectoryGroupsUpdated() {
  if (updatingAddressBook_) {
    groupsChangedDuringUpdate_ = true;
    return;
  }
  ClientAPI::reportDirectoryGroupsUpdated(dispatch_);
  groupsChangedDuringUpdate_ = false;
}

void AppCaller2Impl::reportDirectoryContactsCommitted() { ClientAPI::reportDirectoryContactsCommitted(dispatch_); }

void AppCaller2Impl::onDirectoryContactsUpdated() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "AppCaller2Impl::onDirectoryContactsUpdated()");
  reportDirectoryContactsUpdated();
}

void AppCaller2Impl::onAddrBookChangeFailure() {}

void AppCaller2Impl::onDirectoryGroupsUpdated() { reportDirectoryGroupsUpdated(); }

// A refusal for too many friends or contacts ends like a success: the
// schema has no error event, and the program learns of it by the change
// events that do not come.
void AppCaller2Impl::sendContactChanges(std::list<Data::Directory::Contact> added, std::list<std::wstring> removed,
                                        std::list<std::pair<std::wstring, Data::Directory::Contact>> modified) {
  VRQ_TRACE_FUNCTION();
  Data::Directory& directory = managers_.data.directory;
  duringUpdate(*this, &AppCaller2Impl::startUpdatingAddressbook, &AppCaller2Impl::finishedUpdatingAddressbook, [&] {
    if (!removed.empty()) directory.deleteContacts(std::vector<std::wstring>(removed.begin(), removed.end()));
    try {
      if (!added.empty()) directory.addContacts(added);
      if (!modified.empty())
        directory.modifyContacts(
            std::vector<std::pair<std::wstring, Data::Directory::Contact>>(modified.begin(), modified.end()));
    } catch (const Data::TooManyFriendsException&) {
      VRQ_TRACE_ERROR("Directory TooManyFriendsException");
    } catch (const Data::TooManyContactsException&) {
      VRQ_TRACE_ERROR("Directory TooManyContactsException");
    }
  });
  reportDirectoryContactsCommitted();
}

void AppCaller2Impl::sendGroupChanges(std::list<std::wstring> added, std::list<std::wstring> removed,
                                      std::list<std::pair<std::wstring, std::wstring>> renamed) {
  VRQ_TRACE_FUNCTION();
  Data::Directory& directory = managers_.data.directory;
  duringUpdate(*this, &AppCaller2Impl::startUpdatingAddressbook, &AppCaller2Impl::finishedUpdatingAddressbook, [&] {
    for (const std::wstring& name : added) directory.addGroup(name);
    for (const std::wstring& name : removed) directory.deleteGroup(name);
    for (const auto& pair : renamed) directory.renameGroup(pair.first, pair.second);
  });
}

}  // namespace ClientAPI
}  // namespace VRQ
