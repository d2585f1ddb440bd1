// Call pickup, call park and the quick-dial search of the transfer field,
// over the simulated service on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "CallFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "vrqnetwork/Handles.h"

namespace pickupparktest {
namespace {

using VRQ::Controller::CallController;
using VRQ::Data::CallPickupEntry;
using VRQ::Data::Directory;
using VRQTest::CallRig;
using VRQTest::has;
using VRQTest::Lines;
using VRQTest::TestController;


// Counts whole lines equal to the given one, so "hank 10" does not match "hank 100". The tests use
// it where has() would let a duplicate pass.
std::size_t count(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// hank's call rings for a colleague from the start: "p1" may be picked up.
const std::string kPickupScenario = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000}],
    "pickups": [{"callId": "p1", "from": "sip:hank@example.test", "at": 0}]
  },)";

// The offer as a controller receives it. callId decides whether a takeover can succeed, since
// kPickupScenario knows p1 alone, and adHoc takes the kind, GroupCall or Directed. The ida of
// calleeAddress is what comes back as pickupText.
CallPickupEntry entry(const wchar_t* callId, int adHoc) {
  CallPickupEntry e;
  e.remoteAddress = L"sip:hank@example.test";
  e.displayName = L"Hank";
  e.calleeAddress = L"sip:ida@example.test";
  e.callId = callId;
  e.dialogId = L"dialog-1";
  e.adHoc = adHoc;
  return e;
}

TEST(Pickup, OfferThenTakeover) {
  CallRig r(kPickupScenario);
  TestController& c = r.add(L"sip:hank@example.test", "hank");
  c.onNewPickupCall(entry(L"p1", CallPickupEntry::GroupCall));
  EXPECT_EQ(r.take(), (Lines{"play pickup once", "hank 4"}));
  // An offer is no call yet: it shows the caller's address and the pickup flag, and the call is
  // alive after the command has run.
  EXPECT_FALSE(c.isCallAlive());
  EXPECT_TRUE(c.getCallInfo().pickupCall);
  EXPECT_EQ(c.getCallInfo().remoteAddress, L"sip:hank@example.test");
  // The offer names the user it rings for; a group's call is not a targeted one.
  EXPECT_EQ(c.getCallInfo().pickupText, L"ida");
  EXPECT_EQ(c.getCallInfo().pickupKind, CallPickupEntry::GroupCall);
  c.onCallPickupCommand();
  r.run(0);
  r.run(0);
  const Lines got = r.take();
  // front() on an empty vector is undefined, so the test has to stop here rather than go on.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "hank 5");  // picking up
  EXPECT_TRUE(has(got, "hank 6"));
  EXPECT_TRUE(c.isCallAlive());
  EXPECT_FALSE(c.getCallInfo().pickupCall);
  EXPECT_TRUE(c.sendVideo_);
  EXPECT_TRUE(c.getCallInfo().videoAllowed);
  c.hangUp();
  r.run(0);
  r.run(0);
  // After the hang-up no call handle may stay open; one left here would mean the pickup's handle
  // was not given back.
  EXPECT_EQ(r.s.net().handles().liveCount(VRQ::Net::HandleKind::Call), 0u);
}

TEST(Pickup, ReceiveOnlyVideoSendsNone) {
  CallRig r(kPickupScenario);
  // The one difference from OfferThenTakeover, where the same steps leave both video flags true.
  r.services.receiveOnly = true;
  TestController& c = r.add(L"sip:hank@example.test", "hank");
  c.onNewPickupCall(entry(L"p1", CallPickupEntry::GroupCall));
  c.onCallPickupCommand();
  r.run(0);
  EXPECT_FALSE(c.sendVideo_);
  EXPECT_FALSE(c.getCallInfo().videoAllowed);
}

TEST(Pickup, AFailedTakeoverClosesTheLogEntryOnce) {
  CallRig r(kPickupScenario);
  TestController& c = r.add(L"sip:hank@example.test", "hank");
  // The id "gone" is not among the scenario's pickups, so the offer looks normal but its takeover
  // fails.
  c.onNewPickupCall(entry(L"gone", CallPickupEntry::GroupCall));
  // Drops the offer's own lines, so the counts below cover the takeover alone.
  r.take();
  c.onCallPickupCommand();
  r.run(0);
  r.run(0);
  const Lines got = r.take();
  EXPECT_TRUE(has(got, "box Call already picked up <CALLPICKUP_UNSUCCESSFUL_TITLE> 0 0"));
  // The log entry may be closed in either form, so the two counts are added: 1 + 0 and 0 + 1 pass,
  // while 1 + 1 would be an entry closed twice.
  EXPECT_EQ(count(got, "log end 0") + count(got, "log end now"), 1u);
  EXPECT_EQ(count(got, "hank 10"), 1u);
  EXPECT_EQ(c.getCallStatus(), 20);
  EXPECT_EQ(r.s.net().handles().liveCount(VRQ::Net::HandleKind::Call), 0u);
}

TEST(Pickup, IgnoreAGroupEntryAndAnAdHocOne) {
  struct Row {
    int adHoc;
    Lines journal;
    // The flags the session was stopped with, one for each stop; an empty list means it was not
    // stopped at all.
    std::vector<bool> stops;
  };
  const Row rows[] = {
      {CallPickupEntry::GroupCall, {"ignore pickup p1 ignored"}, {}},
      {CallPickupEntry::Directed,
       {"ignore pickup p1 ignored", "stop sound", "hank 12", "log end 0", "hank 10", "hank 20"},
       {true}},
  };
  for (const Row& row : rows) {
    CallRig r(kPickupScenario);
    TestController& c = r.add(L"sip:hank@example.test", "hank");
    c.onNewPickupCall(entry(L"p1", row.adHoc));
    r.take();
    // Both kinds tell the service to ignore p1. The group entry stays on offer after that, while
    // the ad-hoc one also silences the sound, closes its log entry and stops its session.
    c.onPickupIgnoreCommand();
    EXPECT_EQ(r.take(), row.journal) << row.adHoc;
    EXPECT_EQ(r.sessions.back()->stops, row.stops) << row.adHoc;
    EXPECT_EQ(c.getCallInfo().pickupCall, row.adHoc == CallPickupEntry::GroupCall);
    c.onPickupIgnoreCommand();  // an ad-hoc entry is no pickup call any more
    EXPECT_EQ(r.take().size(), row.adHoc == CallPickupEntry::GroupCall ? 1u : 0u);
  }
}

TEST(Pickup, TheCommandTwiceAsksTwice) {
  CallRig r(kPickupScenario);
  TestController& c = r.add(L"sip:hank@example.test", "hank");
  c.onNewPickupCall(entry(L"p1", CallPickupEntry::GroupCall));
  VRQTest::ScopedCapture capture("ENTRY");
  c.onCallPickupCommand();
  // The number of lines one command writes is measured, not assumed, and serves as the unit for
  // the comparison after the second command.
  const std::size_t once = capture.logger().linesWith("newPickUpCall").size();
  // With zero lines the later check would compare 0 with 2 * 0 and prove nothing.
  ASSERT_GT(once, 0u);
  c.onCallPickupCommand();  // still a pickup call until the takeover
  EXPECT_EQ(capture.logger().linesWith("newPickUpCall").size(), 2 * once);
  r.run(0);
  r.run(0);
  // The second takeover finds the call taken and ends; the first call goes on.
  EXPECT_EQ(r.s.net().handles().liveCount(VRQ::Net::HandleKind::Call), 1u);
  EXPECT_EQ(c.getCallStatus(), 6);
  EXPECT_TRUE(c.isCallAlive());
}

// bob answers; the parking dialog chooses the lot and confirms.
TestController& connectBob(CallRig& r) {
  TestController& c = r.connect(L"sip:bob@example.test", "bob", 1500);
  // The dialog hands its choice back through target, which must point to a std::wstring for this
  // cast to be valid. A test that needs another answer replaces the function after connectBob
  // returns.
  r.services.dialog = [](unsigned long, void* target) {
    *static_cast<std::wstring*>(target) = L"sip:lot@example.test";
    return CallController::kParkConfirmed;
  };
  return c;
}

TEST(Park, ParkShowsTheTokenThenRetrieveBringsTheCallBack) {
  CallRig r(kPickupScenario);
  TestController& c = connectBob(r);
  c.parkCall();
  r.run(0);
  const Lines got = r.take();
  // The dialog comes before any other line: the lot has to be known before the service can be
  // asked to park.
  EXPECT_EQ(got.front(), "dialog 6212");
  EXPECT_TRUE(has(got, "box <CALLVIEW_CALL_PARKED_WITH_TOKEN> 71 <CALLVIEW_CALL_PARKED_TITLE> 3 0"));
  EXPECT_TRUE(has(got, "bob 13"));
  EXPECT_TRUE(c.isCallParked());
  // Parking a parked call only writes its line.
  VRQTest::ScopedCapture capture("ADVUSERLOG,ENTRY");
  c.parkCall();
  EXPECT_TRUE(r.take().empty());
  EXPECT_TRUE(capture.logger().contains("CALL PARKED"));
  // The capture began after the first park, so a line found here could come only from the second
  // parkCall.
  EXPECT_TRUE(capture.logger().linesWith("callHandler_ParkCall").empty());
}

TEST(Park, TheCallEndingWhileTheDialogIsOpenParksNothing) {
  CallRig r(kPickupScenario);
  TestController& c = connectBob(r);
  // Runs inside parkCall, so the call is hung up and its end delivered before the dialog returns.
  // The answer is still a confirmation, which leaves the ended call as the reason that nothing is
  // parked.
  r.services.dialog = [&](unsigned long, void*) {
    r.s.net().callHandler_Hangup(c.getCallHandler());
    r.run(0);
    return CallController::kParkConfirmed;
  };
  VRQTest::ScopedCapture capture("ENTRY");
  c.parkCall();
  EXPECT_TRUE(capture.logger().linesWith("callHandler_ParkCall").empty());
  EXPECT_FALSE(c.isCallAlive());
}

TEST(Park, Events) {
  struct Row {
    int event;
    Lines journal;
  };
  const Row rows[] = {
      {0, {"bob 15"}},
      {1, {}},
      {2, {}},
      {4, {"bob park refresh", "play incoming IM once"}},
  };
  // One rig and one connected call serve all rows, so the events arrive in table order on the same
  // controller; take() empties the journal between them.
  CallRig r(kPickupScenario);
  TestController& c = connectBob(r);
  for (const Row& row : rows) {
    c.onCallParkEvent(row.event);
    EXPECT_EQ(r.take(), row.journal) << row.event;
  }
}

TEST(Park, RetrievedByItsTokenOnAnotherCall) {
  CallRig r(kPickupScenario);
  TestController& c = connectBob(r);
  c.parkCall();
  r.run(0);
  ASSERT_TRUE(c.isCallParked());
  // The retrieval by token comes as a new call of a new session of bob's.
  r.manager.unregisterListener(r.sessions.front().get());
  TestController& again = r.add(L"sip:bob@example.test", "again");
  VRQ::Net::NewCallParams params;
  // 71 is the token the service gave when the call was parked, as the box in the test above shows
  // it.
  r.s.net().retrieveCallWithToken(L"71", params);
  r.run(500);
  const Lines got = r.take();
  EXPECT_TRUE(has(got, "bob 10"));  // the parked call ends as retrieved
  EXPECT_EQ(again.getCallStatus(), 6);
  EXPECT_EQ(again.getCallInfo().subject, L"<INSESSION_STATUS_AUTORETRIEVED>");
}

// The search's handler: the four lists' primary contacts, "|" between lists.
struct Results : CallController::IContactsListUpdatedHandler {
  // One string for each update, so the size tells how often the handler was called.
  std::vector<std::string> calls;
  void onContactsListUpdated(const CallController::ContactLists& lists) override {
    std::string line;
    // Bars stand between lists, so four lists with Bob in the last give "|||Bob,", four empty ones
    // "|||" and no lists at all "".
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (i > 0) line += "|";
      for (const auto& contact : lists[i]) line += VRQ::toUtf8(contact.primaryContact) + ",";
    }
    calls.push_back(line);
  }
};

Directory::Contact contact(const wchar_t* primary, const wchar_t* mobile = L"") {
  Directory::Contact c;
  c.primaryContact = primary;
  c.mobile = mobile;
  return c;
}

TEST(QuickDialSearch, WaitsHalfASecondAfterTheLastChange) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  Results results;
  c.setContactsListUpdatedHandler(&results);
  r.services.quickDialMap = {{L"Bob", L"sip:bob@example.test"}};
  c.setFilterValue(L"b");
  r.fire(300, 0);
  c.setFilterValue(L"bo");  // restarts the half second
  r.fire(300, 0);
  c.setFilterValue(L" bo ");  // the same text once trimmed: no restart
  // The last real change came at 300, so the search is due at 800 and this step ends at 799. Had
  // the padded text restarted the wait, the search would be due at 1100 and the next step would
  // find nothing.
  r.fire(199, 0);
  EXPECT_TRUE(results.calls.empty());
  r.fire(1, 1);
  ASSERT_EQ(results.calls.size(), 1u);
  EXPECT_EQ(results.calls[0], "|||Bob,");
  EXPECT_EQ(r.with("search"), (Lines{"search directory bo 10", "search log bo 10 1", "search log bo 10 0"}));
  // The same text again searches again.
  c.setFilterValue(L"bo");
  r.fire(500, 1);
  EXPECT_EQ(results.calls.size(), 2u);
}

TEST(QuickDialSearch, BlanksOnlyAndNoMatchStillAnswer) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  Results results;
  c.setContactsListUpdatedHandler(&results);
  c.setFilterValue(L"zz");
  // Replaces the pending "zz" before its half second is over, so that text is not searched either.
  // The timer still fires once, without telling the handler.
  c.setFilterValue(L"   ");  // strips to "": nothing is searched
  r.fire(500, 1);
  EXPECT_TRUE(results.calls.empty());
  EXPECT_TRUE(r.with("search").empty());
  c.setFilterValue(L"zz");
  r.fire(500, 1);
  EXPECT_EQ(results.calls, (std::vector<std::string>{""}));  // an empty vector, still told
}

TEST(QuickDialSearch, EachEntryOnlyInTheFirstListThatOffersIt) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  Results results;
  c.setContactsListUpdatedHandler(&results);
  // Bob and bobby match "BO" whatever the case; carl does not and stays out of the result.
  r.services.quickDialMap = {{L"Bob", L"x"}, {L"bobby", L"y"}, {L"carl", L"z"}};
  r.services.directoryResults = {contact(L"BOB"), contact(L"sip:b1@example.test", L"Bob"), contact(L"")};
  // b1 is already in the directory's list and bobby is a quick dial's key, which leaves b2.
  r.services.logResultsReceived = {contact(L"sip:b1@example.test"), contact(L"sip:b2@example.test"),
                                   contact(L"bobby")};
  // b2 was offered by the received calls, and B1 is the directory's b1 in another case, which
  // leaves b3.
  r.services.logResultsOther = {contact(L"sip:b2@example.test"), contact(L"sip:b3@example.test"),
                                contact(L"sip:B1@example.test")};
  c.setFilterValue(L"BO");
  r.fire(500, 1);
  // Directory: "BOB" is a quick dial's key in another case, "" matches the
  // quick dials' empty phones; the one whose mobile is a key stays.
  ASSERT_EQ(results.calls.size(), 1u);
  // The quick dials are listed last but have the first claim: BOB and bobby give way to them in
  // the earlier lists. Among the other three, the earlier list keeps the entry.
  EXPECT_EQ(results.calls[0],
            "sip:b1@example.test,|sip:b2@example.test,|sip:b3@example.test,|Bob,bobby,");
}

}  // namespace
}  // namespace pickupparktest
