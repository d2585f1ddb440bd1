// The connection's serve loop over real loopback connections: keep-alive by
// HTTP version and header, the fault answers, the bounds on size, depth,
// lists, time and connections.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "../VRQSoap/RecordingRemoteMethods.h"
#include "ApiClient.h"
#include "ServerFixture.h"
#include "VRQSoap/AfterResponse.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"

namespace ClientApiTest {
namespace {

using VRQ::ClientAPI::SoapServer::SoapConnections;
using std::chrono::milliseconds;

const std::string kLoginStatus = "<API:GetLoginStatus/>";

// Counts over everything the shared recorder holds, from whichever connection it came; each
// comparison adds 0 or 1.
std::size_t callsOf(const std::string& operation) {
  std::size_t count = 0;
  for (const auto& call : VRQSoapTest::RemoteMethods::instance().calls()) count += call.operation == operation;
  return count;
}

class TransportTest : public ServerTest {};

TEST_F(TransportTest, TenRequestsOnOneConnectionAreServedByOneTaskUntilConnectionClose) {
  start();
  ApiClient client(port());
  ASSERT_TRUE(client.connected());
  for (int i = 1; i <= 10; ++i) {
    // Just the tenth request asks for the close, so the nine answers before it must keep the
    // connection.
    ASSERT_TRUE(client.post(kLoginStatus, "1.1", i == 10 ? "close" : ""));
    Response response;
    ASSERT_TRUE(client.read(response)) << "request " << i;
    EXPECT_EQ(200, response.status);
    EXPECT_TRUE(response.has("API:NoOutputResponse"));
    EXPECT_TRUE(response.has(i == 10 ? "Connection: close" : "Connection: keep-alive")) << response.headers;
  }
  EXPECT_TRUE(client.waitClosed());
  EXPECT_TRUE(logger_.waitFor("SoapServerTask: ended"));
  // One "started" line for ten answers shows that no request got a task of its own.
  EXPECT_EQ(1u, logger_.linesWith("SoapServerTask: started").size());
  EXPECT_EQ(10u, callsOf("GetLoginStatus"));
}

// What an operation hands on (the UI thread's work, for every command) runs
// only once its response has gone: the program reads its answer while the
// work still waits for that, and the work of the next request comes after.
TEST_F(TransportTest, WhatAnOperationHandsOnRunsOnlyOnceItsResponseHasGone) {
  // The handshake between the test and the work handed on: the test sets `answered` once it has
  // read a response, the work appends to `ran`, and both signal `changed` under `mutex`.
  struct Order {
    std::mutex mutex;
    std::condition_variable changed;
    bool answered = false;
    std::string ran;
  };
  // Shared, because the hook stays set in the recorder when this body returns and must not refer
  // to a dead local.
  auto order = std::make_shared<Order>();
  // The hook runs as part of the operation and merely queues the work. That work then blocks until
  // the test reports the response as read, so a server that ran it first would hold back its own
  // answer until the wait gives up.
  VRQSoapTest::RemoteMethods::instance().setOnCall([order](const std::string& operation) {
    VRQSoap::afterResponse([order, operation] {
      std::unique_lock<std::mutex> lock(order->mutex);
      // A guard only: a response held back behind this work would come
      // once it gave up.
      const bool answered =
          order->changed.wait_for(lock, std::chrono::seconds(10), [&] { return order->answered; });
      order->ran += operation + (answered ? " after its response; " : " BEFORE its response; ");
      order->changed.notify_all();
    });
  });
  start();
  ApiClient client(port());
  ASSERT_TRUE(client.connected());
  for (const std::string operation : {"RetrieveCallLogs", "GetDndStatus"}) {
    {
      // Reset before the request goes out; otherwise the second operation's work would find the
      // first one's `true` and not wait at all.
      std::lock_guard<std::mutex> lock(order->mutex);
      order->answered = false;
    }
    ASSERT_TRUE(client.post("<API:" + operation + "/>"));
    Response response;
    ASSERT_TRUE(client.read(response)) << operation;
    EXPECT_TRUE(response.has("API:NoOutputResponse")) << operation;
    // The work can go on only when the wait below lets go of this lock. Its 60 seconds exceed the
    // work's own 10, so a wrong order shows up as "BEFORE" in the text and not as a timeout here.
    std::unique_lock<std::mutex> lock(order->mutex);
    order->answered = true;
    order->changed.notify_all();
    ASSERT_TRUE(order->changed.wait_for(lock, std::chrono::seconds(60), [&] {
      return order->ran.find(operation) != std::string::npos;
    })) << operation << "'s work never ran";
  }
  std::lock_guard<std::mutex> lock(order->mutex);
  EXPECT_EQ("RetrieveCallLogs after its response; GetDndStatus after its response; ", order->ran);
}

// A request late on a kept connection is read and answered as the first
// one of a new connection is: the same response, and the same fault.
TEST_F(TransportTest, ALaterRequestOnAKeptConnectionIsAnsweredAsTheFirstOfANewOne) {
  start();
  // The same attribute twice on one element is not well-formed XML, so the parser itself must
  // object.
  const std::string malformed = "<API:GetLoginStatus><a b='1' b='2'/></API:GetLoginStatus>";
  Response firstFault;
  {
    ApiClient fresh(port());
    firstFault = ask(fresh, malformed);
  }
  ApiClient kept(port());
  const Response first = ask(kept, kLoginStatus);
  for (int i = 2; i <= 4; ++i) {
    const Response later = ask(kept, kLoginStatus);
    // Headers and body are compared whole, so anything carried over from an earlier request on the
    // connection would show.
    EXPECT_EQ(first.headers, later.headers) << "request " << i;
    EXPECT_EQ(first.body, later.body) << "request " << i;
  }
  // Sent last on the kept connection, because a fault is followed by the close.
  const Response laterFault = ask(kept, malformed);
  EXPECT_EQ(500, laterFault.status);
  EXPECT_EQ(firstFault.body, laterFault.body);
  EXPECT_TRUE(laterFault.has("XML syntax error")) << laterFault.body;
}

TEST_F(TransportTest, AnHttp10RequestWithoutKeepAliveIsAnsweredAndClosed) {
  start();
  ApiClient client(port());
  // HTTP/1.0 closes after the answer unless the client asks otherwise, the reverse of HTTP/1.1.
  ASSERT_TRUE(client.post(kLoginStatus, "1.0"));
  Response response;
  ASSERT_TRUE(client.read(response));
  EXPECT_EQ(200, response.status);
  EXPECT_TRUE(client.waitClosed());
}


TEST_F(TransportTest, AnHttp10RequestWithKeepAliveKeepsTheConnection) {
  start();
  ApiClient client(port());
  for (int i = 0; i < 2; ++i) {
    // The second round goes over the same connection, which proves that it was really kept and not
    // just announced as kept.
    ASSERT_TRUE(client.post(kLoginStatus, "1.0", "keep-alive"));
    Response response;
    ASSERT_TRUE(client.read(response));
    EXPECT_EQ(200, response.status);
    EXPECT_TRUE(response.has("Connection: keep-alive")) << response.headers;
  }
  EXPECT_EQ(2u, callsOf("GetLoginStatus"));
}

// `request` holds the whole HTTP text and not just a body, so that a case can be wrong in its
// method, headers or length too.
struct Refused {
  const char* name;
  std::string request;
  const char* fault;  // null: a fault of the runtime's, or a close
};

// `depth` counts just the extra levels: for 2, the x sits in two n elements inside username, below
// the levels of the envelope and the operation.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<n>";
    close += "</n>";
  }
  return "<API:SetUsername><username>" + open + "x" + close + "</username></API:SetUsername>";
}

// The members are all alike, since only their number matters: 20000 are served, 20001 are not.
std::string listOf(int count) {
  std::string members;
  for (int i = 0; i < count; ++i) members += "<listMember>sip:a@b</listMember>";
  return "<API:ModifyPresenceSubscriptionList><sipAddresses>" + members +
         "</sipAddresses></API:ModifyPresenceSubscriptionList>";
}

std::vector<Refused> refusedRequests() {
  const std::string truncated = httpPost(envelope(kLoginStatus));
  // Declares 17 * 1024 * 1024 = 17825792 bytes and then really sends more than that, the opening
  // of the envelope coming on top of the x's. The server therefore has to refuse the size itself
  // and is not merely left waiting for data.
  std::string oversized = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                          std::to_string(17u * 1024u * 1024u) + "\r\n\r\n" + envelope("<API:SetUsername><username>");
  oversized += std::string(17u * 1024u * 1024u, 'x');
  return {
      {"unknown operation", httpPost(envelope("<API:NoSuchOperation/>")), "Method 'API:NoSuchOperation' not implemented"},
      {"GET", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP GET method not implemented"},
      {"malformed XML", httpPost(envelope("<API:GetLoginStatus><a b='1' b='2'/></API:GetLoginStatus>")), "XML syntax error"},
      {"broken markup", httpPost(envelope("<API:GetLoginStatus><<</API:GetLoginStatus>")), nullptr},
      {"not SOAP", httpPost("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"urn:not-soap\"><SOAP-ENV:Body/></SOAP-ENV:Envelope>"), "SOAP version mismatch or invalid SOAP message"},
      {"truncated body", truncated.substr(0, truncated.size() - 40), nullptr},
      {"over the size bound", oversized, nullptr},
      // The runtime would ask for memory of the length as read, near 2^64.
      {"a negative length", httpPostWithLength(envelope(kLoginStatus), "-918"), "Invalid Content-Length"},
      {"a length past any size", httpPostWithLength(envelope(kLoginStatus), "18446744073709550698"), "Invalid Content-Length"},
      {"a length over the size bound", httpPostWithLength(envelope(kLoginStatus), std::to_string(17u * 1024u * 1024u)),
       "Invalid Content-Length"},
      {"a length that is no number", httpPostWithLength(envelope(kLoginStatus), "12abc"), "Invalid Content-Length"},
      {"over the depth bound", httpPost(envelope(nested(40))), nullptr},
      {"over the depth bound in skipped elements", httpPost(envelope("<API:GetLoginStatus>" + nested(40) + "</API:GetLoginStatus>")), nullptr},
      {"over the list bound", httpPost(envelope(listOf(20001))), nullptr},
  };
}

// Each bad request gets a fault (or, where nothing can be sent, the close),
// and the server serves another connection all the while.
TEST_F(TransportTest, BadRequestsGetAFaultAndTheServerServesOthersMeanwhile) {
  // A request the runtime waits on for more ends at the stall bound.
  SoapConnections::Limits limits;
  // Short enough that a case which leaves the server waiting for more does not hold up the test.
  limits.stall = milliseconds(1000);
  start(limits);
  // Opened before the first bad request and used again after each, so harm done to another
  // connection shows at the case that caused it.
  ApiClient other(port());
  ASSERT_EQ(200, ask(other, kLoginStatus).status);
  for (const Refused& refused : refusedRequests()) {
    SCOPED_TRACE(refused.name);
    ApiClient client(port());
    // The result is not checked, as the server may close before it has taken the whole request.
    client.send(refused.request);
    // Ending the sending side tells the server that the missing 40 bytes will not come. The other
    // cases keep theirs open.
    if (std::string(refused.name) == "truncated body") client.shutdownWrite();
    Response response;
    // A close without any answer passes as well, even for a case that names a fault; the text is
    // checked when a response arrives.
    if (client.read(response)) {
      EXPECT_EQ(500, response.status) << response.headers << response.body;
      EXPECT_TRUE(response.has("SOAP-ENV:Fault"));
      if (refused.fault != nullptr) {
        EXPECT_TRUE(response.has(refused.fault)) << response.body;
      }
    }
    EXPECT_TRUE(client.waitClosed());
    EXPECT_EQ(200, ask(other, kLoginStatus).status);
  }
  // The operations of the refused requests must not have run. GetLoginStatus is left out, because
  // the other connection calls it itself.
  EXPECT_EQ(0u, callsOf("SetUsername"));
  EXPECT_EQ(0u, callsOf("ModifyPresenceSubscriptionList"));
}

TEST_F(TransportTest, TheBoundsThemselvesAreServed) {
  start();
  ApiClient client(port());
  EXPECT_EQ(200, ask(client, listOf(20000)).status);
  // Elements the operation does not know are skipped, and a few levels of them do no harm, unlike
  // the 40 in the refused requests.
  EXPECT_EQ(200, ask(client, "<API:GetLoginStatus><a><b><c><d>x</d></c></b></a></API:GetLoginStatus>").status);
}

TEST_F(TransportTest, AnUnknownOperationIsAnsweredWithItsFaultAndClosed) {
  start();
  ApiClient client(port());
  Response response = ask(client, "<API:Frobnicate/>");
  EXPECT_EQ(500, response.status);
  EXPECT_TRUE(response.has("<faultcode>SOAP-ENV:Client</faultcode>")) << response.body;
  EXPECT_TRUE(response.has("Method 'API:Frobnicate' not implemented"));
  EXPECT_TRUE(client.waitClosed());
}

TEST_F(TransportTest, AnEnvelopeThatIsNotSoapIsAVersionMismatch) {
  start();
  ApiClient client(port());
  // The element names are those of SOAP and just the namespace differs, so a check by name alone
  // would let this through.
  ASSERT_TRUE(client.send(httpPost("<?xml version=\"1.0\"?><Envelope xmlns=\"urn:x\"><Body/></Envelope>")));
  // (XML without a SOAP envelope at all.)
  Response response;
  ASSERT_TRUE(client.read(response));
  EXPECT_TRUE(response.has("<faultcode>SOAP-ENV:VersionMismatch</faultcode>")) << response.body;
  EXPECT_TRUE(response.has("SOAP version mismatch or invalid SOAP message"));
  EXPECT_TRUE(client.waitClosed());
}

// A declared entity is never expanded nor its source read.
TEST_F(TransportTest, ADocumentTypeDeclarationFetchesNothing) {
  VRQTest::ScratchFolder folder;
  // A real file with a known text, so that an expanded entity would have something to show.
  const std::string secret = folder.write("secret.txt", "the-secret-text");
  start();
  ApiClient client(port());
  const std::string doctype = "<!DOCTYPE SOAP-ENV:Envelope [<!ENTITY leak SYSTEM \"file://" + secret + "\">]>";
  std::string body = envelope("<API:SetUsername><username>&leak;</username></API:SetUsername>");
  // A document type has to stand between the XML declaration and the root element, hence behind
  // the first line break. Without a line break, `npos + 1` wraps to 0 and the text would go to the
  // very front.
  body.insert(body.find('\n') + 1, doctype);
  ASSERT_TRUE(client.send(httpPost(body)));
  Response response;
  // Answering and closing are both accepted; what counts is that the file's text does not come
  // back.
  if (client.read(response)) {
    EXPECT_FALSE(response.has("the-secret-text"));
  }
  // The text could also have reached the operation without being echoed, so the recorded arguments
  // are searched too.
  for (const auto& call : VRQSoapTest::RemoteMethods::instance().calls())
    for (const std::string& argument : call.arguments) EXPECT_EQ(std::string::npos, argument.find("the-secret-text"));
}

TEST_F(TransportTest, AProgramThatStopsInMidRequestIsDropped) {
  SoapConnections::Limits limits;
  limits.stall = milliseconds(200);
  start(limits);
  ApiClient client(port());
  const std::string request = httpPost(envelope(kLoginStatus));
  // Half a request with the connection left open: the server sees neither more data nor an end, so
  // the stall bound has to end it.
  ASSERT_TRUE(client.send(request.substr(0, request.size() / 2)));
  EXPECT_TRUE(client.waitClosed());
  EXPECT_TRUE(logger_.waitFor("SoapServerTask: ended"));
  EXPECT_EQ(0u, callsOf("GetLoginStatus"));
}

TEST_F(TransportTest, AnIdleKeptConnectionIsClosed) {
  SoapConnections::Limits limits;
  // Only the idle bound is shortened. The request is complete, so what runs out afterwards is the
  // wait for a next one, and the trace names the 200 ms set here.
  limits.idle = milliseconds(200);
  start(limits);
  ApiClient client(port());
  EXPECT_EQ(200, ask(client, kLoginStatus).status);
  EXPECT_TRUE(client.waitClosed());
  EXPECT_TRUE(logger_.waitFor("SoapServerTask: connection idle for 200 ms, closed"));
}

TEST_F(TransportTest, TheConnectionOverTheBoundIsClosedAtAcceptWithNoTask) {
  start();
  std::vector<std::unique_ptr<ApiClient>> clients;
  // Each client is answered before the next connects, so all 32 are known to be accepted and to
  // have their task when the one over the bound arrives. The vector keeps them open.
  for (int i = 0; i < 32; ++i) {
    clients.push_back(std::make_unique<ApiClient>(port()));
    ASSERT_EQ(200, ask(*clients.back(), kLoginStatus).status) << "connection " << i + 1;
  }
  ApiClient over(port());
  EXPECT_TRUE(over.waitClosed());
  EXPECT_TRUE(logger_.waitFor("Client API connection refused: 32 connections open already"));
  // Still 32 after 33 connections: the refused one got no task.
  EXPECT_EQ(32u, logger_.linesWith("SoapServerTask: started").size());
  // Once they are gone, the next one is served.
  clients.clear();
  // Closing the clients does not end the server's tasks at once; a connection made before they are
  // gone could be refused as well.
  ASSERT_TRUE(server().waitUntilNoConnection(std::chrono::seconds(60)));
  ApiClient next(port());
  EXPECT_EQ(200, ask(next, kLoginStatus).status);
}

// The process's descriptor table made small and filled, all but `spare`
// descriptors; the limit and the descriptors come back at the end.
class FullDescriptorTable {
 public:
  // Lowers the soft limit to 16 above the highest descriptor in use, then opens files until that
  // fails. With 20 as the highest, the limit becomes 36 and the numbers up to 35 get used. The
  // limit holds for the whole process, so the server running in it is short of descriptors too.
  explicit FullDescriptorTable(int spare) {
    int highest = 0;
    if (DIR* open = ::opendir("/proc/self/fd")) {
      while (const dirent* entry = ::readdir(open)) highest = std::max(highest, std::atoi(entry->d_name));
      ::closedir(open);
    }
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit small = saved_;
    // The smaller of the two, so that the limit is not raised where it was already lower.
    small.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, static_cast<rlim_t>(highest) + 16);
    ::setrlimit(RLIMIT_NOFILE, &small);
    // `open` hands out the lowest free number, so gaps below the highest descriptor are filled as
    // well.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers_.push_back(fd);
    for (int i = 0; i < spare && !fillers_.empty(); ++i) release();
  }
  ~FullDescriptorTable() {
    while (!fillers_.empty()) release();
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  // Needs at least one filler, since `back` and `pop_back` on an empty vector are undefined; both
  // callers check first.
  void release() {
    ::close(fillers_.back());
    fillers_.pop_back();
  }
  // Tells whether fillers are held, which is also true while spare descriptors are free.
  bool full() const { return !fillers_.empty(); }

 private:
  rlimit saved_{};
  std::vector<int> fillers_;
};

// The connection waits in the backlog while no descriptor is free: the
// server pauses its accepts instead of spinning on them, and takes the
// connection once descriptors are free again.
TEST_F(TransportTest, AnAcceptWithoutAFreeDescriptorPausesAndServesOnceOneIsFree) {
  // Comes before the table is filled, as the server needs descriptors of its own to start.
  start();
  const milliseconds pause(VRQ::ClientAPI::SoapServer::SoapServer::kAcceptPauseMilliseconds);
  // The one spare descriptor is for the client's socket, which leaves none for the accept. Held by
  // pointer so that it can be undone in mid-test.
  auto table = std::make_unique<FullDescriptorTable>(1);
  ASSERT_TRUE(table->full());
  ApiClient waiting(port());  // the last free descriptor
  // The kernel completes the handshake for a connection in the backlog, so the client counts as
  // connected before any accept.
  ASSERT_TRUE(waiting.connected());
  ASSERT_TRUE(logger_.waitFor("Client API accept failed (Too many open files); accepting paused for " +
                              std::to_string(pause.count()) + " ms"));
  // Two more failures take two pauses; a server that spun would fail
  // thousands of times in that time.
  const auto first = std::chrono::steady_clock::now();
  const std::size_t failed = server().failedAccepts();
  VRQTest::waitFor([&] { return server().failedAccepts() >= failed + 2; }, std::chrono::seconds(60));
  ASSERT_GE(server().failedAccepts(), failed + 2);
  // One pause and not two: the first of the two failures may come at any moment, as a pause was
  // already running when the clock was read, but the second follows it by a full one.
  EXPECT_GE(std::chrono::steady_clock::now() - first, pause);
  EXPECT_EQ(1u, logger_.linesWith("accepting paused").size()) << "one line for the whole pause";
  // Closes the fillers and restores the limit, which lets the next accept succeed.
  table.reset();
  // The same connection is answered, without a new connect: it was waiting all along and was not
  // dropped.
  EXPECT_EQ(200, ask(waiting, kLoginStatus).status);
  EXPECT_TRUE(logger_.waitFor("Client API accepting again"));
  ApiClient next(port());
  EXPECT_EQ(200, ask(next, kLoginStatus).status);
}

}  // namespace
}  // namespace ClientApiTest
