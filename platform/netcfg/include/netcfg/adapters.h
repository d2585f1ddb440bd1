#pragma once
// The network adapters the network configuration binds components to: the
// machine's interfaces (read only), unless a test lists its own.

#include <string>
#include <vector>

namespace win {

struct NetAdapter {
  std::wstring id;           // the adapter's component id
  std::wstring displayName;
  std::wstring kind;         // "ethernet", "loopback", "wireless", ...
};

// Kept in the per-user data folder ("network-adapters"), so that every
// process of the user sees them. Empty: the machine's interfaces again.
void setNetworkAdapters(const std::vector<NetAdapter>& adapters);
std::vector<NetAdapter> networkAdapters();

// The Windows folder's driver store, where driver packages are kept
// ("System32/DriverStore/FileRepository"), and its inf folder ("inf").
std::string driverStoreFolder();
std::string infFolder();
// The driver store's inf that installs the component (empty: none).
std::string driverStoreEntryOf(const std::wstring& componentId);

}  // namespace win
