// The watcher lists as the watcher-list window shows them, and the moves the
// user makes between them.

#include "Controller/Presence/PresenceAuthorizationController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

using Manager = VRQ::Data::PresenceAuthorizationManager;
using VRQ::Data::Directory;


class ProgramWatcherServices : public IWatcherServices {
 public:
  int getWatcherListState(int listID) const override { return manager().getWatcherListState(listID); }
  const Manager::WatcherList& getWatcherList(int listID) const override { return manager().getWatcherList(listID); }
  void refreshWatcherList(int listID) override { manager().refreshWatcherList(listID); }
  void moveWatchers(int fromListID, int toListID, const std::vector<std::wstring>& addresses) override {
    manager().moveWatchers(fromListID, toListID, addresses);
  }
  bool assertWatcherListNotDirty(int listID) const override { return manager().assertWatcherListNotDirty(listID); }
  void addWatcherHandler(Manager::IHandler* handler) override { manager().handlers_.add(handler); }
  void removeWatcherHandler(Manager::IHandler* handler) override { manager().handlers_.remove(handler); }
  void searchGabForAddress(const std::wstring& address, Handler* handler) override {
    dir().searchGlobalAddressBook(Directory::FieldFilter(4, address), handler);
  }
  bool hasContactWithAddress(const std::wstring& address) const override {
    return !dir().getContactsUsingSipInfo(address, false, false).empty();
  }
  void addContact(const Contact& contact) override { dir().addContact(contact); }
  bool isFirstNameFirst() const override { return VRQ::Data::KeswinIni::instance().isFirstNameFirst(); }
  void addGabSearchResultHandler(Handler* handler) override { dir().addGabSearchResultHandler(handler); }
  void removeGabSearchResultHandler(Handler* handler) override { dir().removeGabSearchResultHandler(handler); }

 private:
  static Directory& dir() { return Directory::instance(); }
  static Manager& manager() { return Manager::instance(); }
};

bool showable(int state) { return state == Manager::WatcherList::Current || state == Manager::WatcherList::Updating; }

}  // namespace

IWatcherServices& watcherServices() {
  static ProgramWatcherServices services;
  return services;
}

// ---- WatcherList ----

PresenceAuthorizationController::WatcherList::iterator PresenceAuthorizationController::WatcherList::find(
    const std::wstring& address) {
  for (auto it = begin(); it != end(); ++it)
    if (it->watcher.uri == address) return it;
  return end();
}

PresenceAuthorizationController::WatcherList::const_iterator PresenceAuthorizationController::WatcherList::find(
    const std::wstring& address) const {
  return const_cast<WatcherList*>(this)->find(address);
}

// ---- The controller ----

PresenceAuthorizationController::PresenceAuthorizationController(int listID, UI::ViewManager* views)
    : PresenceAuthorizationController(listID, watcherServices()) {
  views_ = views;
}

PresenceAuthorizationController::PresenceAuthorizationController(int listID, IWatcherServices& services)
    : services_(services), addToFriendsQueue_(*this), detailsQuery_(*this), listID_(listID) {
  VRQ_TRACE_FUNCTION_ARGS(L"listID=" << listID);
  pendingListAvailable_ = services_.getWatcherListState(VRQ::Net::WatcherList::PENDING) == Manager::WatcherList::Current &&
                          !services_.getWatcherList(VRQ::Net::WatcherList::PENDING).empty();
  // Nothing to decide on an empty or stale pending list: show who is allowed.
  if (listID_ == VRQ::Net::WatcherList::PENDING && !pendingListAvailable_) listID_ = VRQ::Net::WatcherList::ALLOWED;
  services_.addWatcherHandler(this);
  services_.addGabSearchResultHandler(&addToFriendsQueue_);
  services_.addGabSearchResultHandler(&detailsQuery_);
  for (bool& needed : listNeedsRefresh_) needed = true;
}

PresenceAuthorizationController::~PresenceAuthorizationController() {
  services_.removeWatcherHandler(this);
  services_.removeGabSearchResultHandler(&addToFriendsQueue_);
  services_.removeGabSearchResultHandler(&detailsQuery_);
}

void PresenceAuthorizationController::setListID(int listID) {
  VRQ_TRACE_FUNCTION_ARGS(L"listID=" << listID);
  if (listID < 0 || listID >= VRQ::Net::WatcherList::LAST) {
    VRQ_ASSERT(listID >= 0 && listID < VRQ::Net::WatcherList::LAST);
    return;
  }
  listID_ = listID;
  if (listID != VRQ::Net::WatcherList::PENDING &&
      (services_.getWatcherListState(listID) != Manager::WatcherList::Current || listNeedsRefresh_[listID])) {
    refreshRequested_ = true;
    watchers_.clear();
    services_.refreshWatcherList(listID);
    if (view_ != nullptr) view_->onWatcherListDirty();
    listNeedsRefresh_[listID] = false;
    return;
  }
  refreshRequested_ = false;
  updateList(services_.getWatcherList(listID));
  if (view_ != nullptr) view_->onWatcherListChanged(watchers_);
}

void PresenceAuthorizationController::updateList(const Manager::WatcherList& list) {
  watchers_.clear();
  for (const ManagerWatcher& watcher : list) watchers_.emplace_back(watcher);
}

void PresenceAuthorizationController::approveWatchers(std::vector<std::wstring> addresses, bool addAsFriends) {
  if (!services_.assertWatcherListNotDirty(listID_)) return;
  if (addAsFriends) addToFriendsQueue_.addToFriends(addresses);
  moveWatchers(std::move(addresses), listID_, VRQ::Net::WatcherList::ALLOWED);
}

void PresenceAuthorizationController::declineWatchers(std::vector<std::wstring> addresses, bool showOffline) {
  if (!services_.assertWatcherListNotDirty(listID_)) return;
  moveWatchers(std::move(addresses), listID_,
               showOffline ? VRQ::Net::WatcherList::OFFLINE : VRQ::Net::WatcherList::BANNED);
}

void PresenceAuthorizationController::moveWatchers(std::vector<std::wstring> addresses, int fromListID,
                                                   int toListID) {
  services_.moveWatchers(fromListID, toListID, addresses);
}

void PresenceAuthorizationController::onWatcherListDirty(int listID) {
  if (listID == listID_ && view_ != nullptr) view_->onWatcherListDirty();
}

void PresenceAuthorizationController::onWatcherListChanged(int listID) {
  if (listID == VRQ::Net::WatcherList::PENDING && view_ != nullptr)
    view_->onPendingListAvailability(!services_.getWatcherList(VRQ::Net::WatcherList::PENDING).empty());
  if (listID != listID_) return;
  if (!showable(services_.getWatcherListState(listID))) {
    VRQ_ASSERT(false);
    return;
  }
  updateList(services_.getWatcherList(listID));
  if (view_ != nullptr) view_->onWatcherListChanged(watchers_);
}

void PresenceAuthorizationController::onWatcherListUpdateFailure(int) {
  ClientContext::current().buddyList().infoBox(L"PRESENCEWATCH_CANNOT_UPDATE_LIST", L"Error", kErrorIcon, 0);
}

void PresenceAuthorizationController::onWatcherListRetrievalFailure(int) {
  ClientContext::current().buddyList().infoBox(L"PRESENCEWATCH_CANNOT_RETRIEVE_LIST", L"Error", kErrorIcon, 0);
}

void PresenceAuthorizationController::onPresenceWatchFeatureChanged(bool enabled) {
  if (!enabled) close();
}

void PresenceAuthorizationController::close() {
  if (views_ != nullptr) {
    views_->destroyView(kViewId, false);
    views_->removeController(kViewId);
  } else {
    BuddyListServices& services = ClientContext::current().buddyList();
    services.destroyView(kViewId);
    services.removeController(kViewId);
  }
  delete this;
}

std::wstring PresenceAuthorizationController::displayName(const Directory::Contact& contact) const {
  return services_.isFirstNameFirst() ? contact.firstName + L" " + contact.lastName
                                       : contact.lastName + L" " + contact.firstName;
}

// ---- The details look-ups ----

void PresenceAuthorizationController::ContactDetailsQuery::invoke(const std::wstring& address) {
  addresses_.push_back(address);
  if (current_.empty()) invokeImpl();
}

void PresenceAuthorizationController::ContactDetailsQuery::invokeImpl() {
  if (addresses_.empty()) return;
  current_ = addresses_.front();
  addresses_.pop_front();
  owner_.services_.searchGabForAddress(current_, this);
}

void PresenceAuthorizationController::ContactDetailsQuery::onGabSearchResults(
    const std::list<Directory::Contact>& contacts) {
  IPresenceAuthorizationControllerHandler* view = owner_.getView();
  if (!contacts.empty()) {
    const Directory::Contact& contact = contacts.front();
    auto it = owner_.watchers_.find(current_);
    if (it != owner_.watchers_.end()) {
      it->detailsRetrieved = true;
      it->watcher.displayName = owner_.displayName(contact);
      it->email = contact.emailAddress;
      it->businessPhone = contact.businessPhoneNumber;
      it->homePhone = contact.homePhoneNumber;
      it->mobilePhone = contact.mobile;
      it->pager = contact.pager;
      it->fax = contact.fax;
      if (view != nullptr) view->onContactDetailsRetrieved(*it);
    }
  } else if (view != nullptr) {
    view->onContactDetailsNotFound(current_);
  }
  current_.clear();
  invokeImpl();
}

void PresenceAuthorizationController::ContactDetailsQuery::onGabSearchFailure(const std::wstring& reason) {
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Unable to retrieve details for contact " << toUtf8(current_) << ": " << toUtf8(reason));
  if (owner_.getView() != nullptr) owner_.getView()->onContactDetailsError(current_);
  current_.clear();
  invokeImpl();
}

// ---- Approved watchers made friends ----

void PresenceAuthorizationController::AddToFriendsQueue::addToFriends(std::vector<std::wstring> addresses) {
  for (std::wstring& address : addresses) addresses_.push_back(std::move(address));
  if (!busy_) addToFriendsImpl();
}

void PresenceAuthorizationController::AddToFriendsQueue::addToFriendsImpl() {
  while (!addresses_.empty()) {
    current_ = addresses_.front();
    addresses_.pop_front();
    if (owner_.services_.hasContactWithAddress(current_)) continue;
    busy_ = true;
    owner_.services_.searchGabForAddress(current_, this);
    return;
  }
}

void PresenceAuthorizationController::AddToFriendsQueue::addMinimalFriend() {
  Directory::Contact contact;
  contact.nickname = current_;
  contact.primaryContact = current_;
  contact.buddy = true;
  owner_.services_.addContact(contact);
}

void PresenceAuthorizationController::AddToFriendsQueue::onGabSearchResults(
    const std::list<Directory::Contact>& contacts) {
  busy_ = false;
  // Only a record of this very watcher may name it: another address found
  // by the search is nobody the user approved.
  const Directory::Contact* found = nullptr;
  for (const Directory::Contact& contact : contacts) {
    if (equalsSipAddress(contact.primaryContact, current_)) {
      found = &contact;
      break;
    }
  }
  if (found != nullptr) {
    VRQ_ASSERT(contacts.size() == 1);
    if (!owner_.services_.hasContactWithAddress(current_)) {
      Directory::Contact contact = *found;
      contact.buddy = true;
      owner_.services_.addContact(contact);
      if (!owner_.refreshRequested_) {
        auto it = owner_.watchers_.find(current_);
        if (it != owner_.watchers_.end()) {
          it->watcher.displayName = owner_.displayName(contact);
          it->watcher.contactStatus = ManagerWatcher::Friend;
          if (owner_.getView() != nullptr) owner_.getView()->onWatcherListChanged(owner_.watchers_);
        }
      }
    }
  } else {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "PresenceAuthorizationController::AddToFriendsQueue: "
                                        << toUtf8(current_) << " not found in GAB, dumbly adding to friends");
    addMinimalFriend();
  }
  addToFriendsImpl();
}

void PresenceAuthorizationController::AddToFriendsQueue::onGabSearchFailure(const std::wstring&) {
  busy_ = false;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "PresenceAuthorizationController::AddToFriendsQueue: failed to perform GAB search: "
                                      << toUtf8(current_) << " be found in GAB, adding to friends");
  addMinimalFriend();
  addToFriendsImpl();
}

}  // namespace Controller
}  // namespace VRQ
