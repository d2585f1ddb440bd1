#pragma once
// One server entry of the network preferences, and the location chosen for a
// domain.

#include <cstdint>
#include <string>

namespace VRQ {
namespace Data {

struct NetworkConfig {
  std::wstring name;
  std::wstring proxyAddress;
  std::wstring domain;
  int udpPort = -1;
  int tcpPort = -1;
  int tlsPort = -1;
  int firewallKeepAliveTimer = 150;
  bool isDefault = false;
  // A firewall or NAT was found between the PC and this proxy: the
  // keep-alive timer applies.
  bool firewallDetected = false;

  bool operator==(const NetworkConfig& other) const;
  bool operator!=(const NetworkConfig& other) const { return !(*this == other); }
  // One line of text and back; false for a line that is not an entry. Lines
  // stored before the firewall flag existed read with the flag clear.
  std::string serialize() const;
  static bool deserialize(const std::string& text, NetworkConfig& entry);
};

struct LocationSelection {
  static constexpr std::uint32_t kNoLocation = 0xFFFFFFFFu;
  std::uint32_t locationId = kNoLocation;
  std::wstring locationString;

  bool operator==(const LocationSelection& other) const {
    return locationId == other.locationId && locationString == other.locationString;
  }
};

}  // namespace Data
}  // namespace VRQ
