#pragma once
// Each test starts from the library as it is right after load, in a private
// folder that is both QUENBY_HOME and the current folder.

#include <gtest/gtest.h>
#include <netinet/in.h>

#include <functional>
#include <string>

namespace ferrowtest {

class FerrowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  void writeFile(const std::string& name, const std::string& text) const;
  std::string readFile(const std::string& name) const;
  bool exists(const std::string& name) const;

  std::string folder_;

 private:
  std::string previousFolder_;
};

// A UDP port pair (p, p + 1) that was free a moment ago.
int freePortPair();

// 127.0.0.1 and the port.
sockaddr_in loopbackAddress(int port);

// A UDP socket bound to 127.0.0.1 and the port (0: any).
int bindLoopback(int port);

}  // namespace ferrowtest
