/*
 * Keeps the proxy list, the index of the active proxy, a location for each domain and the
 * connection switches as stored settings, and calls the handlers when storing reports a change.
 * Proxies and locations are kept as text lines and parsed anew on each read, so there is no second
 * copy to keep in step. The active location is not stored as such: it is looked up by the domain
 * of the active proxy. The last methods cache a location list per domain and report when its
 * content changes.
 */
#include "vrqdata/NetworkPrefs.h"

#include "FieldText.h"

#include <sstream>
#include <stdexcept>

#include <windows.h>

#include <algorithm>

#include "Misc/StringUtils.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Data {
namespace {

// Locations are kept one per line: domain, id and name separated by tabs.
std::map<std::wstring, LocationSelection> parseLocations(const std::vector<std::wstring>& lines) {
  // Lines without two tabs or with an id that is not a number are skipped, and a repeated domain
  // keeps its last line. The name is everything after the second tab, so a tab inside it survives.
  // The fields office, 7 and Room give the domain office with id 7 and name Room.
  std::map<std::wstring, LocationSelection> locations;
  for (const std::wstring& line : lines) {
    const std::size_t first = line.find(L'\t');
    const std::size_t second = first == std::wstring::npos ? first : line.find(L'\t', first + 1);
    if (second == std::wstring::npos) continue;
    long id = 0;
    if (!stringToLong(line.substr(first + 1, second - first - 1), &id)) continue;
    locations[line.substr(0, first)] = {static_cast<std::uint32_t>(id), line.substr(second + 1)};
  }
  return locations;
}

std::vector<std::wstring> formatLocations(const std::map<std::wstring, LocationSelection>& locations) {
  std::vector<std::wstring> lines;
  for (const auto& entry : locations) {
    lines.push_back(entry.first + L"\t" + std::to_wstring(entry.second.locationId) + L"\t" +
                    entry.second.locationString);
  }
  return lines;
}

}  // namespace

void NetworkPrefs::notifyChanged() {
  if (listenersEnabled()) networkPrefsHandlers_.callHandlers(&Prefs::INetworkPrefsHandler::onNetworkPrefsChanged);
}

void NetworkPrefs::notifyLocation() {
  if (!listenersEnabled()) return;
  // Both values are read back from the settings, so callers must store the new location before
  // they notify.
  const unsigned long id = getActiveLocationId();
  const std::wstring name = getActiveLocationString();
  locationHandlers_.callHandlers(&ILocationHandler::onLocationChanged, id, name);
}

// Lines that fail to parse are dropped, so a proxy index counts the readable entries and not the
// stored lines.
std::vector<NetworkConfig> NetworkPrefs::getProxies() const {
  std::vector<NetworkConfig> proxies;
  for (const std::wstring& line : getList("Proxies")) {
    NetworkConfig entry;
    if (NetworkConfig::deserialize(toCodePage(line, CP_UTF8), entry)) proxies.push_back(entry);
  }
  return proxies;
}

// A stored index outside the list reads as 0: with three proxies, both 3 and -1 give 0. An empty
// list gives 0 as well, so callers must check that there is a proxy before they index with the
// result.
int NetworkPrefs::getActiveProxy() const {
  const int active = getInt("ActiveProxy", 0);
  const int count = static_cast<int>(getProxies().size());
  return active >= 0 && active < count ? active : 0;
}

bool NetworkPrefs::updateActiveProxy(int index) {
  if (index < 0 || index >= static_cast<int>(getProxies().size())) return false;
  const int previous = getActiveProxy();
  if (previous == index) return true;
  // The index being left is kept for revertToBackupedProxy(). Choosing the active proxy again has
  // already returned above, so it cannot replace the backup with the active index itself.
  setInt("BackupProxy", previous);
  setInt("ActiveProxy", index);
  notifyChanged();
  return true;
}

void NetworkPrefs::revertToBackupedProxy() {
  if (!has("BackupProxy")) return;
  const int backup = getInt("BackupProxy", 0);
  // Removed before use, so one backup serves one revert only. The range test below covers a list
  // that has become shorter since.
  remove("BackupProxy");
  if (backup >= 0 && backup < static_cast<int>(getProxies().size()) && setInt("ActiveProxy", backup)) {
    notifyChanged();
  }
}

void NetworkPrefs::setNetworkPrefsValues(const std::vector<NetworkConfig>& proxies, int activeProxy,
                                         const std::map<std::wstring, LocationSelection>& locations,
                                         bool attemptReconnection, bool autoSignIn) {
  std::vector<std::wstring> lines;
  for (const NetworkConfig& entry : proxies) lines.push_back(fromUtf8(entry.serialize()));
  bool changed = setList("Proxies", lines);
  changed |= setInt("ActiveProxy", activeProxy);
  // The backup is an index into the previous list and could point to a different proxy in the new
  // one.
  changed |= remove("BackupProxy");
  const bool locationChanged = setList("Locations", formatLocations(locations));
  changed |= setBool("AttemptReconnection", attemptReconnection);
  changed |= setBool("AutoSignIn", autoSignIn);
  if (changed || locationChanged) notifyChanged();
  // Comes last, so location handlers find the new proxies, active index and locations all stored.
  if (locationChanged) notifyLocation();
}

std::wstring NetworkPrefs::getDefaultProxyAddr() const {
  const std::vector<NetworkConfig> proxies = getProxies();
  // The first entry flagged as default wins. Without such a flag the first entry is taken, and an
  // empty list gives an empty address.
  for (const NetworkConfig& entry : proxies) {
    if (entry.isDefault) return entry.proxyAddress;
  }
  return proxies.empty() ? std::wstring() : proxies.front().proxyAddress;
}

void NetworkPrefs::getMinMaxProxyPort(int& minPort, int& maxPort) const {
  minPort = kMinProxyPort;
  maxPort = kMaxProxyPort;
}

void NetworkPrefs::setDNSServer(const std::wstring& server) {
  if (setString("DNSServer", server)) notifyChanged();
}

void NetworkPrefs::setUseSRVRecords(bool use) {
  if (setBool("UseSRVRecords", use)) notifyChanged();
}

void NetworkPrefs::setAutoSignIn(bool autoSignIn) {
  if (setBool("AutoSignIn", autoSignIn)) notifyChanged();
}

void NetworkPrefs::setDisableCRLChecking(bool disable) {
  if (setBool("DisableCRLChecking", disable)) notifyChanged();
}

void NetworkPrefs::setForwardFromMobile(bool forward) {
  if (setBool("ForwardFromMobile", forward)) notifyChanged();
}

void NetworkPrefs::set3GPPSettings(bool use3gpp, bool akaAuth, const std::wstring& privateUserId,
                                   const SelfCleanWString& encryptionKey) {
  bool changed = setBool("Use3gppMode", use3gpp);
  changed |= setBool("UseAkaAuth", akaAuth);
  changed |= setString("PrivateUserId", privateUserId);
  // An empty key removes the stored secret instead of storing an empty one.
  changed |= encryptionKey.empty() ? remove("EncryptionKey") : setSecret("EncryptionKey", encryptionKey);
  if (changed) notifyChanged();
}

Settings3GPP NetworkPrefs::get3GPPSettings() const {
  Settings3GPP settings;
  settings.use3gpp = use3gppMode(true);
  settings.useAka = useAkaAuth(true);
  settings.privateUserId = getPrivateUserId();
  settings.encryptionKey = getEncryptionKey();
  settings.detectFirewall = detectFirewall(true);
  return settings;
}

// Unlike the overload above, this one also stores the firewall detection switch, under the same
// single notification.
void NetworkPrefs::set3GPPSettings(const Settings3GPP& settings) {
  bool changed = setBool("Use3gppMode", settings.use3gpp);
  changed |= setBool("UseAkaAuth", settings.useAka);
  changed |= setString("PrivateUserId", settings.privateUserId);
  changed |=
      settings.encryptionKey.empty() ? remove("EncryptionKey") : setSecret("EncryptionKey", settings.encryptionKey);
  changed |= setBool("DetectFirewall", settings.detectFirewall);
  if (changed) notifyChanged();
}

bool same3GPPSettings(const Settings3GPP& a, const Settings3GPP& b) {
  if (a.use3gpp != b.use3gpp) return false;
  // With 3GPP off on both sides the other fields have no say: settings with different keys still
  // count as the same.
  if (!a.use3gpp) return true;
  return a.detectFirewall == b.detectFirewall && a.privateUserId == b.privateUserId && a.useAka == b.useAka &&
         a.encryptionKey == b.encryptionKey;
}

int NetworkPrefs::getDefaultTLSPort() const { return KeswinIni::instance().getTLSPort(); }
int NetworkPrefs::getDefaultTCPPort() const { return KeswinIni::instance().getTCPPort(); }
int NetworkPrefs::getDefaultUDPPort() const { return KeswinIni::instance().getUDPPort(); }

void NetworkPrefs::setDetectFirewall(bool detect) {
  if (setBool("DetectFirewall", detect)) notifyChanged();
}

std::map<std::wstring, LocationSelection> NetworkPrefs::getLocations() const {
  return parseLocations(getList("Locations"));
}

std::uint32_t NetworkPrefs::getActiveLocationId() const {
  const std::vector<NetworkConfig> proxies = getProxies();
  // Needed before the lookup below: getActiveProxy() returns 0 for an empty list, and proxies[0]
  // would then be out of bounds.
  if (proxies.empty()) return LocationSelection::kNoLocation;
  const auto locations = getLocations();
  const auto it = locations.find(proxies[static_cast<std::size_t>(getActiveProxy())].domain);
  return it == locations.end() ? LocationSelection::kNoLocation : it->second.locationId;
}

std::wstring NetworkPrefs::getActiveLocationString() const {
  const std::vector<NetworkConfig> proxies = getProxies();
  if (proxies.empty()) return std::wstring();
  const auto locations = getLocations();
  const auto it = locations.find(proxies[static_cast<std::size_t>(getActiveProxy())].domain);
  return it == locations.end() ? std::wstring() : it->second.locationString;
}

bool NetworkPrefs::isActiveLocationIdValid() const { return getActiveLocationId() != LocationSelection::kNoLocation; }

// Replaces the entry of this domain and keeps the others. The argument changed is overwritten, not
// combined with its earlier value.
void NetworkPrefs::setLocation(const std::wstring& domain, const LocationSelection& selection, bool& changed) {
  auto locations = getLocations();
  locations[domain] = selection;
  changed = setList("Locations", formatLocations(locations));
}

// The location is stored under the active proxy's domain, so proxies with the same domain share
// it. Without a proxy nothing is stored.
void NetworkPrefs::setActiveLocationId(std::uint32_t id, const std::wstring& locationString) {
  const std::vector<NetworkConfig> proxies = getProxies();
  if (proxies.empty()) return;
  bool changed = false;
  setLocation(proxies[static_cast<std::size_t>(getActiveProxy())].domain, {id, locationString}, changed);
  if (changed) notifyLocation();
}

void NetworkPrefs::setActiveLocationToOther() { setActiveLocationId(kOtherLocationId, L"Other"); }

// The domain is part of the key, so each domain has a cache of its own; without a proxy the key is
// the bare prefix.
std::string NetworkPrefs::activeDomainKey(const char* prefix) const {
  const std::vector<NetworkConfig> proxies = getProxies();
  const std::wstring domain =
      proxies.empty() ? std::wstring() : proxies[static_cast<std::size_t>(getActiveProxy())].domain;
  return std::string(prefix) + toCodePage(domain, CP_UTF8);
}

// One location a line: id, parent id and the name, tab-separated.

// A first line "@" and the list's time stamp.

VRQ::Net::Opi::LocationInfo NetworkPrefs::getActiveCachedLocationInfo() const {
  VRQ::Net::Opi::LocationInfo locations;
  // A cache that was not stored yet reads as empty text, and the loop then adds no locations.
  std::istringstream in(getNarrow(activeDomainKey("LocationCache.").c_str(), ""));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '@') {
      try {
        locations.setTimestamp(std::stoull(line.substr(1)));
      } catch (const std::exception&) {
        // A damaged stamp reads as none.
      }
      continue;
    }
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) continue;  // a damaged line is left out, the others kept
    try {
      const unsigned long id = std::stoul(line.substr(0, first));
      const unsigned long parent = std::stoul(line.substr(first + 1, second - first - 1));
      // Where unsigned long has 64 bits, stoul accepts more than the casts below can hold:
      // 4294967296 would turn into id 0.
      if (id > 0xFFFFFFFFul || parent > 0xFFFFFFFFul) continue;
      locations.addLocation(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(parent),
                            unescapeField(line.substr(second + 1)));
    } catch (const std::exception&) {
      continue;
    }
  }
  return locations;
}

void NetworkPrefs::setActiveCachedLocationInfo(const VRQ::Net::Opi::LocationInfo& locations) {
  std::string data = "@" + std::to_string(locations.getTimestamp()) + '\n';
  for (const auto& l : locations.getLocations())
    data += std::to_string(l.id) + '\t' + std::to_string(l.parentId) + '\t' + escapeField(l.name) + '\n';
  // Read before setNarrow() overwrites it, as the comparison below needs the old list.
  const VRQ::Net::Opi::LocationInfo before = getActiveCachedLocationInfo();
  setNarrow(activeDomainKey("LocationCache.").c_str(), data);
  // A new stamp over the same locations is no news to anyone.
  if (locations == before || !listenersEnabled()) return;
  // A location chosen from the old list that the new one lacks is to be
  // chosen again; without any choice the handlers see that for themselves.
  const std::uint32_t active = getActiveLocationId();
  // True only for a real choice that is gone: with active id 7 and a new list without 7, the
  // user's choice has to be made again. kNoLocation and kOtherLocationId give false.
  const bool choose =
      active != LocationSelection::kNoLocation && active != kOtherLocationId && locations.find(active) == nullptr;
  locationHandlers_.callHandlers(&ILocationHandler::onLocationListUpdated, choose);
}

}  // namespace Data
}  // namespace VRQ
