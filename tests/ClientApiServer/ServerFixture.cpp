/*
 * Gives each test its own server: the constructor starts the network layer, then creates the
 * server and links it to the recording facade, and `start` binds port 0 on loopback and keeps the
 * port the system picked. The facade's list is guarded by a mutex, so calls can be recorded and
 * read from different threads.
 */
#include "ServerFixture.h"

#include "../VRQSoap/RecordingRemoteMethods.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/SipLayer.h"

namespace ClientApiTest {

void RecordingFacade::setEventDispatchIF(VRQ::ClientAPI::IEventDispatchIF* dispatch) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(dispatch != nullptr ? "queue attach" : "queue detach");
}

void RecordingFacade::detachEventDispatchNow() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("detach now");
}

std::vector<std::string> RecordingFacade::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

ServerTest::ServerTest() {
  VRQ::Net::SipLayer::start();
  server_ = std::make_unique<VRQ::ClientAPI::SoapServer::SoapServer>();
  server_->setFacade(&facade_);
}

ServerTest::~ServerTest() {
  server_.reset();
}

void ServerTest::start(const VRQ::ClientAPI::SoapServer::SoapConnections::Limits& limits) {
  server_->setLimits(limits);
  server_->startServer(0, "127.0.0.1");
  port_ = server_->port();
  ASSERT_NE(0, port_);
}

Response ServerTest::ask(ApiClient& client, const std::string& body) {
  Response response;
  // EXPECT rather than ASSERT, which cannot be used in a function returning a value.
  EXPECT_TRUE(client.post(body));
  EXPECT_TRUE(client.read(response));
  return response;
}

}  // namespace ClientApiTest
