#pragma once
// Watches the machine's network interfaces: the best local interface (the one
// of the default route, else the first interface that is up and not a
// loopback) and its MTU, and the system's suspend state. Changes reach the
// listeners as functors on the action queue the manager was made with.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"

namespace VRQ {

class ActionQueue;

class IpConnectivityManager {
 public:
  class IIpConnectivityEventHandler {
   public:
    virtual ~IIpConnectivityEventHandler() = default;
    // The route to the monitored destination changed.
    virtual void onRoutingInterfaceChanged() = 0;
    // The best local interface changed (also to none, an empty address).
    virtual void onBestInterfaceChanged() = 0;
  };

  struct Interface {
    std::wstring name;
    std::wstring address;  // dotted IPv4
    int mtu = 0;
    bool up = false;
    bool loopback = false;
    bool defaultRoute = false;
  };
  using InterfaceSource = std::function<std::vector<Interface>()>;

  // `queue` may be null: the listeners are then called at once. With
  // `watchSystem` the manager follows the system's changes from the start
  // (startMonitoring).
  explicit IpConnectivityManager(ActionQueue* queue, bool watchSystem = true);
  ~IpConnectivityManager();
  IpConnectivityManager(const IpConnectivityManager&) = delete;
  IpConnectivityManager& operator=(const IpConnectivityManager&) = delete;

  // The system's interfaces; tests and the network side may supply their own.
  static std::vector<Interface> systemInterfaces();
  void setInterfaceSource(InterfaceSource source);

  // The address of the best interface; empty when there is none.
  std::wstring getBestInterface();
  // The MTU of the interface with that address; 1500 when it is not known.
  int getMtuSizeForInterface(const std::wstring& address);
  // Reads the interfaces again; tells the listeners when the best one changed.
  void updateBestInterface();
  // The route to the service changed (from the network side).
  void onRoutingInterfaceChange();

  // Watches the system's address and route changes (netlink) on a thread of
  // its own until stopMonitoring or destruction; each change reads the
  // interfaces again and tells the listeners on the queue. False when the
  // system does not report changes.
  bool startMonitoring();
  void stopMonitoring();
  bool isMonitoring() const;

  void onSuspend();
  // Back from suspend: not suspended, and the interfaces read again.
  void onResume();
  bool isSuspended() const { return suspended_; }

  HandlerList<IIpConnectivityEventHandler> ipConnectivityEventHandlers_;

 private:
  void fire(void (IIpConnectivityEventHandler::*member)());
  void fireNow(void (IIpConnectivityEventHandler::*member)());
  std::wstring pickBest(const std::vector<Interface>& interfaces) const;

  class Monitor;
  void onSystemChange();

  ActionQueue* queue_;
  mutable std::mutex mutex_;  // the interface source and the best interface
  InterfaceSource source_;
  std::wstring best_;
  bool bestKnown_ = false;
  std::atomic<bool> suspended_{false};
  std::unique_ptr<Monitor> monitor_;
};

}  // namespace VRQ
