#pragma once
// A client API server of the test's own on a free loopback port, accepting
// on the network library's reactor, with a recording command facade and
// the trace captured.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ApiClient.h"
#include "ClientAPI/SoapServer.h"
#include "support/ScopedQuenbyHome.h"
#include "support/WaitingLogger.h"

namespace ClientApiTest {

// What the server asked of the command facade, in order.
class RecordingFacade : public VRQ::ClientAPI::SoapServer::FacadeLink {
 public:
  void setEventDispatchIF(VRQ::ClientAPI::IEventDispatchIF* dispatch) override;
  void detachEventDispatchNow() override;
  std::vector<std::string> calls() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

class ServerTest : public ::testing::Test {
 protected:
  ServerTest();
  ~ServerTest() override;

  // Starts the server (with `limits`) on a port the system picks.
  void start(const VRQ::ClientAPI::SoapServer::SoapConnections::Limits& limits = {});
  VRQ::ClientAPI::SoapServer::SoapServer& server() { return *server_; }
  int port() const { return port_; }
  // One request on its own, answered.
  Response ask(ApiClient& client, const std::string& body);

  VRQTest::WaitingLogger logger_{"ERROR ADVUSERLOG"};
  VRQTest::ScopedQuenbyHome home_;
  RecordingFacade facade_;
  std::unique_ptr<VRQ::ClientAPI::SoapServer::SoapServer> server_;
  int port_ = 0;
};

}  // namespace ClientApiTest
