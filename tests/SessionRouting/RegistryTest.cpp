// The registry of sessions: the matching ranks and their order, the pickup
// skip, the queries, the address-book names and the completion of contacts.

#include <gtest/gtest.h>

#include "RoutingFixture.h"
#include "SimulatedNetwork.h"
#include "vrqdata/Directory.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Controller::SessionListenersManager;
using VRQ::Net::RemotePartyInfo;
using VRQTest::Lines;
using VRQTest::TestCall;
using VRQTest::TestSession;

// A call owner that holds a pickup offer.
class PickupCall : public TestCall, public VRQ::Controller::IPickupOfferHolder {
 public:
  using TestCall::TestCall;
  bool holdsPickupOffer() const override { return true; }
};

struct Registry {
  VRQTest::SimulatedNetwork s{VRQTest::baseScenario()};
  Lines journal;
  SessionListenersManager manager;
  std::vector<std::unique_ptr<TestCall>> calls;
  std::vector<std::unique_ptr<TestSession>> sessions;
  Registry() { manager.setNetwork(&s.net()); }
  ~Registry() {
    for (auto& session : sessions) manager.unregisterListener(session.get());
  }
  TestSession* add(const RemotePartyInfo& party, bool pickup = false) {
    calls.push_back(pickup ? std::make_unique<PickupCall>(journal, "p", manager, s.net())
                           : std::make_unique<TestCall>(journal, "c", manager, s.net()));
    sessions.push_back(std::make_unique<TestSession>(party, calls.back().get()));
    manager.registerListener(sessions.back().get());
    return sessions.back().get();
  }
};

RemotePartyInfo party(const std::wstring& sip, const std::wstring& name = L"") { return RemotePartyInfo(sip, name); }

TEST(Registry, RanksComeBestFirstAndEqualRanksInRegistrationOrder) {
  Registry r;
  RemotePartyInfo carol = party(L"sip:carol@example.test", L"Carol");
  RemotePartyInfo byUserInfo = party(L"sip:other@example.test", L"X");
  byUserInfo.setUserInfo(L"sip:carol@example.test");
  RemotePartyInfo byUserInfo2 = byUserInfo;
  byUserInfo2.setDisplayName(L"Y");
  TestSession* rank3a = r.add(byUserInfo);
  TestSession* rank2 = r.add(party(L"sip:carol@example.test", L"Someone else"));
  TestSession* rank3b = r.add(byUserInfo2);
  TestSession* rank0 = r.add(carol);
  r.add(party(L"sip:dave@example.test"));
  const auto found = r.manager.findMatchingSessions(carol);
  EXPECT_EQ(std::vector<VRQ::Controller::ISessionListener*>(found.begin(), found.end()),
            (std::vector<VRQ::Controller::ISessionListener*>{rank0, rank2, rank3a, rank3b}));
  EXPECT_TRUE(r.manager.matchedBySipAddress());
}

TEST(Registry, ASessionHoldingAPickupOfferIsNeverMatched) {
  Registry r;
  const RemotePartyInfo carol = party(L"sip:carol@example.test", L"Carol");
  r.add(carol, true);
  EXPECT_TRUE(r.manager.findMatchingSessions(carol).empty());
  TestSession* plain = r.add(carol);
  EXPECT_EQ(r.manager.findMatchingSessions(carol).front(), plain);
}

TEST(Registry, QueriesWithNoSession) {
  Registry r;
  EXPECT_TRUE(r.manager.findMatchingSessions(party(L"sip:carol@example.test")).empty());
  EXPECT_FALSE(r.manager.hasOpenSessions());
  EXPECT_FALSE(r.manager.hasActiveCall());
  EXPECT_FALSE(r.manager.hasHeldCall());
  EXPECT_FALSE(r.manager.hasActiveCollab());
  EXPECT_FALSE(r.manager.retrievalInProgress());
  EXPECT_FALSE(r.manager.isFullScreenVideoActive(nullptr));
  EXPECT_FALSE(r.manager.hasMatchingActiveCall(party(L"sip:carol@example.test")));
  EXPECT_EQ(r.manager.activeCallCount(), 0);
  EXPECT_TRUE(r.manager.isParkedCallRetrievalPossible());
  EXPECT_TRUE(r.manager.canStopAllSessionsWithoutWarning());
}

TEST(Registry, CallQueriesCountLiveUnheldUnparkedCalls) {
  Registry r;
  r.add(party(L"sip:a@example.test"));
  r.add(party(L"sip:b@example.test"));
  r.add(party(L"sip:c@example.test"));
  r.calls[0]->alive = true;
  r.calls[1]->alive = true;
  r.calls[1]->held = true;
  r.calls[2]->alive = true;
  r.calls[2]->parked = true;
  EXPECT_EQ(r.manager.activeCallCount(), 1);
  EXPECT_TRUE(r.manager.hasActiveCall());
  EXPECT_TRUE(r.manager.hasHeldCall());
  EXPECT_FALSE(r.manager.canStopAllSessionsWithoutWarning());
}

TEST(Registry, RegisteringTwiceListsTwiceAndUnregisteringRemovesBoth) {
  Registry r;
  TestSession other(party(L"sip:carol@example.test"), nullptr);
  TestSession twice(party(L"sip:carol@example.test"), nullptr);
  r.manager.registerListener(&other);
  r.manager.registerListener(&twice);
  r.manager.registerListener(&twice);
  EXPECT_EQ(r.manager.getAllSessions().size(), 3u);
  r.manager.unregisterListener(&twice);
  EXPECT_EQ(r.manager.getAllSessions().size(), 1u);
  // The sessions left of the same party re-evaluate their state.
  EXPECT_EQ(other.updates, 1);
  r.manager.unregisterListener(&other);
}

struct DirectoryContacts {
  DirectoryContacts() {
    VRQ::Data::Directory::Contact carol;
    carol.nickname = L"Carol Book";
    carol.primaryContact = L"sip:carol@example.test";
    VRQ::Data::Directory::Contact pai;
    pai.nickname = L"Asserted";
    pai.primaryContact = L"sip:pai@example.test";
    VRQ::Data::Directory::instance().addContacts({carol, pai});
  }
  ~DirectoryContacts() {
    auto& directory = VRQ::Data::Directory::instance();
    for (const wchar_t* nick : {L"Carol Book", L"Asserted"})
      if (directory.contactExists(nick)) directory.deleteContact(nick);
  }
};

TEST(Registry, AddressBookNames) {
  DirectoryContacts contacts;
  struct Case {
    const char* what;
    const wchar_t* sip;
    const wchar_t* callable;
    const wchar_t* pai;
    bool usePai;
    const wchar_t* name;
  } cases[] = {
      {"by the SIP address", L"sip:carol@example.test", L"", L"", false, L"Carol Book"},
      {"by the callable address", L"sip:x@example.test", L"sip:carol@example.test", L"", false, L"Carol Book"},
      {"a callable address nobody has ends the search", L"sip:carol@example.test", L"sip:nobody@example.test", L"",
       false, L""},
      {"nobody", L"sip:nobody@example.test", L"", L"", false, L""},
      {"by the asserted identity", L"sip:x@example.test", L"", L"<sip:pai@example.test>", true, L"Asserted"},
      {"the asserted identity's own name", L"sip:x@example.test", L"", L"\"Paula\" <sip:nobody@example.test>", true,
       L"Paula"},
      {"the asserted identity unused", L"sip:carol@example.test", L"", L"<sip:pai@example.test>", false,
       L"Carol Book"},
  };
  Registry r;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VRQ::Data::KeswinIni::instance().readKeswinIniText(std::string("[SIP]\nUsePAssertedIdentity=") +
                                                       (c.usePai ? "1" : "0") + "\n");
    RemotePartyInfo p = party(c.sip);
    if (*c.callable) p.setCallableURL(c.callable);
    p.setAssertedIdentity(c.pai);
    EXPECT_EQ(r.manager.findMatchingNickName(p), c.name);
  }
}

TEST(Registry, ContactsAreCompletedWithTheActiveServersDomain) {
  Registry r;
  auto& network = VRQ::Data::PreferencesManager::instance().getNetworkPrefs();
  VRQ::Data::NetworkConfig first, second;
  first.domain = L"first.test";
  second.domain = L"second.test";
  network.setNetworkPrefsValues({first, second}, 1, {}, false, false);
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"bob", L"bob@second.test"},
               {L"bob@example.test", L"bob@example.test"},
               {L"tel:+15550100", L"tel:+15550100"},
               {L"tel:+15550100@example.test", L"tel:+15550100@example.test"}};
  for (const auto& c : cases) EXPECT_EQ(r.manager.verifyContact(c.in), c.out);
  network.setNetworkPrefsValues({}, 0, {}, false, false);
}

}  // namespace
