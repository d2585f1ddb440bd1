#pragma once
// The servers the client signs in to, DNS, reconnection and sign-in choices,
// the 3GPP settings and the location chosen per domain. The 3GPP encryption
// key is a secret.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/PrefsGroup.h"
#include "vrqdata/PrefsHandlers.h"

namespace VRQ {
namespace Data {

// The 3GPP sign-in settings as one record (the preferences page edits them
// together). The key is a secret: it wipes itself and is stored as one.
struct Settings3GPP {
  bool use3gpp = false;
  // False: user/password authentication.
  bool useAka = false;
  std::wstring privateUserId;
  SelfCleanWString encryptionKey;
  bool detectFirewall = false;
};
// The same settings: with 3GPP off on both sides nothing else counts.
bool same3GPPSettings(const Settings3GPP& a, const Settings3GPP& b);

class NetworkPrefs : public PrefsGroup {
 public:
  class ILocationHandler {
   public:
    virtual ~ILocationHandler() = default;
    // The active domain's location, its id and name, changed.
    virtual void onLocationChanged(unsigned long locationId, const std::wstring& locationName) = 0;
    // The service's location list changed; `choose`: the user is to pick.
    virtual void onLocationListUpdated(bool choose) = 0;
  };

  // The location id that names the default location, "Other".
  static constexpr std::uint32_t kOtherLocationId = 0;

  NetworkPrefs() : PrefsGroup("Network") {}

  std::vector<NetworkConfig> getProxies() const;
  // The index of the active entry in getProxies; 0 when there is none.
  int getActiveProxy() const;
  // Makes another entry active, keeping the previous one for
  // revertToBackupedProxy. An index out of range is refused.
  bool updateActiveProxy(int index);
  void revertToBackupedProxy();
  // Stores the entries, the active one, the locations chosen per domain and
  // the two switches at once.
  void setNetworkPrefsValues(const std::vector<NetworkConfig>& proxies, int activeProxy,
                             const std::map<std::wstring, LocationSelection>& locations, bool attemptReconnection,
                             bool autoSignIn);
  std::wstring getDefaultProxyAddr() const;
  // The ports a new server entry gets: the client ini's.
  int getDefaultTLSPort() const;
  int getDefaultTCPPort() const;
  int getDefaultUDPPort() const;
  // The smallest and largest port a server entry may use, both allowed.
  void getMinMaxProxyPort(int& minPort, int& maxPort) const;
  static constexpr int kMinProxyPort = 1;
  static constexpr int kMaxProxyPort = 65535;

  std::wstring getDNSServer() const { return getString("DNSServer", L""); }
  void setDNSServer(const std::wstring& server);
  int getDNSPort() const { return getInt("DNSPort", 53); }
  bool getUseSRVRecords() const { return getBool("UseSRVRecords", false); }
  void setUseSRVRecords(bool use);
  bool getAttemptReconnection() const { return getBool("AttemptReconnection", true); }
  bool getAutoSignIn() const { return getBool("AutoSignIn", false); }
  void setAutoSignIn(bool autoSignIn);
  bool isCRLCheckingDisabled() const { return getBool("DisableCRLChecking", false); }
  void setDisableCRLChecking(bool disable);
  bool isForwardFromMobile() const { return getBool("ForwardFromMobile", false); }
  void setForwardFromMobile(bool forward);

  // 3GPP sign-in; the getters take the value used when none is stored.
  bool use3gppMode(bool defaultValue) const { return getBool("Use3gppMode", defaultValue); }
  bool useAkaAuth(bool defaultValue) const { return getBool("UseAkaAuth", defaultValue); }
  bool detectFirewall(bool defaultValue) const { return getBool("DetectFirewall", defaultValue); }
  std::wstring getPrivateUserId() const { return getString("PrivateUserId", L""); }
  SelfCleanWString getEncryptionKey() const { return getSecret("EncryptionKey"); }
  void set3GPPSettings(bool use3gpp, bool akaAuth, const std::wstring& privateUserId,
                       const SelfCleanWString& encryptionKey);
  // The whole record, the firewall detection with it; unstored flags read
  // as true, as the preferences page shows them.
  Settings3GPP get3GPPSettings() const;
  void set3GPPSettings(const Settings3GPP& settings);
  void setDetectFirewall(bool detect);

  // The location of the active entry's domain.
  std::uint32_t getActiveLocationId() const;
  std::wstring getActiveLocationString() const;
  bool isActiveLocationIdValid() const;
  void setActiveLocationId(std::uint32_t id, const std::wstring& locationString);
  void setActiveLocationToOther();
  std::map<std::wstring, LocationSelection> getLocations() const;
  // The location list last received for the active domain, as the network
  // library hands it over (it alone reads it).
  // The service's location list as last received for the active proxy's
  // domain; empty when none was.
  VRQ::Net::Opi::LocationInfo getActiveCachedLocationInfo() const;
  // Tells the location handlers (onLocationListUpdated) when the locations
  // differ from the cached ones, not when only the stamp does.
  void setActiveCachedLocationInfo(const VRQ::Net::Opi::LocationInfo& locations);

  HandlerList<ILocationHandler> locationHandlers_;
  HandlerList<Prefs::INetworkPrefsHandler> networkPrefsHandlers_;

 protected:
  void notifyChanged() override;

 private:
  void notifyLocation();
  std::string activeDomainKey(const char* prefix) const;
  void setLocation(const std::wstring& domain, const LocationSelection& selection, bool& changed);
};

}  // namespace Data
}  // namespace VRQ
