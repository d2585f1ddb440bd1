#pragma once
// The services a user has: the enabled-feature word, the service flags the
// client acts on, and the precedence (MLPP) tables.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VRQ {
namespace Net {

// The precedence a call carries: a value in a network domain ("dsn", ...).
class MlppResourcePriority {
 public:
  MlppResourcePriority() = default;
  // A precedence value of no particular domain; -1 is no precedence.
  explicit MlppResourcePriority(int value) : value_(value), hasPriority_(value >= 0) {}
  MlppResourcePriority(const std::string& networkDomain, int value)
      : networkDomain_(networkDomain), precedenceDomain_(networkDomain), value_(value), hasPriority_(true) {}

  int getValue() const { return value_; }
  bool hasPriority() const { return hasPriority_; }
  const std::string& getNetworkDomain() const { return networkDomain_; }
  const std::string& getPrecedenceDomain() const { return precedenceDomain_; }
  void setPrecedenceDomain(const std::string& domain) { precedenceDomain_ = domain; }
  bool operator==(const MlppResourcePriority& o) const {
    return networkDomain_ == o.networkDomain_ && precedenceDomain_ == o.precedenceDomain_ && value_ == o.value_ &&
           hasPriority_ == o.hasPriority_;
  }

 private:
  std::string networkDomain_;
  std::string precedenceDomain_;
  int value_ = -1;
  bool hasPriority_ = false;
};

class ServicePackage {
 public:
  // One precedence level of a namespace. `order` ranks levels: a smaller
  // number is a higher precedence.
  struct MLPPPriorityData {
    int order = 0;
    int value = 0;
    std::string name;
    bool preemptive = true;
    // A level preempts a lower one, and only when it may preempt at all.
    bool canPreempt(const MLPPPriorityData& other) const { return preemptive && order < other.order; }
    // The level's name as menus show it.
    std::wstring getPriorityName() const { return std::wstring(name.begin(), name.end()); }
  };

  // The levels of one network domain and which values count as routine.
  struct MLPPNamespaceConfig {
    std::string networkDomain;
    std::vector<MLPPPriorityData> levels;
    int routineValue = 0;
    bool isRoutine(int value) const { return value == routineValue; }
    const MLPPPriorityData* find(int value) const;
  };

  // The user's own precedence limits: values up to (and including) this
  // routine threshold count as routine for the user.
  struct MLPPUserConfig {
    int maxRoutineValue = 0;
    int maxPrecedenceValue = 0;
    bool isRoutine(int value) const { return value <= maxRoutineValue; }
    int getRoutinePriority() const { return maxRoutineValue; }

    // The levels the user may call with, by value: filled from the user's
    // network domain when the client takes the package over.
    std::multimap<int, MLPPPriorityData> priorityMap;
    const std::multimap<int, MLPPPriorityData>& getPriorityMap() const { return priorityMap; }
    // The user's configured precedence: the highest the user may use.
    int getConfiguredPriority() const { return maxPrecedenceValue; }
    // True when the user may place no precedence call at all.
    bool isRoutine() const { return isRoutine(maxPrecedenceValue); }
  };

  // The emergency network's domain.
  static const char* const kEmergencyDomain;
  static bool isEmergencyDomain(const std::string& networkDomain);

  std::uint32_t getEnabledFeatures() const { return enabledFeatures_; }
  void setEnabledFeatures(std::uint32_t features) { enabledFeatures_ = features; }

  bool isSimRingEnabled() const { return simRingActive_ && simRingAllowed_; }
  void setSimRing(bool active, bool allowed) {
    simRingActive_ = active;
    simRingAllowed_ = allowed;
  }
  bool hasHotlineService() const { return hotline_; }
  void setHotlineService(bool hotline) { hotline_ = hotline; }
  bool askPresenceWatch() const { return presenceWatchOffered_ && presenceWatchUnset_; }
  void setPresenceWatch(bool offered, bool unset) {
    presenceWatchOffered_ = offered;
    presenceWatchUnset_ = unset;
  }
  // The buddy-list presence service, beside the feature bits.
  bool getHaveOldPresence() const { return haveOldPresence_; }
  void setHaveOldPresence(bool old) { haveOldPresence_ = old; }
  bool isMLPPEnabled() const { return mlpp_; }
  void setMLPPEnabled(bool enabled) { mlpp_ = enabled; }
  const std::wstring& getVoiceMailNumber() const { return voiceMailNumber_; }
  void setVoiceMailNumber(const std::wstring& number) { voiceMailNumber_ = number; }
  // The user's name as the service knows it; empty when it has none.
  const std::wstring& getUserDisplayName() const { return userDisplayName_; }
  void setUserDisplayName(const std::wstring& name) { userDisplayName_ = name; }
  // How many contacts, and of them friends, the user's directory may hold;
  // 0 when the package does not say (the directory's own limits hold).
  int getMaxContacts() const { return maxContacts_; }
  int getMaxFriends() const { return maxFriends_; }
  void setContactLimits(int maxContacts, int maxFriends) {
    maxContacts_ = maxContacts;
    maxFriends_ = maxFriends;
  }
  // How many parties the user's conference bridge takes, the user counted;
  // 0 when the package does not say.
  int getMaxConferencePorts() const { return maxConferencePorts_; }
  void setMaxConferencePorts(int ports) { maxConferencePorts_ = ports; }
  // The meet-me service: the conference numbers (a comma list, public
  // numbers and names) and the bridge's access code; empty when not given.
  const std::wstring& getConferenceNumbers() const { return conferenceNumbers_; }
  const std::wstring& getMeetMeAccessCode() const { return meetMeAccessCode_; }
  void setMeetMe(const std::wstring& conferenceNumbers, const std::wstring& accessCode) {
    conferenceNumbers_ = conferenceNumbers;
    meetMeAccessCode_ = accessCode;
  }
  // The park service: 1 and 4 leave the general lot out; 0 when the
  // package does not say.
  int getParkService() const { return parkService_; }
  void setParkService(int service) { parkService_ = service; }
  // The names of the VoIP modes (UTF-8) the mode indicator shows: the fixed
  // mode's, and the mobile mode's first and second.
  const std::string& getFixedModeText() const { return fixedModeText_; }
  const std::string& getMobileModeText() const { return mobileModeText_; }
  const std::string& getMobileModeText2() const { return mobileModeText2_; }
  void setModeTexts(const std::string& fixed, const std::string& mobile, const std::string& mobile2) {
    fixedModeText_ = fixed;
    mobileModeText_ = mobile;
    mobileModeText2_ = mobile2;
  }
  // The kinds of call pickup the user may use.
  struct CallPickupParams {
    bool group = true;
    bool directed = true;
    bool targeted = true;
  };
  const CallPickupParams& getCallPickupParams() const { return pickup_; }
  void setCallPickupParams(const CallPickupParams& pickup) { pickup_ = pickup; }
  const std::vector<std::string>& getAllowedVideoCodecs() const { return videoCodecs_; }
  void setAllowedVideoCodecs(const std::vector<std::string>& codecs) { videoCodecs_ = codecs; }
  // The spell-check dictionaries the service offers: name to base address
  // (the files are "<base>.dic" and "<base>.aff").
  const std::map<std::wstring, std::wstring>& getDictionaries() const { return dictionaries_; }
  void setDictionaries(const std::map<std::wstring, std::wstring>& dictionaries) { dictionaries_ = dictionaries; }

  // The feature records the client API reports with the package, each
  // field as the service provisions it (units are the service's).
  struct AdHocParams {
    int maxPorts = 0;
  };
  struct PresenceParams {
    bool autoPresence = false;
    bool autoPresenceOTP = false;
    bool enhancedAuthorizationNotSet = false;
    bool enhancedAuthorization = false;
    int autoPresenceInactiveTimer = 0;
    int buddiesPerClient = 0;
    int buddiesPerUser = 0;
  };
  struct SimRingParams {
    bool simRingMode = false;
    bool convergedMode = false;
    bool enabled = false;
  };
  struct VideoParams {
    bool videoUseH263Codec = false;
  };
  struct QoSParams {
    int qosSig = 0;
    int qosAudio = 0;
    int qosVideo = 0;
    int qos8021p = 0;
  };
  struct AccessRestrictParams {
    int accessLevel = 0;  // 0 full access, 1 hands-free disabled, 2 restricted
  };
  struct AddressBookParams {
    int maxEntries = 0;
  };
  struct CallParkParams {
    bool autoRetrieveParkedCalls = false;
    int autoRetrieveTimer = 0;
  };
  struct CLIDParams {
    bool namePrivacy = false;
    bool mediaPrivacy = false;
  };
  struct CollabParams {
    bool haveSendFile = false;
    bool haveTransferClipboard = false;
    bool haveSendWebPage = false;
    bool haveShareWhiteboard = false;
  };
  struct AllowedClientsParams {
    bool haveSoftphone = true;
    bool havePellinet = false;
    bool havePellinetSIP = false;
    bool haveMOC = false;
  };
  struct Records {
    AdHocParams adHoc;
    PresenceParams presence;
    PresenceParams presencePrefs;  // the package's second presence record
    SimRingParams simRing;
    VideoParams video;
    QoSParams qos;
    AccessRestrictParams accessRestrict;
    AddressBookParams addressBook;
    CallParkParams callPark;
    CLIDParams clid;
    CLIDParams clidPrefs;  // the second calling-line identification record
    CollabParams collab;
    AllowedClientsParams allowedClients;
    std::string serverUrl;  // UTF-8
    std::wstring chairPin;  // the meet-me chairperson's PIN: never traced
    std::wstring webCollabUrl;
    bool defaultPackage = false;
    bool voice = true;  // voice calls allowed
    bool videoAllowed = false;
    int videoBandwidthLimit = 0;  // 0 or less: no limit
    // The services that no bit of the feature word names.
    bool haveAdvScreening = false;
    bool haveQoS = false;
    bool haveAccessRestrict = false;
    bool haveAddressBook = false;
    bool haveAssistantSupport = false;
    bool haveCallWaitingDisable = false;
    bool haveCLID = false;
  };
  const Records& getRecords() const { return records_; }
  void setRecords(const Records& records) { records_ = records; }
  const AdHocParams& getAdHocParams() const { return records_.adHoc; }
  const PresenceParams& getPresenceParams() const { return records_.presence; }
  const PresenceParams& getPresencePrefs() const { return records_.presencePrefs; }
  const SimRingParams& getSimRingParams() const { return records_.simRing; }
  const VideoParams& getVideoParams() const { return records_.video; }
  const QoSParams& getQoSParams() const { return records_.qos; }
  const AccessRestrictParams& getAccessRestrictParams() const { return records_.accessRestrict; }
  const AddressBookParams& getAddressBookParams() const { return records_.addressBook; }
  const CallParkParams& getCallParkParams() const { return records_.callPark; }
  const CLIDParams& getCLIDParams() const { return records_.clid; }
  const CLIDParams& getCLIDPrefs() const { return records_.clidPrefs; }
  const CollabParams& getCollabParams() const { return records_.collab; }
  const AllowedClientsParams& getAllowedClientsParams() const { return records_.allowedClients; }
  const std::string& getServerUrl() const { return records_.serverUrl; }
  const std::wstring& getMeetMeChairPin() const { return records_.chairPin; }
  const std::wstring& getMeetMeWebCollabUrl() const { return records_.webCollabUrl; }
  bool isDefaultServicePackage() const { return records_.defaultPackage; }
  bool getHaveVoice() const { return records_.voice; }
  bool getHaveVideo() const { return records_.videoAllowed; }
  int getVideoBandwidthLimit() const { return records_.videoBandwidthLimit; }

  void addMLPPNamespace(const MLPPNamespaceConfig& config) { namespaces_[config.networkDomain] = config; }
  // False when the domain has no MLPP namespace.
  bool getMLPPNamespace(const std::string& networkDomain, MLPPNamespaceConfig& out) const;
  // False when the domain has no such level.
  bool getMlppPriorityData(int value, const std::string& networkDomain, MLPPPriorityData& out) const;
  const std::map<std::string, MLPPNamespaceConfig>& getMLPPNamespaces() const { return namespaces_; }
  const MLPPUserConfig& getMLPPUserConfig() const { return userConfig_; }
  void setMLPPUserConfig(const MLPPUserConfig& config) { userConfig_ = config; }

 private:
  std::uint32_t enabledFeatures_ = 0;
  std::string fixedModeText_;
  std::string mobileModeText_;
  std::string mobileModeText2_;
  int parkService_ = 0;
  CallPickupParams pickup_;
  bool simRingActive_ = false;
  bool simRingAllowed_ = false;
  bool hotline_ = false;
  bool presenceWatchOffered_ = false;
  bool presenceWatchUnset_ = false;
  bool haveOldPresence_ = false;
  bool mlpp_ = false;
  std::wstring voiceMailNumber_;
  std::wstring userDisplayName_;
  int maxContacts_ = 0;
  int maxFriends_ = 0;
  int maxConferencePorts_ = 0;
  std::wstring conferenceNumbers_;
  std::wstring meetMeAccessCode_;
  std::vector<std::string> videoCodecs_;
  std::map<std::wstring, std::wstring> dictionaries_;
  std::map<std::string, MLPPNamespaceConfig> namespaces_;
  MLPPUserConfig userConfig_;
  Records records_;
};

}  // namespace Net
}  // namespace VRQ
