#include "vrqmisc/LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace VRQ {

namespace {

bool isLoopback(const ifaddrs& entry) {
  if ((entry.ifa_flags & IFF_LOOPBACK) != 0) return true;
  // An address of the loopback range on another interface is no way in
  // from the outside either.
  if (entry.ifa_addr->sa_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(entry.ifa_addr);
    return (ntohl(a->sin_addr.s_addr) >> 24) == 127;
  }
  const auto* a = reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr);
  return IN6_IS_ADDR_LOOPBACK(&a->sin6_addr) != 0;
}

std::string textOf(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* bytes = address->sa_family == AF_INET
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  if (::inet_ntop(address->sa_family, bytes, text, sizeof(text)) == nullptr) return std::string();
  return text;
}

}  // namespace

std::vector<std::string> localAddressesOf(const ifaddrs* list) {
  std::vector<std::string> v4;
  std::vector<std::string> v6;
  for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    if ((family != AF_INET && family != AF_INET6) || isLoopback(*it)) continue;
    std::string text = textOf(it->ifa_addr);
    std::vector<std::string>& into = family == AF_INET ? v4 : v6;
    if (!text.empty() && std::find(into.begin(), into.end(), text) == into.end()) into.push_back(text);
  }
  v4.insert(v4.end(), v6.begin(), v6.end());
  return v4;
}

std::vector<std::string> getLocalAddresses() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::vector<std::string> addresses = localAddressesOf(list);
  ::freeifaddrs(list);
  return addresses;
}

}  // namespace VRQ
