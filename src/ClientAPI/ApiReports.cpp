/*
 * Turns stored settings and connection state into client API events, one function for each kind of
 * report. The functions share no state: each returns at once when it has no dispatcher, otherwise
 * fills a local event from the objects passed in and hands it to dispatchEvent before returning.
 * Most copy values straight across, while a few choose between events, gather from several
 * preference groups or fall back to an empty entry. The two that carry a secret, the chair PIN and
 * the voice mail password, wipe the event's copy after the dispatch.
 */
#include "ClientAPI/ApiReports.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace ClientAPI {

// Reports the state as it is now, not a change: one event goes out on either path, so a client
// that asks while signed out still gets an answer, as a logout with the reason already
// disconnected.
void reportLoginStatus(IEventDispatchIF* dispatch, const Data::ConnectionManager& connection) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  if (connection.getConnectionStatus()) {
    VRQClientAPI::API__LoginEvent event;
    // Phase, status and code are fixed values that stand for an existing connection; none of them
    // is read from the connection object.
    event.loginPhase = VRQClientAPI::LPRegister;
    event.loginStatus = VRQClientAPI::LSSuccess;
    event.responseCode = 200;
    dispatch->dispatchEvent(event);
  } else {
    VRQClientAPI::API__LogoutEvent event;
    event.logoutReason = VRQClientAPI::LRAlreadyDisconnected;
    dispatch->dispatchEvent(event);
  }
}

// The state number goes out as given, with no range check or mapping, so its meaning is settled
// between the caller and the receiver.
void reportASUStateChanged(IEventDispatchIF* dispatch, int state) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__ASUStateChangedEvent event;
  event.asuState = state;
  dispatch->dispatchEvent(event);
}

void reportMeetMeInfo(IEventDispatchIF* dispatch, const Data::ProvisioningManager& provisioning,
                      const Data::MeetMePrefs& meetMe) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__MeetMeEvent event;
  event.bridgeNumbers = provisioning.getBridgeNumbers();
  event.conferenceNumbers = provisioning.getConferenceNumbers();
  const SelfCleanWString pin = meetMe.getChairPin();
  // The length comes from size() rather than from a search for a terminator. This puts a second
  // copy of the PIN in the event, which is why the event needs a wipe of its own.
  event.chairPin.assign(pin.c_str(), pin.size());
  const auto package = provisioning.getServicePackage();
  // Without a service package the URL keeps the event's initial value, and the numbers and PIN are
  // still reported.
  if (package != nullptr) event.webCollabURL = package->getRecords().webCollabUrl;
  dispatch->dispatchEvent(event);
  // Must stay after the dispatch, which would otherwise send a wiped PIN. An early return added
  // between the assignment and this line would leave the PIN in the event unwiped.
  wipeString(event.chairPin);
}

void reportConnectionPrefs(IEventDispatchIF* dispatch, const Data::ConnectionPrefs& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__ConnectionPrefsEvent event;
  // Both sides count speeds and packet times alike.
  event.connectionSpeed = static_cast<VRQClientAPI::API__ConnectionSpeed>(prefs.getConnectionSpeed());
  event.selectedCodecs = fromUtf8(prefs.getSelectedCodecs());
  // The cast neither maps nor checks: a value added to one enumeration needs the same number in
  // the other.
  event.packetTime = static_cast<VRQClientAPI::API__PacketTime>(prefs.getPacketTime());
  dispatch->dispatchEvent(event);
}

void reportk700xPrefs(IEventDispatchIF* dispatch, const Data::k700xPrefs& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  // The desk set's address and port as its driver reads them.
  const Data::IPellinetPrefs& deskSet = prefs;
  VRQClientAPI::API__k700xPrefsEvent event;
  event.useTelephone = prefs.getUsePhone();
  // The address and port are read through the driver's interface, the remaining fields through the
  // preferences class itself.
  event.macAddress = fromUtf8(deskSet.getMacAddress());
  event.port = deskSet.getPort();
  event.networkControls = prefs.getNetworkControlsPhone();
  event.clientRoutes = prefs.getClientRoutesToPhone();
  dispatch->dispatchEvent(event);
}

void reportPresencePrefs(IEventDispatchIF* dispatch, const Data::PresencePrefs& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__PresencePrefsEvent event;
  event.reportInactive = prefs.getReportInactive();
  event.inactiveTimer = prefs.getInactiveTimer();
  event.reportOnPhone = prefs.getReportOnPhone();
  event.enhancedAuthorization = prefs.getEnhancedAuthorization();
  dispatch->dispatchEvent(event);
}

void reportMSOfficePrefs(IEventDispatchIF* dispatch, const Data::MSOfficePrefs& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__MSOfficePrefsEvent event;
  // The wire's name for the smart tags.
  event.quintarsEnabled = prefs.getQuintarsValue();
  event.outlookPluginEnabled = prefs.getEnableOutlookPlugin();
  event.directoryIsHide = prefs.getEnableHideDirectory();
  event.autoLaunchEnabled = prefs.getEnableStartOutlookPlugin();
  dispatch->dispatchEvent(event);
}

// Takes the whole preferences manager because the event draws on three groups: user, network and
// conference. It says whether the password is remembered but does not carry the password.
void reportUserPrefs(IEventDispatchIF* dispatch, Data::PreferencesManager& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  const Data::UserPrefs& user = prefs.getUserPrefs();
  VRQClientAPI::API__UserPrefsEvent event;
  event.username = user.getUserName();
  event.rememberPassword = user.getRememberPassword();
  event.autoSignIn = prefs.getNetworkPrefs().getAutoSignIn();
  // The conference group's addresses: messages from them go to a conference.
  Data::ConferencePrefs::AddressSet addresses;
  prefs.getConferencePrefs().getAddressSet(addresses);
  // Replaces the list's whole content, so an empty address set gives an empty list.
  event.redirectedIMSources.listMember.assign(addresses.begin(), addresses.end());
  dispatch->dispatchEvent(event);
}

void reportNetworkPrefs(IEventDispatchIF* dispatch, Data::PreferencesManager& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  const Data::NetworkPrefs& network = prefs.getNetworkPrefs();
  const int active = network.getActiveProxy();
  const std::vector<Data::NetworkConfig> proxies = network.getProxies();
  // Without an entry at the active position: an empty one.
  Data::NetworkConfig entry;
  // Both bounds matter, as the stored position may be negative or past the end: with two proxies,
  // 0 and 1 pick an entry, while -1 and 2 leave the empty one. The event is sent in either case.
  if (active >= 0 && active < static_cast<int>(proxies.size())) entry = proxies[static_cast<std::size_t>(active)];
  VRQClientAPI::API__NetworkPrefsEvent event;
  event.proxyAddress = entry.proxyAddress;
  event.proxyPort = entry.udpPort;
  event.domain = entry.domain;
  event.firewallPingInterval = entry.firewallKeepAliveTimer;
  event.firewallDetected = entry.firewallDetected;
  // The local address belongs to the user preferences, not to the proxy entry, so it is reported
  // even when no proxy is active.
  event.localNetworkInterface = prefs.getUserPrefs().getActiveIPAddr();
  dispatch->dispatchEvent(event);
}

void reportVideoPrefs(IEventDispatchIF* dispatch, const Data::VideoPrefs& prefs) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__VideoPrefsEvent event;
  // The number as stored; the sixth configuration (6) has no API name.
  event.videoConfig = prefs.getVideoConfig();
  event.receiveOnly = prefs.getReceiveOnly();
  event.autoTransmit = prefs.getAutoTransmit();
  dispatch->dispatchEvent(event);
}

void reportVoiceMailPrefs(IEventDispatchIF* dispatch, const Data::VoiceMailPrefs& prefs) {
  if (dispatch == nullptr) return;
  VRQClientAPI::API__VoiceMailPrefsEvent event;
  event.phoneNumber = prefs.getPhoneNumber();
  event.mailboxID = prefs.getMailboxID();
  const SelfCleanWString password = prefs.getPassword();
  // Copies the password into the event; the wipe at the end of the function covers this copy and
  // has to follow the dispatch.
  event.password.assign(password.c_str(), password.size());
  event.cmdPlay = prefs.getPlay();
  event.cmdDelete = prefs.getDelete();
  event.cmdPrevious = prefs.getPrevious();
  event.cmdNext = prefs.getNext();
  event.cmdCall = prefs.getCallBack();
  event.cmdReply = prefs.getReplyDigits();
  event.mem1KeyName = prefs.getMem1KeyName();
  event.mem1Digits = prefs.getMem1Digits();
  event.mem2KeyName = prefs.getMem2KeyName();
  event.mem2Digits = prefs.getMem2Digits();
  dispatch->dispatchEvent(event);
  wipeString(event.password);
}

}  // namespace ClientAPI
}  // namespace VRQ
