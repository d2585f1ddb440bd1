/*
 * Turns one proxy entry into a single line of tab-separated UTF-8 text and back. serialize()
 * writes nine fields in a fixed order and deserialize() reads them by position, so the two must
 * change together. Text fields lose their tabs and line breaks on writing, since a stray tab would
 * shift the fields after it.
 */
#include "vrqdata/NetworkConfig.h"

#include <windows.h>

#include <vector>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace {

// Fields are separated by tabs; a tab or line break inside a text is a blank.
std::string field(const std::wstring& text) {
  std::string out = toCodePage(text, CP_UTF8);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// Accepts -1 up to 65535 * 16 = 1048560 and leaves value untouched on failure. The bounds are
// checked before the cast, so narrowing to int loses nothing.
bool number(const std::string& text, int& value) {
  long parsed = 0;
  if (!stringToLong(text, &parsed) || parsed < -1 || parsed > 65535 * 16) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

bool NetworkConfig::operator==(const NetworkConfig& other) const {
  return name == other.name && proxyAddress == other.proxyAddress && domain == other.domain &&
         udpPort == other.udpPort && tcpPort == other.tcpPort && tlsPort == other.tlsPort &&
         firewallKeepAliveTimer == other.firewallKeepAliveTimer && isDefault == other.isDefault &&
         firewallDetected == other.firewallDetected;
}

std::string NetworkConfig::serialize() const {
  return field(name) + '\t' + field(proxyAddress) + '\t' + field(domain) + '\t' + std::to_string(udpPort) + '\t' +
         std::to_string(tcpPort) + '\t' + std::to_string(tlsPort) + '\t' + std::to_string(firewallKeepAliveTimer) +
         '\t' + (isDefault ? "1" : "0") + '\t' + (firewallDetected ? "1" : "0");
}

bool NetworkConfig::deserialize(const std::string& text, NetworkConfig& entry) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = text.find('\t', start);
    fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // Eight fields, without the one for firewallDetected, are accepted too; the flag then reads as
  // false.
  if (fields.size() != 8 && fields.size() != 9) return false;
  // Filled apart and copied to entry at the end, so a bad number leaves the caller's entry as it
  // was.
  NetworkConfig read;
  read.name = fromUtf8(fields[0]);
  read.proxyAddress = fromUtf8(fields[1]);
  read.domain = fromUtf8(fields[2]);
  if (!number(fields[3], read.udpPort) || !number(fields[4], read.tcpPort) || !number(fields[5], read.tlsPort) ||
      !number(fields[6], read.firewallKeepAliveTimer)) {
    return false;
  }
  read.isDefault = fields[7] == "1";
  read.firewallDetected = fields.size() == 9 && fields[8] == "1";
  entry = read;
  return true;
}

}  // namespace Data
}  // namespace VRQ
