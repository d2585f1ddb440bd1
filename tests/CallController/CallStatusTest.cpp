// The call statuses reaching the views, the state queries over them and
// whether the session may close.

#include <gtest/gtest.h>

#include "CallFixture.h"
#include "support/CaptureLogger.h"

namespace {

using VRQTest::CallRig;
using VRQTest::Lines;
using VRQTest::StatusView;
using VRQTest::TestController;

// The two views remove each other from inside the callback, so the one reached second is already
// off the list when its turn comes and must not be called. The journal then holds a single line.
// Either order is accepted, since the test does not fix which view is reached first.
TEST(CallStatus, EveryViewListedAtTheChangeHearsItOnceAndARemovedOneNot) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "first");
  Lines journal;
  StatusView a(journal, "a"), b(journal, "b");
  c.callEventHandlers_.add(&a);
  c.callEventHandlers_.add(&b);
  // Whichever of the two runs first removes the other.
  a.onStatus = [&] { c.callEventHandlers_.remove(&b); };
  b.onStatus = [&] { c.callEventHandlers_.remove(&a); };
  c.fireCallStatusChanged(6);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_TRUE(journal[0] == "a 6" || journal[0] == "b 6");
  // The view that add() set up under the name "first" stays listed and hears the change as well.
  EXPECT_EQ(r.take(), (Lines{"first 6"}));
  // 6 was the first status fired, so the one before it is the initial 0.
  EXPECT_EQ(c.getPreviousCallStatus(), 0);
}

// Each status is read back twice, as an incoming and as an outgoing call: status 1 gives category
// 1 incoming but 2 outgoing, while 6 gives 4 both ways. Activity cannot be derived from the
// category, as status 4 shares 1 and 2 with statuses 1, 3 and 5 and yet is not active.
TEST(CallStatus, CategoryDirectionAndActiveCallByStatus) {
  VRQTest::ScopedCapture capture("ERROR");
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "v");
  struct Row {
    int status;
    int incomingCategory;
    int outgoingCategory;
    bool active;
  };
  const Row rows[] = {{0, 0, 0, true},   {1, 1, 2, true},   {3, 1, 2, true},   {4, 1, 2, false},
                      {5, 1, 2, true},   {6, 4, 4, true},   {8, 3, 3, true},   {9, 3, 3, true},
                      {10, 5, 5, false}, {13, 3, 3, true},  {15, 3, 3, true},  {17, 4, 4, true},
                      {18, 4, 4, true},  {19, 4, 4, true},  {20, 5, 5, false}, {21, 6, 6, true},
                      {22, 0, 0, false}};
  for (const Row& row : rows) {
    c.fireCallStatusChanged(row.status);
    // The direction is read when the state is asked for, so flipping the flag needs no second
    // status change.
    c.callInfo_.incoming = true;
    EXPECT_EQ(c.getCallState(), row.incomingCategory) << row.status;
    c.callInfo_.incoming = false;
    EXPECT_EQ(c.getCallState(), row.outgoingCategory) << row.status;
    EXPECT_EQ(c.inActiveCall(), row.active) << row.status;
  }
  // 22 is no category and says so.
  EXPECT_TRUE(capture.logger().contains("New call state category could not be determined"));
  // Without a call: no direction, no priority.
  c.callInfo_.priority = VRQ::Net::MlppResourcePriority(3);
  EXPECT_EQ(c.getCallDirection(), 0);
  // The priority 3 stored in the call info is not handed out while the session has no call; -1
  // stands for none.
  EXPECT_EQ(c.getCallPriority().getValue(), -1);
}

TEST(CallStatus, MuteReachesTheViewsWithoutBecomingTheStatus) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "v");
  c.fireCallStatusChanged(6);
  c.onMuted(true);
  EXPECT_EQ(r.take(), (Lines{"v 6", "v 11"}));
  EXPECT_TRUE(c.isCallConnected());
  EXPECT_TRUE(c.isMuted());
}

// Each reason to close is switched on alone and taken back before the next, so a passing check can
// be due to that one reason only.
TEST(CallStatus, CanCloseSessionInItsOrder) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "v");
  // Before the first status the call counts as active.
  EXPECT_FALSE(c.canCloseSession());
  c.fireCallStatusChanged(20);
  EXPECT_FALSE(c.canCloseSession());  // outgoing, nothing allows it
  r.services.lingering = 0;           // more sessions than may linger
  EXPECT_TRUE(c.canCloseSession());
  r.services.lingering = 3;
  r.services.closeOnHangup = true;
  EXPECT_TRUE(c.canCloseSession());
  r.services.closeOnHangup = false;
  r.services.skin = 1;  // docked
  EXPECT_TRUE(c.canCloseSession());
  r.services.skin = 0;
  c.callInfo_.incoming = true;
  EXPECT_TRUE(c.canCloseSession());
  c.callInfo_.incoming = false;
  c.setCloseAllowed(true);
  EXPECT_TRUE(c.canCloseSession());
  // Closing is still explicitly allowed from the step above, so the refusal shows that an active
  // call is checked ahead of that permission.
  c.fireCallStatusChanged(6);
  EXPECT_FALSE(c.canCloseSession());  // active call first of all
}

TEST(CallStatus, ClickToCallFromThePartysUserInfo) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "v");
  EXPECT_FALSE(c.isClickToCall());
  VRQ::Net::RemotePartyInfo party(L"sip:carol@example.test", L"");
  party.setUserInfo(L"sip:carol@example.test;kw_service=c2c");
  // The party is changed on the session, not on the controller, and the kw_service=c2c parameter
  // in its user info turns the answer to true.
  r.sessions.back()->updateRemotePartyInfo(party);
  EXPECT_TRUE(c.isClickToCall());
}

}  // namespace
