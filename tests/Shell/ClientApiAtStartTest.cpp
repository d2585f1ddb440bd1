// The client API's server as the shell runs it: on the ini's port from the
// start to the clean-up; a port in use leaves the client running without it.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"

namespace VRQTest {
namespace {

const wchar_t kProfileWithAccount[] = L"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test";
const char kGetNextEvent[] =
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:API=\"urn:quenby:client-api\"><SOAP-ENV:Body><API:GetNextEvent/></SOAP-ENV:Body></SOAP-ENV:Envelope>";

// A loopback listener on a port the system picked, held by the test.
struct HeldPort {
  int socket = -1;
  int port = 0;
  ~HeldPort() {
    if (socket >= 0) ::close(socket);
  }
};

void hold(HeldPort& held) {
  held.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(0, ::bind(held.socket, reinterpret_cast<sockaddr*>(&address), length));
  ASSERT_EQ(0, ::listen(held.socket, 1));
  ASSERT_EQ(0, ::getsockname(held.socket, reinterpret_cast<sockaddr*>(&address), &length));
  held.port = ntohs(address.sin_port);
}

// One request on a connection of its own and what came back until the
// server closed it; empty when nothing listens. The time-out only guards
// against a hang.
std::string postOnce(int port, const std::string& body) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval guard{30, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string answer;
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    if (::send(s, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t got; (got = ::recv(s, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, buffer + got);
    }
  }
  ::close(s);
  return answer;
}

TEST_F(AppTest, TheClientApiAnswersOnTheInisPortFromTheStartUntilTheCleanUp) {
  int port = 0;
  {
    HeldPort picked;
    hold(picked);
    port = picked.port;
  }
  writeIni("[Client]\nSuppressLoginAtStart=1\nClientApiPort=" + std::to_string(port) + "\n");
  std::string answer;
  run({kProfileWithAccount}, [&answer, port] { answer = postOnce(port, kGetNextEvent); });
  ASSERT_TRUE(started_);
  EXPECT_NE(std::string::npos, answer.find("200 OK")) << answer;
  EXPECT_NE(std::string::npos, answer.find("API:EventSvrReady")) << answer;
  EXPECT_EQ("", postOnce(port, kGetNextEvent)) << "the server outlived the clean-up";
}

TEST_F(AppTest, APortInUseLeavesTheClientRunningWithoutItsApi) {
  HeldPort taken;
  hold(taken);
  writeIni("[Client]\nSuppressLoginAtStart=1\nClientApiPort=" + std::to_string(taken.port) + "\n");
  run({kProfileWithAccount});
  EXPECT_TRUE(started_);
  EXPECT_EQ("", app_->stopReason());
  // The clean-up that stops the server runs whole.
  const std::vector<std::string> steps = app_->cleanupSteps();
  EXPECT_NE(steps.end(), std::find(steps.begin(), steps.end(), "action windows"));
  EXPECT_EQ("COM", steps.empty() ? std::string() : steps.back());
}

}  // namespace
}  // namespace VRQTest
