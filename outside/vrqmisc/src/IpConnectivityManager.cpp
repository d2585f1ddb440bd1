/*
 * Finds the local IPv4 address that traffic is likely to use and tells the registered handlers
 * when it changes. A monitor thread sleeps on a netlink socket; each message makes it read the
 * interfaces again, compare the best address with the cached one and fire the events. With an
 * action queue the handlers are called through the queue, without one directly on the thread that
 * noticed the change. The mutex guards the interface source and the cached address and is released
 * before events are fired.
 */
#include "vrqmisc/IpConnectivityManager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace {

constexpr int kDefaultMtu = 1500;

// Names of the interfaces with an IPv4 default route: the kernel prints the destination in hex,
// and all zeros means the default. If the table cannot be read the set is empty, and pickBest
// falls back to the first usable interface.
std::set<std::string> defaultRouteInterfaces() {
  std::set<std::string> names;
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // the heading
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string name, destination, gateway;
    if (fields >> name >> destination >> gateway && destination == "00000000") names.insert(name);
  }
  return names;
}

int interfaceMtu(const char* name) {
  // The ioctl needs some socket to go through; this one is never connected.
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  ifreq request{};
  // The request starts zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
  // terminated.
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  const int mtu = ::ioctl(fd, SIOCGIFMTU, &request) == 0 ? request.ifr_mtu : 0;
  ::close(fd);
  // 0 stands for unknown; getMtuSizeForInterface then answers with the default.
  return mtu;
}

}  // namespace

// The netlink watcher: a socket subscribed to link, address and route
// changes, and a pipe that wakes the thread to stop.
class IpConnectivityManager::Monitor {
 public:
  explicit Monitor(IpConnectivityManager& owner) : owner_(owner) {}
  ~Monitor() { stop(); }

  // The thread starts last, once the socket and the pipe it polls both exist. A failure before
  // that leaves no descriptor open.
  bool start() {
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) return false;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
      closeAll();
      return false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
  }

  // The byte ends the endless poll. The join has to come before closeAll, or the thread could poll
  // descriptors that are already closed. Must not run on the monitor thread, which cannot join
  // itself. Without a thread it only closes what is open.
  void stop() {
    if (thread_.joinable()) {
      const char byte = 0;
      (void)!::write(wake_[1], &byte, 1);
      thread_.join();
    }
    closeAll();
  }

 private:
  void run() {
    pthread_setname_np(pthread_self(), "IpConnectivity");
    char buffer[8192];
    while (true) {
      pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // Looked at before the socket, so a stop is obeyed even while network messages keep
      // arriving.
      if ((fds[1].revents & POLLIN) != 0) return;
      if ((fds[0].revents & POLLIN) == 0) continue;
      // What changed does not matter: the interfaces are read again.
      if (::recv(socket_, buffer, sizeof(buffer), 0) > 0) owner_.onSystemChange();
    }
  }

  void closeAll() {
    for (int* fd : {&socket_, &wake_[0], &wake_[1]}) {
      // Setting each descriptor to -1 makes a second call do nothing, as when the destructor
      // follows a failed start.
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  IpConnectivityManager& owner_;
  int socket_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
};

IpConnectivityManager::IpConnectivityManager(ActionQueue* queue, bool watchSystem)
    : queue_(queue), source_(&systemInterfaces) {
  if (watchSystem && !startMonitoring()) VRQ_TRACE_ERROR("The system's network changes cannot be followed");
}

IpConnectivityManager::~IpConnectivityManager() { stopMonitoring(); }

bool IpConnectivityManager::startMonitoring() {
  if (monitor_) return true;
  auto monitor = std::make_unique<Monitor>(*this);
  // The monitor is kept only after a successful start, so isMonitoring tells the truth and a later
  // call can try again.
  if (!monitor->start()) return false;
  monitor_ = std::move(monitor);
  return true;
}

void IpConnectivityManager::stopMonitoring() { monitor_.reset(); }

bool IpConnectivityManager::isMonitoring() const { return monitor_ != nullptr; }

// Runs on the monitor thread. The best address is updated first, so handlers of the routing event
// already find the new one; that event is fired even when the address stayed the same.
void IpConnectivityManager::onSystemChange() {
  updateBestInterface();
  fire(&IIpConnectivityEventHandler::onRoutingInterfaceChanged);
}

// One entry for each IPv4 address, so an interface with two addresses appears twice.
std::vector<IpConnectivityManager::Interface> IpConnectivityManager::systemInterfaces() {
  std::vector<Interface> interfaces;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return interfaces;
  const std::set<std::string> routed = defaultRouteInterfaces();
  for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // An interface without an address is listed with a null pointer.
    if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) == nullptr) continue;
    Interface entry;
    entry.name = fromUtf8(it->ifa_name);
    entry.address = fromUtf8(text);
    // Enabled by the administrator is not enough; the link must also be operational.
    entry.up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
    entry.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
    entry.defaultRoute = routed.count(it->ifa_name) != 0;
    entry.mtu = interfaceMtu(it->ifa_name);
    interfaces.push_back(entry);
  }
  ::freeifaddrs(list);
  return interfaces;
}

void IpConnectivityManager::setInterfaceSource(InterfaceSource source) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty function brings back the system's own list. The cached address stays until the next
  // update.
  source_ = source ? std::move(source) : InterfaceSource(&systemInterfaces);
}

// With eth0 up without a default route and wlan0 up with one, wlan0 wins whatever the order; with
// neither routed, the first in the list does. Empty when only loopback or inactive interfaces
// exist.
std::wstring IpConnectivityManager::pickBest(const std::vector<Interface>& interfaces) const {
  const Interface* fallback = nullptr;
  for (const Interface& entry : interfaces) {
    if (!entry.up || entry.loopback) continue;
    if (entry.defaultRoute) return entry.address;
    if (fallback == nullptr) fallback = &entry;
  }
  return fallback != nullptr ? fallback->address : std::wstring();
}

std::wstring IpConnectivityManager::getBestInterface() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!bestKnown_) {
    // The source runs with the mutex held, here and in updateBestInterface, so it must not call
    // back into this object's locking methods.
    best_ = pickBest(source_());
    bestKnown_ = true;
  }
  return best_;
}

int IpConnectivityManager::getMtuSizeForInterface(const std::wstring& address) {
  InterfaceSource source;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied so that the source can run without the lock.
    source = source_;
  }
  for (const Interface& entry : source()) {
    if (entry.address == address && entry.mtu > 0) return entry.mtu;
  }
  return kDefaultMtu;
}

void IpConnectivityManager::updateBestInterface() {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With nothing cached the source is read for both sides of the comparison, so a first update
    // normally reports no change.
    const std::wstring previous = bestKnown_ ? best_ : pickBest(source_());
    best_ = pickBest(source_());
    bestKnown_ = true;
    changed = best_ != previous;
  }
  // Fired outside the lock: without a queue the handlers run right here and may call
  // getBestInterface, which takes the same mutex.
  if (changed) fire(&IIpConnectivityEventHandler::onBestInterfaceChanged);
}

void IpConnectivityManager::onRoutingInterfaceChange() {
  fire(&IIpConnectivityEventHandler::onRoutingInterfaceChanged);
}

void IpConnectivityManager::onSuspend() { suspended_ = true; }

void IpConnectivityManager::onResume() {
  suspended_ = false;
  // The network may be a different one after the sleep, so the cached address is checked again.
  updateBestInterface();
}

void IpConnectivityManager::fire(void (IIpConnectivityEventHandler::*member)()) {
  if (queue_ == nullptr) {
    fireNow(member);
    return;
  }
  queue_->push_back(makeFunctor(this, &IpConnectivityManager::fireNow, member));
}

void IpConnectivityManager::fireNow(void (IIpConnectivityEventHandler::*member)()) {
  ipConnectivityEventHandlers_.callHandlers(member);
}

}  // namespace VRQ
