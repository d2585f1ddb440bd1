// The on-demand presence query and the manager it registers with, over the
// simulated service on the manual clock: the query's states, what it asks
// of the service, and what its end leaves behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/Presence/AdhocPresenceQuery.h"
#include "SimulatedNetwork.h"
#include "vrqdata/AdhocPresenceManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"

namespace {

using VRQ::Controller::AdhocPresenceQuery;
using VRQ::Data::AdhocPresenceManager;
using VRQ::Net::PresenceStatusInfo;
using VRQTest::SimulatedNetwork;

const std::wstring kOk = L"sip:ok@example.test";
const std::wstring kRefused = L"sip:no@example.test";
const std::wstring kUnknown = L"sip:who@example.test";
const std::wstring kSilent = L"sip:silent@example.test";

const char* const kOnDemand = R"("onDemand": [
       {"uri": "sip:ok@example.test", "devices": [{"device": 6, "state": 2, "note": "Here"}, {"device": 8, "state": 3}]},
       {"uri": "sip:no@example.test", "respond": 403},
       {"uri": "sip:who@example.test", "respond": 404},
       {"uri": "sip:silent@example.test", "respond": "none"}])";

// A query that writes what it is told, as the windows that derive from it.
class TellingQuery : public AdhocPresenceQuery {
 public:
  std::vector<std::string> lines;
  void onPresenceInfoLoss(const std::wstring& address) override {
    lines.push_back("loss in state " + std::to_string(getState()));
    AdhocPresenceQuery::onPresenceInfoLoss(address);
  }
  void onTerminalNotifyReceived(const std::wstring&) override { lines.push_back("terminal"); }
};

// Writes what the buddy lists would hear of subscription troubles.
struct ListTroubles : VRQ::Data::IPresenceInfoListener {
  std::vector<std::string> lines;
  void onMaxPresenceSubscriptionsReduced() override { lines.push_back("reduced"); }
  void onInvalidPresenceSubscription(const std::wstring&) override { lines.push_back("invalid"); }
  void onForbiddenSubscription(const std::wstring&) override { lines.push_back("forbidden"); }
  void onPresenceSubscriptionLimitExceeded(int) override { lines.push_back("limit"); }
};

// alice signed in; every presence event of the service goes through the
// data library's subscription manager, which hands the queries theirs.
class AdhocPresence : public testing::Test {
 protected:
  void SetUp() override {
    s_.net().setPresenceChangeHandler(&subscriptions_);
    s_.net().setPresenceNotifyHandler(&subscriptions_);
    AdhocPresenceManager::instance().setNetwork(&s_.net());
    subscriptions_.presenceInfoListeners_.add(&troubles_);
    s_.signIn(L"alice", L"secret");
    s_.advance(1000);
  }
  void TearDown() override {
    subscriptions_.presenceInfoListeners_.remove(&troubles_);
    AdhocPresenceManager::instance().setNetwork(nullptr);
    s_.net().setPresenceChangeHandler(nullptr);
    s_.net().setPresenceNotifyHandler(nullptr);
  }
  void answer() { s_.advance(100); }
  static int idOf(const AdhocPresenceQuery& q) {
    return AdhocPresenceManager::instance().getSubscriptionId(q.getAddress(), &q);
  }
  static bool registered(const AdhocPresenceQuery& q) {
    return AdhocPresenceManager::instance().isRegistered(q.getAddress(), &q);
  }

  SimulatedNetwork s_{VRQTest::baseScenario(kOnDemand)};
  VRQ::Data::PresenceSubscriptionManager subscriptions_;
  ListTroubles troubles_;
};

TEST_F(AdhocPresence, TheServicesAnswerSetsTheState) {
  struct Case {
    std::wstring address;
    int state;
    bool active;
    bool stillRegistered;
  };
  const Case cases[] = {
      {kOk, AdhocPresenceQuery::PresenceReceived, true, true},
      {kRefused, AdhocPresenceQuery::SubscriptionFailed, false, false},
      {kUnknown, AdhocPresenceQuery::SubscriptionFailed, false, false},
      {kSilent, AdhocPresenceQuery::Subscribed, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address.begin(), c.address.end()));
    AdhocPresenceQuery q;
    EXPECT_EQ(AdhocPresenceQuery::Idle, q.getState());
    q.subscribe(c.address);
    EXPECT_EQ(AdhocPresenceQuery::Subscribed, q.getState());
    EXPECT_TRUE(q.isActive());
    answer();
    EXPECT_EQ(c.state, q.getState());
    EXPECT_EQ(c.active, q.isActive());
    EXPECT_EQ(c.stillRegistered, registered(q));
  }
  // A refused query is the query's own news: the buddy lists hear nothing.
  EXPECT_TRUE(troubles_.lines.empty());
}

TEST_F(AdhocPresence, ThePresenceIsKeptPerDeviceAndGoneAfterUnsubscribe) {
  TellingQuery q;
  q.subscribe(kOk);
  answer();
  const VRQ::Data::SimpleMultiPresenceInfo& p = q.getPresence();
  ASSERT_NE(nullptr, p.getDevicePresence(VRQ::SoftphoneDevice));
  EXPECT_EQ(L"Here", p.getDevicePresence(VRQ::SoftphoneDevice)->note);
  ASSERT_NE(nullptr, p.getDevicePresence(VRQ::DeskPhoneDevice));
  EXPECT_EQ(3, p.getDevicePresence(VRQ::DeskPhoneDevice)->presenceState);

  q.unsubscribe();
  // The derived class hears of the loss while the query is already idle; the
  // base then marks it lost.
  EXPECT_EQ(std::vector<std::string>{"loss in state 0"}, q.lines);
  EXPECT_EQ(AdhocPresenceQuery::PresenceLost, q.getState());
  EXPECT_FALSE(q.isActive());
  EXPECT_EQ(0, q.getPresence().getNumberOfRecords());
  EXPECT_FALSE(registered(q));
}

TEST_F(AdhocPresence, ASecondSubscribeRenewsOnlyWhenItMust) {
  struct Case {
    const char* name;
    bool expireForm;
    int expireTime;
    bool renewed;
  };
  const Case cases[] = {
      {"plain", false, 0, false},
      {"expire time 60", true, 60, false},
      {"expire time 0", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdhocPresenceQuery q;
    auto subscribe = [&] {
      if (c.expireForm)
        q.subscribe(kOk, c.expireTime, false);
      else
        q.subscribe(kOk);
    };
    subscribe();
    answer();
    const int first = idOf(q);
    ASSERT_NE(0, first);
    subscribe();
    EXPECT_EQ(c.renewed, idOf(q) != first);
    EXPECT_EQ(c.renewed ? AdhocPresenceQuery::Subscribed : AdhocPresenceQuery::PresenceReceived, q.getState());
    answer();
    EXPECT_EQ(AdhocPresenceQuery::PresenceReceived, q.getState());
  }
}

TEST_F(AdhocPresence, AnotherAddressEndsTheFirstQuery) {
  AdhocPresenceQuery q;
  q.subscribe(kOk, 120, false);
  answer();
  EXPECT_EQ(120, AdhocPresenceManager::instance().getExpireTime(kOk, &q));
  q.subscribe(kSilent);
  EXPECT_FALSE(AdhocPresenceManager::instance().isRegistered(kOk, &q));
  EXPECT_TRUE(AdhocPresenceManager::instance().isRegistered(kSilent, &q));
  EXPECT_EQ(AdhocPresenceQuery::Subscribed, q.getState());
  EXPECT_EQ(0, q.getPresence().getNumberOfRecords());
  // A late report for the first address changes nothing.
  VRQ::Net::ServicePackages::PresenceChange late;
  late.address = kOk;
  late.devices[VRQ::SoftphoneDevice] = PresenceStatusInfo(PresenceStatusInfo::Active, L"late");
  subscriptions_.onPresenceChange(late);
  q.onPresenceChange(late);
  EXPECT_EQ(AdhocPresenceQuery::Subscribed, q.getState());
  EXPECT_EQ(0, q.getPresence().getNumberOfRecords());
}

TEST_F(AdhocPresence, AddressesCompareExactly) {
  AdhocPresenceQuery q;
  q.subscribe(kSilent);
  VRQ::Net::ServicePackages::PresenceChange shouted;
  shouted.address = L"sip:SILENT@example.test";
  shouted.devices[VRQ::SoftphoneDevice] = PresenceStatusInfo(PresenceStatusInfo::Active, L"");
  q.onPresenceChange(shouted);
  q.onPresenceInfoLoss(shouted.address);
  EXPECT_EQ(AdhocPresenceQuery::Subscribed, q.getState());
}

TEST_F(AdhocPresence, LostPresenceEndsTheRegistration) {
  TellingQuery q;
  q.subscribe(kOk);
  answer();
  subscriptions_.onPresenceInfoLoss(kOk);
  EXPECT_EQ(std::vector<std::string>{"loss in state 2"}, q.lines);
  EXPECT_EQ(AdhocPresenceQuery::PresenceLost, q.getState());
  EXPECT_FALSE(registered(q));
  // A lost query asks again.
  q.subscribe(kOk);
  answer();
  EXPECT_EQ(AdhocPresenceQuery::PresenceReceived, q.getState());
}

TEST_F(AdhocPresence, AOneShotQueryEndsAfterItsAnswer) {
  TellingQuery q;
  q.subscribe(kOk, 30, true);
  answer();
  EXPECT_EQ(AdhocPresenceQuery::PresenceReceived, q.getState());
  EXPECT_EQ(std::vector<std::string>{"terminal"}, q.lines);
  EXPECT_FALSE(registered(q));
}

// A query that is gone must leave nothing behind that a later report could
// reach; one that is not active has nothing to end at the service.
TEST_F(AdhocPresence, DestructionEndsOnlyAnActiveQuery) {
  struct Case {
    const char* name;
    std::wstring address;
    bool unsubscribeFirst;
    bool lose;
    int state;
  };
  const Case cases[] = {
      {"idle", L"", false, false, AdhocPresenceQuery::Idle},
      {"unsubscribed", kOk, true, false, AdhocPresenceQuery::PresenceLost},
      {"lost", kOk, false, true, AdhocPresenceQuery::PresenceLost},
      {"refused", kRefused, false, false, AdhocPresenceQuery::SubscriptionFailed},
      {"waiting", kSilent, false, false, AdhocPresenceQuery::Subscribed},
      {"answered", kOk, false, false, AdhocPresenceQuery::PresenceReceived},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto q = std::make_unique<AdhocPresenceQuery>();
    if (!c.address.empty()) q->subscribe(c.address);
    answer();
    if (c.unsubscribeFirst) q->unsubscribe();
    if (c.lose) subscriptions_.onPresenceInfoLoss(c.address);
    ASSERT_EQ(c.state, q->getState());
    const AdhocPresenceQuery* gone = q.get();
    EXPECT_EQ(q->isActive(), AdhocPresenceManager::instance().isRegistered(c.address, gone));
    q.reset();
    EXPECT_FALSE(AdhocPresenceManager::instance().isRegistered(c.address, gone));
    // Reports for the address after the query went reach nobody.
    VRQ::Net::ServicePackages::PresenceChange after;
    after.address = c.address;
    after.devices[VRQ::SoftphoneDevice] = PresenceStatusInfo(PresenceStatusInfo::Active, L"");
    EXPECT_FALSE(AdhocPresenceManager::instance().onPresenceChange(after));
  }
}

}  // namespace
