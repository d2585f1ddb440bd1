/*
 * Chooses the local IPv4 address to use and tells handlers when that choice or the routing
 * changes. The interfaces come from systemInterfaces or from a source set in its place, and
 * pickBest selects among them. The result is cached until updateBestInterface reads the interfaces
 * again. Events pass through fire, which puts them on the action queue or, without one, calls the
 * handlers directly.
 */
#include "vrqmisc/IpConnectivityManager.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace {

constexpr int kDefaultMtu = 1500;

std::set<std::string> defaultRouteInterfaces() {
  std::set<std::string> names;
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // the heading
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string name, destination, gateway;
    // The table gives addresses in hexadecimal, and a destination of all zeros is a default route.
    // Several interfaces can have one.
    if (fields >> name >> destination >> gateway && destination == "00000000") names.insert(name);
  }
  return names;
}

int interfaceMtu(const char* name) {
  // The ioctl needs a socket to work on; nothing is sent through it.
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  ifreq request{};
  // The request starts zeroed and the last byte is left alone, so the name stays null-terminated.
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  const int mtu = ::ioctl(fd, SIOCGIFMTU, &request) == 0 ? request.ifr_mtu : 0;
  ::close(fd);
  return mtu;
}

}  // namespace

IpConnectivityManager::IpConnectivityManager(ActionQueue* queue) : queue_(queue), source_(&systemInterfaces) {}

IpConnectivityManager::~IpConnectivityManager() = default;

std::vector<IpConnectivityManager::Interface> IpConnectivityManager::systemInterfaces() {
  std::vector<Interface> interfaces;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return interfaces;
  const std::set<std::string> routed = defaultRouteInterfaces();
  for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    // An interface can be listed without an address. One with two IPv4 addresses gives two
    // entries.
    if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
    if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) == nullptr) continue;
    Interface entry;
    entry.name = fromUtf8(it->ifa_name);
    entry.address = fromUtf8(text);
    // IFF_UP says the interface is switched on, IFF_RUNNING that it is operational; both are
    // needed.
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
  // An empty source restores the system's own, so source_ can be called without a check.
  source_ = source ? std::move(source) : InterfaceSource(&systemInterfaces);
}

std::wstring IpConnectivityManager::pickBest(const std::vector<Interface>& interfaces) const {
  const Interface* fallback = nullptr;
  for (const Interface& entry : interfaces) {
    if (!entry.up || entry.loopback) continue;
    // The first usable interface with a default route wins at once, even if other usable ones come
    // before it; the first of those serves only when no default route is found.
    if (entry.defaultRoute) return entry.address;
    if (fallback == nullptr) fallback = &entry;
  }
  return fallback != nullptr ? fallback->address : std::wstring();
}

std::wstring IpConnectivityManager::getBestInterface() {
  // A separate flag is needed because an empty address is a valid result, meaning that no
  // interface is usable.
  if (!bestKnown_) {
    best_ = pickBest(source_());
    bestKnown_ = true;
  }
  return best_;
}

int IpConnectivityManager::getMtuSizeForInterface(const std::wstring& address) {
  for (const Interface& entry : source_()) {
    // An MTU of 0 means it could not be read, so the default is used, as for an unknown address.
    if (entry.address == address && entry.mtu > 0) return entry.mtu;
  }
  return kDefaultMtu;
}

void IpConnectivityManager::updateBestInterface() {
  // This fills the cache if nobody has asked yet, so the first update has an address to compare
  // with.
  const std::wstring previous = getBestInterface();
  best_ = pickBest(source_());
  if (best_ != previous) fire(&IIpConnectivityEventHandler::onBestInterfaceChanged);
}

void IpConnectivityManager::onRoutingInterfaceChange() { fire(&IIpConnectivityEventHandler::onRoutingInterfaceChanged); }

void IpConnectivityManager::onSuspend() { suspended_ = true; }

void IpConnectivityManager::onResume() {
  suspended_ = false;
  // The network may have changed during the suspension, so the choice is made anew.
  updateBestInterface();
}

void IpConnectivityManager::fire(void (IIpConnectivityEventHandler::*member)()) {
  if (queue_ == nullptr) {
    fireNow(member);
    return;
  }
  // The handlers run when the queue executes the functor, not within this call.
  queue_->push_back(makeFunctor(this, &IpConnectivityManager::fireNow, member));
}

void IpConnectivityManager::fireNow(void (IIpConnectivityEventHandler::*member)()) {
  ipConnectivityEventHandlers_.callHandlers(member);
}

}  // namespace VRQ
