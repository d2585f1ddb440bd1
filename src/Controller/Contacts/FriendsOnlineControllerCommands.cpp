// The command side of the buddy-list controller: the tree of commands that
// apply to the selected contacts, and the dispatch of the one picked.
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActions.h"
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

using VRQ::Data::text;

using ContactActions::entry;

CommandNode separator() { return ContactActions::separator(CmdSeparator); }

// Where the call entries call: the plain call goes to the SIP address (the
// menus' own Call entry takes the preferred phone instead).
FriendsOnlineController::CallDestination callDestinationOf(FriendsOnlineController::ActionType type) {
  switch (type) {
    case FriendsOnlineController::ActionCallAtWork:
      return FriendsOnlineController::CallToBusiness;
    case FriendsOnlineController::ActionCallAtHome:
      return FriendsOnlineController::CallToHome;
    case FriendsOnlineController::ActionCallAtMobile:
      return FriendsOnlineController::CallToMobile;
    case FriendsOnlineController::ActionCallAtPager:
      return FriendsOnlineController::CallToPager;
    case FriendsOnlineController::ActionCallAtFax:
      return FriendsOnlineController::CallToFax;
    default:
      return FriendsOnlineController::CallToSipAddress;
  }
}

// The actions on one contact take the first of the selection.
bool needsFirstContact(FriendsOnlineController::ActionType type) {
  switch (type) {
    case FriendsOnlineController::ActionEmail:
    case FriendsOnlineController::ActionSendIM:
    case FriendsOnlineController::ActionStartBroadcast:
    case FriendsOnlineController::ActionGetInstantPresence:
    case FriendsOnlineController::ActionViewDetails:
    case FriendsOnlineController::ActionToggleFriend:
    case FriendsOnlineController::ActionToggleWatch:
    case FriendsOnlineController::ActionToggleTrusted:
    case FriendsOnlineController::ActionEdit:
    case FriendsOnlineController::ActionDelete:
    case FriendsOnlineController::ActionRemoveFromFavorites:
      return false;
    default:
      return true;
  }
}

// The list states in which the favorites are out of reach.
bool favoritesRestricted(int listState) { return listState == 1 || listState == 2; }

// What the entries of one selection depend on, read once, and the actions
// they bind: each holds a copy of the selection (and of a call's priority).
class CommandBuilder {
 public:
  CommandBuilder(FriendsOnlineController& controller, const ContactList& contacts)
      : controller_(controller),
        contacts_(contacts),
        first_(contacts.front()),
        single_(contacts.size() == 1),
        package_(VRQ::Data::ProvisioningManager::instance().getServicePackage()),
        ini_(VRQ::Data::KeswinIni::instance()) {
    const std::uint32_t features = controller.getEnabledFeatures();
    callsOn_ = (features & VRQ::Data::ServicePackage::Calls) != 0;
    presenceOn_ = (features & VRQ::Data::ServicePackage::Presence) != 0;
    if (package_) collab_ = package_->getCollabParams();
    collabOn_ =
        collab_.haveSendFile || collab_.haveTransferClipboard || collab_.haveSendWebPage || collab_.haveShareWhiteboard;
    haveIM_ = package_ && package_->haveInstantMessage();
    for (const Contact& contact : contacts) {
      if (VRQ::Data::IMPluginManager::instance().managesContact(contact.primaryContact)) native_ = false;
      allFriends_ = allFriends_ && contact.buddy;
      allTrusted_ = allTrusted_ && contact.trusted;
      anyEmail_ = anyEmail_ || !contact.emailAddress.empty();
    }
    defaultPriority_ = FriendsOnlineController::getDefaultPriority();
    // A menu would take a lone "&" for a mnemonic.
    std::wstring displayName = first_.nickname;
    replaceAll(L"&", L"&&", displayName);
    callLabel_ = formatString(text(L"CONTEXTMENU_CALL"), displayName);
    callAtLabel_ = formatString(text(L"CONTEXTMENU_CALLAT"), displayName);
    favoritesRestricted_ = favoritesRestricted(VRQ::Data::Directory::instance().getListState());
    newPresence_ = ini_.getNewPresenceAlgorithm();
  }

  CommandNode build(bool forTaskList) const {
    CommandNode root;
    const bool context = !forTaskList;
    if (single_ && callsOn_)
      root.addChild(entry(CmdCall, callLabel_, native_, call(FriendsOnlineController::ActionCall, defaultPriority_)));
    if (context && single_ && callsOn_) {
      root.addChild(callAtMenu());
      if (precedenceOffered()) root.addChild(precedenceMenu());
    }
    if (haveIM_)
      root.addChild(entry(CmdSendIM, text(L"CONTEXTMENU_SENDIM"), true, act(FriendsOnlineController::ActionSendIM)));
    if (single_ && package_ && package_->getSms() != 0 && hasSmsNumber()) {
      CommandNode& smsAt = root.addChild(entry(CmdSmsAt, text(L"CONTEXT_SMS_AT_MENU"), true, Functor()));
      controller_.attachPossibleSmsAtCommands(smsAt, first_);
    }
    if (context && (single_ || haveIM_)) root.addChild(separator());
    if (newPresence_ && ini_.getOnDemandPresenceRequest() && presenceOn_)
      root.addChild(entry(CmdOnDemandPresence, text(L"CONTEXTMENU_ONDEMANDPRESENCE"), native_,
                          act(FriendsOnlineController::ActionGetInstantPresence)));
    root.addChild(entry(CmdViewDetails, text(L"CONTEXTMENU_VIEWDETAILS"), native_,
                        act(FriendsOnlineController::ActionViewDetails)));
    CommandNode& friendEntry =
        newPresence_
            ? root.addChild(entry(CmdWatchContact, text(L"CONTEXTMENU_WATCHCONTACT"), native_ && !favoritesRestricted_,
                                  act(FriendsOnlineController::ActionToggleWatch)))
            : root.addChild(entry(CmdFriend, text(L"CONTEXTMENU_FRIEND"), native_,
                                  act(FriendsOnlineController::ActionToggleFriend)));
    friendEntry.checked = allFriends_;
    if (collabOn_) {
      CommandNode& trusted = root.addChild(
          entry(CmdTrusted, text(L"CONTEXTMENU_TRUSTED"), native_, act(FriendsOnlineController::ActionToggleTrusted)));
      trusted.checked = allTrusted_;
    }
    root.addChild(entry(CmdEdit, text(L"CONTEXTMENU_EDIT"), native_, act(FriendsOnlineController::ActionEdit)));
    if (newPresence_)
      root.addChild(entry(CmdRemoveFromFavorites, text(L"CONTEXTMENU_REMOVEFROMFAVORITES"), !favoritesRestricted_,
                          act(FriendsOnlineController::ActionRemoveFromFavorites)));
    else
      root.addChild(entry(CmdDelete, text(L"CONTEXTMENU_DELETE"), true, act(FriendsOnlineController::ActionDelete)));
    if (anyEmail_)
      root.addChild(entry(CmdEmail, text(L"CONTEXTMENU_EMAIL"), true, act(FriendsOnlineController::ActionEmail)));
    if (context && package_ && (collabOn_ || (!single_ && haveIM_))) root.addChild(separator());
    if (single_ && collab_.haveSendFile)
      root.addChild(
          entry(CmdSendFile, text(L"CONTEXTMENU_SENDFILE"), native_, act(FriendsOnlineController::ActionSendFile)));
    if (forTaskList && single_) {
      // The task list shows the sharing entries flat, in this order.
      for (const Share& share : {clipboard(), whiteboard(), webPage()}) {
        if (share.offered) root.addChild(entry(share.id, text(share.key), native_, act(share.type)));
      }
    }
    if (!single_ && haveIM_)
      root.addChild(entry(CmdStartBroadcast, text(L"CONTEXTMENU_STARTBROADCAST"), true,
                          act(FriendsOnlineController::ActionStartBroadcast)));
    if (context && package_) root.addChild(sharingMenu());
    if (forTaskList && single_)
      root.addChild(entry(CmdAddToQuickDial, text(L"CONTEXTMENU_ADDTOQUICKDIAL"), true,
                          act(FriendsOnlineController::ActionAddToQuickDial)));
    return root;
  }

 private:
  struct Number {
    int id;
    const wchar_t* key;
    const std::wstring& number;
    FriendsOnlineController::ActionType type;
  };
  struct Share {
    int id;
    const wchar_t* key;
    bool offered;
    FriendsOnlineController::ActionType type;
  };

  Functor call(FriendsOnlineController::ActionType type, const Priority& priority) const {
    return makeFunctor(
        &controller_,
        static_cast<void (FriendsOnlineController::*)(FriendsOnlineController::ActionType, const ContactList&,
                                                      const Priority&)>(&FriendsOnlineController::performAction),
        type, contacts_, priority);
  }
  // Called as a virtual operation, so the favorites panes' overrides run.
  Functor act(FriendsOnlineController::ActionType type) const {
    return makeFunctor(
        &controller_,
        static_cast<void (FriendsOnlineController::*)(FriendsOnlineController::ActionType, const ContactList&)>(
            &FriendsOnlineController::performAction),
        type, contacts_);
  }

  // The numbers of the call-at and precedence menus.
  std::vector<Number> numbers() const {
    return {
        {CmdCallAtWork, L"CONTEXTMENU_CALLATWORK", first_.businessPhoneNumber,
         FriendsOnlineController::ActionCallAtWork},
        {CmdCallAtHome, L"CONTEXTMENU_CALLATHOME", first_.homePhoneNumber, FriendsOnlineController::ActionCallAtHome},
        {CmdCallAtMobile, L"CONTEXTMENU_CALLATMOBILE", first_.mobile, FriendsOnlineController::ActionCallAtMobile},
        {CmdCallAtPager, L"CONTEXTMENU_CALLATPAGER", first_.pager, FriendsOnlineController::ActionCallAtPager}};
  }
  bool hasSmsNumber() const {
    return !(first_.businessPhoneNumber.empty() && first_.homePhoneNumber.empty() && first_.mobile.empty() &&
             first_.pager.empty());
  }

  CommandNode callAtMenu() const {
    CommandNode callAt = entry(CmdCallAt, callAtLabel_, true, Functor());
    if (newPresence_)
      callAt.addChild(entry(CmdCallAtTelvox, text(L"CONTEXTMENU_CALLATTELVOX"),
                            !first_.primaryContact.empty() && native_,
                            call(FriendsOnlineController::ActionCallAtSipAddress, defaultPriority_)));
    for (const Number& n : numbers())
      callAt.addChild(
          entry(n.id, text(n.key) + n.number, !n.number.empty() && native_, call(n.type, defaultPriority_)));
    if (ini_.allowCallAtFax())
      callAt.addChild(entry(CmdCallAtFax, text(L"CONTEXTMENU_CALLATFAX") + first_.fax, !first_.fax.empty() && native_,
                            call(FriendsOnlineController::ActionCallAtFax, defaultPriority_)));
    return callAt;
  }

  bool precedenceOffered() const {
    if (!package_ || !package_->isMLPPEnabled()) return false;
    const VRQ::Net::ServicePackage::MLPPUserConfig& user = package_->getMLPPUserConfig();
    return !user.getPriorityMap().empty() && !user.isRoutine();
  }

  // One submenu per level, highest first, each calling with its precedence.
  CommandNode precedenceMenu() const {
    CommandNode precedence = entry(CmdPrecedence, text(L"CONTEXTMENU_PRECEDENCE_CALL"), native_, Functor());
    const auto& levels = package_->getMLPPUserConfig().getPriorityMap();
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
      const Priority priority(it->second.value);
      CommandNode& level =
          precedence.addChild(entry(CmdPrecedenceLevel, it->second.getPriorityName(), true, Functor()));
      level.addChild(
          entry(CmdPrecedenceCall, callLabel_, native_, call(FriendsOnlineController::ActionCall, priority)));
      for (const Number& n : numbers())
        level.addChild(
            entry(CmdPrecedenceCall, text(n.key) + n.number, native_ && !n.number.empty(), call(n.type, priority)));
    }
    return precedence;
  }

  Share webPage() const {
    return {CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", collab_.haveSendWebPage,
            FriendsOnlineController::ActionSendWebPage};
  }
  Share whiteboard() const {
    return {CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", collab_.haveShareWhiteboard,
            FriendsOnlineController::ActionShareWhiteboard};
  }
  Share clipboard() const {
    return {CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", collab_.haveTransferClipboard,
            FriendsOnlineController::ActionTransferClipboard};
  }

  // Shown greyed for several contacts, hidden without any sharing service.
  CommandNode sharingMenu() const {
    const bool enabled = single_ && native_;
    CommandNode sharing = entry(CmdSharing, text(L"CONTEXTMENU_SHARING"), enabled, Functor());
    sharing.visible = collab_.haveSendWebPage || collab_.haveTransferClipboard || collab_.haveShareWhiteboard;
    for (const Share& share : {webPage(), whiteboard(), clipboard()}) {
      CommandNode& child = sharing.addChild(entry(share.id, text(share.key), enabled, act(share.type)));
      child.visible = share.offered;
    }
    return sharing;
  }

  FriendsOnlineController& controller_;
  const ContactList& contacts_;
  const Contact& first_;
  const bool single_;
  const std::shared_ptr<const VRQ::Data::ServicePackage> package_;
  const VRQ::Data::KeswinIni& ini_;
  bool callsOn_ = false;
  bool presenceOn_ = false;
  VRQ::Data::ServicePackage::CollabParams collab_;
  bool collabOn_ = false;
  bool haveIM_ = false;
  bool native_ = true;
  bool allFriends_ = true;
  bool allTrusted_ = true;
  bool anyEmail_ = false;
  Priority defaultPriority_;
  std::wstring callLabel_;
  std::wstring callAtLabel_;
  bool favoritesRestricted_ = false;
  bool newPresence_ = false;
};

}  // namespace

CommandNode FriendsOnlineController::getPossibleCommands(ContactList contacts, bool forTaskList) {
  VRQ_TRACE_FUNCTION();
  if (contacts.empty()) return CommandNode();
  return CommandBuilder(*this, contacts).build(forTaskList);
}

void FriendsOnlineController::attachPossibleSmsAtCommands(CommandNode& parent,
                                                          const VRQ::Data::Directory::Contact& contact) {
  const struct {
    int id;
    const wchar_t* key;
    const std::wstring& number;
  } numbers[] = {
      {CmdSmsAtWork, L"CONTEXTMENU_SMS_ATWORK", contact.businessPhoneNumber},
      {CmdSmsAtHome, L"CONTEXTMENU_SMS_ATHOME", contact.homePhoneNumber},
      {CmdSmsAtMobile, L"CONTEXTMENU_SMS_ATMOBILE", contact.mobile},
      {CmdSmsAtPager, L"CONTEXTMENU_SMS_ATPAGER", contact.pager},
  };
  for (const auto& n : numbers)
    parent.addChild(entry(n.id, text(n.key) + n.number, !n.number.empty(),
                          makeFunctor(this, &FriendsOnlineController::sendSms, n.number)));
}

void FriendsOnlineController::performAction(ActionType type, const ContactList& contacts,
                                            const VRQ::Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS(L"type " << static_cast<int>(type));
  // Fax and every other type go on without the priority.
  if (type < ActionCall || type > ActionCallAtPager) {
    performAction(type, contacts);
    return;
  }
  if (contacts.empty()) {
    VRQ_TRACE_ERROR("No contact to call.");
    return;
  }
  const Contact& first = contacts.front();
  makeCall(first.nickname, type == ActionCall ? getCallDestinationForContact(first) : callDestinationOf(type),
           priority);
}

void FriendsOnlineController::performAction(ActionType type, const ContactList& contacts) {
  VRQ_TRACE_FUNCTION_ARGS(L"type " << static_cast<int>(type));
  const std::shared_ptr<const VRQ::Data::ServicePackage> package =
      VRQ::Data::ProvisioningManager::instance().getServicePackage();
  const VRQ::Data::ServicePackage::CollabParams collab =
      package ? package->getCollabParams() : VRQ::Data::ServicePackage::CollabParams();
  const bool haveIM = package && package->haveInstantMessage();
  if (needsFirstContact(type) && contacts.empty()) {
    VRQ_TRACE_ERROR("No contact selected for action type " << static_cast<int>(type));
    return;
  }

  switch (type) {
    case ActionCall:
    case ActionCallAtSipAddress:
    case ActionCallAtWork:
    case ActionCallAtHome:
    case ActionCallAtMobile:
    case ActionCallAtPager:
    case ActionCallAtFax:
      makeCall(contacts.front().nickname, callDestinationOf(type), Priority(-1));
      break;
    case ActionEmail:
      sendEmail(ContactActions::emailAddresses(contacts));
      break;
    case ActionSendIM:
      if (haveIM) {
        for (const Contact& contact : contacts) sendIM(contact.nickname);
      }
      break;
    case ActionStartBroadcast:
      if (haveIM) makeBroadcastIM(ContactActions::sipAddresses(contacts));
      break;
    case ActionSendFile:
      if (collab.haveSendFile) sendFile(contacts.front().nickname);
      break;
    case ActionSendWebPage:
      if (collab.haveSendWebPage) sendWebpage(contacts.front().nickname);
      break;
    case ActionShareWhiteboard:
      if (collab.haveShareWhiteboard) shareWhiteboard(contacts.front().nickname);
      break;
    case ActionTransferClipboard:
      if (collab.haveTransferClipboard) transferClipboard(contacts.front().nickname);
      break;
    case ActionGetInstantPresence:
      getInstantPresence(contacts);
      break;
    case ActionViewDetails:
      viewContactsDetails(contacts);
      break;
    case ActionToggleFriend:
    case ActionToggleWatch:
    case ActionToggleTrusted:
      toggleContacts(contacts, type);
      notifyDynamicTaskListUpdate();
      break;
    case ActionEdit:
      editContacts(contacts);
      notifyDynamicTaskListUpdate();
      break;
    case ActionDelete:
      deleteContacts(contacts);
      notifyDynamicTaskListUpdate();
      break;
    case ActionRemoveFromFavorites:
      removeFromFavorites(contacts);
      notifyDynamicTaskListUpdate();
      break;
    case ActionAddToQuickDial: {
      const Contact& first = contacts.front();
      // A preferred SIP address would lose all but its digits as a number.
      const std::wstring preferred = first.getPreferredPhone();
      const std::wstring number =
          first.preferredPhoneType == CallToSipAddress ? preferred : normalizePhoneNumber(preferred);
      VRQ::Data::PreferencesManager::instance().getUserPrefs().addQuickDial(
          VRQ::Data::UserPrefs::QuickDialContacts(first.nickname, number));
      break;
    }
    default:
      VRQ_TRACE_ERROR("Invalid action type.");
      break;
  }
}

}  // namespace Controller
}  // namespace VRQ
