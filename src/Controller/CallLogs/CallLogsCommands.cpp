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
#include "Controller/Contacts/ContactCommands.h"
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

namespace CC = ContactCommands;

// The call logs' rows: the list-wide tasks first, a party may be added to
// the directory, and a tel: entry offers nothing that needs a SIP address.
const CC::Source& callLogsSource() {
  using CC::Kind;
  using L = CallLogsController;
  static const CC::Source source{
      {
          {Kind::Plain, CmdSaveCallLogs, L"SAVE_CALL_LOGS", L::ActionSave, CC::TaskList},
          {Kind::Plain, CmdUnmark, L"CALLLOGS_UNMARKCONFIRMTITLE", L::ActionUnmark, CC::TaskList | CC::Unanswered},
          {Kind::Plain, CmdAddToDirectoryTask, L"CONTEXTMENU_ADDTODIRECTORY", L::ActionAddToDirectory,
           CC::TaskList | CC::NotTel, CC::Native},
          {Kind::Plain, CmdAddToFavorites, L"CONTEXTMENU_ADDTOFAVORITES", L::ActionAddToFavorites,
           CC::TaskList | CC::NewPresence, CC::Native | CC::ListsUsable},
          {Kind::Plain, CmdOnDemandPresence, L"CONTEXTMENU_ONDEMANDPRESENCE", L::ActionGetInstantPresence,
           CC::TaskList | CC::OnDemand, CC::Native},
          {Kind::Call, CmdCall, L"CONTEXTMENU_CALL", L::ActionCall, CC::Single, CC::Native},
          {Kind::CallAt, CmdCallAt, L"CONTEXTMENU_CALLAT", 0, CC::ContextMenu | CC::Single | CC::NotTel},
          {Kind::Precedence, CmdPrecedence, L"CONTEXTMENU_PRECEDENCE_CALL", 0, CC::Precedence, CC::Native},
          {Kind::SmsTo, CmdSmsTo, L"CONTEXTMENU_SMS_TO", 0, CC::Sms | CC::NotInDirectory},
          {Kind::SmsAt, CmdSmsAt, L"CONTEXT_SMS_AT_MENU", 0, CC::Sms | CC::InDirectory},
          {Kind::Plain, CmdSendIM, L"CONTEXTMENU_SENDIM", L::ActionSendIM, CC::HaveIM | CC::NotTel, CC::AllSip, 0,
           CC::HaveIM},
          {Kind::Plain, CmdStartBroadcast, L"CONTEXTMENU_STARTBROADCAST", L::ActionStartBroadcast,
           CC::HaveIM | CC::NotTel | CC::Several, CC::AllSip, 0, CC::HaveIM},
          {Kind::Plain, CmdEmail, L"CONTEXTMENU_EMAIL", L::ActionEmail, CC::AnyEmail | CC::NotTel},
          // The task list's tail.
          {Kind::Plain, CmdSendFile, L"CONTEXTMENU_SENDFILE", L::ActionSendFile,
           CC::TaskList | CC::Single | CC::NotTel | CC::HaveSendFile, CC::AllSip},
          {Kind::Plain, CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", L::ActionTransferClipboard,
           CC::TaskList | CC::Single | CC::NotTel | CC::HaveClipboard, CC::AllSip},
          {Kind::Plain, CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", L::ActionShareWhiteboard,
           CC::TaskList | CC::Single | CC::NotTel | CC::HaveWhiteboard},
          {Kind::Plain, CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", L::ActionSendWebPage,
           CC::TaskList | CC::Single | CC::NotTel | CC::HaveWebPage},
          {Kind::Plain, CmdDelete, L"CONTEXTMENU_DELETE", L::ActionDelete, CC::TaskList},
          {Kind::Plain, CmdAddToQuickDial, L"CONTEXTMENU_ADDTOQUICKDIAL", L::ActionAddToQuickDial,
           CC::TaskList | CC::Single | CC::NotTel},
          // The context menu's tail.
          {Kind::Separator, CmdSeparator, nullptr, 0,
           CC::ContextMenu | CC::Package | CC::NotTel | CC::AllSip | CC::AnyCollab},
          {Kind::Plain, CmdSendFile, L"CONTEXTMENU_SENDFILE", L::ActionSendFile,
           CC::ContextMenu | CC::Package | CC::NotTel, CC::Single | CC::Native | CC::AllSip, 0, CC::HaveSendFile},
          {Kind::Sharing, CmdSharing, L"CONTEXTMENU_SHARING", 0, CC::ContextMenu | CC::Package | CC::NotTel,
           CC::Single, 0, CC::AllSip | CC::AnyShare},
          {Kind::Separator, CmdSeparator, nullptr, 0, CC::ContextMenu | CC::Package | CC::NotTel},
          {Kind::Plain, CmdAddToDirectoryMenu, L"CONTEXTMENU_ADDTODIRECTORY", L::ActionAddToDirectory,
           CC::ContextMenu | CC::Package | CC::NotTel, CC::Native},
          {Kind::Plain, CmdAddToFavorites, L"CONTEXTMENU_ADDTOFAVORITES", L::ActionAddToFavorites,
           CC::ContextMenu | CC::Package | CC::NotTel | CC::NewPresence, CC::Native | CC::ListsUsable},
          {Kind::Plain, CmdOnDemandPresence, L"CONTEXTMENU_ONDEMANDPRESENCE", L::ActionGetInstantPresence,
           CC::ContextMenu | CC::Package | CC::NotTel | CC::OnDemand, CC::Native},
          {Kind::Plain, CmdDelete, L"CONTEXTMENU_DELETE", L::ActionDelete, CC::ContextMenu},
      },
      {
          {Kind::Plain, CmdSaveCallLogs, L"SAVE_CALL_LOGS", L::ActionSave, CC::TaskList},
          {Kind::Plain, CmdUnmark, L"CALLLOGS_UNMARKCONFIRMTITLE", L::ActionUnmark, CC::TaskList | CC::Unanswered},
      },
      CC::Walk::UntilPlugIn,
      CC::Name::NicknameOrWorkNumber,
      CmdCallAtTelvox,
      CmdCallAtFax,
      CC::NewPresence,
      true,
      true,
  };
  return source;
}

// Whether the party of the first entry is a directory contact, looked up as
// the contact of an entry is made.
bool partyInDirectory(CallLogsController& controller, int id, bool incoming) {
  try {
    const CallLogsController::SimpleCallLogEntry entry = controller.getCallLogEntry(id, incoming);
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

}  // namespace

CommandNode CallLogsController::getPossibleCommands(ContactList contacts, CallLogType type, std::list<int> ids,
                                                    bool forTaskList) {
  using Act = void (CallLogsController::*)(ActionType, const ContactList&, int, std::list<int>);
  using Call = void (CallLogsController::*)(ActionType, const ContactList&, int, std::list<int>, const Priority&);
  CC::Bindings bindings;
  bindings.act = [&](int action) {
    return makeFunctor(this, static_cast<Act>(&CallLogsController::performAction), static_cast<ActionType>(action),
                       contacts, type, ids);
  };
  bindings.call = [&](int action, const Priority& priority) {
    return makeFunctor(this, static_cast<Call>(&CallLogsController::performAction), static_cast<ActionType>(action),
                       contacts, type, ids, priority);
  };
  bindings.sms = [this](const std::wstring& number) {
    return makeFunctor(this, &CallLogsController::sendSms, number);
  };
  CC::Facts facts = unAnsweredCallsPresent() ? CC::Facts{CC::Unanswered} : CC::Facts{0};
  if (!contacts.empty()) {
    const bool incoming = type != VRQ::Data::SessionLog::Dialed;
    if (!isItemWithProtocolInList(SipProtocol::Tel, ids, type)) facts |= CC::NotTel;
    const bool inDirectory = contacts.size() > 1 || (!ids.empty() && partyInDirectory(*this, ids.front(), incoming));
    facts |= inDirectory ? CC::InDirectory : CC::NotInDirectory;
  }
  return CC::build(callLogsSource(), contacts, forTaskList, getEnabledFeatures(), facts, bindings);
}

void CallLogsController::attachPossibleSmsAtCommands(CommandNode& parent, const Contact& contact) {
  CC::appendSmsAt(parent, contact, CmdSmsAtWork,
                  [this](const std::wstring& number) { return makeFunctor(this, &CallLogsController::sendSms, number); });
}

namespace {

// The call logs call a number as it is written in the contact made of the
// entry, and start the sessions with the party of the first entry.
CC::Party partyOf(CallLogsController& c, int logType, const std::list<int>& ids) {
  const bool incoming = logType != VRQ::Data::SessionLog::Dialed;
  CC::Party party;
  party.call = [&c, &ids, incoming](const Contact& first, int type, int destination, const Priority& priority) {
    if (type == CallLogsController::ActionCall) {
      if (ids.empty()) return;
      try {
        const CallLogsController::SimpleCallLogEntry entry = c.getCallLogEntry(ids.front(), incoming);
        if (entry.callableUrl.isValid()) c.makeCall(entry.callableUrl, priority, destination);
      } catch (const CallLogEntryNotFoundException&) {
        VRQ_TRACE_ERROR("Could not retrieve current log entry");
      }
      return;
    }
    const std::wstring address = destination == VRQ::Data::Directory::SipAddress
                                     ? first.primaryContact
                                     : normalizePhoneNumber(first.getPhone(destination));
    c.makeCall(FullSipAddress(address), priority, destination);
  };
  party.message = [&c](const Contact& contact) { c.sendIM(FullSipAddress(contact.primaryContact)); };
  party.collaborate = [&c, &ids, incoming](int type, const ContactList&) {
    if (ids.empty()) return;
    try {
      const FullSipAddress address = c.getCallLogEntry(ids.front(), incoming).address;
      switch (type) {
        case CallLogsController::ActionSendFile:
          c.sendFile(address);
          break;
        case CallLogsController::ActionSendWebPage:
          c.sendWebPage(address);
          break;
        case CallLogsController::ActionShareWhiteboard:
          c.shareWhiteboard(address);
          break;
        default:
          c.transferClipboard(address);
          break;
      }
    } catch (const CallLogEntryNotFoundException&) {
      VRQ_TRACE_ERROR("Could not retrieve current log entry");
    }
  };
  return party;
}

constexpr CC::Dispatch kCallLogsDispatch{false, false, true};

}  // namespace

void CallLogsController::performAction(ActionType type, const ContactList& contacts, CallLogType logType,
                                       std::list<int> ids, const VRQ::Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << static_cast<int>(type));
  if (!CC::perform(type, contacts, &priority, kCallLogsDispatch, partyOf(*this, logType, ids), buddyListServices_))
    performAction(type, contacts, logType, ids);
}

void CallLogsController::performAction(ActionType type, const ContactList& contacts, CallLogType logType,
                                       std::list<int> ids) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << static_cast<int>(type));
  if (CC::perform(type, contacts, nullptr, kCallLogsDispatch, partyOf(*this, logType, ids), buddyListServices_)) return;
  const bool incoming = logType != VRQ::Data::SessionLog::Dialed;
  switch (type) {
    case ActionAddToDirectory: addToDir(ids, incoming); return;
    case ActionAddToFavorites: addToFavorites(ids, incoming); return;
    case ActionGetInstantPresence: getInstantPresence(contacts); return;
    case ActionDelete: deleteEntries(ids, incoming); return;
    case ActionSave: saveList(logType); return;
    case ActionUnmark: unmarkMissedCalls(); return;
    case ActionAddToQuickDial:
      if (!contacts.empty()) CC::addQuickDial(contacts.front());
      return;
    default: VRQ_TRACE_ERROR("Invalid action type."); return;
  }
}

void CallLogsController::deleteEntries(const std::list<int>& ids, bool incoming) {
  VRQ::Data::UserIntfPrefs& prefs = VRQ::Data::PreferencesManager::instance().getUserIntfPrefs();
  if (!prefs.getDontWarnOnDeleteCallLogsValue()) {
    bool dontWarn = false;
    const int answer = buddyListServices_.messageBox(this, L"CALLLOGS_DELETEMSG", L"CALLLOGS_DELETEENTRIESTITLE",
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
    const int answer = buddyListServices_.messageBox(this, L"CALLLOGS_UNMARKCONFIRM",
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
  ContactActions::callAddress(buddyListServices_, address.getAddress(), destination, priority, this);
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

void CallLogsController::sendIM(const FullSipAddress& address) {
  buddyListServices_.makeInstantMessage(address.getAddress());
}
void CallLogsController::sendFile(const FullSipAddress& address) {
  buddyListServices_.transferFile(address.getAddress());
}
void CallLogsController::sendWebPage(const FullSipAddress& address) {
  buddyListServices_.sendWebPage(address.getAddress());
}
void CallLogsController::shareWhiteboard(const FullSipAddress& address) {
  buddyListServices_.shareWhiteBoard(address.getAddress());
}
void CallLogsController::transferClipboard(const FullSipAddress& address) {
  buddyListServices_.transferClipboard(address.getAddress());
}

void CallLogsController::getInstantPresence(const ContactList& contacts) {
  ContactActions::requestInstantPresence(
      contacts, [this](const Contact& contact) { return buddyListServices_.requestInstantPresence(contact); });
}

}  // namespace Controller
}  // namespace VRQ
