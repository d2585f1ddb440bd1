#pragma once
// One server entry being added or edited: the working copy, and the checks
// an entry passes before it goes back to the network page (a proxy address,
// no second entry with that address, ports in range, a domain).

#include <string>
#include <vector>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/NetworkConfig.h"

namespace VRQ {
namespace Controller {

// What the caller hands the dialog: the entry to edit (or a new one with
// its defaults) and every entry of the list, that one included.
struct NetworkConfigData {
  Data::NetworkConfig entry;
  std::vector<Data::NetworkConfig> configs;
};

class NetworkConfigController : public IController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::networkConfigWindowID;

  // `data` may be null: nothing is written back then.
  explicit NetworkConfigController(NetworkConfigData* data);
  ~NetworkConfigController() override;

  void viewAttached() override;
  void viewDetached() override;

  Data::NetworkConfig getNetworkConfig() const { return entry_; }
  bool isNewEntry() const { return newEntry_; }
  // Another entry has exactly this address (the comparison is exact).
  bool addressExists(const std::wstring& address) const;
  // Checks the entry, telling the user the first fault; an accepted entry
  // becomes the working one and the caller's.
  bool setNetworkConfig(const Data::NetworkConfig& entry);

 private:
  void refuse(const std::wstring& text, const std::wstring& title);

  NetworkConfigData* data_;
  Data::NetworkConfig entry_;
  bool newEntry_ = true;
  std::wstring previousAddress_;
  std::vector<Data::NetworkConfig> existing_;
};

}  // namespace Controller
}  // namespace VRQ
