#pragma once
// The registration record: everything the library needs to register a user
// with a proxy, filled by the client from its preferences and ini file in the
// order below. The password is kept masked and is never printed: the trace
// operator shows "***" in its place.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Net {

struct ProxyInfo {
  // Account and local end.
  std::wstring domain;
  int firewallKeepAliveInterval = 150;
  std::wstring sipUserName;
  std::string localAddress;
  int mtu = 1500;
  VRQ::SecureWString password;
  std::wstring preferredIdentity;
  std::uint32_t locationId = 0;
  bool useAkaAuthentication = false;
  std::wstring privateUserId;
  VRQ::SecureWString encryptionKey;
  bool use3gppMode = false;
  bool detectFirewall = false;
  bool forceAuthOnly = false;
  bool expandedAuthHeader = false;
  std::string sipResendConfig;
  std::wstring version;
  bool reservedFlag = false;
  int refreshIsTypingTimeout = 0;
  int imIdleTimeout = 0;

  // Transports and URIs.
  bool allowTLSTransport = true;
  bool allowTCPTransport = true;
  bool allowUDPTransport = true;
  bool useSIPSURI = false;
  bool onReconnectSendSubscribe = false;
  bool sipAutoAnswer = false;

  // The proxy to register with.
  std::string proxyAddress;
  std::uint16_t tlsPort = 5061;
  std::uint16_t tcpPort = 5060;
  std::uint16_t udpPort = 5060;
  std::string language;
  std::string country;
  std::string userAgent;

  // SIP behaviour switches of the client ini.
  bool supportReplaces = false;
  bool useLocalDirectory = false;
  bool allowPreferredId = false;
  bool ignoreRegSubscribeFailures = false;
  bool support100Rel = false;
  bool usePublish = false;
  bool useUpdate = false;
  bool allowRFC3264Hold = false;
  bool sdpLessInvites = false;
  bool inviteOkSdpAsAnswer = false;
  bool restrictedVideoSDPModel = false;
  bool rportInViaEnabled = false;
  int retryAfter = 0;
  bool allowCallsWithoutSP = false;
  std::string sipThrottleConfig;
  std::string sipDelayConfig;
  int resubscribeSpeedupDelta = 0;
  int proxyRegExpireTime = 0;
  int minReRegisterTime = 0;
  bool forwardFromMobile = false;
  std::string servicePackageExpiryTimes;
  int activePublishExpiry = 0;
  int otpPublishExpiry = 0;
  int requestSystemStatusInterval = 0;
  int maxRetryForCSTASession = 0;
  bool crlCheckingDisabled = false;
  int servicePackageEarlyResubscribeTime = 0;

  // Media security.
  bool allowSRTP = false;
  bool allowRTP = true;
  std::vector<std::string> srtpCryptoSuites;
  std::vector<std::string> srtpMasterKeyLifetime;
  int srtpMKILength = 0;
  int srtpKeyDerivationRate = 0;
  int srtpRekeyInterval = 0;
  bool useSrtpNatForPellinet = false;
  VRQ::SecureWString srtpMasterKeyAndSalt;
  bool richTextIM = true;

  // More ini switches, copied.
  bool disableCredentialCache = false;
  bool sendConnectedPartyIDUpdate = false;
  bool keepPinging = false;
  int maxBadPings = 0;
  bool allowMultiPresence = false;
  bool ignoreGenericDevices = false;
  bool enableUnavailableDND = false;
  std::wstring plusPrefixReplacement;
  bool useDashesInCallID = false;
  std::wstring mkqPublishCMServiceId;
  std::wstring pbxPublishCMServiceId;
  std::wstring voipPublishCMServiceId;
  bool mkqEnableDirection = false;
  std::wstring tr87uriPBX;
  std::wstring tr87uriRaroDO;
  bool allowSessionRefreshForCalls = false;
  bool allowSessionRefreshForCollab = false;
  int minimalSessionExpirationTime = 0;
  int sessionExpirationTime = 0;
  bool usePAssertedIdentity = false;
  bool addProxyToServiceRoute = false;
  std::uint32_t maxSDPSessionId = 0;
  int xcapRetryTimeInterval = 0;
  int xcapTimeoutRetryAttempts = 0;
  bool useMasterList = false;
  bool xcapRequestCredentials = false;
  bool newPresenceAlgorithm = false;

  // XCAP and RLS names.
  std::wstring rlsSubscriptionURI;
  std::wstring xcapRootURI;
  std::wstring xcapResourceListsAUID;
  std::wstring xcapResourceListsTree;
  std::wstring xcapResourceListsFilename;
  std::wstring xcapPermanentPresenceAUID;
  std::wstring xcapPermanentPresenceTree;
  std::wstring xcapPermanentPresenceFilename;
  std::wstring xcapPresenceListName;
  std::wstring xcapAdminRulesAUID;
  std::wstring xcapAdminRulesTree;
  std::wstring xcapAdminRulesFilename;
  std::wstring xcapDomainRulesAUID;
  std::wstring xcapDomainRulesTree;
  std::wstring xcapDomainRulesFilename;
  std::wstring xcapAllowedListName;
  std::wstring xcapBlockedListName;
  std::wstring xcapPendingListName;
  std::wstring xcapResourceListNodeSelectorRoot;
  std::wstring xcapFavoritesListName;

  // Presence rules and on-demand presence.
  bool checkAdminRules = false;
  bool checkDomainRules = false;
  bool onDemandPresenceRequest = false;
  int onDemandPresenceExpiry = 0;
};

// One line for traces: every secret shows as "***".
std::ostream& operator<<(std::ostream& os, const ProxyInfo& info);

}  // namespace Net
}  // namespace VRQ
