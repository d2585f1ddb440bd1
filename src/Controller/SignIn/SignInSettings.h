#pragma once
// The preferences and client-ini values that sign-in and registration read
// and write, under the names of the data library's groups (NetworkPrefs,
// UserPrefs, the client ini). This base keeps them in memory, for building a
// registration record from given values; ProfileSignInSettings reads and
// writes the profile's preferences and the client ini. Secrets are kept only
// in self-wiping strings.

#include <cstdint>
#include <string>
#include <vector>

#include "vrqdata/NetworkConfig.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Net {
struct ProxyInfo;
}
namespace Controller {

// One server entry of the network preferences.
using ServerEntry = VRQ::Data::NetworkConfig;

// The client-ini values the registration record copies, by getter name.
struct RegistrationIni {
  std::wstring proxyAddress;  // getProxyAddress
  bool useLocation = false;
  bool srvRecInquiryForProxy = false;
  int xcapSuppressNotificationTime = 120;
  bool forceAuthOnly = false, expandedAuthHeader = false;
  std::string sipResendConfigLow = "low", sipResendConfigMed = "med", sipResendConfigHi = "hi";
  std::wstring userAgentVersionNumber = L"1.0.0.0";
  int refreshIsTypingTimeout = 0;
  bool allowTLSTransport = true, allowTCPTransport = true, allowUDPTransport = true, useSIPSURI = false,
       onReconnectSendSubscribe = false;
  int sipAutoAnswer = 0;
  bool supportReplaces = false, useLocalDirectory = false, allowPreferredId = false,
       ignoreRegSubscribeFailures = false, support100Rel = false, usePublish = false, useUpdate = false,
       allowRFC3264Hold = false, sdpLessInvites = false, inviteOkSdpAsAnswer = false,
       restrictedVideoSDPModel = false, rportInViaEnabled = false;
  int retryAfter = 0;
  bool allowCallswithoutSP = false;
  std::string sipThrottleConfig, sipDelayConfig;
  int resubscribeSpeedupDelta = 0, proxyRegExpireTime = 0, minReRegisterTime = 0;
  std::string servicePackageExpiryTimes;
  int activePublishExpiry = 0, otpPublishExpiry = 0, requestSystemStatusInterval = 0, maxRetryForCSTASession = 0;
  int servicePackageEarlyResubscribeTime = 0;
  bool allowSRTP = false, allowRTP = true;
  std::vector<std::string> srtpCryptoSuites, srtpMasterKeyLifetime;
  int srtpMKILength = 0, srtpKeyDerivationRate = 0, srtpRekeyInterval = 0;
  bool useSrtpNatForPellinet = false;
  VRQ::SecureWString srtpMasterKeyAndSalt;
  bool useTextPlainIM = false;
  bool disableCredentialCache = false, sendConnectedPartyIDUpdate = false, keepPinging = false;
  int maxBadPings = 0;
  bool allowMultiPresence = false, ignoreGenericDevices = false, enableUnavailableDND = false;
  std::wstring plusPrefixReplacement;
  bool useDashesInCallID = false;
  std::wstring mkqPublishCMServiceId, pbxPublishCMServiceId, voipPublishCMServiceId;
  bool mkqEnableDirection = false;
  std::wstring tr87uriPBX, tr87uriRaroDO;
  bool allowSessionRefreshForCalls = false, allowSessionRefreshForCollab = false;
  int minimalSessionExpirationTime = 0, sessionExpirationTime = 0;
  bool usePAssertedIdentity = false, addProxyToServiceRoute = false;
  std::uint32_t maxSDPSessionId = 0;
  int xcapRetryTimeInterval = 0, xcapTimeoutRetryAttempts = 0;
  bool useMasterList = false, xcapRequestCredentials = false, newPresenceAlgorithm = false;
  std::wstring rlsSubscriptionURI, xcapRootURI, xcapResourceListsAUID, xcapResourceListsTree,
      xcapResourceListsFilename, xcapPermanentPresenceAUID, xcapPermanentPresenceTree,
      xcapPermanentPresenceFilename, xcapPresenceListName, xcapAdminRulesAUID, xcapAdminRulesTree,
      xcapAdminRulesFilename, xcapDomainRulesAUID, xcapDomainRulesTree, xcapDomainRulesFilename,
      xcapAllowedListName, xcapBlockedListName, xcapPendingListName, xcapResourceListNodeSelectorRoot,
      xcapFavoritesListName;
  bool checkAdminRules = false, checkDomainRules = false, onDemandPresenceRequest = false;
  int onDemandPresenceExpiry = 0;
  bool imEnabled = true, collabEnabled = true, chatEnabled = true;
};

class SignInSettings {
 public:
  virtual ~SignInSettings();

  // Network preferences.
  virtual std::vector<ServerEntry> getProxies() const { return proxies; }
  virtual int getActiveProxy() const { return activeProxy; }
  // The entry `getActiveProxy` names, or null when the index lies outside the list.
  bool activeEntry(ServerEntry& entry) const;
  // Takes over the proxy an authentication plug-in gave, keeping the entry it
  // replaces for revertToBackupedProxy.
  virtual void updateActiveProxy(const VRQ::Net::ProxyInfo& proxy);
  virtual void revertToBackupedProxy();
  virtual bool getUseSRVRecords() const { return useSRVRecords; }
  virtual void setUseSRVRecords(bool use) { useSRVRecords = use; }
  virtual std::wstring getDNSServer() const { return dnsServer; }
  virtual int getDNSPort() const { return dnsPort; }
  virtual bool getAutoSignIn() const { return autoSignIn; }
  virtual void setAutoSignIn(bool on) { autoSignIn = on; }
  virtual bool getAttemptReconnection() const { return attemptReconnection; }
  virtual std::uint32_t getActiveLocationId() const { return activeLocationId; }
  virtual void setActiveLocationId(std::uint32_t id) { activeLocationId = id; }
  virtual std::wstring getActiveLocationString() const { return activeLocationString; }
  virtual VRQ::Net::Opi::LocationInfo getActiveCachedLocationInfo() const { return cachedLocations; }
  // The active location is one of the cached list.
  virtual bool isActiveLocationIdValid() const { return cachedLocations.find(activeLocationId) != nullptr; }
  // Makes the default location, Other, the active one.
  virtual void setActiveLocationToOther();

  // User preferences.
  virtual std::wstring getUserName() const { return userName; }
  virtual void setUserName(const std::wstring& name) { userName = name; }
  // The remembered password; empty when the user did not ask to remember one.
  virtual VRQ::SelfCleanWString getPassword() const { return password.get(); }
  virtual void setLoginInfo(const VRQ::SelfCleanWString& pw, bool remember);
  virtual bool getRememberPassword() const { return rememberPassword; }
  virtual std::wstring getSipUserName() const { return sipUserName; }
  virtual void setSipUserName(const std::wstring& name) { sipUserName = name; }
  virtual VRQ::SelfCleanWString getSipPassword() const { return sipPassword.get(); }
  virtual void setSipPassword(const VRQ::SelfCleanWString& pw) { sipPassword.set(pw); }
  virtual std::wstring getDisplayName() const { return displayName; }
  virtual void setDisplayName(const std::wstring& name) { displayName = name; }
  virtual void setPrimaryDid(const std::wstring& did) { primaryDid = did; }
  virtual std::wstring getPreferredIdentity() const { return preferredIdentity; }
  virtual void resetPreferredIdentity() { preferredIdentity.clear(); }
  virtual std::wstring getActiveIPAddr() const { return activeIPAddr; }
  virtual void setActiveIPAddr(const std::wstring& address) { activeIPAddr = address; }
  // PreferencesManager::savePrefs.
  virtual void savePrefs() { ++saves; }

  // The registration's other inputs.
  virtual bool getUseAkaAuth() const { return useAkaAuth; }
  virtual bool getUse3gppMode() const { return use3gppMode; }
  virtual bool getDetectFirewall() const { return detectFirewall; }
  virtual bool getForwardFromMobile() const { return forwardFromMobile; }
  virtual bool getCrlCheckingDisabled() const { return crlCheckingDisabled; }
  virtual std::wstring getPrivateUserId() const { return privateUserId; }
  virtual VRQ::SelfCleanWString getEncryptionKey() const { return encryptionKey.get(); }
  virtual int getConnectionSpeed() const { return connectionSpeed; }
  virtual int getImIdleTimeout() const { return imIdleTimeout; }
  virtual std::string getLocaleCode() const { return localeCode; }
  virtual bool isBuildSecure() const { return buildSecure; }
  virtual bool isOSFIPSMode() const { return osFipsMode; }

  // The registration's other inputs: 3GPP and firewall switches, connection
  // speed (0 low, 1 medium, 2 high), IM idle time-out, locale code.
  bool useAkaAuth = false, use3gppMode = false, detectFirewall = false, forwardFromMobile = false,
       crlCheckingDisabled = false;
  std::wstring privateUserId;
  VRQ::SecureWString encryptionKey;
  int connectionSpeed = 2;
  int imIdleTimeout = 0;
  std::string localeCode = "en_US";
  bool buildSecure = false;
  bool osFipsMode = false;

  // The client ini, read afresh on each call.
  virtual RegistrationIni ini() const { return iniValues; }

  // --- The client-ini switches of the main window's commands ---
  struct CommandIni {
    bool reducedMode = false;
    bool networkPresence = false;   // network presence and favorites presence lists
    bool advancedUser = true;       // the diagnostics window is offered
    bool clearPrivateData = false;  // clearing the private data is offered
  };
  virtual CommandIni commandIni() const { return commandIniValues; }
  CommandIni commandIniValues;

  // The user's own presence (UserStatusManager::getMyStatus).
  virtual VRQ::Net::PresenceStatusInfo getMyStatus() const { return myStatus; }

  // The stored values.
  std::vector<ServerEntry> proxies;
  int activeProxy = 0;
  ServerEntry backupEntry;
  bool haveBackup = false;
  bool useSRVRecords = false;
  std::wstring dnsServer;
  int dnsPort = 53;
  bool autoSignIn = false;
  bool attemptReconnection = true;
  std::uint32_t activeLocationId = 0;
  std::wstring activeLocationString;
  VRQ::Net::Opi::LocationInfo cachedLocations;
  std::wstring userName;
  VRQ::SecureWString password;
  bool rememberPassword = false;
  std::wstring sipUserName;
  VRQ::SecureWString sipPassword;
  std::wstring displayName;
  std::wstring primaryDid;
  std::wstring preferredIdentity;
  std::wstring activeIPAddr;
  int saves = 0;
  RegistrationIni iniValues;
  VRQ::Net::PresenceStatusInfo myStatus;
};

}  // namespace Controller
}  // namespace VRQ
