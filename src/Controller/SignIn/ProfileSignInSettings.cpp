#include "Controller/SignIn/ProfileSignInSettings.h"

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/ProxyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

std::vector<std::string> narrowList(const std::vector<std::wstring>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const std::wstring& item : list) out.push_back(toUtf8(item));
  return out;
}

// The ini's key material is ASCII (base64); it goes from one wiping string
// to the other without an ordinary copy on the way.
void copySecret(const VRQ::WipedString& from, VRQ::SecureWString& to) {
  VRQ::SelfCleanWString wide;
  for (char c : from) {
    const wchar_t w = static_cast<wchar_t>(static_cast<unsigned char>(c));
    wide.append(&w, 1);
  }
  to.set(wide);
}

}  // namespace

RegistrationIni readRegistrationIni(const VRQ::Data::KeswinIni& k) {
  RegistrationIni i;
  i.proxyAddress = k.getProxyAddress();
  i.useLocation = k.getUseLocation();
  i.srvRecInquiryForProxy = k.isSRVRecInquiryForProxy();
  i.xcapSuppressNotificationTime = k.getXCAPSuppressNotificationTime();
  i.forceAuthOnly = k.forceAuthOnly();
  i.expandedAuthHeader = k.expandedAuthHeader();
  i.sipResendConfigLow = k.getSipResendConfigLow();
  i.sipResendConfigMed = k.getSipResendConfigMed();
  i.sipResendConfigHi = k.getSipResendConfigHi();
  i.userAgentVersionNumber = k.getUserAgentVersionNumber();
  i.refreshIsTypingTimeout = k.getRefreshIsTypingTimeout();
  i.allowTLSTransport = k.getAllowTLSTransport();
  i.allowTCPTransport = k.getAllowTCPTransport();
  i.allowUDPTransport = k.getAllowUDPTransport();
  i.useSIPSURI = k.getUseSIPSURI();
  i.onReconnectSendSubscribe = k.getOnReconnectSendSubscribe();
  i.sipAutoAnswer = k.getSIPAutoAnswer();
  i.supportReplaces = k.supportReplaces();
  i.useLocalDirectory = k.useLocalDirectory();
  i.allowPreferredId = k.getAllowPreferredId();
  i.ignoreRegSubscribeFailures = k.ignoreRegSubscribeFailures();
  i.support100Rel = k.support100Rel();
  i.usePublish = k.getUsePublish();
  i.useUpdate = k.getUseUpdate();
  i.allowRFC3264Hold = k.getAllowRFC3264Hold();
  i.sdpLessInvites = k.getSdpLessInvites();
  i.inviteOkSdpAsAnswer = k.getInviteOkSdpAsAnswer();
  i.restrictedVideoSDPModel = k.isRestrictedVideoSDPModel();
  i.rportInViaEnabled = k.isRportInViaEnabled();
  i.retryAfter = k.getRetryAfter();
  i.allowCallswithoutSP = k.isAllowCallswithoutSP();
  i.sipThrottleConfig = k.getSipThrottleConfig();
  i.sipDelayConfig = k.getSipDelayConfig();
  i.resubscribeSpeedupDelta = k.getResubscribeSpeedupDelta();
  i.proxyRegExpireTime = k.getProxyRegExpireTime();
  i.minReRegisterTime = k.getMinReRegisterTime();
  i.servicePackageExpiryTimes = k.getServicePackageExpiryTimes();
  i.activePublishExpiry = k.getActivePublishExpiry();
  i.otpPublishExpiry = k.getOtpPublishExpiry();
  i.requestSystemStatusInterval = k.getRequestSystemStatusInterval();
  i.maxRetryForCSTASession = k.getMaxRetryForCSTASession();
  i.servicePackageEarlyResubscribeTime = k.getServicePackageEarlyResubscribeTime();
  i.allowSRTP = k.getAllowSRTP();
  i.allowRTP = k.getAllowRTP();
  i.srtpCryptoSuites = narrowList(k.getSrtpCryptoSuites());
  i.srtpMasterKeyLifetime = narrowList(k.getSrtpMasterKeyLifetime());
  i.srtpMKILength = k.getSrtpMKILength();
  i.srtpKeyDerivationRate = k.getSrtpKeyDerivationRate();
  i.srtpRekeyInterval = k.getSrtpRekeyInterval();
  i.useSrtpNatForPellinet = k.getUseSrtpNatForPellinet();
  copySecret(k.getSrtpMasterKeyAndSalt(), i.srtpMasterKeyAndSalt);
  i.useTextPlainIM = k.useTextPlainIM();
  i.disableCredentialCache = k.disableCredentialCache();
  i.sendConnectedPartyIDUpdate = k.getSendConnectedPartyIDUpdate();
  i.keepPinging = k.keepPinging();
  i.maxBadPings = k.getMaxBadPings();
  i.allowMultiPresence = k.getAllowMultiPresence();
  i.ignoreGenericDevices = k.getIgnoreGenericDevices();
  i.enableUnavailableDND = k.getEnableUnavailableDND();
  i.plusPrefixReplacement = k.getPlusPrefixReplacement();
  i.useDashesInCallID = k.useDashesInCallID();
  i.mkqPublishCMServiceId = k.getMkqPublishCMServiceId();
  i.pbxPublishCMServiceId = k.getPBXPublishCMServiceId();
  i.voipPublishCMServiceId = k.getVoipPublishCMServiceId();
  i.mkqEnableDirection = k.getMkqEnableDirection() != 0;
  i.tr87uriPBX = k.getTR87uriPBX();
  i.tr87uriRaroDO = k.getTR87uriRaroDO();
  i.allowSessionRefreshForCalls = k.getAllowSessionRefreshForCalls();
  i.allowSessionRefreshForCollab = k.getAllowSessionRefreshForCollab();
  i.minimalSessionExpirationTime = k.getMinimalSessionExpirationTime();
  i.sessionExpirationTime = k.getSessionExpirationTime();
  i.usePAssertedIdentity = k.getUsePAssertedIdentity();
  i.addProxyToServiceRoute = k.getAddProxyToServiceRoute();
  i.maxSDPSessionId = static_cast<std::uint32_t>(k.getMaxSDPSessionId());
  i.xcapRetryTimeInterval = k.getXCAPRetryTimeInterval();
  i.xcapTimeoutRetryAttempts = k.getXCAPTimeoutRetryAttempts();
  i.useMasterList = k.getUseXCAPMasterList();
  i.xcapRequestCredentials = k.getXCAPRequestCredentials();
  i.newPresenceAlgorithm = k.getNewPresenceAlgorithm();
  i.rlsSubscriptionURI = k.getRlsSubscriptionURI();
  i.xcapRootURI = k.getXCAPRootURI();
  i.xcapResourceListsAUID = k.getXCAPResourceListsAUID();
  i.xcapResourceListsTree = k.getXCAPResourceListsTree();
  i.xcapResourceListsFilename = k.getXCAPResourceListsFilename();
  i.xcapPermanentPresenceAUID = k.getXCAPPermanentPresenceAUID();
  i.xcapPermanentPresenceTree = k.getXCAPPermanentPresenceTree();
  i.xcapPermanentPresenceFilename = k.getXCAPPermanentPresenceFilename();
  i.xcapPresenceListName = k.getXCAPPresenceListName();
  i.xcapAdminRulesAUID = k.getXCAPAdminRulesAUID();
  i.xcapAdminRulesTree = k.getXCAPAdminRulesTree();
  i.xcapAdminRulesFilename = k.getXCAPAdminRulesFilename();
  i.xcapDomainRulesAUID = k.getXCAPDomainRulesAUID();
  i.xcapDomainRulesTree = k.getXCAPDomainRulesTree();
  i.xcapDomainRulesFilename = k.getXCAPDomainRulesFilename();
  i.xcapAllowedListName = k.getXCAPAllowedListName();
  i.xcapBlockedListName = k.getXCAPBlockedListName();
  i.xcapPendingListName = k.getXCAPPendingListName();
  i.xcapResourceListNodeSelectorRoot = k.getXCAPResourceListNodeSelectorRoot();
  i.xcapFavoritesListName = k.getXCAPFavoritesListName();
  i.checkAdminRules = k.getCheckAdminRules();
  i.checkDomainRules = k.getCheckDomainRules();
  i.onDemandPresenceRequest = k.getOnDemandPresenceRequest();
  i.onDemandPresenceExpiry = k.getOnDemandPresenceExpiry();
  i.imEnabled = k.isIMEnabled();
  i.collabEnabled = k.isCollabEnabled();
  i.chatEnabled = k.isChatEnabled();
  return i;
}

ProfileSignInSettings::ProfileSignInSettings(VRQ::Data::PreferencesManager* preferences, VRQ::Data::KeswinIni* ini)
    : prefs_(preferences != nullptr ? *preferences : VRQ::Data::PreferencesManager::instance()),
      ini_(ini != nullptr ? *ini : VRQ::Data::KeswinIni::instance()) {
  // What the build and the system are does not change while the client runs.
  buildSecure = VRQ::isBuildSecure();
  osFipsMode = VRQ::isOSFIPSMode();
}

std::vector<ServerEntry> ProfileSignInSettings::getProxies() const { return prefs_.getNetworkPrefs().getProxies(); }
int ProfileSignInSettings::getActiveProxy() const {
  // The preferences answer 0 for an index outside the list; the stored value
  // tells the controller there is no active entry.
  const std::vector<ServerEntry> list = getProxies();
  return list.empty() ? -1 : prefs_.getNetworkPrefs().getActiveProxy();
}

void ProfileSignInSettings::updateActiveProxy(const VRQ::Net::ProxyInfo& proxy) {
  VRQ::Data::NetworkPrefs& network = prefs_.getNetworkPrefs();
  std::vector<ServerEntry> list = network.getProxies();
  const int previous = list.empty() ? 0 : network.getActiveProxy();
  const std::wstring address = fromUtf8(proxy.proxyAddress);
  std::size_t index = 0;
  while (index < list.size() && !(list[index].proxyAddress == address && list[index].domain == proxy.domain)) ++index;
  if (index == list.size()) {
    ServerEntry added;
    added.name = address;
    added.proxyAddress = address;
    added.domain = proxy.domain;
    list.push_back(added);
  }
  list[index].tlsPort = proxy.tlsPort;
  list[index].tcpPort = proxy.tcpPort;
  list[index].udpPort = proxy.udpPort;
  network.setNetworkPrefsValues(list, previous, network.getLocations(), network.getAttemptReconnection(),
                                network.getAutoSignIn());
  network.updateActiveProxy(static_cast<int>(index));
}

void ProfileSignInSettings::revertToBackupedProxy() { prefs_.getNetworkPrefs().revertToBackupedProxy(); }
bool ProfileSignInSettings::getUseSRVRecords() const { return prefs_.getNetworkPrefs().getUseSRVRecords(); }
void ProfileSignInSettings::setUseSRVRecords(bool use) { prefs_.getNetworkPrefs().setUseSRVRecords(use); }
std::wstring ProfileSignInSettings::getDNSServer() const { return prefs_.getNetworkPrefs().getDNSServer(); }
int ProfileSignInSettings::getDNSPort() const { return prefs_.getNetworkPrefs().getDNSPort(); }
bool ProfileSignInSettings::getAutoSignIn() const { return prefs_.getNetworkPrefs().getAutoSignIn(); }
void ProfileSignInSettings::setAutoSignIn(bool on) { prefs_.getNetworkPrefs().setAutoSignIn(on); }
bool ProfileSignInSettings::getAttemptReconnection() const {
  return prefs_.getNetworkPrefs().getAttemptReconnection();
}
std::uint32_t ProfileSignInSettings::getActiveLocationId() const {
  return prefs_.getNetworkPrefs().getActiveLocationId();
}
void ProfileSignInSettings::setActiveLocationId(std::uint32_t id) {
  // The name of the location stays as the location list gave it; an id the
  // cached list does not know keeps the name stored before.
  VRQ::Data::NetworkPrefs& network = prefs_.getNetworkPrefs();
  std::wstring name = network.getActiveLocationString();
  const VRQ::Net::Opi::LocationInfo cached = getActiveCachedLocationInfo();
  const VRQ::Net::Opi::LocationInfo::Location* location = cached.find(id);
  if (location != nullptr) name = fromUtf8(location->name);
  network.setActiveLocationId(id, name);
}
std::wstring ProfileSignInSettings::getActiveLocationString() const {
  return prefs_.getNetworkPrefs().getActiveLocationString();
}

// The profile holds the list the service sent (the provisioning manager
// stores it there); the settings' own copy is never filled for a profile.
VRQ::Net::Opi::LocationInfo ProfileSignInSettings::getActiveCachedLocationInfo() const {
  return prefs_.getNetworkPrefs().getActiveCachedLocationInfo();
}

bool ProfileSignInSettings::isActiveLocationIdValid() const {
  return getActiveCachedLocationInfo().find(getActiveLocationId()) != nullptr;
}
void ProfileSignInSettings::setActiveLocationToOther() {
  // The service lists Other like any location; without it no id is active.
  std::uint32_t id = VRQ::Data::LocationSelection::kNoLocation;
  const VRQ::Net::Opi::LocationInfo cached = getActiveCachedLocationInfo();
  for (const auto& location : cached.getLocations()) {
    if (fromUtf8(location.name) == VRQ::Net::Opi::LocationInfo::otherLocation_) id = location.id;
  }
  prefs_.getNetworkPrefs().setActiveLocationId(id, VRQ::Net::Opi::LocationInfo::otherLocation_);
}

std::wstring ProfileSignInSettings::getUserName() const { return prefs_.getUserPrefs().getUserName(); }
void ProfileSignInSettings::setUserName(const std::wstring& name) { prefs_.getUserPrefs().setUserName(name); }
VRQ::SelfCleanWString ProfileSignInSettings::getPassword() const { return prefs_.getUserPrefs().getPassword(); }
void ProfileSignInSettings::setLoginInfo(const VRQ::SelfCleanWString& pw, bool remember) {
  prefs_.getUserPrefs().setLoginInfo(pw, remember);
}
bool ProfileSignInSettings::getRememberPassword() const { return prefs_.getUserPrefs().getRememberPassword(); }
std::wstring ProfileSignInSettings::getSipUserName() const { return prefs_.getUserPrefs().getSipUserName(); }
void ProfileSignInSettings::setSipUserName(const std::wstring& name) { prefs_.getUserPrefs().setSipUserName(name); }
VRQ::SelfCleanWString ProfileSignInSettings::getSipPassword() const { return prefs_.getUserPrefs().getSipPassword(); }
void ProfileSignInSettings::setSipPassword(const VRQ::SelfCleanWString& pw) {
  prefs_.getUserPrefs().setSipPassword(pw);
}
std::wstring ProfileSignInSettings::getDisplayName() const { return prefs_.getUserPrefs().getDisplayName(); }
void ProfileSignInSettings::setDisplayName(const std::wstring& name) { prefs_.getUserPrefs().setDisplayName(name); }
void ProfileSignInSettings::setPrimaryDid(const std::wstring& did) { prefs_.getUserPrefs().setPrimaryDid(did); }
std::wstring ProfileSignInSettings::getPreferredIdentity() const {
  return prefs_.getUserPrefs().getPreferredIdentity();
}
void ProfileSignInSettings::resetPreferredIdentity() { prefs_.getUserPrefs().resetPreferredIdentity(); }
std::wstring ProfileSignInSettings::getActiveIPAddr() const { return prefs_.getUserPrefs().getActiveIPAddr(); }
void ProfileSignInSettings::setActiveIPAddr(const std::wstring& address) {
  prefs_.getUserPrefs().setActiveIPAddr(address);
}
void ProfileSignInSettings::savePrefs() {
  ++saves;
  prefs_.savePrefs(false);
}

bool ProfileSignInSettings::getUseAkaAuth() const { return prefs_.getNetworkPrefs().useAkaAuth(false); }
bool ProfileSignInSettings::getUse3gppMode() const { return prefs_.getNetworkPrefs().use3gppMode(false); }
bool ProfileSignInSettings::getDetectFirewall() const { return prefs_.getNetworkPrefs().detectFirewall(false); }
bool ProfileSignInSettings::getForwardFromMobile() const { return prefs_.getNetworkPrefs().isForwardFromMobile(); }
bool ProfileSignInSettings::getCrlCheckingDisabled() const {
  return prefs_.getNetworkPrefs().isCRLCheckingDisabled();
}
std::wstring ProfileSignInSettings::getPrivateUserId() const { return prefs_.getNetworkPrefs().getPrivateUserId(); }
VRQ::SelfCleanWString ProfileSignInSettings::getEncryptionKey() const {
  return prefs_.getNetworkPrefs().getEncryptionKey();
}
int ProfileSignInSettings::getConnectionSpeed() const {
  return static_cast<int>(prefs_.getConnectionPrefs().getConnectionSpeed());
}
int ProfileSignInSettings::getImIdleTimeout() const { return prefs_.getIMPrefs().getIdleTimeout(); }
std::string ProfileSignInSettings::getLocaleCode() const {
  return VRQ::Data::ResourcesManager::instance().getCurrentLocaleCode();
}

RegistrationIni ProfileSignInSettings::ini() const { return readRegistrationIni(ini_); }

SignInSettings::CommandIni ProfileSignInSettings::commandIni() const {
  CommandIni values;
  values.reducedMode = ini_.isReducedMode();
  values.networkPresence = ini_.getUseNetworkPresence();
  values.advancedUser = ini_.isAdvancedUserEnabled();
  values.clearPrivateData = ini_.clearPrivateDataEnabled();
  return values;
}

}  // namespace Controller
}  // namespace VRQ
