/*
 * Carries out the contact actions the lists have in common, with windows, boxes and calls going
 * through the BuddyListServices passed in. A call runs from call to callAddressOf to callAddress,
 * which turns the outcome into a box where one is due. The Messages methods forward to the same
 * kind of services object, with sendSms going through openSmsWindow. Nothing is remembered between
 * calls, and the functions that walk a contact list stop at the first failure, where they can
 * fail, without undoing what came before.
 */
#include "Controller/Contacts/ContactActions.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactMessages.h"
#include "Controller/Context/ClientData.h"
#include "Misc/DbgMsg.h"
#include "Misc/Functor.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {
namespace ContactActions {

namespace {

// The SMS boxes: warning icon, one of the key on screen at a time.
constexpr int kSmsBoxKey = 10;

}  // namespace

CommandNode entry(int id, const std::wstring& label, bool enabled, const Functor& action) {
  Command command;
  // The reset has to come before the assignments, since it would wipe them otherwise.
  command.defaultValues();
  command.id = id;
  command.text = label;
  command.enabled = enabled;
  command.action = action;
  return CommandNode(command);
}

CommandNode separator(int id) {
  CommandNode node = entry(id, std::wstring(), true, Functor());
  node.separator = true;
  return node;
}

std::wstring callAddressOf(const Contact& contact, int destination) {
  return destination == VRQ::Data::Directory::SipAddress ? contact.primaryContact
                                                         : normalizePhoneNumber(contact.getPhone(destination));
}

CommonActions::CallDestination destinationOf(const Contact& contact) {
  // The range check makes the cast valid and relies on the destinations being numbered without
  // gaps from 0 to 5. A stored 3 gives CallToMobile, while 9 or -1 is traced and gives the SIP
  // address, so CallToPreferred never comes out of here.
  if (contact.preferredPhoneType >= CommonActions::CallToSipAddress &&
      contact.preferredPhoneType <= CommonActions::CallToFax)
    return static_cast<CommonActions::CallDestination>(contact.preferredPhoneType);
  VRQ_TRACE_ERROR("unknown preferred phone type: " << contact.preferredPhoneType);
  return CommonActions::CallToSipAddress;
}

// Without a softphone a message is wanted whatever the preference says. A user who prefers
// messages but whose package has none still gets a call if there is a softphone. With neither
// service the double click does nothing, and at most one of the two callbacks runs.
void activate(const ClientData& data, const std::function<void()>& message, const std::function<void()>& call) {
  const auto package = data.provisioning.getServicePackage();
  if (package == nullptr) return;
  const bool softphone = package->haveSoftphone();
  const bool messageWanted = data.prefs.getMiscPrefs().getDoubleClickAction() == 1 || !softphone;
  if (messageWanted && package->haveInstantMessage())
    message();
  else if (softphone)
    call();
}

void call(BuddyListServices& services, const Contact& contact, int destination,
          const VRQ::Net::MlppResourcePriority& priority, IController* owner) {
  callAddress(services, callAddressOf(contact, destination), destination, priority, owner);
}

void callAddress(BuddyListServices& services, const std::wstring& address, int destination,
                 const VRQ::Net::MlppResourcePriority& priority, IController* owner) {
  // Only outcomes 1 and 2 get a box here; any other result, a plug-in taking the address included,
  // passes without a word to the user.
  const int result = services.makePhoneCall(address, owner, priority, destination);
  if (result == 1)
    services.showNotConnectedBox();
  else if (result == 2)
    services.showInvalidAddressBox();
}

void openSmsWindow(BuddyListServices& services, const std::wstring& number, unsigned long smsViewId) {
  // The missing sender number is checked before the window limit, so a user with both problems is
  // told about the sender first. Both boxes share one key, which keeps them from piling up on
  // repeated clicks.
  if (VRQ::Data::PreferencesManager::instance().getSmsPrefs().getSenderDns().empty()) {
    services.infoBox(L"PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG", L"SMS_WINDOW_TITLE", kWarningIcon, kSmsBoxKey);
    return;
  }
  if (!services.canOpenMoreSmsWindows()) {
    services.infoBox(L"SMS_WINDOW_TOOMANYOPENWINDOWS_TEXT", L"SMS_WINDOW_TITLE", kWarningIcon, kSmsBoxKey);
    return;
  }
  // The window copies the number while it is made.
  std::wstring copy = number;
  const unsigned long view = services.createView(smsViewId, &copy);
  // A view that could not be made must not be shown, as kNoView is a marker and not a real view
  // id.
  if (view != BuddyListServices::kNoView) services.showView(view, UI::IManagedView::SHOW);
}

void Messages::makeBroadcastIM(const std::vector<std::wstring>& sipAddresses) {
  messageServices_.makeBroadcastInstantMessage(sipAddresses);
}

void Messages::sendEmail(const std::list<std::wstring>& emailAddresses) { messageServices_.sendEmail(emailAddresses); }

void Messages::sendSms(const std::wstring& number) {
  VRQ_TRACE_FUNCTION();
  openSmsWindow(messageServices_, number, Skin::ControlId::smsMessageDialogID);
}

void openPerContact(BuddyListServices& services, const ContactList& contacts, unsigned long viewId,
                    const std::function<void(Contact&)>& adjust) {
  for (const Contact& contact : contacts) {
    // The copy gives adjust something to change without touching the caller's list, and gives
    // createView the non-const pointer it takes. It ends with this round of the loop, so the
    // pointer is good no longer than that.
    Contact copy = contact;
    if (adjust) adjust(copy);
    const unsigned long view = services.createView(viewId, &copy);
    // Windows already opened for earlier contacts stay open.
    if (view == BuddyListServices::kNoView) return;
    services.showView(view, UI::IManagedView::SHOW);
  }
}

std::vector<std::wstring> sipAddresses(const ContactList& contacts) {
  std::vector<std::wstring> addresses;
  // Empty addresses are kept, so the result has one element per contact in the same order.
  for (const Contact& contact : contacts) addresses.push_back(contact.primaryContact);
  return addresses;
}

void requestInstantPresence(const ContactList& contacts, const std::function<bool(const Contact&)>& request) {
  for (const Contact& contact : contacts) {
    // Requests accepted before the refusal stand; only the contacts after it are skipped.
    if (!request(contact)) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Error occurred while adding the contact");
      return;
    }
  }
}

void traceMissingContact(const std::wstring& nickname) {
  VRQ_TRACE_ERROR("Could not find contact with nickname:" << nickname);
}

}  // namespace ContactActions
}  // namespace Controller
}  // namespace VRQ
