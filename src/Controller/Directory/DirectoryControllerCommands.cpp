// The directory controller's command lists: the context menu and task list
// of the selection, the call-at menu and the SMS-at entries. Every entry
// binds a copy of the selection as it was when the list was built.
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActions.h"
#include "Controller/Contacts/ContactCommands.h"
#include "Controller/Directory/DirectoryController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/Command.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

using Contact = DirectoryController::Contact;
using ContactList = DirectoryController::ContactList;
using Priority = VRQ::Net::MlppResourcePriority;
using VRQ::Data::text;

using namespace ContactActions::Commands;

// The numbers of this list's own entries.
enum CommandId {
  // Rows below also use ids that are not listed here, such as CmdCall, CmdSendIM and CmdEmail:
  // those come from ContactActions::Commands through the using directive.
  CmdImportContacts = 13,
  CmdSeparator = 14,
  // Shares 14 with CmdSeparator, as CmdEditGroup shares 17 with CmdEdit. The number alone does not
  // tell such a pair apart, and a switch cannot have a case for both.
  CmdAddContact = 14,
  CmdViewDetails = 15,
  CmdFriend = 16,
  CmdEdit = 17,
  CmdEditGroup = 17,
  CmdDelete = 18,
  CmdAddToQuickDial = 19,
  CmdPrecedence = 22,
  CmdPrecedenceLevel = 23,
  CmdPrecedenceCall = 24,
  CmdSmsAt = 25,
  CmdSmsAtWork = 26,
  CmdSmsAtHome = 27,
  CmdSmsAtMobile = 28,
  CmdSmsAtPager = 29,
  CmdCallAtFax = 30,
  CmdTrusted = 31,
  CmdCallAtTelvox = 32,
  CmdWatchContact = 33,
  CmdAddToFavorites = 34,
  CmdOnDemandPresence = 35,
};

using ContactActions::entry;
namespace CC = ContactCommands;

// The directory's rows: the task list opens with the list-wide tasks; a
// global entry is added rather than edited and has no flags to toggle.
const CC::Source& directorySource() {
  using CC::Kind;
  using D = DirectoryController;
  // Built once, on the first call, and shared by every menu, so it holds nothing that depends on
  // the selection. Some commands have two rows whose conditions exclude each other: CmdEdit reads
  // ADD_CONTACT under CC::Gab and CONTEXTMENU_EDIT under CC::NotGab, and CmdSendFile has one row
  // for the task list and one for the context menu. A change to such a command has to look at both
  // rows. The second, shorter list repeats the three list-wide rows, there without CC::Native on
  // CmdEditGroup.
  static const CC::Source source{
      {
          {Kind::Plain, CmdAddContact, L"ADD_CONTACT", D::ActionAddContact, CC::TaskList},
          {Kind::Plain, CmdEditGroup, L"EDIT_GROUP", D::ActionEditGroups, CC::TaskList, CC::Native},
          {Kind::Plain, CmdImportContacts, L"IMPORT_CONTACTS", D::ActionImportContacts, CC::TaskList},
          {Kind::Call, CmdCall, L"CONTEXTMENU_CALL", D::ActionCall, CC::Single | CC::Calls, CC::Native},
          {Kind::CallAt, CmdCallAt, L"CONTEXTMENU_CALLAT", 0, CC::ContextMenu | CC::Single | CC::Calls, CC::Native},
          {Kind::Precedence, CmdPrecedence, L"CONTEXTMENU_PRECEDENCE_CALL", 0,
           CC::Package | CC::Calls | CC::Precedence, CC::Native},
          {Kind::Plain, CmdSendIM, L"CONTEXTMENU_SENDIM", D::ActionSendIM, CC::HaveIM, CC::AllSip},
          {Kind::Plain, CmdStartBroadcast, L"CONTEXTMENU_STARTBROADCAST", D::ActionStartBroadcast,
           CC::HaveIM | CC::Several, CC::AllSip},
          {Kind::SmsAt, CmdSmsAt, L"CONTEXT_SMS_AT_MENU", 0, CC::Sms},
          {Kind::Separator, CmdSeparator, nullptr, 0, CC::ContextMenu},
          {Kind::Plain, CmdViewDetails, L"CONTEXTMENU_VIEWDETAILS", D::ActionViewDetails, 0, CC::Native},
          {Kind::Plain, CmdEdit, L"ADD_CONTACT", D::ActionEdit, CC::Gab, CC::Native},
          {Kind::Plain, CmdEdit, L"CONTEXTMENU_EDIT", D::ActionEdit, CC::NotGab, CC::Native},
          {Kind::Plain, CmdAddToFavorites, L"CONTEXTMENU_ADDTOFAVORITES", D::ActionAddToFavorites, CC::NewPresence,
           CC::ListsUsable},
          {Kind::Plain, CmdDelete, L"CONTEXTMENU_DELETE", D::ActionDelete, CC::NotGab},
          {Kind::Plain, CmdWatchContact, L"CONTEXTMENU_WATCHCONTACT", D::ActionToggleWatch,
           CC::NewPresence | CC::NotGab, CC::ListsUsable, CC::AllFriends | CC::NotGab},
          {Kind::Plain, CmdAddToQuickDial, L"CONTEXTMENU_ADDTOQUICKDIAL", D::ActionAddToQuickDial,
           CC::TaskList | CC::Single},
          {Kind::Plain, CmdFriend, L"CONTEXTMENU_FRIEND", D::ActionToggleFriend,
           CC::NotGab | CC::AllSip | CC::OldPresence, CC::Native, CC::AllFriends | CC::NotGab},
          {Kind::Plain, CmdTrusted, L"CONTEXTMENU_TRUSTED", D::ActionToggleTrusted, CC::NotGab | CC::AnyCollab,
           CC::Native, CC::AllTrusted | CC::NotGab | CC::AnyCollab},
          {Kind::Plain, CmdOnDemandPresence, L"CONTEXTMENU_ONDEMANDPRESENCE", D::ActionGetInstantPresence,
           CC::OnDemand, CC::Native},
          {Kind::Plain, CmdEmail, L"CONTEXTMENU_EMAIL", D::ActionEmail, CC::AnyEmail},
          // The task list shows the sessions flat.
          {Kind::Plain, CmdSendFile, L"CONTEXTMENU_SENDFILE", D::ActionSendFile,
           CC::TaskList | CC::Single | CC::Package | CC::HaveSendFile, CC::Native | CC::AllSip},
          {Kind::Plain, CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", D::ActionTransferClipboard,
           CC::TaskList | CC::Single | CC::Package | CC::HaveClipboard, CC::Native | CC::AllSip},
          {Kind::Plain, CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", D::ActionShareWhiteboard,
           CC::TaskList | CC::Single | CC::Package | CC::HaveWhiteboard, CC::Native | CC::AllSip},
          {Kind::Plain, CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", D::ActionSendWebPage,
           CC::TaskList | CC::Single | CC::Package | CC::HaveWebPage, CC::Native | CC::AllSip},
          // The context menu always has them; the services make them visible.
          {Kind::Separator, CmdSeparator, nullptr, 0, CC::ContextMenu | CC::Package | CC::AllSip | CC::AnyCollab},
          {Kind::Plain, CmdSendFile, L"CONTEXTMENU_SENDFILE", D::ActionSendFile, CC::ContextMenu | CC::Package,
           CC::Single | CC::Native | CC::AllSip, 0, CC::HaveSendFile},
          {Kind::Sharing, CmdSharing, L"CONTEXTMENU_SHARING", 0, CC::ContextMenu | CC::Package,
           CC::Single | CC::Native, 0, CC::AllSip | CC::AnyShare},
      },
      {
          {Kind::Plain, CmdAddContact, L"ADD_CONTACT", D::ActionAddContact, CC::TaskList},
          {Kind::Plain, CmdEditGroup, L"EDIT_GROUP", D::ActionEditGroups, CC::TaskList},
          {Kind::Plain, CmdImportContacts, L"IMPORT_CONTACTS", D::ActionImportContacts, CC::TaskList},
      },
      CC::Walk::UntilPlugIn,
      CC::Name::EscapedNickname,
      CmdCallAtTelvox,
      CmdCallAtFax,
      CC::UsePresenceLists,
      false,
      false,
  };
  return source;
}

}  // namespace

// Turns the table into commands for one selection. CC::build gets the rows together with bindings
// that tie them to this controller, so the controller has to outlive the commands.
CommandNode DirectoryController::getPossibleCommands(ContactList selected, bool forTaskList) {
  VRQ_TRACE_FUNCTION();
  using Act = void (DirectoryController::*)(ActionType, const ContactList&);
  using Call = void (DirectoryController::*)(ActionType, const ContactList&, const Priority&);
  // The act and call lambdas capture local names by reference, so the bindings are for use inside
  // this call alone. What may outlive it are the functors they return.
  CC::Bindings bindings;
  bindings.act = [&](int type) {
    // performAction has two overloads, so the cast to Act is needed to name the one without a
    // priority. The table carries the action as an int, hence the cast back to ActionType.
    return makeFunctor(this, static_cast<Act>(&DirectoryController::performAction), static_cast<ActionType>(type),
                       selected);
  };
  bindings.call = [&](int type, const Priority& priority) {
    // The cast to Call picks the overload with a priority, which is bound into the functor beside
    // the selection.
    return makeFunctor(this, static_cast<Call>(&DirectoryController::performAction), static_cast<ActionType>(type),
                       selected, priority);
  };
  bindings.sms = [this](const std::wstring& number) {
    return makeFunctor(this, &DirectoryController::sendSms, number);
  };
  // Exactly one of the two facts is passed, so a row that requires CC::Gab and a row that requires
  // CC::NotGab do not appear together.
  const CC::Facts gab = isGABSelected() ? CC::Gab : CC::NotGab;
  return CC::build(directorySource(), selected, forTaskList, getEnabledFeatures(), gab, bindings);
}

CommandNode DirectoryController::getPossibleCallAtCommands(ContactList selected) {
  VRQ_TRACE_FUNCTION();
  CommandNode root;
  // front() needs a contact; without one the menu is a root with no children.
  if (selected.empty()) return root;
  const Contact& first = selected.front();
  // A contact managed by an IM plug-in gets a false condition in every row, whatever numbers it
  // has.
  const bool noPlugin = !data_.imPlugins.managesContact(first.primaryContact);
  // One row for each kind of address. The SIP row puts the address into its text through
  // formatString, while the others append the number, so their texts must end where the number
  // starts.
  const struct {
    int id;
    std::wstring label;
    // Refers into selected, which this method owns as a by-value parameter, so it holds until the
    // return. The functor made in the loop takes its own copy, because it runs later.
    const std::wstring& address;
    CallDestination destination;
  } entries[] = {
      {CmdCallAt, formatString(text(L"CONTEXTMENU_CALL"), first.primaryContact), first.primaryContact,
       CallToSipAddress},
      {CmdCallAtWork, text(L"CONTEXTMENU_CALLATWORK") + first.businessPhoneNumber, first.businessPhoneNumber,
       CallToBusiness},
      {CmdCallAtHome, text(L"CONTEXTMENU_CALLATHOME") + first.homePhoneNumber, first.homePhoneNumber, CallToHome},
      {CmdCallAtMobile, text(L"CONTEXTMENU_CALLATMOBILE") + first.mobile, first.mobile, CallToMobile},
      {CmdCallAtPager, text(L"CONTEXTMENU_CALLATPAGER") + first.pager, first.pager, CallToPager},
      {CmdCallAtFax, text(L"CONTEXTMENU_CALLATFAX") + first.fax, first.fax, CallToFax},
  };
  // Fax differs from the other rows: if it is not allowed, its row is left out. A row with an
  // empty number stays in the menu and only has its condition false. With no plug-in involved, a
  // contact with a business number but no home number gets true for CmdCallAtWork and false for
  // CmdCallAtHome.
  const bool fax = data_.ini.allowCallAtFax();
  for (const auto& e : entries) {
    if (e.destination == CallToFax && !fax) continue;
    // The bool answer of the choice is of no use to a menu.
    root.addChild(entry(e.id, e.label, noPlugin && !e.address.empty(),
                        makeFunctor([this, address = e.address, destination = e.destination] {
                          // Choosing a row dials nothing here: it stores the address with its
                          // destination and calls the handlers, or does nothing if that address is
                          // already selected.
                          setSelectedContactAddress(address, destination);
                        })));
  }
  return root;
}

void DirectoryController::attachPossibleSmsAtCommands(CommandNode& menu, const Contact& contact) {
  // Adds to the menu it is given instead of returning one. For a number that appendSmsAt passes
  // in, the lambda makes a functor that runs sendSms with it, as the sms binding in
  // getPossibleCommands does.
  CC::appendSmsAt(menu, contact, CmdSmsAtWork,
                  [this](const std::wstring& number) { return makeFunctor(this, &DirectoryController::sendSms, number); });
}

}  // namespace Controller
}  // namespace VRQ
