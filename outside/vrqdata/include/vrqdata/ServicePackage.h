#pragma once
// The service package the service sends after sign-in: the features of the
// account and the values that come with them.

#include <cstdint>
#include <cwchar>
#include <map>
#include <string>

#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Data {

class ServicePackage {
 public:
  // Bits of the feature word (those of the enabled features). These are the
  // only names of the bits: every gate in the client tests one of them.
  enum Feature : std::uint32_t {
    CallPark = 0x00000001u,           // bit 0: parking and retrieving calls
    AssistantConsole = 0x00000002u,   // bit 1
    Chat = 0x00000004u,               // bit 2: chat rooms
    Routes = 0x00000008u,             // bit 3
    SoftwareUpdate = 0x00000010u,     // bit 4
    InstantMessaging = 0x00000020u,   // bit 5
    SendFile = 0x00000040u,           // bit 6
    ShareWhiteboard = 0x00000080u,    // bit 7
    TransferClipboard = 0x00000100u,  // bit 8
    SendWebPage = 0x00000200u,        // bit 9: web-page push
    ParkedCallShare = 0x00000400u,    // bit 10: the parked-calls window's share button
    DeskPhone = 0x00000800u,          // bit 11
    VoiceMail = 0x00001000u,          // bit 12
    Presence = 0x00002000u,           // bit 13: presence and the presence lists
    AdHocConference = 0x00004000u,    // bit 14
    DoNotDisturb = 0x00008000u,       // bit 15
    AttendedUsers = 0x00010000u,      // bit 16: the users an assistant attends
    Precedence = 0x00040000u,         // bit 18: MLPP call precedence
    NetworkPresence = 0x00080000u,    // bit 19
    MeetMe = 0x00100000u,             // bit 20: the meet-me conference bridge
    Sms = 0x00200000u,                // bit 21
    CallPickup = 0x00400000u,         // bit 22
    Calls = 0x00800000u,              // bit 23: the soft phone
    Video = 0x01000000u,              // bit 24: video in calls
    PresenceWatchers = 0x02000000u,   // bit 25
    TypingIndication = 0x04000000u,   // bit 26
    // Any of these offers the sharing menus and buttons.
    Sharing = ShareWhiteboard | TransferClipboard | SendWebPage,
    // Sharing with file sending: what a trusted contact may do.
    Collaboration = SendFile | Sharing,
  };

  ServicePackage() = default;
  ServicePackage(std::uint32_t features, bool received) : features_(features), received_(received) {}

  std::uint32_t getFeatures() const { return features_; }
  bool hasFeature(std::uint32_t feature) const { return (features_ & feature) != 0; }
  // False for the placeholder kept until the service sends the package.
  bool isReceived() const { return received_; }
  // The package's records as the service sent them (the client API hands
  // them on).
  const VRQ::Net::ServicePackage::Records& getRecords() const { return records_; }
  void setRecords(const VRQ::Net::ServicePackage::Records& records) { records_ = records; }
  bool getHaveOldPresence() const { return haveOldPresence_; }
  void setHaveOldPresence(bool old) { haveOldPresence_ = old; }

  // The collaborations the user may start with a party.
  struct CollabParams {
    bool haveSendFile = false;
    bool haveTransferClipboard = false;
    bool haveSendWebPage = false;
    bool haveShareWhiteboard = false;
  };
  CollabParams getCollabParams() const;
  // The clients the user may use: the softphone (calls) and instant messages.
  bool haveSoftphone() const { return hasFeature(Calls); }
  bool haveInstantMessage() const { return hasFeature(InstantMessaging); }
  // Non-zero offers SMS.
  std::uint32_t getSms() const { return features_ & Sms; }
  // Precedence (MLPP) and the user's own precedence limits.
  bool isMLPPEnabled() const { return mlpp_; }
  void setMLPPEnabled(bool enabled) { mlpp_ = enabled; }
  const VRQ::Net::ServicePackage::MLPPUserConfig& getMLPPUserConfig() const { return mlppUserConfig_; }
  void setMLPPUserConfig(const VRQ::Net::ServicePackage::MLPPUserConfig& config) { mlppUserConfig_ = config; }
  // The precedence namespaces by network domain; false when the domain has none.
  void addMLPPNamespace(const VRQ::Net::ServicePackage::MLPPNamespaceConfig& config) {
    mlppNamespaces_[config.networkDomain] = config;
  }
  bool getMLPPNamespace(const std::string& networkDomain, VRQ::Net::ServicePackage::MLPPNamespaceConfig& out) const {
    const auto it = mlppNamespaces_.find(networkDomain);
    if (it == mlppNamespaces_.end()) return false;
    out = it->second;
    return true;
  }
  // One level of a domain's namespace; false when the domain has no such level.
  bool getMlppPriorityData(int value, const std::string& networkDomain,
                           VRQ::Net::ServicePackage::MLPPPriorityData& out) const {
    const auto it = mlppNamespaces_.find(networkDomain);
    if (it == mlppNamespaces_.end()) return false;
    const VRQ::Net::ServicePackage::MLPPPriorityData* level = it->second.find(value);
    if (level == nullptr) return false;
    out = *level;
    return true;
  }
  static bool isEmergencyDomain(const std::string& networkDomain) {
    return VRQ::Net::ServicePackage::isEmergencyDomain(networkDomain);
  }
  // A new call is refused while the user is on another call.
  bool isBusyOnCall() const { return busyOnCall_; }
  void setBusyOnCall(bool busy) { busyOnCall_ = busy; }

  // The names of the values that are written and read in more than one place.
  static constexpr const wchar_t* kConferenceNumbers = L"ConferenceNumbers";
  static constexpr const wchar_t* kBridgeNumbers = L"BridgeNumbers";
  static constexpr const wchar_t* kParkService = L"ParkService";

  // The meet-me conference's numbers and its bridge's access codes.
  std::wstring getConferenceNumbers() const { return getValue(kConferenceNumbers); }
  std::wstring getBridgeNumbers() const { return getValue(kBridgeNumbers); }
  // The park service number (1 and 4: no general lot); 0 when absent.
  int getParkService() const { return valueNumber(kParkService); }
  // The bandwidth video may use, in kbit/s; 0 or less: no limit.
  int getVideoBandwidthLimit() const { return valueNumber(L"VideoBandwidthLimit"); }
  // The service's default package, sent while the account has none of its own.
  bool isDefaultServicePackage() const { return valueNumber(L"DefaultServicePackage") != 0; }
  // The call pickup kinds the user may use.
  bool groupCallPickupAllowed() const { return valueNumber(L"GroupPickup") != 0; }
  bool directedCallPickupAllowed() const { return valueNumber(L"DirectedPickup") != 0; }
  bool targetedCallPickupAllowed() const { return valueNumber(L"TargetedPickup") != 0; }

  // The presence records: what the service allows (the parameters) and the
  // defaults it gives; the package carries them when it offers presence.
  bool havePresence() const { return hasFeature(Presence); }
  const VRQ::Net::ServicePackage::PresenceParams& getPresenceParams() const { return presenceParams_; }
  const VRQ::Net::ServicePackage::PresenceParams& getPresencePrefs() const { return presencePrefs_; }
  void setPresenceRecords(const VRQ::Net::ServicePackage::PresenceParams& params,
                          const VRQ::Net::ServicePackage::PresenceParams& defaults) {
    presenceParams_ = params;
    presencePrefs_ = defaults;
  }
  // The other party may be told that the user types.
  bool haveTypingNotifications() const { return hasFeature(TypingIndication); }

  // Further values of the package by name; empty when absent.
  std::wstring getValue(const std::wstring& name) const;
  void setValue(const std::wstring& name, const std::wstring& value) { values_[name] = value; }
  // A value that is a flag: "1" or "true" in any of its usual spellings.
  bool valueFlag(const std::wstring& name) const {
    const std::wstring value = getValue(name);
    return value == L"1" || value == L"true" || value == L"TRUE" || value == L"True";
  }
  // The user is anonymous to others, which a chat room would betray.
  bool isPrivacyEnabled() const { return valueFlag(L"Privacy"); }
  // The park service: 1 and 4 leave the general lot, and the retrieval of a
  // call by its code, out; 0 when the package does not say.
  int parkService() const { return getParkService(); }

 private:
  int valueNumber(const std::wstring& name) const {
    const std::wstring value = getValue(name);
    return value.empty() ? 0 : static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
  }

  std::uint32_t features_ = 0;
  bool received_ = false;
  VRQ::Net::ServicePackage::Records records_;
  bool haveOldPresence_ = false;
  bool mlpp_ = false;
  VRQ::Net::ServicePackage::MLPPUserConfig mlppUserConfig_;
  std::map<std::string, VRQ::Net::ServicePackage::MLPPNamespaceConfig> mlppNamespaces_;
  bool busyOnCall_ = false;
  VRQ::Net::ServicePackage::PresenceParams presenceParams_;
  VRQ::Net::ServicePackage::PresenceParams presencePrefs_;
  std::map<std::wstring, std::wstring> values_;
};

}  // namespace Data
}  // namespace VRQ
