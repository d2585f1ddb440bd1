/*
 * Writes a resolver file with two name servers and expects the first of them, then expects an
 * empty string for a file that does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchFolder.h"
#include "vrqmisc/NetworkAddresses.h"

namespace {

TEST(NetworkAddresses, TheDnsServerIsTheResolversFirstNameServer) {
  VRQTest::ScratchFolder folder;
  const std::string path = folder.file("resolv.conf");
  std::ofstream(path) << "# local\nsearch example.test\nnameserver 192.0.2.53\nnameserver 192.0.2.54\n";
  EXPECT_EQ(VRQ::getDNSServer(path), "192.0.2.53");
  EXPECT_EQ(VRQ::getDNSServer(folder.file("missing")), "");
}

}  // namespace
