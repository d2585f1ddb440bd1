// The helper protocol on the wire: the client's requests against golden
// files, its reading of answers (reordered, extended, partial, wrong,
// faults, broken or silent connections), and the helper's answers.

#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "FakeHelper.h"
#include "Update/ASUWebService.h"
#include "Update/Helper/HelperService.h"
#include "Update/Helper/HelperState.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

using UpdateTest::FakeHelper;
typedef ASUWebService::Response Response;

std::string golden(const std::string& name) { return VRQTest::readFile(std::string(UPDATE_TEST_GOLDEN) + "/" + name); }

// Regenerated goldens go here when UPDATE_WRITE_GOLDEN is set, for review.
void checkGolden(const std::string& name, const std::string& actual) {
  if (std::getenv("UPDATE_WRITE_GOLDEN") != nullptr)
    VRQTest::writeFile(std::string(UPDATE_TEST_GOLDEN) + "/" + name, actual);
  EXPECT_EQ(golden(name), actual) << name;
}

std::string envelope(const std::string& body, const std::string& asuNamespace = "urn:ASUWebService") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:ASU=\"" +
         asuNamespace + "\"><SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
         body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

struct RequestCase {
  const char* golden;
  std::function<int(ASUWebService&, Response&)> send;
};

const RequestCase kRequests[] = {
    {"moveFile.xml",
     [](ASUWebService& s, Response& r) { return s.moveFile(L"/inst/new/a.dll", L"/inst/bin/a.dll", r); }},
    {"copyFile.xml",
     [](ASUWebService& s, Response& r) {
       return s.copyFile(L"/inst/new/\u00e9t\u00e9 <&>.txt", L"/inst/\u65e5\u672c.txt", r);
     }},
    {"deleteFile.xml", [](ASUWebService& s, Response& r) { return s.deleteFile(L"C:\\inst\\old.dll", r); }},
    {"createDir.xml", [](ASUWebService& s, Response& r) { return s.createDir(L"/inst/asurollback/00000/", r); }},
    {"deleteDir.xml", [](ASUWebService& s, Response& r) { return s.deleteDir(L"/inst/asurollback", r); }},
    {"registerDLL.xml", [](ASUWebService& s, Response& r) { return s.registerDLL(L"/inst/bin/Brenlow.dll", L"", r); }},
    {"unregisterDLL.xml", [](ASUWebService& s, Response& r) { return s.unregisterDLL(L"/inst/bin/Brenlow.dll", r); }},
    {"createRollbackInfoFile.xml",
     [](ASUWebService& s, Response& r) {
       return s.createRollbackInfoFile(L"/inst/asurollback/00000/~rollbackInfo.txt", L"/upd/new/", L"/inst/bin/", r);
     }},
    {"addToRollbackInfoFile.xml",
     [](ASUWebService& s, Response& r) {
       return s.addToRollbackInfoFile(L"/inst/asurollback/00000/~rollbackInfo.txt", L"sub/new.dll", r);
     }},
    {"installDriverNetService.xml",
     [](ASUWebService& s, Response& r) {
       return s.installDriverNetService(1, L"/inst/drv/net.inf", L"vrq_filter", 4294967295u, r);
     }},
    {"updateMsiCache.xml",
     [](ASUWebService& s, Response& r) {
       return s.updateMsiCache(L"{1234}", L"UPDATE `Property` SET `Value`='1' WHERE `Property`='X'", L"alice", r);
     }},
    {"terminate.xml",
     [](ASUWebService& s, Response&) {
       int result = 5;
       return s.terminate(result);
     }},
};

class HelperProtocolTest : public ::testing::Test {
 protected:
  HelperProtocolTest() {
    service_.setEndpoint(fake_.endpoint());
    service_.setTimeout(30);
  }
  FakeHelper fake_;
  ASUWebService service_;
};

TEST_F(HelperProtocolTest, EveryRequestMatchesItsGoldenFileWithItsHttpHead) {
  fake_.answerWith(
      envelope("<ASU:response><result>1</result><lastError>0</lastError>"
               "<needReboot>false</needReboot></ASU:response>"));
  for (const RequestCase& request : kRequests) {
    Response response;
    request.send(service_, response);
    const FakeHelper::Request sent = fake_.requests().back();
    checkGolden(std::string("requests/") + request.golden, sent.body);
    EXPECT_EQ(sent.head.compare(0, 7, "POST / "), 0) << sent.head;
    EXPECT_EQ(sent.head.find("SOAPAction"), std::string::npos) << request.golden;
    EXPECT_NE(sent.head.find("Content-Type: text/xml; charset=utf-8\r\n"), std::string::npos) << sent.head;
    EXPECT_NE(sent.head.find("Content-Length: " + std::to_string(sent.body.size()) + "\r\n"), std::string::npos)
        << sent.head;
  }
}

TEST_F(HelperProtocolTest, TextFieldsAloneCarryAType) {
  fake_.answerWith(envelope("<ASU:response><result>1</result></ASU:response>"));
  Response response;
  service_.installDriverNetService(-1, L"", L"id", 7, response);
  const std::string body = fake_.requests().back().body;
  EXPECT_NE(body.find("<install>-1</install>"), std::string::npos) << body;
  EXPECT_NE(body.find("<flags>7</flags>"), std::string::npos) << body;
  EXPECT_NE(body.find("<infFile xsi:type=\"xsd:string\"></infFile>"), std::string::npos) << body;
  EXPECT_NE(body.find("<componentId xsi:type=\"xsd:string\">id</componentId>"), std::string::npos) << body;
  EXPECT_NE(body.find("<ASU:installDriverNetService>"), std::string::npos) << body;
}

struct AnswerCase {
  const char* name;
  std::string answer;
  bool ok;
  int result;
  int lastError;
  bool needReboot;
};

const AnswerCase kAnswers[] = {
    {"in order",
     envelope("<ASU:response><result>3</result><lastError>32</lastError><needReboot>true</needReboot></ASU:response>"),
     true, 3, 32, true},
    {"reordered",
     envelope("<ASU:response><needReboot>1</needReboot><lastError>5</lastError><result>2</result></ASU:response>"),
     true, 2, 5, true},
    {"extra child",
     envelope("<ASU:response><result>1</result><extra><x>9</x></extra><lastError>0</lastError></ASU:response>"), true,
     1, 0, false},
    {"no needReboot", envelope("<ASU:response><result>1</result><lastError>2</lastError></ASU:response>"), true, 1, 2,
     false},
    {"no lastError", envelope("<ASU:response><result>4</result><needReboot>false</needReboot></ASU:response>"), true, 4,
     0, false},
    {"flag as a number", envelope("<ASU:response><result>0</result><needReboot>2</needReboot></ASU:response>"), true, 0,
     0, true},
    {"typed as itself",
     envelope("<ASU:response xsi:type=\"ASU:response\"><result xsi:type=\"xsd:int\">6</result></ASU:response>"), true,
     6, 0, false},
    {"wrong namespace", envelope("<ASU:response><result>1</result></ASU:response>", "urn:Other"), false, 0, 0, false},
    {"wrong type", envelope("<ASU:response xsi:type=\"ASU:terminateResponse\"><result>1</result></ASU:response>"),
     false, 0, 0, false},
    {"fault",
     envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>no</faultstring></SOAP-ENV:Fault>"),
     false, 0, 0, false},
    {"malformed", envelope("<ASU:response><result>1</ASU:response>"), false, 0, 0, false},
    {"http error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false, 0, 0,
     false},
};

TEST_F(HelperProtocolTest, AnswersAreReadAsTheyCome) {
  for (const AnswerCase& c : kAnswers) {
    fake_.answerWith(c.answer, c.answer.compare(0, 5, "HTTP/") == 0);
    Response response;
    response.result = 77;
    const int status = service_.moveFile(L"/a", L"/b", response);
    EXPECT_EQ(status == 0, c.ok) << c.name << ": " << status;
    if (c.ok) {
      EXPECT_EQ(response.result, c.result) << c.name;
      EXPECT_EQ(response.lastError, c.lastError) << c.name;
      EXPECT_EQ(response.needReboot, c.needReboot) << c.name;
    }
  }
}

TEST_F(HelperProtocolTest, TerminateCopiesTheResultOnlyFromAWholeAnswer) {
  fake_.answerWith(envelope("<ASU:terminateResponse><result>9</result></ASU:terminateResponse>"));
  int result = 0;
  EXPECT_EQ(service_.terminate(result), 0);
  EXPECT_EQ(result, 9);
  fake_.answerWith(envelope("<ASU:terminateResponse><result>4</result>"));
  result = 1;
  EXPECT_NE(service_.terminate(result), 0);
  EXPECT_EQ(result, 1);
}

TEST_F(HelperProtocolTest, ABrokenConnectionFailsTheCall) {
  fake_.behave(FakeHelper::Close);
  Response response;
  EXPECT_NE(service_.deleteFile(L"/x", response), 0);
  EXPECT_EQ(fake_.requests().size(), 1u);
}

TEST_F(HelperProtocolTest, AHelperThatNeverAnswersFailsTheCallAfterTheTimeOut) {
  fake_.behave(FakeHelper::Hang);
  service_.setTimeout(1);
  Response response;
  EXPECT_NE(service_.createDir(L"/x", response), 0);
}

TEST(HelperProtocolNobodyListening, TheCallFailsAndLeavesTheRecordUntouched) {
  // A port that was free a moment ago: nothing listens on it.
  int port = 0;
  {
    FakeHelper gone;
    port = gone.port();
  }
  ASUWebService service;
  service.setEndpoint("http://127.0.0.1:" + std::to_string(port));
  Response response;
  response.result = 7;
  response.lastError = 8;
  response.needReboot = true;
  EXPECT_NE(service.copyFile(L"/a", L"/b", response), 0);
  EXPECT_EQ(response.result, 7);
  EXPECT_EQ(response.lastError, 8);
  EXPECT_TRUE(response.needReboot);
  int result = 3;
  EXPECT_NE(service.terminate(result), 0);
  EXPECT_EQ(result, 3);
}

TEST(HelperProtocolProxy, TheDefaultEndpointIsTheLoopbackPort54321) {
  // The process-wide proxy keeps the endpoint a start gave it; a new one
  // begins with the default.
  const ASUWebService proxy;
  EXPECT_EQ(proxy.endpoint(), "http://127.0.0.1:54321");
  EXPECT_EQ(&ASUWebService::instance(), &ASUWebService::instance());
}

// The helper's side, served from bytes: the golden requests are read and
// answered as the helper answers them.
std::string serveBytes(const std::string& request, const ASUHelper::AccessPolicy& policy, bool* terminated = nullptr) {
  struct soap* soap = soap_new();
  soap_set_namespaces(soap, ASUProtocol::helperNamespaces());
  std::istringstream in(
      "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
      "Content-Length: " +
      std::to_string(request.size()) + "\r\n\r\n" + request);
  std::ostringstream out;
  soap->is = &in;
  soap->os = &out;
  ASUHelper::HelperState state(policy);
  soap->user = &state;
  ASUProtocol::soap_serve(soap);
  soap_destroy(soap);
  soap_end(soap);
  soap_free(soap);
  if (terminated) *terminated = state.terminated;
  const std::string answer = out.str();
  const std::string::size_type body = answer.find("\r\n\r\n");
  return body == std::string::npos ? answer : answer.substr(body + 4);
}

TEST(HelperProtocolService, AnswersAsTheGoldenResponses) {
  VRQTest::ScopedQuenbyHome home;
  VRQTest::ScratchFolder folder;
  const ASUHelper::AccessPolicy policy(getuid(), "nobody-here", {VRQTest::ScratchFolder().wfile("")});
  // Refused (outside its reach): result 2, last error 5.
  checkGolden("responses/refused.xml", serveBytes(golden("requests/deleteFile.xml"), policy));
  bool terminated = false;
  checkGolden("responses/terminate.xml", serveBytes(golden("requests/terminate.xml"), policy, &terminated));
  EXPECT_TRUE(terminated);
}

TEST(HelperProtocolService, APathOutsideAsciiArrivesUnchanged) {
  VRQTest::ScratchFolder folder;
  const std::wstring name = win::fromUtf8(folder.path() + "/\xc3\xa9t\xc3\xa9 \xe6\x97\xa5.txt");
  VRQTest::writeFile(win::toUtf8(name), "x");
  const ASUHelper::AccessPolicy policy(getuid(), "someone", {folder.wfile("")});
  // The client's bytes for the name, served by the helper.
  FakeHelper fake;
  fake.behave(FakeHelper::Close);
  ASUWebService service;
  service.setEndpoint(fake.endpoint());
  Response response;
  service.deleteFile(name, response);
  const std::string request = fake.requests().back().body;
  EXPECT_NE(request.find("&#233;t&#233; &#26085;.txt"), std::string::npos) << request;
  const std::string answer = serveBytes(request, policy);
  EXPECT_NE(answer.find("\">0</result>"), std::string::npos) << answer;
  EXPECT_FALSE(VRQTest::fileExists(win::toUtf8(name)));
}

}  // namespace
