// Calling the session's party from within the conversation: the call-at
// menu of a contact, one of its entries, and the click to call.

#include <algorithm>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::Directory;

namespace {

// The network numbers home and business the other way round.
int networkDestination(int destination) {
  switch (destination) {
    case InSessionController::DestBusiness: return Directory::BusinessPhone;
    case InSessionController::DestHome: return Directory::HomePhone;
    case InSessionController::DestMobile:
    case InSessionController::DestPager: return destination;
    default: return 0;
  }
}

// The domain of the active server entry, for a bare number or user name.
std::wstring activeDomain() {
  const VRQ::Data::NetworkPrefs& prefs = VRQ::Data::PreferencesManager::instance().getNetworkPrefs();
  const auto proxies = prefs.getProxies();
  const int active = prefs.getActiveProxy();
  if (active < 0 || active >= static_cast<int>(proxies.size())) return std::wstring();
  return proxies[static_cast<std::size_t>(active)].domain;
}

// A number or name without a scheme is called as a SIP address.
int schemeOf(const std::wstring& address) { return std::max(VRQ::getSipUrlScheme(address), 0); }

std::wstring fixContactName(const std::wstring& address) {
  if (VRQ::getSipUrlScheme(address) == 2) return address;
  if (address.find(L'@') != std::wstring::npos) return address;
  const std::wstring domain = activeDomain();
  return domain.empty() ? address : address + L"@" + domain;
}

}  // namespace

InSessionController::CallDestination InSessionController::getCallDestinationForContact(
    const Directory::Contact& contact) {
  switch (contact.preferredPhoneType) {
    case Directory::SipAddress: return DestSipAddress;
    case Directory::HomePhone: return DestHome;
    case Directory::BusinessPhone: return DestBusiness;
    case Directory::MobilePhone: return DestMobile;
    case Directory::PagerPhone: return DestPager;
    default:
      VRQ_TRACE_ERROR("unknown preferred phone type: " << contact.preferredPhoneType);
      return DestSipAddress;
  }
}

VRQ::CommandNode InSessionController::getPossibleCallAtCommands(Directory::Contact contact) {
  const bool enabled = !VRQ::Data::IMPluginManager::instance().managesContact(contact.primaryContact);
  VRQ::Net::MlppResourcePriority precedence(-1);
  const auto package = VRQ::Data::ProvisioningManager::instance().getServicePackage();
  if (package && package->isMLPPEnabled())
    precedence = VRQ::Net::MlppResourcePriority(package->getMLPPUserConfig().getRoutinePriority());
  auto entry = [&](int id, const std::wstring& label, bool on, CallDestination destination) {
    VRQ::CommandNode node;
    node.defaultValues();
    node.id = id;
    node.text = label;
    node.enabled = on;
    node.action = makeFunctor(this, &InSessionController::makeCallAt, contact, static_cast<int>(destination),
                              precedence);
    return node;
  };
  VRQ::CommandNode menu;
  menu.addChild(entry(0, VRQ::formatString(text(L"CONTEXTMENU_CALL"), contact.nickname), enabled,
                      getCallDestinationForContact(contact)));
  VRQ::CommandNode callAt;
  callAt.defaultValues();
  callAt.id = 1;
  callAt.text = VRQ::formatString(text(L"CONTEXTMENU_CALLAT"), contact.nickname);
  callAt.enabled = true;
  const struct {
    int id;
    const wchar_t* key;
    const std::wstring& number;
    CallDestination destination;
  } numbers[] = {
      {2, L"CONTEXTMENU_CALLATWORK", contact.businessPhoneNumber, DestBusiness},
      {3, L"CONTEXTMENU_CALLATHOME", contact.homePhoneNumber, DestHome},
      {4, L"CONTEXTMENU_CALLATMOBILE", contact.mobile, DestMobile},
      {5, L"CONTEXTMENU_CALLATPAGER", contact.pager, DestPager},
  };
  for (const auto& n : numbers)
    callAt.addChild(entry(n.id, text(n.key) + n.number, enabled && !n.number.empty(), n.destination));
  menu.addChild(callAt);
  return menu;
}

void InSessionController::makeCallAt(Directory::Contact contact, int destination,
                                     VRQ::Net::MlppResourcePriority precedence) {
  makeCall(contact, static_cast<CallDestination>(destination), precedence);
}

void InSessionController::makeCall(const Directory::Contact& contact, CallDestination destination,
                                   const VRQ::Net::MlppResourcePriority& precedence) {
  VRQ_TRACE_FUNCTION_ARGS("destination=" << static_cast<int>(destination));
  std::wstring target;
  switch (destination) {
    case DestSipAddress: target = contact.primaryContact; break;
    case DestBusiness: target = VRQ::normalizePhoneNumber(contact.businessPhoneNumber); break;
    case DestHome: target = VRQ::normalizePhoneNumber(contact.homePhoneNumber); break;
    case DestMobile: target = VRQ::normalizePhoneNumber(contact.mobile); break;
    case DestPager: target = VRQ::normalizePhoneNumber(contact.pager); break;
    default:
      VRQ_TRACE_ERROR("Bad CallDestination enum value: " << static_cast<int>(destination));
      return;
  }
  const int result = MakeSessionUtils(context_.makeSession())
                         .makePhoneCall(FullSipAddress(target), std::wstring(), false, 1, std::wstring(), this,
                                        precedence, 0, networkDestination(destination));
  showCallResult(result);
}

void InSessionController::showCallResult(int result) {
  switch (result) {
    case MakeSessionUtils::NotConnected: boxes().showNotConnectedBox(); break;
    case MakeSessionUtils::InvalidAddress: boxes().showInvalidAddressBox(); break;
    case MakeSessionUtils::CallPlaced:
    case MakeSessionUtils::Cancelled: break;
    default: VRQ_TRACE_ERROR("Unknow result: " << result); break;
  }
}

void InSessionController::makeCall(const std::wstring& subject, const VRQ::Net::MlppResourcePriority& precedence) {
  VRQ_TRACE_FUNCTION();
  bool useContact = matchedContact_ != Directory::Contact();
  if (!useContact) {
    VRQ::Net::RemotePartyInfo party = getRemotePartyInfo();
    updateRemoteInfoFromPAB(party);
    useContact = matchedContact_ != Directory::Contact();
  }
  std::wstring preferred;
  if (useContact && matchedContact_.preferredPhoneType != Directory::SipAddress)
    preferred = VRQ::normalizePhoneNumber(matchedContact_.getPreferredPhone());
  const VRQ::Net::RemotePartyInfo party = getRemotePartyInfo();
  VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
  if (services().skinMode() == 1) {
    std::wstring target = preferred;
    if (target.empty()) target = party.getCallableURL();
    if (target.empty()) target = party.getFromMultimediaURL();
    const int result = MakeSessionUtils(context_.makeSession())
                           .makePhoneCall(FullSipAddress(target), std::wstring(), false, 1, std::wstring(), nullptr,
                                          VRQ::Net::MlppResourcePriority(-1), 0, 0);
    if (result == MakeSessionUtils::NotConnected) boxes().showNotConnectedBox();
    if (result == MakeSessionUtils::InvalidAddress) boxes().showInvalidAddressBox();
    return;
  }
  if (!getCallController() && !getConvergedCallController() && !getDL3CallController() && !getCSTACallController())
    return;
  if (!boxes().verifyConnection()) return;
  VRQ::Net::NewCallParams params;
  if (getControllerMode() == ModeVoiceMail) {
    params.target = prefs.getVoiceMailPrefs().getPhoneNumber() + L"@" + activeDomain();
    params.voiceMail = true;
    params.video = false;
  } else {
    if (!preferred.empty()) {
      params.protocol = schemeOf(preferred);
      params.target = params.protocol == 2 ? preferred : fixContactName(preferred);
    } else if (VRQ::Data::TelvoxModeManager::instance().getTelvoxMode() == VRQ::Data::TelvoxModeManager::Duoline) {
      VRQ_TRACE(DbgMsg::AdvUserLogId,
                "in-session window starting click-to-call; userInfo=" << party.getUserInfo());
      params.protocol = schemeOf(party.getUserInfo());
      params.target = params.protocol == 2 ? party.getUserInfo() : fixContactName(party.getUserInfo());
    } else if (!party.getCallableURL().empty()) {
      params.target = party.getCallableURL();
      params.protocol = party.getCallableURLProtocol();
    } else {
      params.target = party.getSipAddress();
      params.protocol = party.getProtocol();
    }
    params.subject = subject;
    params.video = prefs.getVideoPrefs().canOfferVideo();
  }
  params.priority = precedence;
  params.quality = prefs.getConnectionPrefs().getConnectionSpeed() != 2 ? 0 : 1;
  params.callerIdBlocked = prefs.getUserSettings().getCallerIdBlocking();
  params.deskPhoneActive = services().deskPhoneActive();
  params.autoHold = true;
  params.destinationType = networkDestination(getCallDestinationForContact(matchedContact_));
  showCallResult(services().makePhoneCall(params, this));
}

}  // namespace Controller
}  // namespace VRQ
