#pragma once
// What the controller uses of the machine's network interfaces (the misc
// library's IP connectivity manager): the best interface and its MTU, the
// system's suspend state and the destination watched for reachability.

#include <string>

namespace VRQ {
namespace Controller {

class IpConnectivity {
 public:
  virtual ~IpConnectivity();
  virtual std::wstring getBestInterface() { return bestInterface; }
  virtual int getMtuSizeForInterface(const std::wstring& /*address*/) { return mtu; }
  virtual bool isSuspended() { return suspended; }
  virtual void setMonitoredDestination(const std::wstring& address) { monitoredDestination = address; }
  virtual void updateBestInterface() { ++bestInterfaceUpdates; }

  std::wstring bestInterface = L"192.168.1.20";
  int mtu = 1500;
  bool suspended = false;
  std::wstring monitoredDestination;
  int bestInterfaceUpdates = 0;
};

}  // namespace Controller
}  // namespace VRQ
