// The directory controller's actions: what a command, a double click or a
// dock button does with the selected contacts, and the flag toggles.
#include <memory>
#include <utility>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Controller/Contacts/ContactCommands.h"
#include "Controller/Directory/DirectoryController.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::ContactNotFoundException;
using VRQ::Data::Directory;
using VRQ::Net::MlppResourcePriority;

namespace {

// The directory reaches a contact again by its nickname, but for the web
// page, which goes to the SIP address of the selection.
ContactCommands::Party partyOf(DirectoryController& c) {
  // These functions hold the controller by reference, so a Party must not be kept longer than its
  // controller. performAction builds a new one for each attempt.
  ContactCommands::Party party;
  party.call = [&c](const DirectoryController::Contact& first, int, int destination,
                    const MlppResourcePriority& priority) {
    c.makeCall(first.nickname, static_cast<DirectoryController::CallDestination>(destination), priority);
  };
  party.message = [&c](const DirectoryController::Contact& contact) { c.sendIM(contact.nickname); };
  party.collaborate = [&c](int type, const DirectoryController::ContactList& contacts) {
    if (contacts.empty()) {
      VRQ_TRACE_ERROR("No contact for action type " << type);
      return;
    }
    const DirectoryController::Contact& first = contacts.front();
    switch (type) {
      case DirectoryController::ActionSendFile:
        c.sendFile(first.nickname);
        break;
      case DirectoryController::ActionSendWebPage:
        c.sendWebpage(first.primaryContact);
        break;
      case DirectoryController::ActionShareWhiteboard:
        c.shareWhiteboard(first.nickname);
        break;
      // Any type other than the three above ends here, so a new collaboration action needs its own
      // case or it transfers the clipboard.
      default:
        c.transferClipboard(first.nickname);
        break;
    }
  };
  return party;
}

constexpr ContactCommands::Dispatch kDirectoryDispatch{true, false, false};

}  // namespace

// Tries ContactCommands::perform with the priority first. When that answers false, the overload
// below tries once more without a priority and then goes through the directory's own actions,
// where a priority has no part.
void DirectoryController::performAction(ActionType type, const ContactList& contacts,
                                        const MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS(L"type=" << static_cast<int>(type));
  if (!ContactCommands::perform(type, contacts, &priority, kDirectoryDispatch, partyOf(*this), services_))
    performAction(type, contacts);
}

void DirectoryController::performAction(ActionType type, const ContactList& contacts) {
  VRQ_TRACE_FUNCTION_ARGS(L"type=" << static_cast<int>(type));
  // A true answer ends the action, so the switch sees just the types that perform did not take.
  if (ContactCommands::perform(type, contacts, nullptr, kDirectoryDispatch, partyOf(*this), services_)) return;
  switch (type) {
    case ActionViewDetails:
      viewContactsDetails(contacts);
      break;
    case ActionToggleFriend:
    case ActionAddToFavorites:
    case ActionToggleWatch:
    case ActionToggleTrusted:
      // The four flag toggles share one method, which takes the type alone and works on
      // currentWorkingContacts_, not on the list given here.
      toggleContacts(type);
      break;
    case ActionEdit:
      editContacts(contacts);
      break;
    case ActionDelete:
      deleteContacts();
      break;
    case ActionAddContact:
      addContact();
      break;
    case ActionEditGroups:
    case ActionImportContacts: {
      const unsigned long view =
          services_.createView(type == ActionEditGroups ? Id::editGroupsWindowID : Id::importContactsWindowID, nullptr);
      if (view != BuddyListServices::kNoView) services_.showView(view, UI::IManagedView::SHOW);
      break;
    }
    case ActionAddToQuickDial:
      // Quick dial takes one contact: of a longer list, the first is added and the rest are
      // ignored.
      if (!contacts.empty()) ContactCommands::addQuickDial(contacts.front());
      break;
    case ActionGetInstantPresence:
      getInstantPresence(contacts);
      break;
    default:
      VRQ_TRACE_ERROR("Invalid action type.");
      break;
  }
}

void DirectoryController::sendContactEmail() { performAction(ActionEmail, currentWorkingContacts_); }

// Looks a nickname up where the selection comes from: in the stored search results while a global
// address book is selected, in the directory otherwise. Callers get a copy, so changing it leaves
// gabContacts_ alone. A nickname missing from the results throws ContactNotFoundException, which
// toggleContacts catches contact by contact.
DirectoryController::Contact DirectoryController::getContact(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname);
  if (!isGABSelected()) return data_.directory.getContact(nickname);
  auto found = gabContacts_.find(nickname);
  if (found == gabContacts_.end()) throw ContactNotFoundException("Could not find contact.");
  return found->second;
}

void DirectoryController::makeCall(const std::wstring& nickname, CallDestination destination,
                                   const MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname << L" destination=" << static_cast<int>(destination));
  ContactActions::callByNickname(*this, services_, nickname, destination, priority);
}

void DirectoryController::sendIM(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname);
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.makeInstantMessage(a); });
}

void DirectoryController::sendFile(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname);
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.transferFile(a); });
}

void DirectoryController::shareWhiteboard(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname);
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.shareWhiteBoard(a); });
}

void DirectoryController::transferClipboard(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname);
  ContactActions::withContact(*this, nickname, [this](const std::wstring& a) { services_.transferClipboard(a); });
}

// Looks no contact up: the address goes to the service as it is, which is why partyOf passes
// primaryContact and not the nickname.
void DirectoryController::sendWebpage(const std::wstring& sipAddress) {
  VRQ_TRACE_FUNCTION_ARGS(L"sipAddy=" << sipAddress);
  services_.sendWebPage(sipAddress);
}

namespace {

// A global entry shows as the client would store it.
void asStored(const VRQ::Data::KeswinIni& ini, DirectoryController::Contact& copy) {
  // With presence lists both flags are cleared. Without them only buddy is set, from
  // gabFriendDefault, and favorite keeps the value it had in the copy.
  if (ini.usePresenceLists) {
    copy.buddy = false;
    copy.favorite = false;
  } else {
    copy.buddy = ini.gabFriendDefault;
  }
}

}  // namespace

// Returns an empty function when no global address book is selected, so openPerContact then gets
// no change to apply. Otherwise the function edits the copy it is given; it holds this, so it must
// not outlive the controller.
std::function<void(DirectoryController::Contact&)> DirectoryController::asStoredWhenGlobal() {
  if (!isGABSelected()) return nullptr;
  return [this](Contact& copy) { asStored(data_.ini, copy); };
}

void DirectoryController::viewContactsDetails(const ContactList& contacts) {
  ContactActions::openPerContact(services_, contacts, Id::contactDetailsWindowID, asStoredWhenGlobal());
}

void DirectoryController::editContacts(const ContactList& contacts) {
  ContactActions::openPerContact(services_, contacts, Id::addEditContactWindowID, asStoredWhenGlobal());
}

void DirectoryController::editContacts() { editContacts(currentWorkingContacts_); }

void DirectoryController::addContact() {
  VRQ_TRACE_FUNCTION();
  const Directory& directory = data_.directory;
  const int maximum = directory.getMaxContacts();
  // The limit is checked before either way of adding, global or blank. With a maximum of 500, say,
  // 499 stored contacts still pass and 500 bring up the box.
  if (directory.getNumContacts() >= maximum) {
    services_.showTooManyContactsBox(this, maximum);
    return;
  }
  if (isGABSelected() && !currentWorkingContacts_.empty()) {
    // Each global entry opens filled in, ready to be added.
    if (data_.connection.getConnectionStatus()) editContacts(currentWorkingContacts_);
    // With global entries selected the blank form below is not opened, not even when the
    // connection is down and no entry opened. A global book with nothing selected does go on to
    // the blank form.
    return;
  }
  const unsigned long view = services_.createView(Id::addEditContactWindowID, nullptr);
  if (view != BuddyListServices::kNoView) services_.showView(view, UI::IManagedView::SHOW);
}

void DirectoryController::deleteContacts() {
  VRQ_TRACE_FUNCTION();
  if (isGABSelected()) return;
  const int answer = services_.messageBox(parentController_, L"DIRECTORY_DELETESELECTEDCONTACTS",
                                          L"DIRECTORY_DELETESELECTEDCONTACTSTITLE", kYesNo, kWarningIcon);
  // Only a Yes deletes: a box that was not shown (-1) answered nothing.
  if (answer != kAnswerYes) return;
  std::vector<std::wstring> nicknames;
  for (const Contact& contact : currentWorkingContacts_) nicknames.push_back(contact.nickname);
  data_.directory.deleteContacts(nicknames);
}

void DirectoryController::getInstantPresence(const ContactList& contacts) {
  ContactActions::requestInstantPresence(contacts, [this](const Contact& contact) { return addWaitingContact(contact); });
}

bool DirectoryController::addWaitingContact(const Contact& contact) {
  return services_.requestInstantPresence(contact);
}

void DirectoryController::activateContact(const std::wstring& nickname) {
  VRQ_TRACE_FUNCTION_ARGS(L"nickname=" << nickname);
  // A pick comes before everything else: once it has taken the nickname, neither a message nor a
  // call follows.
  if (handedToPick(nickname)) return;
  // activate gets both ways to reach the contact, along with data_. The lambdas capture the
  // nickname by reference, so they have to run before this method returns.
  ContactActions::activate(
      data_, [&] { sendIM(nickname); },
      [&] { makeCall(nickname, CallToPreferred, FriendsOnlineController::getDefaultPriority()); });
}

void DirectoryController::activateContacts() {
  // Works on a copy, because a change to currentWorkingContacts_ during an activation would break
  // the loop and the nickname passed by reference.
  const ContactList contacts = currentWorkingContacts_;
  for (const Contact& contact : contacts) activateContact(contact.nickname);
}

bool DirectoryController::setSelectedContactAddress(const std::wstring& address, CallDestination destination) {
  if (address == selectedContactAddress_) return false;
  // Both fields are set before the handlers run, since a handler that reads them must find the new
  // choice.
  destinationType_ = destination;
  selectedContactAddress_ = address;
  workingContactsHandlers_.callHandlers(&ICurrentWorkingContactsChangedHandler::onCurrentWorkingContactsChanged);
  return true;
}

void DirectoryController::performAddExternalContactAction(const std::wstring& pluginId) {
  VRQ_TRACE_FUNCTION_ARGS(L"pluginId = " << pluginId);
  data_.imPlugins.notifyPluginDisplayListeners(pluginId, L"AddContact");
}

void DirectoryController::onAddrBookChangeFailure() { onAddrBookChangeFailure(std::wstring()); }

void DirectoryController::onAddrBookChangeFailure(const std::wstring& failure) {
  services_.infoBox(failure.empty() ? std::wstring(L"DIRECTORY_SYNC_ERROR_NOINFO_MSG") : failure,
                    L"DIRECTORY_SYNC_ERROR", kWarningIcon, 0);
}

// ---- Toggles ----

void DirectoryController::toggleContacts(ActionType type) {
  VRQ_TRACE_FUNCTION_ARGS(L"type=" << static_cast<int>(type));
  // This check has to stay in front: the switch further down treats whatever is left over as the
  // trusted flag, so an unknown type would change that flag.
  if (type != ActionToggleFriend && type != ActionAddToFavorites && type != ActionToggleWatch &&
      type != ActionToggleTrusted)
    return;
  // Only these two types need a connection before they start. Turning on a friend is tried anyway,
  // and a refusal is caught at the end as SetAsFriendWhenNotLoggedInException.
  if ((type == ActionAddToFavorites || type == ActionToggleWatch) && !data_.connection.getConnectionStatus()) {
    services_.messageBox(parentController_, Data::text(L"NOT_CONNECTED_MSGBOX_MSG"), L"NOT_CONNECTED_MSGBOX_TITLE", kOk,
                         kInformationIcon);
    return;
  }
  const ContactList selection = currentWorkingContacts_;
  // Decides the direction for the whole selection: the flag is cleared only if every contact has
  // it. Of three contacts with buddy true, true and false, allSet becomes false and all three get
  // buddy true; the next toggle finds all set and clears them. ActionAddToFavorites does not use
  // it.
  bool allSet = true;
  for (const Contact& contact : selection) {
    if (type == ActionToggleWatch && !data_.ini.usePresenceLists) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Watch action is invalid: the presence features are not activated");
      return;
    }
    if ((type == ActionToggleFriend || type == ActionToggleWatch) && !contact.buddy) allSet = false;
    if (type == ActionToggleTrusted && !contact.trusted) allSet = false;
  }
  Directory& directory = data_.directory;
  const ContactList friends =
      directory.getContacts(Directory::GroupFilter(Directory::GroupFilter::Friends, std::wstring()));
  const bool gab = isGABSelected();
  std::vector<std::pair<std::wstring, Contact>> batch;
  ContactList additions;
  for (const Contact& selected : selection) {
    Contact copy;
    try {
      // The flags go onto a freshly read contact, not onto the selected copy, so other fields
      // changed since the selection are not written back with old values. Only favourites read
      // from the global results; the other toggles look in the directory alone.
      copy = (type == ActionAddToFavorites && gab) ? getContact(selected.nickname)
                                                   : directory.getContact(selected.nickname);
    } catch (const ContactNotFoundException&) {
      continue;  // deleted meanwhile elsewhere; the others go on
    }
    switch (type) {
      case ActionToggleFriend:
      case ActionToggleWatch:
        // The two flags are set as opposites. Switching off, with allSet true, gives buddy false
        // and favorite true, so the contact stays on as a favourite.
        copy.buddy = !allSet;
        copy.favorite = allSet;
        break;
      case ActionAddToFavorites: {
        // The URL scheme is removed from both sides before comparing, so an address stored with it
        // still matches one without.
        const std::wstring address = removeSipUrlScheme(copy.primaryContact);
        bool isFriend = false;
        for (const Contact& f : friends)
          if (equalsSipAddress(address, removeSipUrlScheme(f.primaryContact))) isFriend = true;
        // A watched contact is a favourite by being watched.
        copy.favorite = !isFriend;
        copy.buddy = isFriend;
        break;
      }
      default:
        copy.trusted = !allSet;
        break;
    }
    // A global entry the directory does not hold yet cannot be modified:
    // it is added, as a favourite.
    if (type == ActionAddToFavorites && gab && !directory.contactExists(copy.nickname))
      additions.push_back(copy);
    else
      batch.emplace_back(copy.nickname, copy);
  }
  // Both steps share one try: when adding throws, modifying is skipped. An exception of a type not
  // caught below leaves this method.
  try {
    if (!additions.empty()) directory.addContacts(additions);
    directory.modifyContacts(batch);
  } catch (const VRQ::Data::TooManyFriendsException&) {
    // The limit is appended to the text: with 200 friends allowed, say, it ends in (200).
    services_.messageBox(
        parentController_,
        Data::text(L"DIRECTORY_TOOMANYFRIENDS") + formatString(std::wstring(L" (%d)"), directory.getMaxFriends()),
        L"DIRECTORY_TOOMANYFRIENDSTITLE", kOk, kErrorIcon);
  } catch (const VRQ::Data::TooManyContactsException&) {
    // The user hears of the limit, not only the log.
    VRQ_TRACE_ERROR("Directory operation failed");
    services_.showTooManyContactsBox(parentController_, directory.getMaxContacts());
  } catch (const VRQ::Data::SetAsFriendWhenNotLoggedInException&) {
    services_.messageBox(parentController_, Data::text(L"ADDFRIENDWHENNOTLOGGEDIN_MESSAGE"),
                         L"NOT_CONNECTED_MSGBOX_TITLE", kOk, kInformationIcon);
  }
}

}  // namespace Controller
}  // namespace VRQ
