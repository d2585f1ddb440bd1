// The parties of call-log entries made directory contacts: one add-contact
// window per party, or stored at once as favorites.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

using VRQ::Data::Directory;

// Fills the preferred phone's number from the SIP address when it is empty.
void completePreferredPhone(Directory::Contact& contact) {
  // Stays null only on the paths that return from the switch, so the code after it can dereference
  // the pointer. A new case must either set it or return.
  std::wstring* field = nullptr;
  switch (contact.preferredPhoneType) {
    case Directory::SipAddress:
      // No number is filled in for this type. A business number that differs from the SIP address
      // moves the preference to that phone instead; buildContactData can have put such a number
      // there.
      if (!contact.businessPhoneNumber.empty() && contact.businessPhoneNumber != contact.primaryContact)
        contact.preferredPhoneType = Directory::BusinessPhone;
      return;
    case Directory::HomePhone: field = &contact.homePhoneNumber; break;
    case Directory::BusinessPhone: field = &contact.businessPhoneNumber; break;
    case Directory::MobilePhone: field = &contact.mobile; break;
    case Directory::PagerPhone: field = &contact.pager; break;
    case Directory::FaxPhone: field = &contact.fax; break;
    default: VRQ_TRACE_ERROR("unhandled preferred phone type: " << contact.preferredPhoneType); return;
  }
  // A number already present is kept; only an empty one takes the user part of the primary
  // contact.
  if (field->empty()) *field = extractUser(contact.primaryContact);
}

}  // namespace

// Works in two passes: the first gathers the distinct parties, the second opens a window for each,
// so duplicates are gone before the first window appears.
void CallLogsController::addToDir(const std::list<int>& ids, bool incoming) {
  VRQ_TRACE_FUNCTION();
  Directory& directory = Directory::instance();
  // Checked once, before any window opens; the contacts gathered below are not counted against the
  // limit here.
  if (directory.getNumContacts() >= directory.getMaxContacts()) {
    buddyListServices_.showTooManyContactsBox(this, directory.getMaxContacts());
    return;
  }
  std::vector<Contact> collected;
  for (int id : ids) {
    Contact contact;
    // Entries deleted since the selection was made are skipped, and the rest go on.
    if (!buildContactData(id, incoming, contact)) continue;
    if (contact.emailAddress.empty()) contact.emailAddress = contact.primaryContact;
    // Several calls with one party can build equal contacts, and these are kept once: three such
    // entries open one window.
    if (std::find(collected.begin(), collected.end(), contact) == collected.end()) collected.push_back(contact);
  }
  const bool newPresence = VRQ::Data::KeswinIni::instance().getNewPresenceAlgorithm();
  for (Contact contact : collected) {
    const std::wstring phoneContext = L";phone-context=";
    // The user is told before the address is cut down, and the title depends on whether the
    // directory already has the nickname.
    if (contact.primaryContact.find(phoneContext) != std::wstring::npos) {
      buddyListServices_.messageBox(this, L"CALLLOGS_IMPORT_ADDRESS_WARNING",
                            directory.contactExists(contact.nickname) ? L"ADDEDITCONTACT_EDITTITLE"
                                                                      : L"ADDEDITCONTACT_ADDTITLE",
                            0, 0);
      contact.primaryContact = extractUserAtDomain(contact.primaryContact, false);
      // The email address may be the copy of the primary contact made in the first pass, so it
      // needs the same cut.
      if (contact.emailAddress.find(phoneContext) != std::wstring::npos)
        contact.emailAddress = extractUserAtDomain(contact.emailAddress, false);
    }
    completePreferredPhone(contact);
    // A contact found in the directory can bring these flags with it, so they are cleared, not
    // just left at their defaults.
    if (newPresence) {
      contact.buddy = false;
      contact.favorite = false;
    }
    // The window receives a pointer to this pass's own copy, which lives only until the end of the
    // loop body.
    const unsigned long view = buddyListServices_.createView(Id::addEditContactWindowID, &contact);
    // A window that cannot be created ends the whole run, so the remaining parties get none
    // either.
    if (view == BuddyListServices::kNoView) return;
    buddyListServices_.showView(view, UI::IManagedView::SHOW);
  }
  // Reached when the selection was empty or all its entries were gone: one window opens with no
  // contact to start from.
  if (collected.empty()) {
    const unsigned long view = buddyListServices_.createView(Id::addEditContactWindowID, nullptr);
    if (view != BuddyListServices::kNoView) buddyListServices_.showView(view, UI::IManagedView::SHOW);
  }
}

void CallLogsController::addToFavorites(const std::list<int>& ids, bool incoming) {
  VRQ_TRACE_FUNCTION();
  if (!VRQ::Data::ConnectionManager::instance().getConnectionStatus()) {
    buddyListServices_.messageBox(this, Data::text(L"NOT_CONNECTED_MSGBOX_MSG"), L"NOT_CONNECTED_MSGBOX_TITLE", 0, 1);
    return;
  }
  Directory& directory = Directory::instance();
  // Fetched once ahead of the loop, so each party is compared with the same list of friends.
  const Directory::ContactList friends =
      directory.getContacts(Directory::GroupFilter(Directory::GroupFilter::Friends, std::wstring()));
  std::vector<std::pair<std::wstring, Contact>> changes;
  for (int id : ids) {
    Contact contact;
    if (!buildContactData(id, incoming, contact)) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Could not build contact data from the Call log");
      continue;
    }
    // Exactly one of the two flags ends up set: favorite by default, buddy when the party's
    // address matches a friend's. Schemes are removed from both sides so that an address written
    // with one equals the same address without.
    contact.favorite = true;
    contact.buddy = false;
    for (const Contact& buddy : friends) {
      if (equalsSipAddress(removeSipUrlScheme(buddy.primaryContact), removeSipUrlScheme(contact.primaryContact))) {
        contact.favorite = false;
        contact.buddy = true;
        break;
      }
    }
    // The nickname is the key: it decides below between changing and adding, and it names the
    // contact to modifyContacts.
    changes.emplace_back(contact.nickname, contact);
  }
  // Parties the directory knows are changed, the others added.
  std::vector<std::pair<std::wstring, Contact>> known;
  Directory::ContactList added;
  for (auto& change : changes) {
    if (directory.contactExists(change.first))
      known.push_back(change);
    else
      added.push_back(change.second);
  }
  // Changes go before additions within one try, so an exception from modifyContacts means that
  // nothing is added.
  try {
    if (!known.empty()) directory.modifyContacts(known);
    if (!added.empty()) directory.addContacts(added);
  } catch (const VRQ::Data::TooManyFriendsException&) {
    // The limit is appended to the text: a limit of 100 adds " (100)".
    buddyListServices_.messageBox(this,
                          Data::text(L"DIRECTORY_TOOMANYFRIENDS") +
                              formatString(std::wstring(L" (%d)"), directory.getMaxFriends()),
                          L"DIRECTORY_TOOMANYFRIENDSTITLE", 0, 3);
  } catch (const VRQ::Data::TooManyContactsException&) {
    // Told as adding to the directory tells it, not only logged.
    VRQ_TRACE_ERROR("Directory operation failed");
    buddyListServices_.showTooManyContactsBox(this, directory.getMaxContacts());
  } catch (const VRQ::Data::DirectoryOperationException& e) {
    VRQ_TRACE_ERROR("Directory operation failed: " << e.what());
  }
}

}  // namespace Controller
}  // namespace VRQ
