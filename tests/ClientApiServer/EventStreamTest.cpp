// The event stream over real connections: who owns the buffer, what each
// "API:GetNextEvent" returns, and how the stream ends.

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "ApiClient.h"
#include "Misc/DbgMsg.h"
#include "ServerFixture.h"
#include "VRQSoap/ClientApiTypes.h"
#include "VRQSoap/EsvcEventBuffer.h"
#include "VRQSoap/SoapServerTask.h"

namespace ClientApiTest {
namespace {

using std::chrono::milliseconds;
using VRQ::ClientAPI::SoapServer::SoapConnections;

const std::string kNextEvent = "<API:GetNextEvent/>";
const milliseconds kGuard(60000);

VRQClientAPI::API__MeetMeEvent meetMe(const std::wstring& bridge) {
  VRQClientAPI::API__MeetMeEvent event;
  event.bridgeNumbers = bridge;
  return event;
}

bool isReady(const Response& response) { return response.status == 200 && response.has("API:EventSvrReady"); }
bool carries(const Response& response, const std::string& bridge) {
  return response.status == 200 && response.has("API:MeetMeEvent") && response.has(">" + bridge + "<");
}
bool isStreamLost(const Response& response) {
  return response.status == 500 && response.has("<faultcode>SOAP-ENV:Server</faultcode>") &&
         response.has("<faultstring>Event stream lost</faultstring>");
}

class EventStreamTest : public ServerTest {
 protected:
  VRQ::ClientAPI::EsvcEventBuffer& buffer() { return *server().getEventBuffer(); }
  void dispatch(const std::wstring& bridge) { buffer().dispatchEvent(meetMe(bridge)); }
};

TEST_F(EventStreamTest, TheFirstRequestReturnsTheReadyEventAndNothingDispatchedBefore) {
  start();
  dispatch(L"before");
  ApiClient a(port());
  EXPECT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(L"after");
  EXPECT_TRUE(carries(ask(a, kNextEvent), "after"));
}

TEST_F(EventStreamTest, EventsBetweenRequestsComeInOrderWithoutASecondReadyEvent) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  for (const wchar_t* bridge : {L"one", L"two", L"three"}) dispatch(bridge);
  for (const char* bridge : {"one", "two", "three"}) EXPECT_TRUE(carries(ask(a, kNextEvent), bridge)) << bridge;
}

TEST_F(EventStreamTest, AnotherConnectionAskingEndsTheWaitingRequestWithTheStreamLost) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  ASSERT_TRUE(a.post(kNextEvent));
  ASSERT_TRUE(buffer().waitForWaiters(1, kGuard));
  ApiClient b(port());
  EXPECT_TRUE(isReady(ask(b, kNextEvent)));
  Response lost;
  ASSERT_TRUE(a.read(lost));
  EXPECT_TRUE(isStreamLost(lost)) << lost.headers << lost.body;
  EXPECT_TRUE(a.waitClosed());
}

TEST_F(EventStreamTest, WhatWasQueuedForTheOwnerNeverReachesTheNextOne) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(L"for-a");
  ApiClient b(port());
  EXPECT_TRUE(isReady(ask(b, kNextEvent)));
  dispatch(L"for-b");
  EXPECT_TRUE(carries(ask(b, kNextEvent), "for-b"));
}

TEST_F(EventStreamTest, AfterTheOwnerEndsEventsAreDroppedUntilSomeoneAsks) {
  start();
  {
    ApiClient a(port());
    ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  }
  ASSERT_TRUE(logger_.waitFor("SoapServerTask: ended"));
  EXPECT_EQ(nullptr, buffer().owner());
  dispatch(L"dropped");
  EXPECT_EQ(0u, buffer().queuedCount());
  ApiClient b(port());
  EXPECT_TRUE(isReady(ask(b, kNextEvent)));
  dispatch(L"kept");
  EXPECT_TRUE(carries(ask(b, kNextEvent), "kept"));
}

TEST_F(EventStreamTest, AnotherConnectionEndingChangesNothing) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(L"queued");
  {
    ApiClient b(port());
    EXPECT_EQ(200, ask(b, "<API:GetLoginStatus/>").status);
  }
  ASSERT_TRUE(logger_.waitFor("SoapServerTask: ended"));
  EXPECT_TRUE(carries(ask(a, kNextEvent), "queued"));
}

// The threads of this process whose nice value is `nice`.
std::size_t threadsAtNice(int nice) {
  std::size_t count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    errno = 0;
    const int value = ::getpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(task.path().filename().string())));
    count += errno == 0 && value == nice;
  }
  return count;
}

// Programs that flood the client with commands leave the processor to the
// event stream: a command connection's thread runs at a lower priority from
// its first request on, the stream's thread keeps its own.
TEST_F(EventStreamTest, ACommandConnectionsThreadYieldsToTheEventStreamsThread) {
  start();
  const int lowered =
      std::min(19, ::getpriority(PRIO_PROCESS, 0) + VRQ::ClientAPI::SoapServer::SoapServerTask::kCommandNice);
  const std::string settled = "SoapServerTask: a command connection, its thread at nice " + std::to_string(lowered);
  ApiClient events(port());
  ASSERT_TRUE(isReady(ask(events, kNextEvent)));
  dispatch(L"one");
  // A second answer comes after the thread settled its priority.
  ASSERT_TRUE(carries(ask(events, kNextEvent), "one"));
  EXPECT_TRUE(logger_.linesWith("a command connection").empty());
  ApiClient commands(port());
  ASSERT_EQ(200, ask(commands, "<API:GetLoginStatus/>").status);
  ASSERT_EQ(200, ask(commands, "<API:GetLoginStatus/>").status);
  EXPECT_EQ(1u, logger_.linesWith(settled).size());
  // Threads of connections that already ended may still be counted.
  EXPECT_LE(1u, threadsAtNice(lowered));
  dispatch(L"two");
  EXPECT_TRUE(carries(ask(events, kNextEvent), "two"));
}

// A call logs' event of `entries` entries, named "Ana 0", "Ana 1", ...
VRQClientAPI::API__CallLogsRefreshEvent callLogs(std::size_t entries) {
  VRQClientAPI::API__CallLogsRefreshEvent event;
  for (std::size_t i = 0; i < entries; ++i) {
    VRQClientAPI::API__CallLogEntry entry;
    entry.id = static_cast<int>(i);
    entry.userName = L"Ana " + std::to_wstring(i);
    (i % 2 ? event.incomingList : event.outgoingList).listMember.push_back(entry);
  }
  return event;
}

bool carriesLogs(const Response& response, std::size_t entries) {
  return response.status == 200 && response.has("API:CallLogsRefreshEvent") &&
         response.has("Ana " + std::to_string(entries - 1) + "<") &&
         !response.has("Ana " + std::to_string(entries) + "<");
}

// A bulky event is written by a thread of the stream's own below the
// command connections; the stream's order is kept around it, and small
// events keep the stream's thread.
TEST_F(EventStreamTest, BulkyEventsAreWrittenBelowTheCommandConnectionsInTheStreamsOrder) {
  start();
  const int below =
      std::min(19, ::getpriority(PRIO_PROCESS, 0) + VRQ::ClientAPI::SoapServer::SoapServerTask::kBulkyEventNice);
  const std::string started = "SoapServerTask: bulky events written at nice " + std::to_string(below);
  const std::size_t bulky = VRQSoap::kBulkyEventEntries;
  EXPECT_TRUE(VRQ::ClientAPI::EsvcEventBuffer::isBulky(callLogs(bulky)));
  EXPECT_FALSE(VRQ::ClientAPI::EsvcEventBuffer::isBulky(callLogs(bulky - 1)));
  EXPECT_FALSE(VRQ::ClientAPI::EsvcEventBuffer::isBulky(meetMe(std::wstring(1024u * 1024u, L'm'))));

  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(L"one");
  buffer().dispatchEvent(callLogs(bulky - 1));
  ASSERT_TRUE(carries(ask(a, kNextEvent), "one"));
  ASSERT_TRUE(carriesLogs(ask(a, kNextEvent), bulky - 1));
  EXPECT_TRUE(logger_.linesWith("bulky events written").empty());

  // Waited for, then queued ahead of small ones.
  ASSERT_TRUE(a.post(kNextEvent));
  ASSERT_TRUE(buffer().waitForWaiters(1, kGuard));
  buffer().dispatchEvent(callLogs(bulky));
  dispatch(L"two");
  buffer().dispatchEvent(callLogs(2 * bulky));
  dispatch(L"three");
  Response first;
  ASSERT_TRUE(a.read(first));
  EXPECT_TRUE(carriesLogs(first, bulky));
  EXPECT_TRUE(carries(ask(a, kNextEvent), "two"));
  EXPECT_TRUE(carriesLogs(ask(a, kNextEvent), 2 * bulky));
  EXPECT_TRUE(carries(ask(a, kNextEvent), "three"));
  EXPECT_EQ(1u, logger_.linesWith(started).size()) << ::testing::PrintToString(logger_.lines());
  EXPECT_LE(1u, threadsAtNice(below));
}

// Losing the stream while waiting for an event that would be bulky ends the
// request as before, and the lost owner's next request opens a new stream.
TEST_F(EventStreamTest, TheStreamLostWhileWaitingIsAnsweredOnceThenTheOwnerMayAskAgain) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  ASSERT_TRUE(a.post(kNextEvent));
  ASSERT_TRUE(buffer().waitForWaiters(1, kGuard));
  buffer().reset();
  Response lost;
  ASSERT_TRUE(a.read(lost));
  EXPECT_TRUE(isStreamLost(lost)) << lost.headers << lost.body;
  // The fault ends the connection; a new one finds a fresh stream.
  EXPECT_TRUE(a.waitClosed());
  ApiClient b(port());
  EXPECT_TRUE(isReady(ask(b, kNextEvent)));
  buffer().dispatchEvent(callLogs(VRQSoap::kBulkyEventEntries));
  EXPECT_TRUE(carriesLogs(ask(b, kNextEvent), VRQSoap::kBulkyEventEntries));
}

TEST_F(EventStreamTest, OneEventDispatchedTwiceIsDeliveredTwice) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  {
    const VRQClientAPI::API__MeetMeEvent event = meetMe(L"twice");
    buffer().dispatchEvent(event);
    buffer().dispatchEvent(event);
  }
  EXPECT_TRUE(carries(ask(a, kNextEvent), "twice"));
  EXPECT_TRUE(carries(ask(a, kNextEvent), "twice"));
}

TEST_F(EventStreamTest, EveryDeliveredEventIsLoggedWithItsTypeId) {
  VRQ::DbgMsg::initChannels("ERROR ADVUSERLOG CLIENTAPI");
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(L"logged");
  ASSERT_TRUE(carries(ask(a, kNextEvent), "logged"));
  EXPECT_TRUE(logger_.contains("Received Client API Event with type = " +
                               std::to_string(SOAP_TYPE_VRQClientAPI_API__EventSvrReady)));
  EXPECT_TRUE(logger_.contains("Received Client API Event with type = " +
                               std::to_string(SOAP_TYPE_VRQClientAPI_API__MeetMeEvent)));
  // The whole event, printed, on its own channel.
  const std::vector<std::string> printed = logger_.linesWith("Client API Event detailed description: ");
  ASSERT_EQ(2u, printed.size()) << ::testing::PrintToString(logger_.lines());
  EXPECT_NE(std::string::npos, printed.back().find("API__MeetMeEvent")) << printed.back();
}

TEST_F(EventStreamTest, TheStreamIsResetAtTheQueuesBound) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  const VRQClientAPI::API__MeetMeEvent event = meetMe(L"many");
  for (std::size_t i = 0; i < VRQSoap::kMaxQueuedEvents; ++i) buffer().dispatchEvent(event);
  EXPECT_EQ(VRQSoap::kMaxQueuedEvents, buffer().queuedCount());
  EXPECT_FALSE(logger_.contains("Client API event queue full"));
  buffer().dispatchEvent(event);
  EXPECT_TRUE(logger_.contains("Client API event queue full (10000 events waiting): the event stream is reset"));
  EXPECT_EQ(nullptr, buffer().owner());
  EXPECT_TRUE(isReady(ask(a, kNextEvent)));
}

TEST_F(EventStreamTest, StoppingAnswersTheWaitingRequestAndEndsEveryConnection) {
  start();
  ApiClient a(port());
  ApiClient idle(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  ASSERT_EQ(200, ask(idle, "<API:GetLoginStatus/>").status);
  ASSERT_TRUE(a.post(kNextEvent));
  ASSERT_TRUE(buffer().waitForWaiters(1, kGuard));
  server().stopServer();
  EXPECT_EQ(0u, server().connectionCount());
  Response lost;
  ASSERT_TRUE(a.read(lost));
  EXPECT_TRUE(isStreamLost(lost));
  EXPECT_TRUE(a.waitClosed());
  EXPECT_TRUE(idle.waitClosed());
  EXPECT_EQ((std::vector<std::string>{"queue attach", "detach now"}), facade_.calls());
}

std::size_t heapInUse() {
  const struct mallinfo2 heap = ::mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// What a kept-alive connection delivered goes once answered: twenty events
// of 4 MiB each would hold 80 MiB on the connection otherwise. (Under the
// sanitizers' allocator the heap reads as empty, and this shows nothing.)
TEST_F(EventStreamTest, AKeptConnectionHoldsNoEventItDelivered) {
  start();
  ApiClient a(port());
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  const VRQClientAPI::API__MeetMeEvent big = meetMe(std::wstring(1024u * 1024u, L'4'));
  buffer().dispatchEvent(big);
  ASSERT_EQ(200, ask(a, kNextEvent).status);
  const std::size_t before = heapInUse();
  for (int i = 0; i < 20; ++i) {
    buffer().dispatchEvent(big);
    ASSERT_EQ(200, ask(a, kNextEvent).status);
  }
  EXPECT_LT(heapInUse(), before + 20u * 1024u * 1024u);
}

// A response the program does not read ends the connection at the bound.
TEST_F(EventStreamTest, AProgramThatNeverReadsItsResponseIsDropped) {
  SoapConnections::Limits limits;
  limits.stall = milliseconds(300);
  start(limits);
  ApiClient a(port(), 4096);
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(std::wstring(12u * 1024u * 1024u, L'7'));
  ASSERT_TRUE(a.post(kNextEvent));
  EXPECT_TRUE(logger_.waitFor("SoapServerTask: ended"));
  EXPECT_TRUE(server().waitUntilNoConnection(kGuard));
}

// A connection stuck in sending to a program that does not read is shut
// down once the stop's wait ran out, and ends before the server goes.
TEST_F(EventStreamTest, StoppingEndsAConnectionStuckInItsResponse) {
  start();
  ApiClient a(port(), 4096);
  ASSERT_TRUE(isReady(ask(a, kNextEvent)));
  dispatch(std::wstring(12u * 1024u * 1024u, L'7'));
  ASSERT_TRUE(a.post(kNextEvent));
  ASSERT_TRUE(logger_.waitFor("Received Client API Event with type = " +
                              std::to_string(SOAP_TYPE_VRQClientAPI_API__MeetMeEvent)));
  server().stopServer();
  EXPECT_TRUE(logger_.contains("client API connections still open after the stop, shut down"));
  EXPECT_TRUE(server().waitUntilNoConnection(kGuard));
}

}  // namespace
}  // namespace ClientApiTest
