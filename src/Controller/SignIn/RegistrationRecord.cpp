#include "Controller/SignIn/RegistrationRecord.h"

#include "Controller/SignIn/SignInSettings.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/ProxyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

std::uint16_t portOr(int port, std::uint16_t fallback) {
  return port > 0 && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : fallback;
}

}  // namespace

std::string getSipResendConfig(const SignInSettings& settings, int connectionSpeed) {
  const RegistrationIni& ini = settings.ini();
  switch (connectionSpeed) {
    case 0:
      return ini.sipResendConfigLow;
    case 1:
      return ini.sipResendConfigMed;
    case 2:
      return ini.sipResendConfigHi;
    default:
      VRQ_TRACE_ERROR("bad ConnectionSpeed: " + std::to_string(connectionSpeed));
      return ini.sipResendConfigLow;
  }
}

void fillProxyInfo(const SignInSettings& settings, const std::wstring& bestInterface, int mtu,
                   const VRQ::SelfCleanWString& password, const RegistrationTarget& target,
                   VRQ::Net::ProxyInfo& info) {
  const RegistrationIni& ini = settings.ini();
  ServerEntry entry;
  settings.activeEntry(entry);
  info.domain = entry.domain;
  info.firewallKeepAliveInterval = entry.firewallKeepAliveTimer;
  info.sipUserName = settings.getSipUserName();
  info.localAddress = toUtf8(bestInterface);
  info.mtu = mtu;
  info.password.set(password);
  info.preferredIdentity = settings.getPreferredIdentity();
  info.locationId = settings.getActiveLocationId();
  info.useAkaAuthentication = settings.getUseAkaAuth();
  info.privateUserId = settings.getPrivateUserId();
  info.encryptionKey.set(settings.getEncryptionKey());
  info.use3gppMode = settings.getUse3gppMode();
  info.detectFirewall = settings.getDetectFirewall();
  info.forceAuthOnly = ini.forceAuthOnly;
  info.expandedAuthHeader = ini.expandedAuthHeader;
  info.sipResendConfig = getSipResendConfig(settings, settings.getConnectionSpeed());
  info.version = ini.userAgentVersionNumber;
  info.reservedFlag = false;
  info.refreshIsTypingTimeout = ini.refreshIsTypingTimeout;
  info.imIdleTimeout = settings.getImIdleTimeout();
  info.allowTLSTransport = ini.allowTLSTransport;
  info.allowTCPTransport = ini.allowTCPTransport;
  info.allowUDPTransport = ini.allowUDPTransport;
  info.useSIPSURI = ini.useSIPSURI;
  info.onReconnectSendSubscribe = ini.onReconnectSendSubscribe;
  info.sipAutoAnswer = ini.sipAutoAnswer > 0;
  if (target.fromSrvRecord) {
    info.proxyAddress = target.proxyAddress;
    info.tlsPort = target.tlsPort;
    info.tcpPort = target.tcpPort;
    info.udpPort = target.udpPort;
  } else {
    info.proxyAddress = toUtf8(entry.proxyAddress);
    // An entry without a port of its own (-1) takes the SIP default.
    info.tlsPort = portOr(entry.tlsPort, 5061);
    info.tcpPort = portOr(entry.tcpPort, 5060);
    info.udpPort = portOr(entry.udpPort, 5060);
  }
  const std::string localeCode = settings.getLocaleCode();
  const std::size_t cut = localeCode.find('_');
  info.language = localeCode.substr(0, cut);
  info.country = cut == std::string::npos ? std::string() : localeCode.substr(cut + 1);
  info.userAgent = (info.use3gppMode ? "Quenby 3GPP " : "Quenby ") + toUtf8(info.version);
  info.supportReplaces = ini.supportReplaces;
  info.useLocalDirectory = ini.useLocalDirectory;
  info.allowPreferredId = ini.allowPreferredId;
  info.ignoreRegSubscribeFailures = ini.ignoreRegSubscribeFailures;
  info.support100Rel = ini.support100Rel;
  info.usePublish = ini.usePublish;
  info.useUpdate = ini.useUpdate;
  info.allowRFC3264Hold = ini.allowRFC3264Hold;
  info.sdpLessInvites = ini.sdpLessInvites;
  info.inviteOkSdpAsAnswer = ini.inviteOkSdpAsAnswer;
  info.restrictedVideoSDPModel = ini.restrictedVideoSDPModel;
  info.rportInViaEnabled = ini.rportInViaEnabled;
  info.retryAfter = ini.retryAfter;
  info.allowCallsWithoutSP = ini.allowCallswithoutSP;
  info.sipThrottleConfig = ini.sipThrottleConfig;
  info.sipDelayConfig = ini.sipDelayConfig;
  info.resubscribeSpeedupDelta = ini.resubscribeSpeedupDelta;
  info.proxyRegExpireTime = ini.proxyRegExpireTime;
  info.minReRegisterTime = ini.minReRegisterTime;
  info.forwardFromMobile = settings.getForwardFromMobile();
  info.servicePackageExpiryTimes = ini.servicePackageExpiryTimes;
  info.activePublishExpiry = ini.activePublishExpiry;
  info.otpPublishExpiry = ini.otpPublishExpiry;
  info.requestSystemStatusInterval = ini.requestSystemStatusInterval;
  info.maxRetryForCSTASession = ini.maxRetryForCSTASession;
  info.crlCheckingDisabled = settings.isBuildSecure() ? false : settings.getCrlCheckingDisabled();
  info.servicePackageEarlyResubscribeTime = ini.servicePackageEarlyResubscribeTime;
  info.allowSRTP = ini.allowSRTP;
  info.allowRTP = ini.allowRTP;
  info.srtpCryptoSuites = ini.srtpCryptoSuites;
  info.srtpMasterKeyLifetime = ini.srtpMasterKeyLifetime;
  info.srtpMKILength = ini.srtpMKILength;
  info.srtpKeyDerivationRate = ini.srtpKeyDerivationRate;
  info.srtpRekeyInterval = ini.srtpRekeyInterval;
  info.useSrtpNatForPellinet = ini.useSrtpNatForPellinet;
  info.srtpMasterKeyAndSalt = ini.srtpMasterKeyAndSalt;
  info.richTextIM = !ini.useTextPlainIM;
  info.disableCredentialCache = ini.disableCredentialCache;
  info.sendConnectedPartyIDUpdate = ini.sendConnectedPartyIDUpdate;
  info.keepPinging = ini.keepPinging;
  info.maxBadPings = ini.maxBadPings;
  info.allowMultiPresence = ini.allowMultiPresence;
  info.ignoreGenericDevices = ini.ignoreGenericDevices;
  info.enableUnavailableDND = ini.enableUnavailableDND;
  info.plusPrefixReplacement = ini.plusPrefixReplacement;
  info.useDashesInCallID = ini.useDashesInCallID;
  info.mkqPublishCMServiceId = ini.mkqPublishCMServiceId;
  info.pbxPublishCMServiceId = ini.pbxPublishCMServiceId;
  info.voipPublishCMServiceId = ini.voipPublishCMServiceId;
  info.mkqEnableDirection = ini.mkqEnableDirection;
  info.tr87uriPBX = ini.tr87uriPBX;
  info.tr87uriRaroDO = ini.tr87uriRaroDO;
  info.allowSessionRefreshForCalls = ini.allowSessionRefreshForCalls;
  info.allowSessionRefreshForCollab = ini.allowSessionRefreshForCollab;
  info.minimalSessionExpirationTime = ini.minimalSessionExpirationTime;
  info.sessionExpirationTime = ini.sessionExpirationTime;
  info.usePAssertedIdentity = ini.usePAssertedIdentity;
  info.addProxyToServiceRoute = ini.addProxyToServiceRoute;
  info.maxSDPSessionId = ini.maxSDPSessionId;
  info.xcapRetryTimeInterval = ini.xcapRetryTimeInterval;
  info.xcapTimeoutRetryAttempts = ini.xcapTimeoutRetryAttempts;
  info.useMasterList = ini.useMasterList;
  info.xcapRequestCredentials = ini.xcapRequestCredentials;
  info.newPresenceAlgorithm = ini.newPresenceAlgorithm;
  info.rlsSubscriptionURI = ini.rlsSubscriptionURI;
  info.xcapRootURI = ini.xcapRootURI;
  info.xcapResourceListsAUID = ini.xcapResourceListsAUID;
  info.xcapResourceListsTree = ini.xcapResourceListsTree;
  info.xcapResourceListsFilename = ini.xcapResourceListsFilename;
  info.xcapPermanentPresenceAUID = ini.xcapPermanentPresenceAUID;
  info.xcapPermanentPresenceTree = ini.xcapPermanentPresenceTree;
  info.xcapPermanentPresenceFilename = ini.xcapPermanentPresenceFilename;
  info.xcapPresenceListName = ini.xcapPresenceListName;
  info.xcapAdminRulesAUID = ini.xcapAdminRulesAUID;
  info.xcapAdminRulesTree = ini.xcapAdminRulesTree;
  info.xcapAdminRulesFilename = ini.xcapAdminRulesFilename;
  info.xcapDomainRulesAUID = ini.xcapDomainRulesAUID;
  info.xcapDomainRulesTree = ini.xcapDomainRulesTree;
  info.xcapDomainRulesFilename = ini.xcapDomainRulesFilename;
  info.xcapAllowedListName = ini.xcapAllowedListName;
  info.xcapBlockedListName = ini.xcapBlockedListName;
  info.xcapPendingListName = ini.xcapPendingListName;
  info.xcapResourceListNodeSelectorRoot = ini.xcapResourceListNodeSelectorRoot;
  info.xcapFavoritesListName = ini.xcapFavoritesListName;
  info.checkAdminRules = ini.checkAdminRules;
  info.checkDomainRules = ini.checkDomainRules;
  info.onDemandPresenceRequest = ini.onDemandPresenceRequest;
  info.onDemandPresenceExpiry = ini.onDemandPresenceExpiry;
  // The user's own address stands in the RLS subscription URI.
  replaceAll(L"[sip:user@domain]", L"sip:" + info.sipUserName + L"@" + info.domain, info.rlsSubscriptionURI);
}

}  // namespace Controller
}  // namespace VRQ
