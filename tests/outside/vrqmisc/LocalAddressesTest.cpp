/*
 * Builds linked ifaddrs lists by hand and checks which addresses localAddressesOf picks from them
 * and in what order. Rows are made by chained calls that store entries, and the pointers between
 * entries are set when the list is asked for. A last test reads the machine's real interfaces.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <deque>
#include <string>
#include <vector>

#include "vrqmisc/LocalAddresses.h"

namespace {

// A hand-made interface list, as getifaddrs would give it. The cases below
// copy it, so the links between its entries are made when it is read.
class Interfaces {
 public:
  // Tries the text as IPv4 first and as IPv6 if inet_pton does not accept it; text that is neither
  // fails the test. A null address makes an entry whose ifa_addr is null.
  Interfaces& add(const char* address, unsigned flags = IFF_UP) {
    Entry& e = entries_.emplace_back();
    e.name = "if" + std::to_string(entries_.size());
    e.item.ifa_flags = flags;
    if (address == nullptr) {
      e.kind = Entry::kNone;
    } else if (inet_pton(AF_INET, address, &e.v4.sin_addr) == 1) {
      e.v4.sin_family = AF_INET;
      e.kind = Entry::kV4;
    } else {
      EXPECT_EQ(1, inet_pton(AF_INET6, address, &e.v6.sin6_addr)) << address;
      e.v6.sin6_family = AF_INET6;
      e.kind = Entry::kV6;
    }
    return *this;
  }
  // A link-layer entry, which carries no IP address.
  Interfaces& addPacket() {
    Entry& e = entries_.emplace_back();
    e.name = "eth-packet";
    // Borrows the IPv4 storage for a non-null address of another family, so the code under test
    // has to look at sa_family and not just for null.
    e.v4.sin_family = AF_PACKET;
    e.kind = Entry::kV4;
    return *this;
  }
  // The pointers lead into this object, so the list must not outlive it, and a copy needs its own
  // call. An empty object gives null.
  const ifaddrs* list() {
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      e.item.ifa_name = &e.name[0];
      e.item.ifa_addr = e.kind == Entry::kNone ? nullptr
                        : e.kind == Entry::kV4 ? reinterpret_cast<sockaddr*>(&e.v4)
                                               : reinterpret_cast<sockaddr*>(&e.v6);
      e.item.ifa_next = i + 1 < entries_.size() ? &entries_[i + 1].item : nullptr;
    }
    return entries_.empty() ? nullptr : &entries_.front().item;
  }

 private:
  struct Entry {
    // Tells which of v4 and v6 list() points ifa_addr at.
    enum Kind { kNone, kV4, kV6 } kind = kNone;
    std::string name;
    ifaddrs item{};
    sockaddr_in v4{};
    sockaddr_in6 v6{};
  };
  std::deque<Entry> entries_;
};

using Addresses = std::vector<std::string>;

TEST(LocalAddresses, LoopbackLeftOutIPv4FirstEachOnce) {
  struct {
    const char* name;
    Interfaces interfaces;
    Addresses expected;
  } cases[] = {
      {"none", Interfaces(), {}},
      {"loopback only", Interfaces().add("127.0.0.1", IFF_UP | IFF_LOOPBACK).add("::1", IFF_UP | IFF_LOOPBACK), {}},
      {"loopback range elsewhere", Interfaces().add("127.0.1.1").add("::1"), {}},
      {"IPv6 listed after IPv4",
       Interfaces().add("fe80::1").add("192.168.1.20").add("2001:db8::7").add("10.0.0.5"),
       {"192.168.1.20", "10.0.0.5", "fe80::1", "2001:db8::7"}},
      {"one address on two interfaces", Interfaces().add("10.0.0.5").add("10.0.0.5"), {"10.0.0.5"}},
      {"entries without an IP address", Interfaces().add(nullptr).addPacket().add("172.16.0.1"), {"172.16.0.1"}},
  };
  // Not const, because list() writes the links into the entries.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, VRQ::localAddressesOf(c.interfaces.list()));
  }
}

TEST(LocalAddresses, TheMachinesOwnListHoldsNoLoopback) {
  for (const std::string& address : VRQ::getLocalAddresses()) {
    EXPECT_NE("127.0.0.1", address);
    EXPECT_NE("::1", address);
  }
}

}  // namespace
