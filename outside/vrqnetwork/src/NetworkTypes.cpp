// Value types of the library and the destructors of its listener interfaces.

#include <ostream>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/IDNSListener.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/Listeners.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqnetwork/NetworkBackend.h"
#include "vrqnetwork/PresenceListeners.h"
#include "vrqnetwork/PresenceStatusInfo.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Net {

// These are objects with constructors, so an initialiser of a static object in another file must
// not rely on them being ready yet.
const std::wstring PresenceStatusInfo::Note_Available_ = L"Available";
const std::wstring PresenceStatusInfo::Note_Away_ = L"Away";
const std::wstring PresenceStatusInfo::Note_Busy_ = L"Busy";
const std::wstring PresenceStatusInfo::Note_DND_ = L"Do Not Disturb";
const std::wstring PresenceStatusInfo::Note_OnThePhone_ = L"On the Phone";
const std::wstring PresenceStatusInfo::Note_Inactive_ = L"Inactive";
const std::wstring PresenceStatusInfo::Note_Roaming_ = L"Roaming";
const std::wstring PresenceStatusInfo::Note_NotConnected_ = L"Not Connected";
const std::wstring PresenceStatusInfo::Note_Offline_ = L"Offline";
const std::wstring PresenceStatusInfo::Note_PendingAuthorization_ = L"Pending Authorization";
const std::wstring PresenceStatusInfo::Note_NotConnectedForbidden_ = L"Not Connected (Forbidden)";

// Notes are compared as exact text, so "away" and "Away" make two statuses different, as does a
// change of device type alone.
bool PresenceStatusInfo::operator==(const PresenceStatusInfo& o) const {
  return presenceState_ == o.presenceState_ && note_ == o.note_ && permanent_ == o.permanent_ &&
         automaticPresence_ == o.automaticPresence_ && deviceType_ == o.deviceType_ &&
         serviceDescription_ == o.serviceDescription_;
}

// The operator<< overloads of this namespace hide those of VRQ from plain lookup, and a standard
// string argument does not lead there either. The using-declaration in the body makes them visible
// again.
std::ostream& operator<<(std::ostream& os, const PresenceStatusInfo& status) {
  using ::VRQ::operator<<;
  return os << "state=" << status.getPresenceState() << " note=" << status.getNote()
            << (status.isPermanent() ? " permanent" : "");
}

const char* disconnectReasonName(int reason) {
  // The position is the reason's number, so a new reason needs its name at the matching place.
  // With eleven names, 10 gives "ModeChange" and 11 the fallback text.
  static const char* const names[] = {"Timeout",
                                      "Manual",
                                      "InvalidIP",
                                      "AlreadyDisconnected",
                                      "Quitting",
                                      "ConvergedForcedLogout",
                                      "ConvergedForcedLogoutOnError",
                                      "ReLogin",
                                      "ConvergedForcedLogoutOnActiveCalls",
                                      "ReLoginPermMoved",
                                      "ModeChange"};
  // The bound comes from the table itself and follows when a name is added.
  if (reason < 0 || reason >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "undefined disconnect reason";
  return names[reason];
}

std::ostream& operator<<(std::ostream& os, const IConnectivityHandler::ConnectionEvent& event) {
  using ::VRQ::operator<<;
  return os << "phase=" << event.phase << " status=" << event.status << " responseCode=" << event.responseCode
            << " reason=" << event.reasonText;
}

// An unset secret prints as nothing and a set one as asterisks, so a log still tells whether it
// was configured. A new secret field of ProxyInfo needs the same treatment here.
std::ostream& operator<<(std::ostream& os, const ProxyInfo& info) {
  using ::VRQ::operator<<;
  // Secrets show only as "***", whatever their length, so not even that leaks.
  os << "ProxyInfo[domain=" << info.domain << " user=" << info.sipUserName
     << " password=" << (info.password.empty() ? "" : "***")
     << " encryptionKey=" << (info.encryptionKey.empty() ? "" : "***")
     << " srtpMasterKey=" << (info.srtpMasterKeyAndSalt.empty() ? "" : "***") << " proxy=" << info.proxyAddress
     << " ports(tls/tcp/udp)=" << info.tlsPort << "/" << info.tcpPort << "/" << info.udpPort
     << " local=" << info.localAddress << " mtu=" << info.mtu << " location=" << info.locationId
     << " lang=" << info.language << "_" << info.country << " agent=" << info.userAgent
     << " preferredId=" << info.preferredIdentity << " rls=" << info.rlsSubscriptionURI << "]";
  return os;
}

namespace Opi {

const std::wstring LocationInfo::otherLocation_ = L"Other";

// Ids are not checked for duplicates here. readUser() in Scenario.cpp checks with find() before it
// adds, and any other caller has to do the same if ids are to stay unique.
void LocationInfo::addLocation(std::uint32_t id, std::uint32_t parentId, const std::string& name) {
  locations_.push_back(Location{id, parentId, name});
}

// Returns the first entry with this id, or null. The pointer leads into locations_, so do not keep
// it across a call of addLocation().
const LocationInfo::Location* LocationInfo::find(std::uint32_t id) const {
  for (const auto& l : locations_)
    if (l.id == id) return &l;
  return nullptr;
}

// Gives the direct children only, in the order they were added; a caller that wants the whole
// subtree has to ask again for each id. An unknown parent gives an empty list.
std::vector<std::uint32_t> LocationInfo::children(std::uint32_t parentId) const {
  std::vector<std::uint32_t> ids;
  for (const auto& l : locations_)
    if (l.parentId == parentId) ids.push_back(l.id);
  return ids;
}

}  // namespace Opi

const char* const ServicePackage::kEmergencyDomain = "esnet";

// Ignores case, so "ESNET" counts as the emergency domain too.
bool ServicePackage::isEmergencyDomain(const std::string& networkDomain) {
  return equalsIgnoreCase(networkDomain, kEmergencyDomain);
}

// Matches the level's value, not its position in the list. The first match wins, and the pointer
// is valid only while levels stays unchanged.
const ServicePackage::MLPPPriorityData* ServicePackage::MLPPNamespaceConfig::find(int value) const {
  for (const auto& level : levels)
    if (level.value == value) return &level;
  return nullptr;
}

// Copies the configuration out, so the caller's copy does not depend on the package afterwards. On
// false, out keeps what it held before.
bool ServicePackage::getMLPPNamespace(const std::string& networkDomain, MLPPNamespaceConfig& out) const {
  auto it = namespaces_.find(networkDomain);
  if (it == namespaces_.end()) return false;
  out = it->second;
  return true;
}

// False covers two cases, an unknown domain and a known domain without a level of this value; out
// is untouched in both.
bool ServicePackage::getMlppPriorityData(int value, const std::string& networkDomain, MLPPPriorityData& out) const {
  auto it = namespaces_.find(networkDomain);
  if (it == namespaces_.end()) return false;
  const MLPPPriorityData* level = it->second.find(value);
  if (level == nullptr) return false;
  out = *level;
  return true;
}

IConnectivityHandler::~IConnectivityHandler() = default;
IDNSListener::~IDNSListener() = default;
IRedirectHandler::~IRedirectHandler() = default;
IAssociatedURIHandler::~IAssociatedURIHandler() = default;
IXCAPUIListener::~IXCAPUIListener() = default;
IXCAPPermPresenceListener::~IXCAPPermPresenceListener() = default;
IMWIHandler::~IMWIHandler() = default;
IPCTRHandler::~IPCTRHandler() = default;
ISipMessageLogger::~ISipMessageLogger() = default;
NetworkBackend::~NetworkBackend() = default;
NetworkBackend::Events::~Events() = default;
namespace ServicePackages {
INotifyHandler::~INotifyHandler() = default;
INetPresenceChangeHandler::~INetPresenceChangeHandler() = default;

// Breaks a batch into single onPresenceChange() calls, in the order of the batch. An empty batch
// makes no call.
void INetPresenceChangeHandler::onPresenceChanges(const std::vector<PresenceChange>& changes) {
  for (const PresenceChange& change : changes) onPresenceChange(change);
}
IServicePackageListener::~IServicePackageListener() = default;
}  // namespace ServicePackages

}  // namespace Net
}  // namespace VRQ
