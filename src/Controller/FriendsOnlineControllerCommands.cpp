// The command side of the buddy-list controller: the tree of commands that
// apply to the selected contacts, and the dispatch of the one picked.
#include <memory>
#include <string>
#include <vector>

#include "Controller/FriendsOnlineController.h"
#include "Controller/RegistrationRecord.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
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

// Command numbers of the entries.
enum CommandId {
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

const std::uint32_t kCallsFeature = 0x800000u;
const std::uint32_t kPresenceFeature = 0x2000u;

std::wstring text(const wchar_t* key) { return VRQ::Data::ResourcesManager::instance().getString(key); }

CommandNode entry(int id, const std::wstring& label, bool enabled, const Functor& action) {
  Command command;
  command.defaultValues();
  command.id = id;
  command.text = label;
  command.enabled = enabled;
  command.action = action;
  return CommandNode(command);
}

CommandNode separator() {
  CommandNode node = entry(CmdSeparator, std::wstring(), true, Functor());
  node.separator = true;
  return node;
}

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

}  // namespace

CommandNode FriendsOnlineController::getPossibleCommands(ContactList contacts, bool forTaskList) {
  VRQ_TRACE_FUNCTION();
  CommandNode root;
  if (contacts.empty()) return root;

  const Contact first = contacts.front();
  const bool single = contacts.size() == 1;
  const bool callsOn = (getEnabledFeatures() & kCallsFeature) != 0;
  const std::shared_ptr<const VRQ::Data::ServicePackage> package =
      VRQ::Data::ProvisioningManager::instance().getServicePackage();
  const VRQ::Data::ServicePackage::CollabParams collab =
      package ? package->getCollabParams() : VRQ::Data::ServicePackage::CollabParams();
  const bool collabOn =
      collab.haveSendFile || collab.haveTransferClipboard || collab.haveSendWebPage || collab.haveShareWhiteboard;
  const bool haveIM = package && package->haveInstantMessage();
  bool native = true, allFriends = true, allTrusted = true, anyEmail = false;
  for (const Contact& contact : contacts) {
    if (VRQ::Data::IMPluginManager::instance().managesContact(contact.primaryContact)) native = false;
    allFriends = allFriends && contact.buddy;
    allTrusted = allTrusted && contact.trusted;
    anyEmail = anyEmail || !contact.emailAddress.empty();
  }
  const bool mlpp = package && package->isMLPPEnabled();
  const Priority defaultPriority = getDefaultPriority();
  std::wstring displayName = first.nickname;
  replaceAll(L"&", L"&&", displayName);
  const int listState = VRQ::Data::Directory::instance().getListState();
  const VRQ::Data::KeswinIni& ini = VRQ::Data::KeswinIni::instance();
  const bool newPresence = ini.getNewPresenceAlgorithm();

  auto call = [&](ActionType type, const Priority& priority) {
    return makeFunctor(this,
                       static_cast<void (FriendsOnlineController::*)(ActionType, const ContactList&, const Priority&)>(
                           &FriendsOnlineController::performAction),
                       type, contacts, priority);
  };
  auto act = [&](ActionType type) {
    return makeFunctor(this,
                       static_cast<void (FriendsOnlineController::*)(ActionType, const ContactList&)>(
                           &FriendsOnlineController::performAction),
                       type, contacts);
  };
  const std::wstring callLabel = formatString(text(L"CONTEXTMENU_CALL"), displayName);

  if (single && callsOn) root.addChild(entry(CmdCall, callLabel, native, call(ActionCall, defaultPriority)));
  if (!forTaskList && single && callsOn) {
    CommandNode callAt = entry(CmdCallAt, formatString(text(L"CONTEXTMENU_CALLAT"), displayName), true, Functor());
    if (newPresence)
      callAt.addChild(entry(CmdCallAtTelvox, text(L"CONTEXTMENU_CALLATTELVOX"), !first.primaryContact.empty() && native,
                            call(ActionCallAtSipAddress, defaultPriority)));
    const struct {
      int id;
      const wchar_t* key;
      const std::wstring& number;
      ActionType type;
    } numbers[] = {
        {CmdCallAtWork, L"CONTEXTMENU_CALLATWORK", first.businessPhoneNumber, ActionCallAtWork},
        {CmdCallAtHome, L"CONTEXTMENU_CALLATHOME", first.homePhoneNumber, ActionCallAtHome},
        {CmdCallAtMobile, L"CONTEXTMENU_CALLATMOBILE", first.mobile, ActionCallAtMobile},
        {CmdCallAtPager, L"CONTEXTMENU_CALLATPAGER", first.pager, ActionCallAtPager},
    };
    for (const auto& n : numbers)
      callAt.addChild(entry(n.id, text(n.key) + n.number, !n.number.empty() && native, call(n.type, defaultPriority)));
    if (ini.allowCallAtFax())
      callAt.addChild(entry(CmdCallAtFax, text(L"CONTEXTMENU_CALLATFAX") + first.fax, !first.fax.empty() && native,
                            call(ActionCallAtFax, defaultPriority)));
    root.addChild(callAt);

    if (mlpp) {
      const VRQ::Net::ServicePackage::MLPPUserConfig& user = package->getMLPPUserConfig();
      if (!user.getPriorityMap().empty() && !user.isRoutine()) {
        CommandNode precedence = entry(CmdPrecedence, text(L"CONTEXTMENU_PRECEDENCE_CALL"), native, Functor());
        for (auto it = user.getPriorityMap().rbegin(); it != user.getPriorityMap().rend(); ++it) {
          const Priority priority(it->second.value);
          CommandNode level = entry(CmdPrecedenceLevel, it->second.getPriorityName(), true, Functor());
          level.addChild(entry(CmdPrecedenceCall, callLabel, native, call(ActionCall, priority)));
          for (const auto& n : numbers)
            level.addChild(
                entry(CmdPrecedenceCall, text(n.key) + n.number, native && !n.number.empty(), call(n.type, priority)));
          precedence.addChild(level);
        }
        root.addChild(precedence);
      }
    }
  }
  if (haveIM) root.addChild(entry(CmdSendIM, text(L"CONTEXTMENU_SENDIM"), true, act(ActionSendIM)));
  if (single && package && package->getSms() != 0 &&
      !(first.businessPhoneNumber.empty() && first.homePhoneNumber.empty() && first.mobile.empty() &&
        first.pager.empty())) {
    CommandNode& smsAt = root.addChild(entry(CmdSmsAt, text(L"CONTEXT_SMS_AT_MENU"), true, Functor()));
    attachPossibleSmsAtCommands(smsAt, first);
  }
  if (!forTaskList && (single || haveIM)) root.addChild(separator());
  if (newPresence && ini.getOnDemandPresenceRequest() && (getEnabledFeatures() & kPresenceFeature) != 0)
    root.addChild(
        entry(CmdOnDemandPresence, text(L"CONTEXTMENU_ONDEMANDPRESENCE"), native, act(ActionGetInstantPresence)));
  root.addChild(entry(CmdViewDetails, text(L"CONTEXTMENU_VIEWDETAILS"), native, act(ActionViewDetails)));
  CommandNode& friendEntry =
      newPresence ? root.addChild(entry(CmdWatchContact, text(L"CONTEXTMENU_WATCHCONTACT"),
                                        native && !favoritesRestricted(listState), act(ActionToggleWatch)))
                  : root.addChild(entry(CmdFriend, text(L"CONTEXTMENU_FRIEND"), native, act(ActionToggleFriend)));
  friendEntry.checked = allFriends;
  if (collabOn) {
    CommandNode& trusted =
        root.addChild(entry(CmdTrusted, text(L"CONTEXTMENU_TRUSTED"), native, act(ActionToggleTrusted)));
    trusted.checked = allTrusted;
  }
  root.addChild(entry(CmdEdit, text(L"CONTEXTMENU_EDIT"), native, act(ActionEdit)));
  if (newPresence)
    root.addChild(entry(CmdRemoveFromFavorites, text(L"CONTEXTMENU_REMOVEFROMFAVORITES"),
                        !favoritesRestricted(listState), act(ActionRemoveFromFavorites)));
  else
    root.addChild(entry(CmdDelete, text(L"CONTEXTMENU_DELETE"), true, act(ActionDelete)));
  if (anyEmail) root.addChild(entry(CmdEmail, text(L"CONTEXTMENU_EMAIL"), true, act(ActionEmail)));
  if (!forTaskList && package && (collabOn || (!single && haveIM))) root.addChild(separator());
  if (single && collab.haveSendFile)
    root.addChild(entry(CmdSendFile, text(L"CONTEXTMENU_SENDFILE"), native, act(ActionSendFile)));
  if (forTaskList && single) {
    if (collab.haveTransferClipboard)
      root.addChild(
          entry(CmdTransferClipboard, text(L"CONTEXTMENU_TRANSFERCLIPBOARD"), native, act(ActionTransferClipboard)));
    if (collab.haveShareWhiteboard)
      root.addChild(
          entry(CmdShareWhiteboard, text(L"CONTEXTMENU_SHAREWHITEBOARD"), native, act(ActionShareWhiteboard)));
    if (collab.haveSendWebPage)
      root.addChild(entry(CmdSendWebPage, text(L"CONTEXTMENU_SENDWEBPAGE"), native, act(ActionSendWebPage)));
  }
  if (!single && haveIM)
    root.addChild(entry(CmdStartBroadcast, text(L"CONTEXTMENU_STARTBROADCAST"), true, act(ActionStartBroadcast)));
  if (!forTaskList && package) {
    CommandNode& sharing = root.addChild(entry(CmdSharing, text(L"CONTEXTMENU_SHARING"), single && native, Functor()));
    sharing.visible = collab.haveSendWebPage || collab.haveTransferClipboard || collab.haveShareWhiteboard;
    const struct {
      int id;
      const wchar_t* key;
      bool visible;
      ActionType type;
    } shares[] = {
        {CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", collab.haveSendWebPage, ActionSendWebPage},
        {CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", collab.haveShareWhiteboard, ActionShareWhiteboard},
        {CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", collab.haveTransferClipboard, ActionTransferClipboard},
    };
    for (const auto& s : shares) {
      CommandNode& share = sharing.addChild(entry(s.id, text(s.key), single && native, act(s.type)));
      share.visible = s.visible;
    }
  }
  if (forTaskList && single)
    root.addChild(entry(CmdAddToQuickDial, text(L"CONTEXTMENU_ADDTOQUICKDIAL"), true, act(ActionAddToQuickDial)));
  return root;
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
  if (type > ActionCallAtPager) {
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
    case ActionEmail: {
      std::list<std::wstring> addresses;
      for (const Contact& contact : contacts) {
        if (!contact.emailAddress.empty()) addresses.push_back(contact.emailAddress);
      }
      sendEmail(addresses);
      break;
    }
    case ActionSendIM:
      if (haveIM) {
        for (const Contact& contact : contacts) sendIM(contact.nickname);
      }
      break;
    case ActionStartBroadcast:
      if (haveIM) {
        std::vector<std::wstring> addresses;
        for (const Contact& contact : contacts) addresses.push_back(contact.primaryContact);
        makeBroadcastIM(addresses);
      }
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
