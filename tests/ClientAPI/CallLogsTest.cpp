// The call logs and the most-recent lists through the client API.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "support/CaptureLogger.h"
#include "vrqdata/SessionLog.h"

namespace VRQTest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Data::CallLogger;
using VRQ::Data::SessionLog;

// An empty call log under an API with events on (or off).
struct LogFixture {
  // Taking the lines right after the interface is set drops whatever setting it sent, so a test's
  // first take() holds just what the test itself caused.
  explicit LogFixture(bool withEvents = true) {
    if (withEvents) a.api.setEventDispatchIF(&a.events);
    a.events.take();
  }
  // Clearing the interface here, before the members go, takes the API object out of the listener
  // lists while it and the recorder behind it still exist.
  ~LogFixture() {
    a.api.setEventDispatchIF(nullptr);
  }
  // Logs a call with `party`; its id.
  int call(const std::wstring& party, bool incoming, CallLogger::Time start = 1700000000) {
    // Only the host differs between the address and the callable URL, so a conversion that mixes
    // the two up shows in the comparisons. An incoming call starts as missed and stays so until
    // setCallAnswered; an outgoing one never does.
    CallLogger::CallLogEntry entry;
    entry.address = VRQ::FullSipAddress(L"sip:" + party + L"@demo.quenby.test");
    entry.callableUrl = VRQ::FullSipAddress(L"sip:" + party + L"@pstn.demo.quenby.test");
    entry.displayName = party + L" (display)";
    entry.userName = party;
    entry.isIncoming = incoming;
    entry.isMissedCall = incoming;
    entry.startTime = start;
    // The log picks the id. Tests keep it to name the entry in later changes and in the expected
    // lines.
    return SessionLog::instance().addCallLogEntry(entry);
  }
  // The events but the most-recent lists, which each change also sends.
  Lines logEvents() {
    // All the lines are taken, so the most-recent ones are lost to a later take(). Searching
    // backwards from position 0 can match only at the start of the line, which makes it a prefix
    // test.
    Lines out;
    for (const std::string& l : a.events.take())
      if (l.rfind("most recent", 0) != 0) out.push_back(l);
    return out;
  }
  ApiFixture a;
};

// An empty log still answers with an event, so a client can tell "nothing logged" from "no answer
// yet".
TEST(ApiCallLogs, AnEmptyLogIsOneRefreshWithTwoEmptyLists) {
  LogFixture l;
  l.a.api.retrieveCallLogsImpl();
  EXPECT_THAT(l.a.events.take(), ElementsAre("call logs 0 in 0 out"));
}

// The outgoing call is logged between the two incoming ones, so the refresh has to split by
// direction and keep the id order within each list: ana and cy go in, ben goes out.
TEST(ApiCallLogs, TheRefreshCarriesBothDirectionsInAscendingIdWithEveryField) {
  LogFixture l;
  const int first = l.call(L"ana", true, 1700000100);
  const int placed = l.call(L"ben", false, 1700000200);
  const int second = l.call(L"cy", true, 1700000300);
  // The end time is not part of what call() logs. It is set afterwards, 60 seconds after the start
  // at 1700000100, so the refresh must read the entry as it stands now and not as it was added.
  SessionLog::instance().setCallEndTime(first, true, 1700000160);
  l.a.events.take();
  l.a.api.retrieveCallLogsImpl();
  const auto refreshes = l.a.events.eventsOf<VRQClientAPI::API__CallLogsRefreshEvent>();
  ASSERT_EQ(1u, refreshes.size());
  const auto& in = refreshes.front().incomingList.listMember;
  const auto& out = refreshes.front().outgoingList.listMember;
  ASSERT_EQ(2u, in.size());
  ASSERT_EQ(1u, out.size());
  EXPECT_EQ(first, in.front().id);
  EXPECT_EQ(second, in.back().id);
  EXPECT_EQ(placed, out.front().id);
  const VRQClientAPI::API__CallLogEntry& e = in.front();
  EXPECT_EQ(L"ana", e.userName);
  EXPECT_EQ(L"ana (display)", e.displayName);
  // The expected text goes through FullSipAddress as well, so the comparison is with that class's
  // own spelling of the address and not with the literal.
  EXPECT_EQ(VRQ::FullSipAddress(L"sip:ana@demo.quenby.test").getFullSipAddress(), e.address);
  EXPECT_EQ(VRQ::FullSipAddress(L"sip:ana@pstn.demo.quenby.test").getFullSipAddress(), e.callableUrl);
  EXPECT_TRUE(e.isIncoming);
  EXPECT_TRUE(e.isMissedCall);
  EXPECT_EQ(1700000100, e.startTime);
  EXPECT_EQ(1700000160, e.endTime);
  EXPECT_FALSE(out.front().isIncoming);
}

TEST(ApiCallLogs, EachChangeOfAnEntrySendsItsEventWithTheWholeEntry) {
  LogFixture l;
  const int id = l.call(L"ana", true);
  EXPECT_THAT(l.logEvents(), ElementsAre("new entry " + std::to_string(id)));
  SessionLog& log = SessionLog::instance();
  log.setCallEndTime(id, true, 1700000090);
  log.setCallDisplayName(id, true, L"Ana Ribeiro");
  log.setCallAnswered(id, true);
  const std::string modified = "modified entry " + std::to_string(id);
  // One event for each setter, in call order; changes made in a row are not merged into one.
  EXPECT_THAT(l.logEvents(), ElementsAre(modified, modified, modified));
  // Taking the lines does not drop the copies of the events, so all three are still here after
  // logEvents(). Each is a snapshot: the first has the new end time, the second adds the new name.
  const auto changes = l.a.events.eventsOf<VRQClientAPI::API__CallLogsModifiedEntryEvent>();
  ASSERT_EQ(3u, changes.size());
  EXPECT_EQ(1700000090, changes[0].modifiedEntry.endTime);
  EXPECT_EQ(L"ana", changes[0].modifiedEntry.userName) << "the whole entry";
  EXPECT_EQ(L"Ana Ribeiro", changes[1].modifiedEntry.displayName);
  // Answering clears the missed flag that call() set for an incoming entry. The end time from the
  // first change is still there, since each event carries the entry with all changes so far.
  EXPECT_FALSE(changes[2].modifiedEntry.isMissedCall);
  EXPECT_EQ(1700000090, changes[2].modifiedEntry.endTime);

  log.setAddress(id, VRQ::FullSipAddress(L"sip:ana2@demo.quenby.test"), true);
  log.setCallableUrl(id, VRQ::FullSipAddress(L"sip:ana2@pstn.demo.quenby.test"), true);
  // This speaks only for the log's own events, because logEvents() filters the most-recent lines
  // out.
  EXPECT_THAT(l.logEvents(), IsEmpty()) << "address changes send nothing";
  log.deleteCallLogEntry(id, true);
  // A removal names the entry by id and direction alone.
  EXPECT_THAT(l.logEvents(), ElementsAre("removed entry " + std::to_string(id) + " in"));
}

TEST(ApiCallLogs, MostRecentListsHoldTenBeforeAnyRequestAndTheCountAskedForAfter) {
  LogFixture l;
  // Twelve of each kind is more than the limit of ten, so the counts below come from the limit and
  // not from the number of entries.
  for (int i = 0; i < 12; ++i) {
    l.call(L"in" + std::to_wstring(i), true);
    l.call(L"out" + std::to_wstring(i), false);
    SessionLog::instance().addCollabLogEntry({L"sip:co" + std::to_wstring(i) + L"@demo.quenby.test", L"Co"});
  }
  l.a.events.take();
  // One incoming call resends both call lists, 0 and 1, although only one of them gained an entry.
  // List 2 follows the collaboration log and stays silent.
  const int more = l.call(L"one-more", true);
  EXPECT_THAT(l.a.events.take(),
              ElementsAre("new entry " + std::to_string(more), "most recent 0 10", "most recent 1 10"));

  // The request does two things: it sends all three lists at once, and it keeps 3 as the length
  // for the updates that later changes send.
  l.a.api.retrieveMostRecentListsImpl(3);
  EXPECT_THAT(l.a.events.take(), ElementsAre("most recent 0 3", "most recent 1 3", "most recent 2 3"));
  const int later = l.call(L"later", false);
  EXPECT_THAT(l.a.events.take(),
              ElementsAre("new entry " + std::to_string(later), "most recent 0 3", "most recent 1 3"));
  SessionLog::instance().addCollabLogEntry({L"sip:co-later@demo.quenby.test", L"Co"});
  EXPECT_THAT(l.a.events.take(), ElementsAre("most recent 2 3"));

  // A negative count brings back the limit of ten.
  l.a.api.retrieveMostRecentListsImpl(-1);
  EXPECT_THAT(l.a.events.take(), ElementsAre("most recent 0 10", "most recent 1 10", "most recent 2 10"));
  // Newest first, as the call logger keeps them, every field converted.
  const auto lists = l.a.events.eventsOf<VRQClientAPI::API__MostRecentListUpdatedEvent>();
  // The last request sent lists 0, 1 and 2 in that order, so the second from the end is list 1,
  // the callees. Its front is the call to "later", the last outgoing one logged; all calls here
  // share one start time.
  const VRQClientAPI::API__MostRecentListUpdatedEvent& callees = lists[lists.size() - 2];
  ASSERT_EQ(VRQClientAPI::MostRecentCallees, callees.eventType);
  const VRQClientAPI::API__SimpleLogEntry& newest = callees.mostRecentList.listMember.front();
  EXPECT_EQ(L"later (display)", newest.displayName);
  EXPECT_EQ(VRQ::FullSipAddress(L"sip:later@demo.quenby.test").getFullSipAddress(), newest.address);
  EXPECT_EQ(VRQ::FullSipAddress(L"sip:later@pstn.demo.quenby.test").getFullSipAddress(), newest.callableUrl);
}

TEST(ApiCallLogs, WithoutADispatchInterfaceNothingIsSentNorTheCountStored) {
  LogFixture l(false);
  // Capturing the log channel as well shows that the two operations return before they write
  // anything, not merely that no event arrives.
  ScopedCapture capture("ADVUSERLOG");
  l.a.api.retrieveCallLogsImpl();
  // This 2 must leave no trace. The two calls after it and the one logged once the interface is
  // set make three incoming entries, so a stored count would give "most recent 0 2" below instead
  // of 3.
  l.a.api.retrieveMostRecentListsImpl(2);
  l.call(L"ana", true);
  l.call(L"ben", true);
  EXPECT_TRUE(capture.logger().lines().empty()) << "not even a line";
  EXPECT_THAT(l.a.events.take(), IsEmpty());
  l.a.api.setEventDispatchIF(&l.a.events);
  const int id = l.call(L"cy", true);
  // The calls made without an interface are in the log but are not reported afterwards. List 1 is
  // empty because no outgoing call was made.
  EXPECT_THAT(l.a.events.take(), ElementsAre("new entry " + std::to_string(id), "most recent 0 3", "most recent 1 0"))
      << "ten at most, not two";
}

}  // namespace
}  // namespace VRQTest
