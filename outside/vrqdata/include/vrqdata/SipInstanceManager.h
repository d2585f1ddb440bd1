#pragma once
// The SIP instances of the user's account: this client's own (activated with
// its instance id at start-up) and those of the user's other devices that
// the service reports.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class ISipInstancesListener {
 public:
  virtual ~ISipInstancesListener() = default;
  virtual void onSipInstancesChanged() = 0;
};

class SipInstanceManager {
 public:
  static SipInstanceManager& instance();

  void activate(const std::wstring& ownInstanceId);
  void deactivate();
  bool isActive() const;
  std::wstring getOwnInstance() const;

  // From the network side: the other instances of the account.
  void setInstances(const std::vector<std::wstring>& instances);
  std::vector<std::wstring> getInstances() const;

  HandlerList<ISipInstancesListener> sipInstancesListeners_;

 private:
  mutable std::mutex mutex_;
  bool active_ = false;
  std::wstring own_;
  std::vector<std::wstring> instances_;
};

}  // namespace Data
}  // namespace VRQ
