/*
 * Runs what the user asks for on contacts and carries the directory's news to the friends views.
 * Requests come in as nicknames or contact copies, and those that change or reach a contact look
 * its record up again by nickname. News flows the other way: the directory calls the handlers
 * here, which fan out to friendsViews_, with presence news first narrowed by isShownContact. The
 * registration behind that news follows the set of views, with listeningToDirectory_ as its
 * record. Derived panes alter the behaviour by overriding getFriends, isShownContact,
 * deleteContacts and the two empty hooks.
 */
#include "Controller/Contacts/FriendsOnlineController.h"

#include <utility>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::ContactNotFoundException;
using VRQ::Data::Directory;
using VRQ::Net::MlppResourcePriority;

namespace {

// The deletion's question carries a warning icon.

Directory::GroupFilter friendsFilter() { return Directory::GroupFilter(Directory::GroupFilter::Friends, L""); }

}  // namespace

// The client data is held by value but the services by reference, so the services must outlive the
// controller.
FriendsOnlineController::FriendsOnlineController(const ClientData& data, BuddyListServices& services)
    : Messages(services), data_(data), services_(services) {}

// Views may still be registered at this point; the flag tells whether the directory still holds a
// pointer to this object, which must not survive it.
FriendsOnlineController::~FriendsOnlineController() {
  if (listeningToDirectory_) data_.directory.removeDirectoryContactsHandler(this);
}

// However many views are added, the directory gets one registration: the second view finds the
// flag set and returns early.
void FriendsOnlineController::addFriendsView(IFriendsView* view) {
  friendsViews_.add(view);
  if (listeningToDirectory_) return;
  listeningToDirectory_ = true;
  data_.directory.addDirectoryContactsHandler(this);
}

// The view is taken out before the emptiness test, so removing the last one ends the listening.
// With two views, the first removal leaves one and the registration stays.
void FriendsOnlineController::removeFriendsView(IFriendsView* view) {
  friendsViews_.remove(view);
  if (!listeningToDirectory_ || !friendsViews_.empty()) return;
  listeningToDirectory_ = false;
  data_.directory.removeDirectoryContactsHandler(this);
}

void FriendsOnlineController::onDirectoryContactsUpdated() {
  friendsViews_.callHandlers(&IFriendsView::onDirectoryContactsUpdated);
}

void FriendsOnlineController::onDirectoryPresenceUpdated() {
  friendsViews_.callHandlers(&IFriendsView::onDirectoryPresenceUpdated);
}

void FriendsOnlineController::onContactsPresenceUpdated(const std::vector<std::wstring>& nicknames) {
  // A contact deleted since is left out: the list change that follows tells
  // the views.
  ContactList friends = data_.directory.getContactsPresence(nicknames);
  // The choice goes through the virtual isShownContact, so a favorites pane keeps favorites here
  // as well as friends. If nothing is left, the views are not called at all.
  friends.remove_if([this](const Contact& contact) { return !isShownContact(contact); });
  if (!friends.empty()) friendsViews_.callHandlers(&IFriendsView::onFriendsPresenceChanged, friends);
}

void FriendsOnlineController::onAddrBookChangeFailure() {
  friendsViews_.callHandlers(&IFriendsView::onAddrBookChangeFailure);
}

// Must agree with getFriends, which uses the same filter: a pane that overrides one has to
// override the other, or presence news and the list shown would differ.
bool FriendsOnlineController::isShownContact(const Contact& contact) { return friendsFilter().matches(contact); }

// Attaching needs no work because listening starts in addFriendsView and ends in
// removeFriendsView.
void FriendsOnlineController::viewAttached() {}

void FriendsOnlineController::viewDetached() {}

void FriendsOnlineController::close() {
  VRQ_TRACE_FUNCTION();
  services_.destroyView(Id::friendsOnlineWindowID);
  services_.removeController(Id::friendsOnlineWindowID);
  // Must stay last, since the two calls above use the member services_. The controller has to be
  // allocated with new, and a caller may not touch it after close returns.
  delete this;
}

FriendsOnlineController::ContactList FriendsOnlineController::getFriends() {
  return data_.directory.getContacts(friendsFilter());
}

// Static, so it has no data_ to read and goes to the directory's single instance; refreshPresence
// does the same.
bool FriendsOnlineController::hasUnansweredContactRequests() {
  for (const Net::XCAPTypes::ListEntry& entry : Directory::instance().getPendingList())
    if (equalsIgnoreCase(entry.text, L"false")) return true;
  return false;
}

bool FriendsOnlineController::refreshPresence() {
  Directory& directory = Directory::instance();
  if (!directory.isPresenceRefreshTimerExpired()) return false;
  // The timer is started again before the refresh, so further calls return false until it expires.
  directory.reschedulePresenceRefreshTimer();
  directory.refreshSubscriptionToLists();
  return true;
}

// The contacts are read after the box has returned, so the caller's list must stay alive while the
// question is open.
void FriendsOnlineController::deleteContacts(const ContactList& contacts) {
  VRQ_TRACE_FUNCTION();
  const int answer = services_.messageBox(this, L"DIRECTORY_DELETESELECTEDCONTACTS",
                                          L"DIRECTORY_DELETESELECTEDCONTACTSTITLE", 2, kWarningIcon);
  // Only a Yes deletes: a box that was not shown (-1) answered nothing.
  if (answer != 2) return;
  std::vector<std::wstring> nicknames;
  for (const Contact& contact : contacts) nicknames.push_back(contact.nickname);
  data_.directory.deleteContacts(nicknames);
}

void FriendsOnlineController::removeFromFavorites(const ContactList& /*contacts*/) {}

void FriendsOnlineController::getInstantPresence(const ContactList& /*contacts*/) {}

FriendsOnlineController::Contact FriendsOnlineController::getContact(const std::wstring& nickname) {
  return data_.directory.getContact(nickname);
}

void FriendsOnlineController::makeCall(const std::wstring& nickname, CallDestination destination,
                                       const MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION();
  ContactActions::callByNickname(*this, services_, nickname, destination, priority);
}

// The value -1 stands for no precedence, and is returned both when there is no service package and
// when the package has MLPP off.
MlppResourcePriority FriendsOnlineController::getDefaultPriority() {
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  if (package == nullptr || !package->isMLPPEnabled()) return MlppResourcePriority(-1);
  return MlppResourcePriority(package->getMLPPUserConfig().getRoutinePriority());
}

void FriendsOnlineController::activateContact(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION();
  // Both outcomes are handed over as callbacks, and the default precedence is worked out only if
  // the call is the one run. They hold the nickname by reference, so they are valid only during
  // this method.
  ContactActions::activate(
      data_, [&] { sendIM(nickname); }, [&] { makeCall(nickname, CallToPreferred, getDefaultPriority()); });
}

void FriendsOnlineController::sendIM(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION();
  try {
    // The lookup throws if the contact was deleted after the command was offered; that is traced
    // and no message window is asked for.
    services_.makeInstantMessage(getContact(nickname).primaryContact);
  } catch (const ContactNotFoundException&) {
    ContactActions::traceMissingContact(nickname);
  }
}

void FriendsOnlineController::sendFile(const std::wstring& nickname) {
  // This and the next three methods differ only in the service called; withContact supplies the
  // string it is given.
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.transferFile(a); });
}

void FriendsOnlineController::sendWebpage(const std::wstring& nickname) {
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.sendWebPage(a); });
}

void FriendsOnlineController::shareWhiteboard(const std::wstring& nickname) {
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.shareWhiteBoard(a); });
}

void FriendsOnlineController::transferClipboard(const std::wstring& nickname) {
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.transferClipboard(a); });
}

void FriendsOnlineController::addNewContact() {
  VRQ_TRACE_FUNCTION();
  const Directory& directory = data_.directory;
  const int maximum = directory.getMaxContacts();
  // The limit itself is already too many: with a maximum of 100, a count of 99 opens the window
  // and a count of 100 shows the box.
  if (directory.getNumContacts() < maximum) {
    const unsigned long view = services_.createView(Id::addEditContactWindowID, nullptr);
    if (view != BuddyListServices::kNoView) services_.showView(view, UI::IManagedView::SHOW);
    return;
  }
  services_.showTooManyContactsBox(this, maximum);
}

void FriendsOnlineController::editContacts(const ContactList& contacts) {
  ContactActions::openPerContact(services_, contacts, Id::addEditContactWindowID);
}

void FriendsOnlineController::viewContactsDetails(const ContactList& contacts) {
  ContactActions::openPerContact(services_, contacts, Id::contactDetailsWindowID);
}

void FriendsOnlineController::toggleContacts(const ContactList& contacts, ActionType type) {
  VRQ_TRACE_FUNCTION();
  if (type != ActionToggleFriend && type != ActionToggleWatch && type != ActionToggleTrusted) return;
  bool allTrusted = true;
  // Trust is set to one value for the whole selection: if the flags are true and false, allTrusted
  // is false and both become true; if both are true, both become false.
  for (const Contact& contact : contacts) allTrusted = allTrusted && contact.trusted;
  Directory& directory = data_.directory;
  std::vector<std::pair<std::wstring, Contact>> changes;
  for (const Contact& selected : contacts) {
    Contact record;
    try {
      // The change is made on a fresh record, so flags altered since the selection was copied are
      // not overwritten with old values. A contact that is gone is skipped and the others still
      // change.
      record = directory.getContact(selected.nickname);
    } catch (const ContactNotFoundException&) {
      VRQ_TRACE_ERROR("Could not find contact");
      continue;
    }
    if (type == ActionToggleFriend) {
      record.buddy = !record.buddy;
    } else if (type == ActionToggleWatch) {
      record.buddy = !record.buddy;
      // The two flags are kept opposite: a contact with buddy false ends with buddy true and
      // notWatched false.
      record.notWatched = !record.buddy;
    } else {
      record.trusted = !allTrusted;
    }
    changes.emplace_back(selected.nickname, record);
  }
  try {
    // All changes go in one call, and a refusal is logged here without reaching the caller.
    directory.modifyContacts(changes);
  } catch (const VRQ::Data::DirectoryOperationException&) {
    VRQ_TRACE_ERROR("Directory operation failed");
  }
}

void FriendsOnlineController::notifyDynamicTaskListUpdate() {
  dynamicTaskListHandlers_.callHandlers(&IDynamicTaskListUpdate::dynamicTaskListUpdate);
}

}  // namespace Controller
}  // namespace VRQ
