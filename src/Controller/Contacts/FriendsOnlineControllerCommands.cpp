// The command side of the buddy-list controller: the tree of commands that
// apply to the selected contacts, and the dispatch of the one picked.
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActions.h"
#include "Controller/Contacts/ContactCommands.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/Command.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

using Contact = FriendsOnlineController::Contact;
using ContactList = FriendsOnlineController::ContactList;
using Priority = VRQ::Net::MlppResourcePriority;

using namespace ContactActions::Commands;

// The numbers of this list's own entries.
enum CommandId {
  // These numbers identify entries in the command tree and are separate from the action numbers in
  // the header, although the ranges overlap: 17 is CmdEdit here but ActionToggleWatch there, and
  // ActionEdit is 19. Never pass one where the other is expected. Both separator rows share this
  // one number.
  CmdSeparator = 14,
  CmdViewDetails = 15,
  CmdFriend = 16,
  CmdEdit = 17,
  CmdDelete = 18,
  CmdAddToQuickDial = 19,
  CmdPrecedence = 20,
  CmdPrecedenceLevel = 21,
  CmdPrecedenceCall = 22,
  CmdSmsAt = 23,
  // Of the four SMS numbers, attachPossibleSmsAtCommands hands only this one to appendSmsAt, so
  // look at that call before renumbering any of them.
  CmdSmsAtWork = 24,
  CmdSmsAtHome = 25,
  CmdSmsAtMobile = 26,
  CmdSmsAtPager = 27,
  CmdCallAtFax = 28,
  CmdTrusted = 29,
  CmdCallAtTelvox = 30,
  CmdOnDemandPresence = 31,
  CmdWatchContact = 32,
  CmdRemoveFromFavorites = 33,
};

namespace CC = ContactCommands;

// The buddy list's rows: no list-wide tasks; the new presence watches and
// removes from the favorites where the old one has friends and deletes.
const CC::Source& buddyListSource() {
  using CC::Kind;
  using F = FriendsOnlineController;
  // Built on the first call and then shared by all controllers, so nothing about a selection or a
  // pane may be stored in it. A row gives its kind, number, text key and action, then its
  // conditions. As the Sharing row shows, the first group of conditions decides whether an entry
  // appears and the second whether it is enabled. Rows with action 0 have no action of their own:
  // they are submenus or separators.
  static const CC::Source source{
      {
          {Kind::Call, CmdCall, L"CONTEXTMENU_CALL", F::ActionCall, CC::Single | CC::Calls, CC::Native},
          {Kind::CallAt, CmdCallAt, L"CONTEXTMENU_CALLAT", 0, CC::ContextMenu | CC::Single | CC::Calls},
          {Kind::Precedence, CmdPrecedence, L"CONTEXTMENU_PRECEDENCE_CALL", 0,
           CC::ContextMenu | CC::Single | CC::Calls | CC::Precedence, CC::Native},
          {Kind::Plain, CmdSendIM, L"CONTEXTMENU_SENDIM", F::ActionSendIM, CC::HaveIM},
          {Kind::SmsAt, CmdSmsAt, L"CONTEXT_SMS_AT_MENU", 0, CC::Sms},
          {Kind::Separator, CmdSeparator, nullptr, 0, CC::ContextMenu | CC::SingleOrIM},
          {Kind::Plain, CmdOnDemandPresence, L"CONTEXTMENU_ONDEMANDPRESENCE", F::ActionGetInstantPresence,
           CC::OnDemand, CC::Native},
          {Kind::Plain, CmdViewDetails, L"CONTEXTMENU_VIEWDETAILS", F::ActionViewDetails, 0, CC::Native},
          {Kind::Plain, CmdFriend, L"CONTEXTMENU_FRIEND", F::ActionToggleFriend, CC::OldPresence, CC::Native,
           CC::AllFriends},
          {Kind::Plain, CmdWatchContact, L"CONTEXTMENU_WATCHCONTACT", F::ActionToggleWatch, CC::NewPresence,
           CC::Native | CC::ListsUsable, CC::AllFriends},
          {Kind::Plain, CmdTrusted, L"CONTEXTMENU_TRUSTED", F::ActionToggleTrusted, CC::AnyCollab, CC::Native,
           CC::AllTrusted},
          {Kind::Plain, CmdEdit, L"CONTEXTMENU_EDIT", F::ActionEdit, 0, CC::Native},
          {Kind::Plain, CmdRemoveFromFavorites, L"CONTEXTMENU_REMOVEFROMFAVORITES", F::ActionRemoveFromFavorites,
           CC::NewPresence, CC::ListsUsable},
          {Kind::Plain, CmdDelete, L"CONTEXTMENU_DELETE", F::ActionDelete, CC::OldPresence},
          {Kind::Plain, CmdEmail, L"CONTEXTMENU_EMAIL", F::ActionEmail, CC::AnyEmail},
          {Kind::Separator, CmdSeparator, nullptr, 0, CC::ContextMenu | CC::Package | CC::CollabOrBroadcast},
          {Kind::Plain, CmdSendFile, L"CONTEXTMENU_SENDFILE", F::ActionSendFile, CC::Single | CC::HaveSendFile,
           CC::Native},
          // The task list shows the sharing entries flat, in this order.
          {Kind::Plain, CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", F::ActionTransferClipboard,
           CC::TaskList | CC::Single | CC::HaveClipboard, CC::Native},
          {Kind::Plain, CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", F::ActionShareWhiteboard,
           CC::TaskList | CC::Single | CC::HaveWhiteboard, CC::Native},
          {Kind::Plain, CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", F::ActionSendWebPage,
           CC::TaskList | CC::Single | CC::HaveWebPage, CC::Native},
          {Kind::Plain, CmdStartBroadcast, L"CONTEXTMENU_STARTBROADCAST", F::ActionStartBroadcast,
           CC::Several | CC::HaveIM},
          // Shown greyed for several contacts, hidden without any sharing service.
          {Kind::Sharing, CmdSharing, L"CONTEXTMENU_SHARING", 0, CC::ContextMenu | CC::Package,
           CC::Single | CC::Native, 0, CC::AnyShare},
          {Kind::Plain, CmdAddToQuickDial, L"CONTEXTMENU_ADDTOQUICKDIAL", F::ActionAddToQuickDial,
           CC::TaskList | CC::Single},
      },
      {},
      CC::Walk::Whole,
      CC::Name::EscapedNickname,
      CmdCallAtTelvox,
      CmdCallAtFax,
      CC::NewPresence,
      false,
      false,
  };
  return source;
}

}  // namespace

// Gathers the functors for the entries and leaves the choice of entries to CC::build, which
// applies the table's conditions to the selection. The lambdas refer to the local contacts, so the
// bindings are usable only until this method returns.
CommandNode FriendsOnlineController::getPossibleCommands(ContactList contacts, bool forTaskList) {
  VRQ_TRACE_FUNCTION();
  using Act = void (FriendsOnlineController::*)(ActionType, const ContactList&);
  using Call = void (FriendsOnlineController::*)(ActionType, const ContactList&, const Priority&);
  CC::Bindings bindings;
  // Called as a virtual operation, so the favorites panes' overrides run.
  bindings.act = [&](int type) {
    // performAction is overloaded, so the cast is needed to choose the version without a
    // precedence. The type arrives as a plain int because the table stores it so, and is turned
    // back into an ActionType here.
    return makeFunctor(this, static_cast<Act>(&FriendsOnlineController::performAction),
                       static_cast<ActionType>(type), contacts);
  };
  bindings.call = [&](int type, const Priority& priority) {
    // This picks the overload with a precedence. It is not virtual itself, but whatever it does
    // not handle goes on to the virtual one, so overrides still take effect.
    return makeFunctor(this, static_cast<Call>(&FriendsOnlineController::performAction),
                       static_cast<ActionType>(type), contacts, priority);
  };
  bindings.sms = [this](const std::wstring& number) {
    // An SMS entry is bound straight to its number and bypasses performAction, which would receive
    // only the contacts and not know which of their numbers was picked.
    return makeFunctor(this, &FriendsOnlineController::sendSms, number);
  };
  return CC::build(buddyListSource(), contacts, forTaskList, getEnabledFeatures(), 0, bindings);
}

void FriendsOnlineController::attachPossibleSmsAtCommands(CommandNode& parent,
                                                          const VRQ::Data::Directory::Contact& contact) {
  // Uses the same functor as the SMS binding of getPossibleCommands, so an entry attached here
  // acts like one in the full tree.
  CC::appendSmsAt(parent, contact, CmdSmsAtWork, [this](const std::wstring& number) {
    return makeFunctor(this, &FriendsOnlineController::sendSms, number);
  });
}

namespace {

// The buddy list reaches every contact again by its nickname.
CC::Party partyOf(FriendsOnlineController& c) {
  // The callbacks hold the controller by reference. performAction makes a new party for each
  // dispatch, so none needs to outlive the controller; do not store one for longer.
  CC::Party party;
  // The unnamed int is ignored, and only the nickname of the contact is used: makeCall gets the
  // name, not the possibly outdated copy. The destination comes as an int and is cast back to the
  // controller's own enumeration.
  party.call = [&c](const Contact& first, int, int destination, const Priority& priority) {
    c.makeCall(first.nickname, static_cast<FriendsOnlineController::CallDestination>(destination), priority);
  };
  // Safe to run for a contact deleted meanwhile, since sendIM catches the failed lookup itself.
  party.message = [&c](const Contact& contact) { c.sendIM(contact.nickname); };
  party.collaborate = [&c](int type, const ContactList& contacts) {
    // Calling front() on an empty list is undefined, so an empty selection is logged and dropped
    // before the nickname is read.
    if (contacts.empty()) {
      VRQ_TRACE_ERROR("No contact selected for action type " << type);
      return;
    }
    // These sessions are started with one contact: if several are passed, the first is used and
    // the rest are ignored.
    const std::wstring& nickname = contacts.front().nickname;
    switch (type) {
      case FriendsOnlineController::ActionSendFile:
        c.sendFile(nickname);
        break;
      case FriendsOnlineController::ActionSendWebPage:
        c.sendWebpage(nickname);
        break;
      case FriendsOnlineController::ActionShareWhiteboard:
        c.shareWhiteboard(nickname);
        break;
      // The clipboard transfer has no case of its own, so a type not named above ends up here. A
      // new collaboration action needs its own case, or it would transfer the clipboard.
      default:
        c.transferClipboard(nickname);
        break;
    }
  };
  return party;
}

// Both performAction overloads pass this same constant, so the shared dispatcher treats an action
// alike with and without a precedence.
constexpr CC::Dispatch kFriendsDispatch{false, true, false};

}  // namespace

void FriendsOnlineController::performAction(ActionType type, const ContactList& contacts,
                                            const VRQ::Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS(L"type " << static_cast<int>(type));
  // CC::perform returns false for a type it does not handle, and the action then goes to the
  // overload below without its precedence. That overload tries CC::perform once more, this time
  // with a null precedence, before its own switch.
  if (!CC::perform(type, contacts, &priority, kFriendsDispatch, partyOf(*this), services_)) performAction(type, contacts);
}

void FriendsOnlineController::performAction(ActionType type, const ContactList& contacts) {
  VRQ_TRACE_FUNCTION_ARGS(L"type " << static_cast<int>(type));
  // The shared dispatcher goes first, so the switch below sees only what it declined, which is
  // meant for this list's own actions. An action it accepts ends here and does not cause a task
  // list rebuild.
  if (CC::perform(type, contacts, nullptr, kFriendsDispatch, partyOf(*this), services_)) return;
  switch (type) {
    case ActionGetInstantPresence:
      // Does nothing in the plain buddy list; a favorites pane overrides it to open its presence
      // windows.
      getInstantPresence(contacts);
      break;
    case ActionViewDetails:
      viewContactsDetails(contacts);
      break;
    case ActionToggleFriend:
    case ActionToggleWatch:
    case ActionToggleTrusted:
      toggleContacts(contacts, type);
      // Must follow the toggle: the friend, watch and trusted entries depend on the flags just
      // changed, so windows told earlier would rebuild from the old state.
      notifyDynamicTaskListUpdate();
      break;
    case ActionEdit:
      editContacts(contacts);
      notifyDynamicTaskListUpdate();
      break;
    case ActionDelete:
      // Virtual, so in a favorites pane the same action takes the contacts off the favorites. It
      // returns nothing, so the windows are told to rebuild even if the user declined the
      // deletion.
      deleteContacts(contacts);
      notifyDynamicTaskListUpdate();
      break;
    case ActionRemoveFromFavorites:
      // Empty in the plain buddy list, where the rebuild that follows then finds nothing changed
      // by this action.
      removeFromFavorites(contacts);
      notifyDynamicTaskListUpdate();
      break;
    case ActionAddToQuickDial:
      // The menu row requires a single contact, but the action can be called with any list, so
      // emptiness is checked before front(). Of several contacts, only the first is added.
      if (contacts.empty())
        VRQ_TRACE_ERROR("No contact selected for action type " << static_cast<int>(type));
      else
        CC::addQuickDial(contacts.front());
      break;
    // A type that neither the shared dispatcher nor this switch knows is logged and changes
    // nothing. An action added to the header's enumeration needs a case above, unless CC::perform
    // handles it.
    default:
      VRQ_TRACE_ERROR("Invalid action type.");
      break;
  }
}

}  // namespace Controller
}  // namespace VRQ
