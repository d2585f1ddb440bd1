#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchFolder.h"
#include "vrqmisc/NetworkAddresses.h"

namespace {

TEST(NetworkAddresses, ProxyAddressesAreLiteralsOrHostNamesWithAnOptionalPort) {
  struct Case {
    const wchar_t* address;
    bool valid;
  };
  for (const Case& c : {Case{L"123.4.56.78", true}, Case{L"10.0.0.1:5060", true}, Case{L"proxy.example.test", true},
                        Case{L"proxy-1.example.test:5061", true}, Case{L"::1", true}, Case{L"[fe80::1]:5060", true},
                        Case{L"", false}, Case{L"1.2.3", false}, Case{L"256.1.1.1", false}, Case{L"10.0.0.1:0", false},
                        Case{L"10.0.0.1:70000", false}, Case{L"host name", false}, Case{L"-host.test", false},
                        Case{L"host..test", false}, Case{L"[::1", false}, Case{L"h\u00e9te.test", false}}) {
    EXPECT_EQ(VRQ::validateProxyAddress(c.address), c.valid) << std::wstring(c.address).size();
  }
}

TEST(NetworkAddresses, TheDnsServerIsTheResolversFirstNameServer) {
  VRQTest::ScratchFolder folder;
  const std::string path = folder.file("resolv.conf");
  std::ofstream(path) << "# local\nsearch example.test\nnameserver 192.0.2.53\nnameserver 192.0.2.54\n";
  EXPECT_EQ(VRQ::getDNSServer(path), "192.0.2.53");
  EXPECT_EQ(VRQ::getDNSServer(folder.file("missing")), "");
}

}  // namespace
