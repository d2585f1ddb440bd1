// The directory controller's command lists: the context menu and task list
// of the selection, the call-at menu and the SMS-at entries. Every entry
// binds a copy of the selection as it was when the list was built.
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActions.h"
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
  CmdImportContacts = 13,
  CmdSeparator = 14,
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

constexpr std::uint32_t kSoftPhoneFeature = 1u << 23;
constexpr std::uint32_t kPresenceFeature = 1u << 13;

using ContactActions::entry;

CommandNode separator() { return ContactActions::separator(CmdSeparator); }

class DirectoryCommands {
 public:
  DirectoryCommands(DirectoryController& controller, const ContactList& contacts)
      : controller_(controller),
        contacts_(contacts),
        first_(contacts.front()),
        package_(VRQ::Data::ProvisioningManager::instance().getServicePackage()),
        ini_(VRQ::Data::KeswinIni::instance()),
        routine_(-1) {
    softPhone_ = (controller.getEnabledFeatures() & kSoftPhoneFeature) != 0;
    presenceOn_ = (controller.getEnabledFeatures() & kPresenceFeature) != 0;
    if (package_) collab_ = package_->getCollabParams();
    anyCollab_ = package_ && (collab_.haveSendFile || collab_.haveSendWebPage || collab_.haveShareWhiteboard ||
                              collab_.haveTransferClipboard);
    if (package_ && package_->isMLPPEnabled()) routine_ = Priority(package_->getMLPPUserConfig().getRoutinePriority());
    // allSip speaks only of the contacts before the first a plug-in manages.
    for (const Contact& contact : contacts) {
      if (VRQ::Data::IMPluginManager::instance().managesContact(contact.primaryContact)) {
        noPlugin_ = false;
        break;
      }
      allSip_ = !contact.primaryContact.empty();
      if (!allSip_) break;
    }
    nicknameText_ = first_.nickname;
    replaceAll(L"&", L"&&", nicknameText_);
    gab_ = controller.getGroupFilter(controller.getGroupFilterIndex()) == DirectoryController::LookInGlobalAddressBook;
    allFriends_ = !gab_;
    allTrusted_ = !gab_ && anyCollab_;
    for (const Contact& contact : contacts) {
      allFriends_ = allFriends_ && contact.buddy;
      allTrusted_ = allTrusted_ && contact.trusted;
      anyEmail_ = anyEmail_ || !contact.emailAddress.empty();
    }
    multiple_ = contacts.size() > 1;
    const int listState = VRQ::Data::Directory::instance().getListState();
    listsUsable_ = listState != 1 && listState != 2;
  }

  CommandNode build(bool forTaskList) const {
    CommandNode root;
    const bool newPresence = ini_.getNewPresenceAlgorithm();
    if (forTaskList) {
      root.addChild(entry(CmdAddContact, text(L"ADD_CONTACT"), true, act(DirectoryController::ActionAddContact)));
      root.addChild(entry(CmdEditGroup, text(L"EDIT_GROUP"), noPlugin_, act(DirectoryController::ActionEditGroups)));
      root.addChild(
          entry(CmdImportContacts, text(L"IMPORT_CONTACTS"), true, act(DirectoryController::ActionImportContacts)));
    }
    if (!multiple_ && softPhone_)
      root.addChild(entry(CmdCall, formatString(text(L"CONTEXTMENU_CALL"), nicknameText_), noPlugin_,
                          call(DirectoryController::ActionCall, routine_)));
    if (!forTaskList && !multiple_ && softPhone_) root.addChild(callAtMenu());
    if (package_) {
      if (precedenceOffered()) root.addChild(precedenceMenu());
      if (package_->haveInstantMessage()) {
        root.addChild(entry(CmdSendIM, text(L"CONTEXTMENU_SENDIM"), allSip_, act(DirectoryController::ActionSendIM)));
        if (multiple_)
          root.addChild(entry(CmdStartBroadcast, text(L"CONTEXTMENU_STARTBROADCAST"), allSip_,
                              act(DirectoryController::ActionStartBroadcast)));
      }
      if (package_->getSms() != 0 && hasSmsNumber() && !multiple_) {
        CommandNode& smsAt = root.addChild(entry(CmdSmsAt, text(L"CONTEXT_SMS_AT_MENU"), true, Functor()));
        controller_.attachPossibleSmsAtCommands(smsAt, first_);
      }
    }
    if (!forTaskList) root.addChild(separator());
    root.addChild(entry(CmdViewDetails, text(L"CONTEXTMENU_VIEWDETAILS"), noPlugin_,
                        act(DirectoryController::ActionViewDetails)));
    root.addChild(entry(CmdEdit, text(gab_ ? L"ADD_CONTACT" : L"CONTEXTMENU_EDIT"), noPlugin_,
                        act(DirectoryController::ActionEdit)));
    if (newPresence)
      root.addChild(entry(CmdAddToFavorites, text(L"CONTEXTMENU_ADDTOFAVORITES"), listsUsable_,
                          act(DirectoryController::ActionAddToFavorites)));
    if (!gab_)
      root.addChild(entry(CmdDelete, text(L"CONTEXTMENU_DELETE"), true, act(DirectoryController::ActionDelete)));
    if (newPresence && !controller_.isGABSelected()) {
      CommandNode& watch = root.addChild(entry(CmdWatchContact, text(L"CONTEXTMENU_WATCHCONTACT"), listsUsable_,
                                               act(DirectoryController::ActionToggleWatch)));
      watch.checked = allFriends_;
    }
    if (!multiple_ && forTaskList)
      root.addChild(entry(CmdAddToQuickDial, text(L"CONTEXTMENU_ADDTOQUICKDIAL"), true,
                          act(DirectoryController::ActionAddToQuickDial)));
    if (!gab_ && allSip_ && !newPresence) {
      CommandNode& friendEntry = root.addChild(
          entry(CmdFriend, text(L"CONTEXTMENU_FRIEND"), noPlugin_, act(DirectoryController::ActionToggleFriend)));
      friendEntry.checked = allFriends_;
    }
    if (!gab_ && anyCollab_) {
      CommandNode& trusted = root.addChild(
          entry(CmdTrusted, text(L"CONTEXTMENU_TRUSTED"), noPlugin_, act(DirectoryController::ActionToggleTrusted)));
      trusted.checked = allTrusted_;
    }
    if (newPresence && ini_.getOnDemandPresenceRequest() && presenceOn_)
      root.addChild(entry(CmdOnDemandPresence, text(L"CONTEXTMENU_ONDEMANDPRESENCE"), noPlugin_,
                          act(DirectoryController::ActionGetInstantPresence)));
    if (anyEmail_)
      root.addChild(entry(CmdEmail, text(L"CONTEXTMENU_EMAIL"), true, act(DirectoryController::ActionEmail)));
    if (forTaskList && !multiple_ && package_) {
      for (const Share& share : {sendFile(), clipboard(), whiteboard(), webPage()})
        if (share.offered) root.addChild(entry(share.id, text(share.key), noPlugin_ && allSip_, act(share.type)));
    }
    if (!forTaskList && package_) {
      if (allSip_ && anyCollab_) root.addChild(separator());
      CommandNode& file =
          root.addChild(entry(CmdSendFile, text(L"CONTEXTMENU_SENDFILE"), !multiple_ && noPlugin_ && allSip_,
                              act(DirectoryController::ActionSendFile)));
      file.visible = collab_.haveSendFile;
      root.addChild(sharingMenu());
    }
    return root;
  }

  CommandNode callAtMenu() const {
    CommandNode callAt =
        entry(CmdCallAt, formatString(text(L"CONTEXTMENU_CALLAT"), nicknameText_), noPlugin_, Functor());
    if (ini_.usePresenceLists)
      callAt.addChild(entry(CmdCallAtTelvox, text(L"CONTEXTMENU_CALLATTELVOX"),
                            noPlugin_ && !first_.primaryContact.empty(),
                            call(DirectoryController::ActionCallAtSipAddress, routine_)));
    for (const Number& n : numbers())
      callAt.addChild(entry(n.id, text(n.key) + n.number, noPlugin_ && !n.number.empty(), call(n.type, routine_)));
    if (ini_.allowCallAtFax())
      callAt.addChild(entry(CmdCallAtFax, text(L"CONTEXTMENU_CALLATFAX") + first_.fax, noPlugin_ && !first_.fax.empty(),
                            call(DirectoryController::ActionCallAtFax, routine_)));
    return callAt;
  }

 private:
  struct Number {
    int id;
    const wchar_t* key;
    const std::wstring& number;
    DirectoryController::ActionType type;
  };
  struct Share {
    int id;
    const wchar_t* key;
    bool offered;
    DirectoryController::ActionType type;
  };

  Functor act(DirectoryController::ActionType type) const {
    return makeFunctor(&controller_,
                       static_cast<void (DirectoryController::*)(DirectoryController::ActionType, const ContactList&)>(
                           &DirectoryController::performAction),
                       type, contacts_);
  }
  Functor call(DirectoryController::ActionType type, const Priority& priority) const {
    return makeFunctor(&controller_,
                       static_cast<void (DirectoryController::*)(DirectoryController::ActionType, const ContactList&,
                                                                 const Priority&)>(&DirectoryController::performAction),
                       type, contacts_, priority);
  }

  std::vector<Number> numbers() const {
    return {
        {CmdCallAtWork, L"CONTEXTMENU_CALLATWORK", first_.businessPhoneNumber, DirectoryController::ActionCallAtWork},
        {CmdCallAtHome, L"CONTEXTMENU_CALLATHOME", first_.homePhoneNumber, DirectoryController::ActionCallAtHome},
        {CmdCallAtMobile, L"CONTEXTMENU_CALLATMOBILE", first_.mobile, DirectoryController::ActionCallAtMobile},
        {CmdCallAtPager, L"CONTEXTMENU_CALLATPAGER", first_.pager, DirectoryController::ActionCallAtPager}};
  }
  // The fax number does not take an SMS.
  bool hasSmsNumber() const {
    return !(first_.businessPhoneNumber.empty() && first_.homePhoneNumber.empty() && first_.mobile.empty() &&
             first_.pager.empty());
  }

  bool precedenceOffered() const {
    if (!package_->isMLPPEnabled() || !softPhone_) return false;
    const VRQ::Net::ServicePackage::MLPPUserConfig& user = package_->getMLPPUserConfig();
    return !user.getPriorityMap().empty() && !user.isRoutine();
  }

  // One level per precedence, highest first; no SIP-address or fax call.
  CommandNode precedenceMenu() const {
    CommandNode precedence =
        entry(CmdPrecedence, formatString(text(L"CONTEXTMENU_PRECEDENCE_CALL")), noPlugin_, Functor());
    const auto& levels = package_->getMLPPUserConfig().getPriorityMap();
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
      const Priority priority(it->second.value);
      CommandNode& level =
          precedence.addChild(entry(CmdPrecedenceLevel, it->second.getPriorityName(), true, Functor()));
      level.addChild(entry(CmdPrecedenceCall, formatString(text(L"CONTEXTMENU_CALL"), nicknameText_), noPlugin_,
                           call(DirectoryController::ActionCall, priority)));
      for (const Number& n : numbers())
        level.addChild(
            entry(CmdPrecedenceCall, text(n.key) + n.number, noPlugin_ && !n.number.empty(), call(n.type, priority)));
    }
    return precedence;
  }

  Share sendFile() const {
    return {CmdSendFile, L"CONTEXTMENU_SENDFILE", collab_.haveSendFile, DirectoryController::ActionSendFile};
  }
  Share webPage() const {
    return {CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", collab_.haveSendWebPage,
            DirectoryController::ActionSendWebPage};
  }
  Share whiteboard() const {
    return {CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", collab_.haveShareWhiteboard,
            DirectoryController::ActionShareWhiteboard};
  }
  Share clipboard() const {
    return {CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", collab_.haveTransferClipboard,
            DirectoryController::ActionTransferClipboard};
  }

  // Always there in the context menu; the services make it visible.
  CommandNode sharingMenu() const {
    const bool enabled = !multiple_ && noPlugin_;
    CommandNode sharing = entry(CmdSharing, text(L"CONTEXTMENU_SHARING"), enabled, Functor());
    sharing.visible =
        allSip_ && (collab_.haveSendWebPage || collab_.haveTransferClipboard || collab_.haveShareWhiteboard);
    for (const Share& share : {webPage(), whiteboard(), clipboard()}) {
      CommandNode& child = sharing.addChild(entry(share.id, text(share.key), enabled, act(share.type)));
      child.visible = share.offered;
    }
    return sharing;
  }

  DirectoryController& controller_;
  const ContactList& contacts_;
  const Contact& first_;
  const std::shared_ptr<const VRQ::Data::ServicePackage> package_;
  const VRQ::Data::KeswinIni& ini_;
  bool softPhone_ = false;
  bool presenceOn_ = false;
  VRQ::Data::ServicePackage::CollabParams collab_;
  bool anyCollab_ = false;
  Priority routine_;
  bool noPlugin_ = true;
  bool allSip_ = true;
  std::wstring nicknameText_;
  bool gab_ = false;
  bool allFriends_ = false;
  bool allTrusted_ = false;
  bool anyEmail_ = false;
  bool multiple_ = false;
  bool listsUsable_ = true;
};

}  // namespace

CommandNode DirectoryController::getPossibleCommands(ContactList selected, bool forTaskList) {
  VRQ_TRACE_FUNCTION();
  if (selected.empty()) {
    CommandNode root;
    if (!forTaskList) return root;
    root.addChild(entry(CmdAddContact, text(L"ADD_CONTACT"), true,
                        makeFunctor(this,
                                    static_cast<void (DirectoryController::*)(ActionType, const ContactList&)>(
                                        &DirectoryController::performAction),
                                    ActionAddContact, selected)));
    root.addChild(entry(CmdEditGroup, text(L"EDIT_GROUP"), true,
                        makeFunctor(this,
                                    static_cast<void (DirectoryController::*)(ActionType, const ContactList&)>(
                                        &DirectoryController::performAction),
                                    ActionEditGroups, selected)));
    root.addChild(entry(CmdImportContacts, text(L"IMPORT_CONTACTS"), true,
                        makeFunctor(this,
                                    static_cast<void (DirectoryController::*)(ActionType, const ContactList&)>(
                                        &DirectoryController::performAction),
                                    ActionImportContacts, selected)));
    return root;
  }
  return DirectoryCommands(*this, selected).build(forTaskList);
}

CommandNode DirectoryController::getPossibleCallAtCommands(ContactList selected) {
  VRQ_TRACE_FUNCTION();
  CommandNode root;
  if (selected.empty()) return root;
  const Contact& first = selected.front();
  const bool noPlugin = !VRQ::Data::IMPluginManager::instance().managesContact(first.primaryContact);
  const struct {
    int id;
    std::wstring label;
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
  const bool fax = VRQ::Data::KeswinIni::instance().allowCallAtFax();
  for (const auto& e : entries) {
    if (e.destination == CallToFax && !fax) continue;
    // The bool answer of the choice is of no use to a menu.
    root.addChild(entry(e.id, e.label, noPlugin && !e.address.empty(),
                        makeFunctor([this, address = e.address, destination = e.destination] {
                          setSelectedContactAddress(address, destination);
                        })));
  }
  return root;
}

void DirectoryController::attachPossibleSmsAtCommands(CommandNode& menu, const Contact& contact) {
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
    menu.addChild(entry(n.id, text(n.key) + n.number, !n.number.empty(),
                        makeFunctor(this, &DirectoryController::sendSms, n.number)));
}

}  // namespace Controller
}  // namespace VRQ
