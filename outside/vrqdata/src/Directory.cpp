/*
 * Sets up the contact directory, ties it to the current profile's folder and keeps its presence
 * refresh timer, list notifications and clean-up. At its making the directory subscribes to
 * presence and connection changes; initInstance then takes over the current sign-in state and
 * opens the store. The members share one mutex, which is released before handlers are called, so
 * that they may call back into the directory.
 */
#include "vrqdata/Directory.h"
#include "Misc/Runtime.h"

#include <filesystem>

#include <kernel/thread.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace Data {

namespace {

// The program's millisecond clock, which tests drive by hand.
std::int64_t ticksNow() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace

Directory& Directory::instance() {
  return Misc::Runtime::current().object<Directory>([] {
    Directory* made = new Directory;
    // Subscribed here, where the object is made, so that each listener list gets it once however
    // often instance is called.
    PresenceSubscriptionManager::instance().contactPresenceListeners_.add(made);
    ConnectionManager::instance().connectionStatusListeners_.add(made);
    return made;
  });
}

Directory::Directory() = default;

Directory::~Directory() = default;

void Directory::initInstance() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = true;
    // Later changes arrive through onConnectionStateChanged; a sign-in that came earlier would be
    // missed without this.
    signedIn_ = ConnectionManager::instance().getConnectionStatus();
  }
  const std::wstring folder = getLocalDataPath();
  // Without a profile there is no folder, and no store is opened.
  if (!folder.empty()) useStore(folder + L"Contacts/contacts.db");
}

void Directory::exitInstance() {
  useStore(L"");
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
}

bool Directory::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

void Directory::onListUpdated(List list) {
  using H = IXDMListsInfoHandler;
  // Indexed by the List value, so the order here must follow that enum; the check below keeps
  // other values out of the table.
  static void (H::*const members[])() = {&H::onPresenceListUpdated, &H::onFavoritesListUpdated,
                                         &H::onAllowedListUpdated, &H::onBlockedListUpdated, &H::onPendingListUpdated};
  if (list < PresenceList || list > PendingList) return;
  xdmListsInfoHandlers_.callHandlers(members[list]);
}

void Directory::onListsError(IXDMListsInfoHandler::ErrorType error) {
  xdmListsInfoHandlers_.callHandlers(&IXDMListsInfoHandler::onListsError, error);
}

bool Directory::getXCAPMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return xcapMode_;
}

void Directory::setXCAPMode(bool xcap) {
  std::lock_guard<std::mutex> lock(mutex_);
  xcapMode_ = xcap;
}

bool Directory::isPresenceRefreshTimerExpired() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // No timer runs: expiry is worked out when asked. Scheduled at 10000 with a period of 5000, it
  // has expired from 15000 on, or at once if the flag was set.
  return refreshExpired_ || ticksNow() - refreshScheduledAt_ >= refreshPeriodMs_;
}

void Directory::setPresenceRefreshTimerExpired(bool expired) {
  std::lock_guard<std::mutex> lock(mutex_);
  refreshExpired_ = expired;
  // The clock restarts for either value, but with true the flag decides alone until the next
  // reschedule.
  refreshScheduledAt_ = ticksNow();
}

void Directory::reschedulePresenceRefreshTimer() { setPresenceRefreshTimerExpired(false); }

void Directory::setPresenceRefreshPeriod(int milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Also applies to the wait already under way, since the elapsed time is compared with the period
  // at each question.
  refreshPeriodMs_ = milliseconds;
}

void Directory::refreshSubscriptionToLists() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++refreshRequests_;
}

int Directory::getRefreshRequests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return refreshRequests_;
}

std::wstring Directory::getLocalDataPath() const {
  const std::wstring data = ProfilesManager::instance().getCurrentProfileDataPath();
  return data.empty() ? std::wstring() : data + L"Directory/";
}

void Directory::clearLocalContacts() {
  const std::wstring folder = getLocalDataPath();
  if (folder.empty()) return;
  // The store must be closed before its folder is removed, as Windows normally refuses to delete
  // an open file.
  closeStore();
  std::error_code error;
  std::filesystem::remove_all(toCurrentCodePage(folder + L"Contacts"), error);
  // A failed removal is only traced; the contacts in memory are still cleared.
  if (error) VRQ_TRACE_ERROR("Cannot remove the local contacts: " << error.message());
  // Gone from memory too; only a later change makes the store again.
  bool had = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Noted before the clearing, so that handlers are called only if there was something to lose.
    had = !contacts_.empty() || !userGroups_.empty();
    contacts_.clear();
    contactsChangedLocked();
    fromService_.clear();
    userGroups_.clear();
  }
  if (!had) return;
  // Calls the handlers directly, because notifyContacts and notifyGroups save first and would
  // bring the store back.
  contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onDirectoryContactsUpdated);
  groupsHandlers_.callHandlers(&IDirectoryGroupsHandler::onDirectoryGroupsUpdated);
}

void Directory::clearSearchHistory() {
  const std::wstring folder = getLocalDataPath();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::remove(toCurrentCodePage(folder + L"Searches.txt"), error);
  // A missing file isn't an error to remove, so clearing an empty history traces nothing.
  if (error) VRQ_TRACE_ERROR("Cannot remove the directory searches: " << error.message());
}

}  // namespace Data
}  // namespace VRQ
