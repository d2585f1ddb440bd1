// Where one request ends and the next begins on a kept connection: each
// request is read up to its Content-Length, and whatever follows is the next
// request, also when it came in the same write; XML that does not parse
// within its length gets its fault at once; the headers' stall bound runs
// from the request's start.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../VRQSoap/RecordingRemoteMethods.h"
#include "ApiClient.h"
#include "ServerFixture.h"

namespace ClientApiTest {
namespace {

using VRQ::ClientAPI::SoapServer::SoapConnections;
using std::chrono::milliseconds;

std::vector<std::string> operationsCalled() {
  std::vector<std::string> operations;
  for (const auto& call : VRQSoapTest::RemoteMethods::instance().calls()) operations.push_back(call.operation);
  return operations;
}

class RequestFramingTest : public ServerTest {};

TEST_F(RequestFramingTest, RequestsWrittenBackToBackAreEachAnsweredInOrder) {
  start();
  ApiClient client(port());
  const std::vector<std::string> operations = {"GetLoginStatus", "GetDndStatus", "GetMWIStatus"};
  std::string burst;
  for (const std::string& operation : operations) burst += httpPost(envelope("<API:" + operation + "/>"));
  ASSERT_TRUE(client.send(burst));
  for (std::size_t i = 0; i < operations.size(); ++i) {
    Response response;
    ASSERT_TRUE(client.read(response)) << "answer " << i + 1 << " of " << operations.size();
    EXPECT_EQ(200, response.status);
    EXPECT_TRUE(response.has("API:NoOutputResponse"));
    EXPECT_TRUE(response.has("Connection: keep-alive")) << response.headers;
  }
  EXPECT_EQ(operations, operationsCalled());
}

// The length counts blanks behind the envelope: they are the request's, and
// the request behind them is the next one.
TEST_F(RequestFramingTest, BlanksCountedInTheLengthBelongToTheirRequest) {
  start();
  ApiClient client(port());
  const std::string first = envelope("<API:GetDndStatus/>") + "\r\n\r\n  \n";
  ASSERT_TRUE(client.send(httpPost(first) + httpPost(envelope("<API:GetMWIStatus/>"))));
  for (int i = 1; i <= 2; ++i) {
    Response response;
    ASSERT_TRUE(client.read(response)) << "answer " << i;
    EXPECT_EQ(200, response.status) << response.body;
  }
  EXPECT_EQ((std::vector<std::string>{"GetDndStatus", "GetMWIStatus"}), operationsCalled());
}

// A body ends at its length: an envelope cut short by it does not parse,
// and what lies beyond the length is not read as part of it.
TEST_F(RequestFramingTest, ABodyEndsAtItsContentLength) {
  start();
  ApiClient client(port());
  const std::string content = envelope("<API:SetUsername><username>someone</username></API:SetUsername>");
  ASSERT_TRUE(client.send(httpPostWithLength(content, std::to_string(content.size() - 60))));
  Response response;
  ASSERT_TRUE(client.read(response));
  EXPECT_EQ(500, response.status);
  EXPECT_TRUE(response.has("XML syntax error")) << response.body;
  EXPECT_TRUE(client.waitClosed());
  EXPECT_TRUE(operationsCalled().empty());
}

struct Unparsed {
  const char* name;
  std::string body;
  const char* fault;
};

// XML that does not parse within its exact length is answered with the
// fault of its error at once (not at the stall bound), the connection is
// closed, and nothing is carried out.
TEST_F(RequestFramingTest, XmlThatDoesNotParseGetsItsFaultAndTheClose) {
  SoapConnections::Limits limits;
  // The answer must not wait for this.
  limits.stall = std::chrono::hours(1);
  start(limits);
  const std::vector<Unparsed> cases = {
      {"unclosed element", envelope("<API:SetUsername><username>x</username>"),
       "Tag mismatch: element 'SOAP-ENV:Body' does not correspond to expected element"},
      {"unclosed envelope", envelope("<API:GetDndStatus/>").substr(0, envelope("<API:GetDndStatus/>").size() - 20),
       "XML syntax error"},
      {"mismatched end tag", envelope("<API:GetDndStatus></API:GetMWIStatus>"),
       "Tag mismatch: element 'API:GetMWIStatus' does not correspond to expected element"},
      {"mismatched inner end tag", envelope("<API:SetUsername><username>x</user></API:SetUsername>"),
       "Tag mismatch: element 'user' does not correspond to expected element"},
  };
  for (const Unparsed& unparsed : cases) {
    SCOPED_TRACE(unparsed.name);
    ApiClient client(port());
    // A request behind it would be lost with the connection: the fault
    // must not wait for it either.
    ASSERT_TRUE(client.send(httpPost(unparsed.body)));
    Response response;
    ASSERT_TRUE(client.read(response));
    EXPECT_EQ(500, response.status);
    EXPECT_TRUE(response.has(unparsed.fault)) << response.body;
    EXPECT_TRUE(client.waitClosed());
    EXPECT_TRUE(operationsCalled().empty()) << operationsCalled().front();
  }
}

TEST_F(RequestFramingTest, MatchingEndTagsWithPrefixesAndSpacesAreServed) {
  start();
  ApiClient client(port());
  const std::string body =
      "<API:SetUsername ><username xsi:type=\"xsd:string\">a&lt;b</username ><!-- </x> --><![CDATA[</y>]]></API:SetUsername>";
  EXPECT_EQ(200, ask(client, body).status);
  EXPECT_EQ(std::vector<std::string>{"SetUsername"}, operationsCalled());
}

// Headers that trickle in, each line well within the stall bound, end at the
// bound counted from the request's first byte.
TEST_F(RequestFramingTest, TheHeadersStallBoundRunsFromTheRequestsStart) {
  SoapConnections::Limits limits;
  limits.stall = milliseconds(400);
  start(limits);
  ApiClient client(port());
  const std::string request = httpPost(envelope("<API:GetDndStatus/>"));
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = request.find("\r\n", at)) != std::string::npos && end > at; at = end + 2)
    lines.push_back(request.substr(at, end + 2 - at));
  const auto started = std::chrono::steady_clock::now();
  // The sender's own pace: each line a quarter of the bound after the last,
  // so that the whole headers take more than the bound.
  for (int round = 0; round < 3; ++round)
    for (const std::string& line : lines) {
      if (line.compare(0, 4, "POST") == 0 && round > 0) continue;
      if (line.compare(0, 14, "Content-Length") == 0) continue;
      client.send(line.compare(0, 4, "POST") == 0 ? line : "X-Filler-" + std::to_string(round) + "-" + line);
      std::this_thread::sleep_for(limits.stall / 4);
    }
  ASSERT_GT(std::chrono::steady_clock::now() - started, limits.stall);
  client.send(request.substr(request.find("Content-Length")));
  EXPECT_TRUE(client.waitClosed());
  EXPECT_TRUE(operationsCalled().empty());
}

}  // namespace
}  // namespace ClientApiTest
