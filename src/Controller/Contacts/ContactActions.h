#pragma once
// What the buddy-list and directory controllers do alike with contacts: the
// entries of their command trees, a call to one of a contact's destinations,
// the SMS window, one window per contact, and a session with a contact
// looked up again by nickname.

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActionTypes.h"
#include "Misc/VRQException.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/Command.h"

namespace VRQ {
class Functor;
namespace Net {
class MlppResourcePriority;
}
namespace Controller {

class BuddyListServices;
struct ClientData;
class IController;

namespace ContactActions {

typedef VRQ::Data::Directory::Contact Contact;
typedef std::list<Contact> ContactList;

// The command numbers every contact list's entries share; each list numbers
// its own entries from 13 or 14 on.
namespace Commands {
enum CommonCommandId {
  CmdCall = 0,
  CmdCallAt = 1,
  CmdCallAtWork = 2,
  CmdCallAtHome = 3,
  CmdCallAtMobile = 4,
  CmdCallAtPager = 5,
  CmdEmail = 6,
  CmdSendIM = 7,
  CmdStartBroadcast = 8,
  CmdSendFile = 9,
  CmdSharing = 10,
  CmdSendWebPage = 11,
  CmdShareWhiteboard = 12,
  CmdTransferClipboard = 13,
};
}  // namespace Commands

// An entry with its defaults but for these.
CommandNode entry(int id, const std::wstring& label, bool enabled, const Functor& action);
CommandNode separator(int id);

// The address a call to the contact at `destination` dials: 0 its SIP
// address as stored, else that number normalised.
std::wstring callAddressOf(const Contact& contact, int destination);
// The contact's preferred phone type; an unknown one is traced and gives
// the SIP address.
CommonActions::CallDestination destinationOf(const Contact& contact);
// Each of these works through the list's services, `services`.
// Calls the contact at `destination` (its callAddressOf); offline and
// unusable addresses get their boxes.
void call(BuddyListServices& services, const Contact& contact, int destination,
          const VRQ::Net::MlppResourcePriority& priority, IController* owner);
// The same for an address already chosen.
void callAddress(BuddyListServices& services, const std::wstring& address, int destination,
                 const VRQ::Net::MlppResourcePriority& priority, IController* owner);
// The SMS window for the number, unless no sender number is set up or too
// many are open (one box of the key at a time).
void openSmsWindow(BuddyListServices& services, const std::wstring& number, unsigned long smsViewId);
// One window per contact, in order, each given its own copy (`adjust`ed
// first); a window that cannot be made ends the run.
void openPerContact(BuddyListServices& services, const ContactList& contacts, unsigned long viewId,
                    const std::function<void(Contact&)>& adjust = nullptr);
// Every SIP address, in order, empty ones included.
std::vector<std::wstring> sipAddresses(const ContactList& contacts);
// Asks for each contact's presence once, in order; the first refusal ends
// the run (the rest would be refused the same way) and is traced.
void requestInstantPresence(const ContactList& contacts, const std::function<bool(const Contact&)>& request);
// The trace of a nickname no longer in the directory.
void traceMissingContact(const std::wstring& nickname);

// A double click on a contact: an instant message when the user prefers one
// or has no softphone, and the package has them; else a call when there is
// a softphone; nothing without a package.
void activate(const ClientData& data, const std::function<void()>& message, const std::function<void()>& call);

// Calls the contact of the nickname at `destination` (CallToPreferred: its
// destinationOf); a contact gone since is traced and not called.
template <class Controller>
void callByNickname(Controller& controller, BuddyListServices& services, const std::wstring& nickname, int destination,
                    const VRQ::Net::MlppResourcePriority& priority) {
  Contact contact;
  try {
    contact = controller.getContact(nickname);
  } catch (const VRQ::Data::ContactNotFoundException&) {
    traceMissingContact(nickname);
    return;
  }
  if (destination == CommonActions::CallToPreferred) destination = destinationOf(contact);
  call(services, contact, destination, priority, &controller);
}

// Starts a session with the contact's SIP address; a contact gone since the
// menu was built is an assertion, and nothing starts.
template <class Controller, class Start>
void withContact(Controller& controller, const std::wstring& nickname, Start start) {
  try {
    start(controller.getContact(nickname).primaryContact);
  } catch (const VRQ::Data::ContactNotFoundException&) {
    VRQ_ASSERT(!"Could not find contact");
  }
}

}  // namespace ContactActions
}  // namespace Controller
}  // namespace VRQ
