// The command side of the call-logs controller: the tree of commands for
// the window's selection, the dispatch of the one picked, and the sessions
// it starts.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "Controller/Contacts/ContactActions.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

using Contact = CallLogsController::Contact;
using ContactList = CallLogsController::ContactList;
using Priority = VRQ::Net::MlppResourcePriority;
using VRQ::Data::text;

BuddyListServices& services() { return BuddyListServices::instance(); }

using namespace ContactActions::Commands;

// The numbers of this list's own entries.
enum CommandId {
  CmdSeparator = 14,
  CmdAddToDirectoryMenu = 15,
  CmdAddToQuickDial = 15,
  CmdSaveCallLogs = 17,
  CmdAddToDirectoryTask = 19,
  CmdDelete = 20,
  CmdUnmark = 22,
  CmdPrecedence = 23,
  CmdPrecedenceLevel = 24,
  CmdPrecedenceCall = 25,
  CmdSmsAt = 26,
  CmdSmsTo = 27,
  CmdSmsAtWork = 27,
  CmdSmsAtHome = 28,
  CmdSmsAtMobile = 29,
  CmdSmsAtPager = 30,
  CmdCallAtFax = 31,
  CmdAddToFavorites = 32,
  CmdCallAtTelvox = 33,
  CmdOnDemandPresence = 33,
};

constexpr int kTelProtocol = 2;
constexpr std::uint32_t kPresenceFeature = 0x2000;

std::wstring upToSeparator(const std::wstring& text) { return text.substr(0, text.find_first_of(L";@")); }

// What the entries of one selection depend on, read once, and the actions
// they bind: each holds a copy of the selection (and of a call's priority).
class CallLogCommandBuilder {
 public:
  CallLogCommandBuilder(CallLogsController& controller, const ContactList& contacts, int type,
                        const std::list<int>& ids)
      : controller_(controller),
        contacts_(contacts),
        type_(type),
        ids_(ids),
        first_(contacts.front()),
        package_(VRQ::Data::ProvisioningManager::instance().getServicePackage()),
        ini_(VRQ::Data::KeswinIni::instance()) {
    const bool incoming = type != VRQ::Data::SessionLog::Dialed;
    tel_ = controller.isItemWithProtocolInList(kTelProtocol, ids, type);
    for (const Contact& contact : contacts) {
      if (VRQ::Data::IMPluginManager::instance().managesContact(contact.primaryContact)) {
        native_ = false;
        break;
      }
      allAddressed_ = !contact.primaryContact.empty();
      if (!allAddressed_) break;
    }
    defaultPriority_ = FriendsOnlineController::getDefaultPriority();
    name_ = first_.nickname.empty() ? upToSeparator(first_.businessPhoneNumber) : first_.nickname;
    for (const Contact& contact : contacts) anyEmail_ = anyEmail_ || !contact.emailAddress.empty();
    several_ = contacts.size() > 1;
    inDirectory_ = several_ || partyInDirectory(incoming);
    work_ = inDirectory_ ? first_.businessPhoneNumber : std::wstring();
    listState_ = VRQ::Data::Directory::instance().getListState();
    if (package_) collab_ = package_->getCollabParams();
    haveIM_ = package_ && package_->haveInstantMessage();
    newPresence_ = ini_.getNewPresenceAlgorithm();
    onDemand_ = newPresence_ && ini_.getOnDemandPresenceRequest() &&
                (controller.getEnabledFeatures() & kPresenceFeature) != 0;
    callLabel_ = formatString(text(L"CONTEXTMENU_CALL"), name_);
  }

  void appendTaskListHead(CommandNode& root) const {
    root.addChild(ContactActions::entry(CmdSaveCallLogs, text(L"SAVE_CALL_LOGS"), true, act(CallLogsController::ActionSave)));
    if (controller_.unAnsweredCallsPresent())
      root.addChild(ContactActions::entry(CmdUnmark, text(L"CALLLOGS_UNMARKCONFIRMTITLE"), true,
                                 act(CallLogsController::ActionUnmark)));
    if (!tel_)
      root.addChild(ContactActions::entry(CmdAddToDirectoryTask, text(L"CONTEXTMENU_ADDTODIRECTORY"), native_,
                                 act(CallLogsController::ActionAddToDirectory)));
    if (newPresence_)
      root.addChild(ContactActions::entry(CmdAddToFavorites, text(L"CONTEXTMENU_ADDTOFAVORITES"),
                                 native_ && !favoritesRestricted(), act(CallLogsController::ActionAddToFavorites)));
    if (onDemand_)
      root.addChild(ContactActions::entry(CmdOnDemandPresence, text(L"CONTEXTMENU_ONDEMANDPRESENCE"), native_,
                                 act(CallLogsController::ActionGetInstantPresence)));
  }

  void appendCommon(CommandNode& root, bool forTaskList) const {
    if (!several_)
      root.addChild(ContactActions::entry(CmdCall, callLabel_, native_, call(CallLogsController::ActionCall, defaultPriority_)));
    if (!forTaskList && !several_ && !tel_) root.addChild(callAtMenu());
    if (precedenceOffered()) root.addChild(precedenceMenu());
    if (smsOffered()) {
      if (!inDirectory_) {
        const std::wstring to = name_.empty() ? first_.businessPhoneNumber : name_;
        root.addChild(ContactActions::entry(CmdSmsTo, text(L"CONTEXTMENU_SMS_TO") + to, true,
                                   makeFunctor(&controller_, &CallLogsController::sendSms, first_.businessPhoneNumber)));
      } else {
        CommandNode& smsAt = root.addChild(ContactActions::entry(CmdSmsAt, text(L"CONTEXT_SMS_AT_MENU"), true, Functor()));
        controller_.attachPossibleSmsAtCommands(smsAt, first_);
      }
    }
    if (package_ && haveIM_ && !tel_) {
      CommandNode& im = root.addChild(
          ContactActions::entry(CmdSendIM, text(L"CONTEXTMENU_SENDIM"), allAddressed_, act(CallLogsController::ActionSendIM)));
      im.visible = haveIM_;
      if (several_) {
        CommandNode& broadcast = root.addChild(ContactActions::entry(CmdStartBroadcast, text(L"CONTEXTMENU_STARTBROADCAST"),
                                                            allAddressed_,
                                                            act(CallLogsController::ActionStartBroadcast)));
        broadcast.visible = haveIM_;
      }
    }
    if (anyEmail_ && !tel_)
      root.addChild(ContactActions::entry(CmdEmail, text(L"CONTEXTMENU_EMAIL"), true, act(CallLogsController::ActionEmail)));
  }

  void appendTaskListTail(CommandNode& root) const {
    if (!several_ && !tel_ && package_) {
      if (collab_.haveSendFile)
        root.addChild(ContactActions::entry(CmdSendFile, text(L"CONTEXTMENU_SENDFILE"), allAddressed_,
                                   act(CallLogsController::ActionSendFile)));
      if (collab_.haveTransferClipboard)
        root.addChild(ContactActions::entry(CmdTransferClipboard, text(L"CONTEXTMENU_TRANSFERCLIPBOARD"), allAddressed_,
                                   act(CallLogsController::ActionTransferClipboard)));
      if (collab_.haveShareWhiteboard)
        root.addChild(ContactActions::entry(CmdShareWhiteboard, text(L"CONTEXTMENU_SHAREWHITEBOARD"), true,
                                   act(CallLogsController::ActionShareWhiteboard)));
      if (collab_.haveSendWebPage)
        root.addChild(ContactActions::entry(CmdSendWebPage, text(L"CONTEXTMENU_SENDWEBPAGE"), true,
                                   act(CallLogsController::ActionSendWebPage)));
    }
    root.addChild(ContactActions::entry(CmdDelete, text(L"CONTEXTMENU_DELETE"), true, act(CallLogsController::ActionDelete)));
    if (!several_ && !tel_)
      root.addChild(ContactActions::entry(CmdAddToQuickDial, text(L"CONTEXTMENU_ADDTOQUICKDIAL"), true,
                                 act(CallLogsController::ActionAddToQuickDial)));
  }

  void appendContextMenuTail(CommandNode& root) const {
    if (package_ && !tel_) {
      const bool anyCollab = collab_.haveSendFile || collab_.haveTransferClipboard || collab_.haveSendWebPage ||
                             collab_.haveShareWhiteboard;
      if (allAddressed_ && anyCollab) root.addChild(ContactActions::separator(CmdSeparator));
      CommandNode& file = root.addChild(ContactActions::entry(CmdSendFile, text(L"CONTEXTMENU_SENDFILE"),
                                                     !several_ && native_ && allAddressed_,
                                                     act(CallLogsController::ActionSendFile)));
      file.visible = collab_.haveSendFile;
      root.addChild(sharingMenu());
      root.addChild(ContactActions::separator(CmdSeparator));
      root.addChild(ContactActions::entry(CmdAddToDirectoryMenu, text(L"CONTEXTMENU_ADDTODIRECTORY"), native_,
                                 act(CallLogsController::ActionAddToDirectory)));
      if (newPresence_)
        root.addChild(ContactActions::entry(CmdAddToFavorites, text(L"CONTEXTMENU_ADDTOFAVORITES"),
                                   native_ && !favoritesRestricted(), act(CallLogsController::ActionAddToFavorites)));
      if (onDemand_)
        root.addChild(ContactActions::entry(CmdOnDemandPresence, text(L"CONTEXTMENU_ONDEMANDPRESENCE"), native_,
                                   act(CallLogsController::ActionGetInstantPresence)));
    }
    root.addChild(ContactActions::entry(CmdDelete, text(L"CONTEXTMENU_DELETE"), true, act(CallLogsController::ActionDelete)));
  }

 private:
  struct Number {
    int id;
    const wchar_t* key;
    std::wstring number;
    CallLogsController::ActionType type;
  };

  bool partyInDirectory(bool incoming) const {
    try {
      const CallLogsController::SimpleCallLogEntry entry = controller_.getCallLogEntry(ids_.front(), incoming);
      const FullSipAddress address = entry.address.isValid() ? entry.address : entry.callableUrl;
      const bool phoneUser = isPhoneUser(address.getAddress());
      VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
      return !directory.getContactsUsingSipInfo(entry.callableUrl.getAddress(), phoneUser, false).empty() ||
             !directory.getContactsUsingSipInfo(extractUserAtDomain(address.getAddress(), true), phoneUser, false)
                  .empty();
    } catch (const CallLogEntryNotFoundException&) {
      return false;
    }
  }

  bool favoritesRestricted() const { return listState_ == 1 || listState_ == 2; }

  bool precedenceOffered() const {
    if (!package_ || !package_->isMLPPEnabled()) return false;
    const VRQ::Net::ServicePackage::MLPPUserConfig& user = package_->getMLPPUserConfig();
    return !user.getPriorityMap().empty() && !user.isRoutine();
  }

  bool smsOffered() const {
    return package_ && package_->getSms() != 0 && !several_ &&
           !(work_.empty() && first_.homePhoneNumber.empty() && first_.mobile.empty() && first_.pager.empty() &&
             first_.businessPhoneNumber.empty());
  }

  Functor call(CallLogsController::ActionType type, const Priority& priority) const {
    return makeFunctor(&controller_,
                       static_cast<void (CallLogsController::*)(CallLogsController::ActionType, const ContactList&,
                                                                int, std::list<int>, const Priority&)>(
                           &CallLogsController::performAction),
                       type, contacts_, type_, ids_, priority);
  }
  Functor act(CallLogsController::ActionType type) const {
    return makeFunctor(&controller_,
                       static_cast<void (CallLogsController::*)(CallLogsController::ActionType, const ContactList&,
                                                                int, std::list<int>)>(
                           &CallLogsController::performAction),
                       type, contacts_, type_, ids_);
  }

  std::vector<Number> numbers() const {
    return {{CmdCallAtWork, L"CONTEXTMENU_CALLATWORK", work_, CallLogsController::ActionCallAtWork},
            {CmdCallAtHome, L"CONTEXTMENU_CALLATHOME", first_.homePhoneNumber, CallLogsController::ActionCallAtHome},
            {CmdCallAtMobile, L"CONTEXTMENU_CALLATMOBILE", first_.mobile, CallLogsController::ActionCallAtMobile},
            {CmdCallAtPager, L"CONTEXTMENU_CALLATPAGER", first_.pager, CallLogsController::ActionCallAtPager}};
  }

  CommandNode callAtMenu() const {
    CommandNode callAt = ContactActions::entry(CmdCallAt, formatString(text(L"CONTEXTMENU_CALLAT"), name_), true, Functor());
    if (newPresence_)
      callAt.addChild(ContactActions::entry(CmdCallAtTelvox, text(L"CONTEXTMENU_CALLATTELVOX"),
                                   native_ && !first_.primaryContact.empty(),
                                   call(CallLogsController::ActionCallAtSipAddress, defaultPriority_)));
    for (const Number& n : numbers())
      callAt.addChild(
          ContactActions::entry(n.id, text(n.key) + n.number, native_ && !n.number.empty(), call(n.type, defaultPriority_)));
    if (ini_.allowCallAtFax())
      callAt.addChild(ContactActions::entry(CmdCallAtFax, text(L"CONTEXTMENU_CALLATFAX") + first_.fax,
                                   native_ && !first_.fax.empty(),
                                   call(CallLogsController::ActionCallAtFax, defaultPriority_)));
    return callAt;
  }

  // One submenu per level, highest first, each calling with its precedence.
  CommandNode precedenceMenu() const {
    CommandNode precedence =
        ContactActions::entry(CmdPrecedence, formatString(text(L"CONTEXTMENU_PRECEDENCE_CALL")), native_, Functor());
    const auto& levels = package_->getMLPPUserConfig().getPriorityMap();
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
      const Priority priority(it->first);
      CommandNode& level =
          precedence.addChild(ContactActions::entry(CmdPrecedenceLevel, it->second.getPriorityName(), true, Functor()));
      level.addChild(ContactActions::entry(CmdPrecedenceCall, callLabel_, native_, call(CallLogsController::ActionCall, priority)));
      for (const Number& n : numbers())
        level.addChild(
            ContactActions::entry(CmdPrecedenceCall, text(n.key) + n.number, native_ && !n.number.empty(), call(n.type, priority)));
    }
    return precedence;
  }

  CommandNode sharingMenu() const {
    CommandNode sharing = ContactActions::entry(CmdSharing, text(L"CONTEXTMENU_SHARING"), !several_, Functor());
    sharing.visible = allAddressed_ &&
                      (collab_.haveSendWebPage || collab_.haveTransferClipboard || collab_.haveShareWhiteboard);
    const struct {
      int id;
      const wchar_t* key;
      bool offered;
      CallLogsController::ActionType type;
    } shares[] = {
        {CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", collab_.haveSendWebPage, CallLogsController::ActionSendWebPage},
        {CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", collab_.haveShareWhiteboard,
         CallLogsController::ActionShareWhiteboard},
        {CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", collab_.haveTransferClipboard,
         CallLogsController::ActionTransferClipboard},
    };
    for (const auto& share : shares) {
      CommandNode& child = sharing.addChild(ContactActions::entry(share.id, text(share.key), !several_ && native_, act(share.type)));
      child.visible = share.offered;
    }
    return sharing;
  }

  CallLogsController& controller_;
  const ContactList& contacts_;
  int type_;
  const std::list<int>& ids_;
  const Contact first_;
  std::shared_ptr<const VRQ::Data::ServicePackage> package_;
  const VRQ::Data::KeswinIni& ini_;
  VRQ::Data::ServicePackage::CollabParams collab_;
  bool tel_ = false;
  bool native_ = true;
  bool allAddressed_ = true;
  bool anyEmail_ = false;
  bool several_ = false;
  bool inDirectory_ = false;
  bool haveIM_ = false;
  bool newPresence_ = false;
  bool onDemand_ = false;
  int listState_ = 0;
  std::wstring name_;
  std::wstring work_;
  std::wstring callLabel_;
  Priority defaultPriority_{-1};
};

}  // namespace

CommandNode CallLogsController::getPossibleCommands(ContactList contacts, CallLogType type, std::list<int> ids,
                                                    bool forTaskList) {
  CommandNode root;
  if (contacts.empty()) {
    // Without a selection only the list-wide tasks.
    if (forTaskList) {
      root.addChild(ContactActions::entry(CmdSaveCallLogs, text(L"SAVE_CALL_LOGS"), true,
                                 makeFunctor(this,
                                             static_cast<void (CallLogsController::*)(ActionType, const ContactList&,
                                                                                      int, std::list<int>)>(
                                                 &CallLogsController::performAction),
                                             ActionSave, contacts, type, ids)));
      if (unAnsweredCallsPresent())
        root.addChild(ContactActions::entry(CmdUnmark, text(L"CALLLOGS_UNMARKCONFIRMTITLE"), true,
                                   makeFunctor(this,
                                               static_cast<void (CallLogsController::*)(ActionType, const ContactList&,
                                                                                        int, std::list<int>)>(
                                                   &CallLogsController::performAction),
                                               ActionUnmark, contacts, type, ids)));
    }
    return root;
  }
  const CallLogCommandBuilder builder(*this, contacts, type, ids);
  if (forTaskList) builder.appendTaskListHead(root);
  builder.appendCommon(root, forTaskList);
  if (forTaskList)
    builder.appendTaskListTail(root);
  else
    builder.appendContextMenuTail(root);
  return root;
}

void CallLogsController::attachPossibleSmsAtCommands(CommandNode& parent, const Contact& contact) {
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
    parent.addChild(ContactActions::entry(n.id, text(n.key) + n.number, !n.number.empty(),
                                 makeFunctor(this, &CallLogsController::sendSms, n.number)));
}

void CallLogsController::performAction(ActionType type, const ContactList& contacts, CallLogType logType,
                                       std::list<int> ids, const VRQ::Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << static_cast<int>(type));
  const bool incoming = logType != VRQ::Data::SessionLog::Dialed;
  if (type == ActionCall) {
    if (ids.empty() || contacts.empty()) return;
    try {
      const SimpleCallLogEntry entry = getCallLogEntry(ids.front(), incoming);
      if (entry.callableUrl.isValid())
        makeCall(entry.callableUrl, priority, getCallDestinationForContact(contacts.front()));
    } catch (const CallLogEntryNotFoundException&) {
      VRQ_TRACE_ERROR("Could not retrieve current log entry");
    }
    return;
  }
  if (type < ActionCallAtSipAddress || type > ActionCallAtPager || contacts.empty()) {
    performAction(type, contacts, logType, ids);
    return;
  }
  const Contact& first = contacts.front();
  switch (type) {
    case ActionCallAtSipAddress: makeCall(FullSipAddress(first.primaryContact), priority, CallToSipAddress); break;
    case ActionCallAtWork:
      makeCall(FullSipAddress(normalizePhoneNumber(first.businessPhoneNumber)), priority, CallToBusiness);
      break;
    case ActionCallAtHome: makeCall(FullSipAddress(normalizePhoneNumber(first.homePhoneNumber)), priority, CallToHome); break;
    case ActionCallAtMobile: makeCall(FullSipAddress(normalizePhoneNumber(first.mobile)), priority, CallToMobile); break;
    case ActionCallAtPager: makeCall(FullSipAddress(normalizePhoneNumber(first.pager)), priority, CallToPager); break;
    default: break;
  }
}

void CallLogsController::performAction(ActionType type, const ContactList& contacts, CallLogType logType,
                                       std::list<int> ids) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << static_cast<int>(type));
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  const bool incoming = logType != VRQ::Data::SessionLog::Dialed;
  const Priority none(-1);
  const VRQ::Data::ServicePackage::CollabParams collab =
      package ? package->getCollabParams() : VRQ::Data::ServicePackage::CollabParams();
  // The collaborations go to the party of the first entry.
  auto withFirstEntry = [&](void (CallLogsController::*start)(const FullSipAddress&)) {
    if (ids.empty()) return;
    try {
      (this->*start)(getCallLogEntry(ids.front(), incoming).address);
    } catch (const CallLogEntryNotFoundException&) {
      VRQ_TRACE_ERROR("Could not retrieve current log entry");
    }
  };
  switch (type) {
    case ActionCall:
      if (ids.empty()) return;
      try {
        const SimpleCallLogEntry entry = getCallLogEntry(ids.front(), incoming);
        if (entry.callableUrl.isValid()) makeCall(entry.callableUrl, none, CallToSipAddress);
      } catch (const CallLogEntryNotFoundException&) {
        VRQ_TRACE_ERROR("Could not retrieve current log entry");
      }
      return;
    case ActionCallAtWork:
    case ActionCallAtHome:
    case ActionCallAtMobile:
    case ActionCallAtPager:
    case ActionCallAtFax: {
      if (contacts.empty()) return;
      const Contact& first = contacts.front();
      // Each number is called as what it is, as the buddy list does.
      const struct {
        ActionType type;
        const std::wstring& number;
        CallDestination destination;
      } numbers[] = {{ActionCallAtWork, first.businessPhoneNumber, CallToBusiness},
                     {ActionCallAtHome, first.homePhoneNumber, CallToHome},
                     {ActionCallAtMobile, first.mobile, CallToMobile},
                     {ActionCallAtPager, first.pager, CallToPager},
                     {ActionCallAtFax, first.fax, CallToFax}};
      for (const auto& n : numbers)
        if (n.type == type) makeCall(FullSipAddress(normalizePhoneNumber(n.number)), none, n.destination);
      return;
    }
    case ActionEmail: {
      std::list<std::wstring> addresses;
      for (const Contact& contact : contacts)
        if (!contact.emailAddress.empty() &&
            std::find(addresses.begin(), addresses.end(), contact.emailAddress) == addresses.end())
          addresses.push_back(contact.emailAddress);
      sendEmail(addresses);
      return;
    }
    case ActionSendIM: {
      if (!package || !package->haveInstantMessage()) return;
      std::vector<Contact> done;
      for (const Contact& contact : contacts) {
        if (std::find(done.begin(), done.end(), contact) != done.end()) continue;
        done.push_back(contact);
        sendIM(FullSipAddress(contact.primaryContact));
      }
      return;
    }
    case ActionStartBroadcast: {
      if (!package || !package->haveInstantMessage()) return;
      std::vector<std::wstring> addresses;
      for (const Contact& contact : contacts) addresses.push_back(contact.primaryContact);
      makeBroadcastIM(addresses);
      return;
    }
    case ActionSendFile:
      if (package && collab.haveSendFile) withFirstEntry(&CallLogsController::sendFile);
      return;
    case ActionSendWebPage:
      if (package && collab.haveSendWebPage) withFirstEntry(&CallLogsController::sendWebPage);
      return;
    case ActionShareWhiteboard:
      if (package && collab.haveShareWhiteboard) withFirstEntry(&CallLogsController::shareWhiteboard);
      return;
    case ActionTransferClipboard:
      if (package && collab.haveTransferClipboard) withFirstEntry(&CallLogsController::transferClipboard);
      return;
    case ActionAddToDirectory: addToDir(ids, incoming); return;
    case ActionAddToFavorites: addToFavorites(ids, incoming); return;
    case ActionGetInstantPresence: getInstantPresence(contacts); return;
    case ActionDelete: deleteEntries(ids, incoming); return;
    case ActionSave: saveList(logType); return;
    case ActionUnmark: unmarkMissedCalls(); return;
    case ActionAddToQuickDial:
      if (!contacts.empty())
        VRQ::Data::PreferencesManager::instance().getUserPrefs().addQuickDial(
            VRQ::Data::UserPrefs::QuickDialContacts(contacts.front().nickname,
                                                    normalizePhoneNumber(contacts.front().getPreferredPhone())));
      return;
    default: VRQ_TRACE_ERROR("Invalid action type."); return;
  }
}

void CallLogsController::deleteEntries(const std::list<int>& ids, bool incoming) {
  VRQ::Data::UserIntfPrefs& prefs = VRQ::Data::PreferencesManager::instance().getUserIntfPrefs();
  if (!prefs.getDontWarnOnDeleteCallLogsValue()) {
    bool dontWarn = false;
    const int answer = services().messageBox(this, L"CALLLOGS_DELETEMSG", L"CALLLOGS_DELETEENTRIESTITLE",
                                                         2, 0, L"MAINWINDOW_DONTSHOWAGAIN", dontWarn);
    prefs.setDontWarnOnDeleteCallLogs(dontWarn);
    if (answer != 2) return;
  }
  std::size_t left = ids.size();
  for (int id : ids) deleteLogEntry(id, incoming, --left == 0);
}

void CallLogsController::unmarkMissedCalls() {
  VRQ::Data::UserIntfPrefs& prefs = VRQ::Data::PreferencesManager::instance().getUserIntfPrefs();
  if (!prefs.getDontWarnOnUnmarkMissedCallLogsValue()) {
    bool dontWarn = false;
    const int answer = services().messageBox(this, L"CALLLOGS_UNMARKCONFIRM",
                                                         L"CALLLOGS_UNMARKCONFIRMTITLE", 2, 0,
                                                         L"MAINWINDOW_DONTSHOWAGAIN", dontWarn);
    prefs.setDontWarnOnUnmarkMissedCallLogs(dontWarn);
    if (answer != 2) return;
  }
  bool changed = false;
  for (const SimpleCallLogEntry& entry : getIncomingCalls())
    if (entry.isMissedCall) changed = setCallAnswered(entry.id, false) || changed;
  if (changed) serializeLogs();
}

void CallLogsController::saveList(CallLogType type) {
  const std::wstring proposed = generateSaveFileName();
  std::wstring chosen;
  // The first window asked answers.
  bool asked = false;
  callLogEventsHandlers_.forEach([&](ICallLogEvents* window) {
    if (asked) return;
    asked = true;
    chosen = window->askSaveFileName(proposed);
  });
  if (!chosen.empty()) saveToTextFile(chosen, type);
}

void CallLogsController::makeCall(const FullSipAddress& address, const VRQ::Net::MlppResourcePriority& priority,
                                  int destination) {
  ContactActions::callAddress(address.getAddress(), destination, priority, this);
}

int CallLogsController::getCallDestinationForContact(const Contact& contact) {
  if (contact.preferredPhoneType >= CallToSipAddress && contact.preferredPhoneType <= CallToFax)
    return contact.preferredPhoneType;
  VRQ_TRACE_ERROR("unknown preferred phone type: " << contact.preferredPhoneType);
  return CallToSipAddress;
}

void CallLogsController::activateContact(FullSipAddress address) {
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  const bool imWanted = VRQ::Data::PreferencesManager::instance().getMiscPrefs().getDoubleClickAction() == 1;
  if (package && package->haveInstantMessage() && imWanted) {
    sendIM(address);
    return;
  }
  makeCall(address, FriendsOnlineController::getDefaultPriority(), CallToSipAddress);
}

void CallLogsController::sendIM(const FullSipAddress& address) { services().makeInstantMessage(address.getAddress()); }
void CallLogsController::sendFile(const FullSipAddress& address) { services().transferFile(address.getAddress()); }
void CallLogsController::sendWebPage(const FullSipAddress& address) { services().sendWebPage(address.getAddress()); }
void CallLogsController::shareWhiteboard(const FullSipAddress& address) {
  services().shareWhiteBoard(address.getAddress());
}
void CallLogsController::transferClipboard(const FullSipAddress& address) {
  services().transferClipboard(address.getAddress());
}
void CallLogsController::makeBroadcastIM(const std::vector<std::wstring>& addresses) {
  services().makeBroadcastInstantMessage(addresses);
}
void CallLogsController::sendEmail(const std::list<std::wstring>& addresses) { services().sendEmail(addresses); }
void CallLogsController::sendSms(const std::wstring& number) {
  constexpr unsigned long kSmsWindow = 5806;
  ContactActions::openSmsWindow(number, kSmsWindow);
}

void CallLogsController::getInstantPresence(const ContactList& contacts) {
  ContactActions::requestInstantPresence(
      contacts, [](const Contact& contact) { return services().requestInstantPresence(contact); });
}

}  // namespace Controller
}  // namespace VRQ
