/*
 * Builds the command tree for a selection of contacts and later carries out the command chosen
 * from it. For building, the selection, the package and the settings are boiled down to a set of
 * fact bits, and each row of the caller's table names the facts it needs to be shown, enabled,
 * ticked or visible. The single-contact entries are made from the first contact of the selection.
 * perform looks at the package afresh, so a service withdrawn since the menu was built is not
 * started. What differs between lists comes in through Source, Bindings, Dispatch and Party.
 */
#include "Controller/Contacts/ContactCommands.h"

#include <algorithm>
#include <memory>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/Contacts/ContactActions.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {
namespace ContactCommands {

namespace {

using VRQ::Data::text;
using namespace ContactActions::Commands;

using CA = ContactActions::CommonActions;

// Cuts at the first ";" or "@": "5551;ext=2" gives "5551" and "alice@host" gives "alice". With
// neither present find_first_of returns npos and the whole string is kept.
std::wstring upToSeparator(const std::wstring& number) { return number.substr(0, number.find_first_of(L";@")); }

// Every bit of the mask has to be set, so combined facts mean "and". An empty mask holds for any
// facts, which is how a row states that it has no condition.
bool holds(Facts facts, Facts mask) { return (facts & mask) == mask; }

// Works everything out once in the constructor; build and the menu methods then only read. It
// keeps references to the source and the bindings, so both must outlive it, as they do inside the
// build function below.
class Builder {
 public:
  Builder(const Source& source, const ContactList& contacts, bool forTaskList, std::uint32_t features, Facts extra,
          const Bindings& bindings)
      : source_(source), bindings_(bindings), facts_(extra | (forTaskList ? TaskList : ContextMenu)) {
    // With no selection only the caller's extra facts and the task-list or context-menu bit are
    // set. The name, the numbers and the package stay empty, so the rows for an empty selection
    // can't count on them.
    if (contacts.empty()) return;
    first_ = contacts.front();
    const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
    // Has to be set before the fact table below, because precedenceOffered reads the member.
    // Holding it also keeps the package alive while the menus are made.
    package_ = package;
    const VRQ::Data::KeswinIni& ini = VRQ::Data::KeswinIni::instance();
    const VRQ::Data::IMPluginManager& plugins = VRQ::Data::IMPluginManager::instance();
    bool native = true;
    bool allSip = true;
    bool allFriends = true;
    bool allTrusted = true;
    bool anyEmail = false;
    for (const Contact& contact : contacts) {
      allFriends = allFriends && contact.buddy;
      allTrusted = allTrusted && contact.trusted;
      anyEmail = anyEmail || !contact.emailAddress.empty();
    }
    // A contact managed by a plug-in clears native and is not checked for a SIP address. With
    // Walk::UntilPlugIn the walk also ends at the first plug-in contact or the first one without
    // an address, so order counts: an unmanaged contact without an address followed by a plug-in
    // one leaves native true, while the full walk makes both flags false.
    for (const Contact& contact : contacts) {
      if (plugins.managesContact(contact.primaryContact)) {
        native = false;
        if (source.walk == Walk::UntilPlugIn) break;
        continue;
      }
      // Once one address is missing the answer is settled, but the walk goes on because a later
      // contact may still belong to a plug-in.
      if (!allSip) continue;
      allSip = !contact.primaryContact.empty();
      if (!allSip && source.walk == Walk::UntilPlugIn) break;
    }
    VRQ::Data::ServicePackage::CollabParams collab;
    if (package) collab = package->getCollabParams();
    const bool anyShare = collab.haveSendWebPage || collab.haveShareWhiteboard || collab.haveTransferClipboard;
    const bool anyCollab = anyShare || collab.haveSendFile;
    const bool single = contacts.size() == 1;
    const bool haveIM = package && package->haveInstantMessage();
    const bool newPresence = ini.getNewPresenceAlgorithm();
    const int listState = VRQ::Data::Directory::instance().getListState();
    // The fax number and the SIP address don't count here: a contact that has only those gets no
    // Sms fact.
    const bool hasSmsNumber = !(first_.businessPhoneNumber.empty() && first_.homePhoneNumber.empty() &&
                                first_.mobile.empty() && first_.pager.empty());
    // Pairs each condition with the bit it sets. Facts missing from this table, such as
    // InDirectory, can come only from the caller's extra. A new fact needs a line here or has to
    // be passed in that way, or rows that require it never appear.
    const struct {
      bool holds;
      Fact fact;
    } facts[] = {
        {single, Single},
        {!single, Several},
        {package != nullptr, Package},
        {(features & VRQ::Data::ServicePackage::Calls) != 0, Calls},
        {haveIM, HaveIM},
        {native, Native},
        {allSip, AllSip},
        {anyEmail, AnyEmail},
        {allFriends, AllFriends},
        {allTrusted, AllTrusted},
        {anyCollab, AnyCollab},
        {anyShare, AnyShare},
        {collab.haveSendFile, HaveSendFile},
        {collab.haveSendWebPage, HaveWebPage},
        {collab.haveShareWhiteboard, HaveWhiteboard},
        {collab.haveTransferClipboard, HaveClipboard},
        {newPresence, NewPresence},
        {!newPresence, OldPresence},
        {ini.usePresenceLists, UsePresenceLists},
        {newPresence && ini.getOnDemandPresenceRequest() && (features & VRQ::Data::ServicePackage::Presence) != 0,
         OnDemand},
        {listState != 1 && listState != 2, ListsUsable},
        {precedenceOffered(), Precedence},
        {package && package->getSms() != 0 && single && hasSmsNumber, Sms},
        {single || haveIM, SingleOrIM},
        {anyCollab || (!single && haveIM), CollabOrBroadcast},
    };
    // Bits are only ever added, so a fact the caller passed in stays set even when its condition
    // here is false.
    for (const auto& f : facts)
      if (f.holds) facts_ |= f.fact;
    allowFax_ = ini.allowCallAtFax();
    priority_ = defaultPriority();
    if (source.name == Name::EscapedNickname) {
      // A menu would take a lone "&" for a mnemonic.
      name_ = first_.nickname;
      // "R&D" becomes "R&&D", which a menu shows as "R&D". This branch has no fallback, so a
      // contact without a nickname has an empty name here.
      replaceAll(L"&", L"&&", name_);
    } else {
      // A contact without a nickname is named by its work number up to the separator, so
      // "5551;ext=2" is shown as "5551".
      name_ = first_.nickname.empty() ? upToSeparator(first_.businessPhoneNumber) : first_.nickname;
    }
    // Left empty, the work number still has its line in the call menus, but greyed and without
    // digits. The SMS entries read the contact's own field and are not affected by this.
    work_ = !source.workOnlyInDirectory || has(InDirectory) ? first_.businessPhoneNumber : std::wstring();
  }

  // A row whose shown facts are missing is left out of the tree altogether, whereas one that fails
  // only its visible facts is added and marked hidden. The order of the table is the order of the
  // menu.
  CommandNode build(const std::vector<Row>& rows) const {
    CommandNode root;
    for (const Row& row : rows)
      if (has(row.shown)) root.addChild(entry(row));
    return root;
  }

 private:
  struct Number {
    int id;
    const wchar_t* key;
    std::wstring number;
    int action;
  };

  bool has(Facts mask) const { return holds(facts_, mask); }

  // All of these must hold: a package with MLPP enabled, at least one level in the map, and a user
  // who is not limited to routine. Precedence rows have to require the Precedence fact to be
  // shown, since precedenceMenu uses the package without checking for null.
  bool precedenceOffered() const {
    if (!package_ || !package_->isMLPPEnabled()) return false;
    const VRQ::Net::ServicePackage::MLPPUserConfig& user = package_->getMLPPUserConfig();
    return !user.getPriorityMap().empty() && !user.isRoutine();
  }

  CommandNode entry(const Row& row) const {
    const bool enabled = has(row.enabled);
    CommandNode node;
    switch (row.kind) {
      case Kind::Plain:
        node = ContactActions::entry(row.id, text(row.key), enabled, bindings_.act(row.action));
        break;
      case Kind::Separator:
        // Returns at once, so the checked and visible masks of a separator row have no effect.
        return ContactActions::separator(row.id);
      case Kind::Call:
        node = ContactActions::entry(row.id, formatString(text(row.key), name_), enabled,
                                     bindings_.call(row.action, priority_));
        break;
      case Kind::CallAt:
        node = callAtMenu(row, enabled);
        break;
      case Kind::Precedence:
        node = precedenceMenu(row, enabled);
        break;
      case Kind::SmsAt:
        node = ContactActions::entry(row.id, text(row.key), enabled, Functor());
        // The children take the four ids after the row's own: a row with id 40 uses 41 to 44,
        // which other rows should leave free.
        appendSmsAt(node, first_, row.id + 1, bindings_.sms);
        break;
      case Kind::SmsTo:
        // The label shows the name, or the work number when there is no name, but the message goes
        // to the work number in both cases.
        node = ContactActions::entry(row.id, text(row.key) + (name_.empty() ? first_.businessPhoneNumber : name_),
                                     enabled, bindings_.sms(first_.businessPhoneNumber));
        break;
      case Kind::Sharing:
        node = sharingMenu(row, enabled);
        break;
    }
    // The test against 0 is needed because an empty mask holds for any facts; without it each row
    // that has no tick condition would be ticked. For visible the same rule is wanted: an empty
    // mask means visible.
    node.checked = row.checked != 0 && has(row.checked);
    node.visible = has(row.visible);
    return node;
  }

  // Gives both call menus the same numbers in the same order. Work comes from work_ and not from
  // the contact, so the directory-only rule applies in both.
  std::vector<Number> numbers() const {
    return {{CmdCallAtWork, L"CONTEXTMENU_CALLATWORK", work_, CA::ActionCallAtWork},
            {CmdCallAtHome, L"CONTEXTMENU_CALLATHOME", first_.homePhoneNumber, CA::ActionCallAtHome},
            {CmdCallAtMobile, L"CONTEXTMENU_CALLATMOBILE", first_.mobile, CA::ActionCallAtMobile},
            {CmdCallAtPager, L"CONTEXTMENU_CALLATPAGER", first_.pager, CA::ActionCallAtPager}};
  }

  // Numbers the contact lacks are listed but disabled, so the menu keeps its shape from one
  // contact to the next. Native is a fact about the whole selection, so a plug-in contact met in
  // the walk disables each call here.
  CommandNode callAtMenu(const Row& row, bool enabled) const {
    const bool native = has(Native);
    CommandNode callAt = ContactActions::entry(row.id, formatString(text(row.key), name_), enabled, Functor());
    if (has(source_.telvoxShown))
      callAt.addChild(ContactActions::entry(source_.callAtTelvoxId, text(L"CONTEXTMENU_CALLATTELVOX"),
                                            native && !first_.primaryContact.empty(),
                                            bindings_.call(CA::ActionCallAtSipAddress, priority_)));
    for (const Number& n : numbers())
      callAt.addChild(ContactActions::entry(n.id, text(n.key) + n.number, native && !n.number.empty(),
                                            bindings_.call(n.action, priority_)));
    // The fax call drops the priority on its way (the dispatchers').
    if (allowFax_)
      callAt.addChild(ContactActions::entry(source_.callAtFaxId, text(L"CONTEXTMENU_CALLATFAX") + first_.fax,
                                            native && !first_.fax.empty(), bindings_.call(CA::ActionCallAtFax, priority_)));
    return callAt;
  }

  // One level per precedence, highest first; no SIP-address or fax call.
  CommandNode precedenceMenu(const Row& row, bool enabled) const {
    const bool native = has(Native);
    CommandNode precedence = ContactActions::entry(row.id, formatString(text(row.key)), enabled, Functor());
    const auto& levels = package_->getMLPPUserConfig().getPriorityMap();
    // Walking the map backwards puts the highest key first: keys 0, 2 and 4 are listed as 4, 2, 0.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
      // Sources differ in which number they take as the priority: the map's key or the value
      // stored in the level.
      const Priority priority(source_.levelFromKey ? it->first : it->second.value);
      // addChild hands back the stored child, so the calls below are added to the level in place.
      // The ids repeat from one level to the next, so an id doesn't tell which precedence was
      // picked; the bound action carries the priority.
      CommandNode& level =
          precedence.addChild(ContactActions::entry(row.id + 1, it->second.getPriorityName(), true, Functor()));
      level.addChild(ContactActions::entry(row.id + 2, formatString(text(L"CONTEXTMENU_CALL"), name_), native,
                                           bindings_.call(CA::ActionCall, priority)));
      for (const Number& n : numbers())
        level.addChild(ContactActions::entry(row.id + 2, text(n.key) + n.number, native && !n.number.empty(),
                                             bindings_.call(n.action, priority)));
    }
    return precedence;
  }

  // Always there in the context menu; the services make it visible.
  CommandNode sharingMenu(const Row& row, bool enabled) const {
    CommandNode sharing = ContactActions::entry(row.id, text(row.key), enabled, Functor());
    const struct {
      int id;
      const wchar_t* key;
      Fact offered;
      int action;
    } shares[] = {
        {CmdSendWebPage, L"CONTEXTMENU_SENDWEBPAGE", HaveWebPage, CA::ActionSendWebPage},
        {CmdShareWhiteboard, L"CONTEXTMENU_SHAREWHITEBOARD", HaveWhiteboard, CA::ActionShareWhiteboard},
        {CmdTransferClipboard, L"CONTEXTMENU_TRANSFERCLIPBOARD", HaveClipboard, CA::ActionTransferClipboard},
    };
    for (const auto& share : shares) {
      // Enabled needs one single contact that no plug-in manages, whatever the services are.
      // Whether the service is in the package decides only visibility, set on the stored child
      // afterwards.
      CommandNode& child = sharing.addChild(
          ContactActions::entry(share.id, text(share.key), has(Single | Native), bindings_.act(share.action)));
      child.visible = has(share.offered);
    }
    return sharing;
  }

  const Source& source_;
  const Bindings& bindings_;
  Facts facts_;
  Contact first_;
  std::shared_ptr<const VRQ::Data::ServicePackage> package_;
  bool allowFax_ = false;
  // Stays at -1, the value used for a call without a precedence, when the selection is empty.
  Priority priority_{-1};
  std::wstring name_;
  std::wstring work_;
};

}  // namespace

// An empty selection has its own table of rows; the facts, and so the conditions in that table,
// then come from extra and forTaskList alone.
CommandNode build(const Source& source, const ContactList& contacts, bool forTaskList, std::uint32_t features,
                  Facts extra, const Bindings& bindings) {
  const Builder builder(source, contacts, forTaskList, features, extra, bindings);
  return builder.build(contacts.empty() ? source.emptySelection : source.rows);
}

// Adds all four entries even for missing numbers, so the ids stay fixed by position: from 40 on,
// work is 40, home 41, mobile 42 and pager 43. sms is called for the empty numbers too and has to
// cope with them, although their entries are disabled.
void appendSmsAt(CommandNode& menu, const Contact& contact, int firstId,
                 const std::function<Functor(const std::wstring&)>& sms) {
  const struct {
    const wchar_t* key;
    const std::wstring& number;
  } numbers[] = {
      {L"CONTEXTMENU_SMS_ATWORK", contact.businessPhoneNumber},
      {L"CONTEXTMENU_SMS_ATHOME", contact.homePhoneNumber},
      {L"CONTEXTMENU_SMS_ATMOBILE", contact.mobile},
      {L"CONTEXTMENU_SMS_ATPAGER", contact.pager},
  };
  int id = firstId;
  for (const auto& n : numbers)
    menu.addChild(ContactActions::entry(id++, text(n.key) + n.number, !n.number.empty(), sms(n.number)));
}

// True means the action was dealt with here, also when nothing was started because a service or a
// contact was missing. False leaves the type to the caller.
bool perform(int type, const ContactList& contacts, const Priority* priority, const Dispatch& dispatch,
             const Party& party, BuddyListServices& services) {
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  VRQ::Data::ServicePackage::CollabParams collab;
  if (package) collab = package->getCollabParams();
  const bool haveIM = package && package->haveInstantMessage();
  // Indexed by action type, from ActionCall at 0 to ActionCallAtFax at 6, so the order must follow
  // that enum. It is not the order of the destinations themselves: action 2 is work and 3 is home,
  // while CallDestination counts home before business.
  static const int destinations[] = {VRQ::Data::Directory::SipAddress,  VRQ::Data::Directory::SipAddress,
                                     VRQ::Data::Directory::BusinessPhone, VRQ::Data::Directory::HomePhone,
                                     VRQ::Data::Directory::MobilePhone,   VRQ::Data::Directory::PagerPhone,
                                     VRQ::Data::Directory::FaxPhone};
  if (type >= CA::ActionCall && type <= CA::ActionCallAtFax) {
    // Stands before the check for an empty selection, so this refusal returns false whether or not
    // there is a contact.
    if (type == CA::ActionCallAtSipAddress && priority == nullptr && !dispatch.sipCallWithoutPrecedence) return false;
    if (contacts.empty()) {
      VRQ_TRACE_ERROR("No contact to call for action type " << type);
      return true;
    }
    const Contact& first = contacts.front();
    // Only the plain call can follow the contact's preferred type, and it does so when a
    // precedence was chosen or the list asks for it. Otherwise it goes to the SIP address, the
    // first element of the table.
    const bool preferred = type == CA::ActionCall && (priority != nullptr || dispatch.plainCallToPreferred);
    int destination = destinations[type];
    if (preferred) {
      destination = first.preferredPhoneType;
      // An unknown stored type, 9 for instance, would name no number; it is traced and the SIP
      // address is called instead.
      if (destination < VRQ::Data::Directory::SipAddress || destination > VRQ::Data::Directory::FaxPhone) {
        VRQ_TRACE_ERROR("unknown preferred phone type: " << destination);
        destination = VRQ::Data::Directory::SipAddress;
      }
    }
    // A fax call goes out with -1 even when a precedence was passed, as does any call without one.
    // The null check comes first, so the pointer is followed only when there is something behind
    // it.
    party.call(first, type, destination, priority != nullptr && type != CA::ActionCallAtFax ? *priority : Priority(-1));
    return true;
  }
  switch (type) {
    case CA::ActionEmail: {
      std::list<std::wstring> addresses;
      // Empty addresses are dropped, and with eachOnce repeats are too: "a@x", "", "a@x" gives one
      // "a@x", and two without eachOnce. The comparison is exact, so a different case counts as a
      // different address. The list may end up empty, for which the default sendEmail starts
      // nothing.
      for (const Contact& contact : contacts)
        if (!contact.emailAddress.empty() &&
            !(dispatch.eachOnce &&
              std::find(addresses.begin(), addresses.end(), contact.emailAddress) != addresses.end()))
          addresses.push_back(contact.emailAddress);
      services.sendEmail(addresses);
      return true;
    }
    case CA::ActionSendIM: {
      if (!haveIM) return true;
      std::vector<Contact> done;
      for (const Contact& contact : contacts) {
        if (dispatch.eachOnce) {
          // Repeats are found by comparing whole contacts, not addresses, so two different
          // contacts that share an address are each sent a message.
          if (std::find(done.begin(), done.end(), contact) != done.end()) continue;
          done.push_back(contact);
        }
        party.message(contact);
      }
      return true;
    }
    case CA::ActionStartBroadcast:
      // Goes to the whole selection in one request; eachOnce is not applied, and empty addresses
      // are passed along.
      if (haveIM) services.makeBroadcastInstantMessage(ContactActions::sipAddresses(contacts));
      return true;
    case CA::ActionSendFile:
    case CA::ActionSendWebPage:
    case CA::ActionShareWhiteboard:
    case CA::ActionTransferClipboard: {
      // Indexed by the distance from ActionSendFile, so the order must follow the action numbers:
      // ActionShareWhiteboard is 12, 12 - 10 = 2, which picks haveShareWhiteboard.
      const bool offered[] = {collab.haveSendFile, collab.haveSendWebPage, collab.haveShareWhiteboard,
                              collab.haveTransferClipboard};
      if (offered[type - CA::ActionSendFile]) party.collaborate(type, contacts);
      return true;
    }
    default:
      // The lists' own actions, numbered from kOwnActionsFrom on, end up here.
      return false;
  }
}

// The precedence for a call where the user picked none: the package's routine level, or -1 when
// there is no package or MLPP is off.
Priority defaultPriority() {
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  if (package == nullptr || !package->isMLPPEnabled()) return Priority(-1);
  return Priority(package->getMLPPUserConfig().getRoutinePriority());
}

// Follows the rule of callAddressOf: a SIP address is stored as it stands, while a phone number is
// normalised first, so that the quick dial holds a number in the form a call uses.
void addQuickDial(const Contact& contact) {
  const std::wstring preferred = contact.getPreferredPhone();
  const std::wstring number =
      contact.preferredPhoneType == VRQ::Data::Directory::SipAddress ? preferred : normalizePhoneNumber(preferred);
  VRQ::Data::PreferencesManager::instance().getUserPrefs().addQuickDial(
      VRQ::Data::UserPrefs::QuickDialContacts(contact.nickname, number));
}

}  // namespace ContactCommands
}  // namespace Controller
}  // namespace VRQ
