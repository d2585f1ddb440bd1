// The address book through the client API: its retrieval, the global
// search's answers, and the contact and group changes whose directory
// notices go out once per request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ApiFixture.h"
#include "ClientAPI/ConvertUtils.h"
#include "support/CaptureLogger.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/ServerStoreRelay.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Data::Directory;

Directory::Contact contact(const std::wstring& nickname, bool buddy = false) {
  Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = L"sip:" + nickname + L"@demo.quenby.test";
  c.buddy = buddy;
  return c;
}

// An empty directory (contacts and groups) under an API with events on.
struct BookFixture {
  BookFixture() { a.api.setEventDispatchIF(&a.events); }
  // The directory was given the thrower's address in one of the tests, so it is taken out here,
  // before the member is destroyed. Events are disconnected first, so the rest of the teardown
  // reports nothing.
  ~BookFixture() {
    a.api.setEventDispatchIF(nullptr);
    Directory::instance().removeDirectoryContactsHandler(&thrower);
  }
  // A contacts handler that throws while armed, as a directory call that
  // fails half way.
  struct Thrower : Directory::IDirectoryContactsHandler {
    // It starts disarmed, so a test can register it and still set up the directory; the exception
    // passes through the directory into the API call that made the change.
    void onDirectoryContactsUpdated() override {
      if (armed) throw std::runtime_error("directory failed");
    }
    void onDirectoryPresenceUpdated() override {}
    void onAddrBookChangeFailure() override {}
    bool armed = false;
  } thrower;
  ApiFixture a;
};

TEST(ApiAddressBook, RetrievalSendsTheContactsAndAnEmptyGroupListWhenThereAreNoGroups) {
  BookFixture b;
  Directory::instance().addContacts({contact(L"ana"), contact(L"ben")});
  b.a.events.take();
  b.a.api.retrieveAddressBookImpl();
  EXPECT_THAT(b.a.events.take(), ElementsAre("address book 2 contacts 0 groups"));
  Directory::instance().addGroup(L"Team");
  b.a.events.take();
  b.a.api.retrieveAddressBookImpl();
  // take() empties the text lines but leaves the copied events, so both retrievals are found here
  // and back() is the later one.
  const auto books = b.a.events.eventsOf<VRQClientAPI::API__AddressBookEvent>();
  ASSERT_EQ(2u, books.size());
  EXPECT_THAT(books.back().groupNameList.listMember, ElementsAre(L"Team"));
}

TEST(ApiAddressBook, SearchAnswersInTheOrderReceivedAndAFailureWithAnEmptyList) {
  BookFixture b;
  // The two result callbacks are called directly, without a search or a service, so the order
  // checked is the order handed in.
  b.a.api.onGabSearchResults({contact(L"zoe"), contact(L"adam"), contact(L"mia")});
  b.a.api.onGabSearchFailure(L"book down");
  EXPECT_THAT(b.a.events.take(), ElementsAre("search succeeded 3", "search failed 0"));
  const auto answers = b.a.events.eventsOf<VRQClientAPI::API__GlobalAddressSearchResultEvent>();
  std::vector<std::wstring> names;
  for (const auto& c : answers.front().contactList.listMember) names.push_back(c.nickname);
  EXPECT_THAT(names, ElementsAre(L"zoe", L"adam", L"mia"));
}

// What the directory answers a search, as a handler of its own hears it.
struct SearchAnswers : Directory::IGabSearchResultHandler {
  // Results and failures both count as an answer, but only results add names. One answer with no
  // names is therefore either a failure or an empty result.
  void onGabSearchResults(const std::list<Directory::Contact>& contacts) override {
    for (const Directory::Contact& c : contacts) found.push_back(c.nickname);
    ++answers;
  }
  void onGabSearchFailure(const std::wstring&) override { ++answers; }
  std::vector<std::wstring> found;
  int answers = 0;
};

TEST(ApiAddressBook, ASearchOfTheDemosBookSendsItsContactsInTheOrderReceived) {
  BookFixture b;
  // With the manual clock the service's time moves when the test calls advance(), so the timing
  // does not depend on the machine.
  auto service = std::make_unique<VRQ::Net::SimulatedService>(
      VRQ::Net::Scenario::parse(demoScenario(), "demo.json"), VRQ::Net::SimulatedService::ManualClock);
  // The plain pointer is taken before ownership moves into the network API. The clock is driven
  // through it, and it is not used after exit().
  VRQ::Net::SimulatedService* simulated = service.get();
  VRQ::VRQNetworkApi::init(std::move(service));
  VRQ::Net::INetwork& net = *VRQ::Net::INetwork::instance();
  ManualActionQueue queue;
  VRQ::Data::PresenceAuthorizationManager watchers;
  VRQ::Data::UserStatusManager self;
  VRQ::Data::AssistedUsersManager attended;
  VRQ::Data::ServerStoreRelay relay{Directory::instance(), watchers, self, attended};
  // The queue and the relay are connected before registering, so what the service delivers during
  // sign-in already has somewhere to go.
  net.setCallbackQueue(&queue);
  net.setServerStoreListener(&relay);
  VRQ::Net::ProxyInfo info;
  info.domain = L"demo.quenby.test";
  info.sipUserName = L"demo";
  info.password.set(VRQ::SelfCleanWString(L"demo1234"));
  info.proxyAddress = "127.0.0.1";
  net.registerWithProxy(info);
  // Advancing the clock makes the service produce its callbacks, which wait in the queue until
  // runAll(). Either half alone would leave the directory unchanged.
  auto step = [&](long long ms) {
    simulated->advance(ms);
    queue.runAll();
  };
  step(2000);
  // The search needs a global address book, which arrives with the sign-in; without one the rest
  // of the test would mean nothing.
  ASSERT_GE(Directory::instance().getNumOfglobalAddressBooks(), 1);

  VRQClientAPI::API__FieldFilter filter;
  filter.field = VRQClientAPI::FSLastName;
  filter.str = L"Ri";
  SearchAnswers own;
  // The same search is made twice, once with a handler of the test's own and once through the API.
  // The expected order comes from the directory itself, so the names in the scenario can change
  // without breaking the test.
  Directory::instance().searchGlobalAddressBook(VRQ::ClientAPI::ConvertUtils::convertFieldFilter(filter), &own);
  b.a.api.searchGlobalAddressBookImpl(filter);
  step(2000);
  ASSERT_EQ(1, own.answers);
  ASSERT_GT(own.found.size(), 1u) << "an order to keep";
  const auto answers = b.a.events.eventsOf<VRQClientAPI::API__GlobalAddressSearchResultEvent>();
  ASSERT_EQ(1u, answers.size());
  EXPECT_TRUE(answers.front().succeeded);
  std::vector<std::wstring> sent;
  for (const auto& c : answers.front().contactList.listMember) sent.push_back(c.nickname);
  EXPECT_EQ(own.found, sent);

  // The service is stopped and its remaining callbacks are run while the relay is still connected.
  // The relay and the queue are locals of this test, so the listener is removed before they go,
  // and the queue is run once more for whatever exit() leaves in it.
  net.stop(false);
  simulated->settle();
  queue.runAll();
  net.setServerStoreListener(nullptr);
  VRQ::VRQNetworkApi::exit();
  queue.runAll();
}

TEST(ApiAddressBook, ASearchTheDirectoryCannotRunAnswersFailedWithAnEmptyList) {
  BookFixture b;
  VRQClientAPI::API__FieldFilter filter;
  filter.field = VRQClientAPI::FSLastName;
  filter.str = L"Ribeiro";
  b.a.api.searchGlobalAddressBookImpl(filter);  // no service to ask
  // The queues are run before reading the events, so an answer that is posted rather than sent
  // directly is seen too.
  b.a.f.runQueues();
  EXPECT_THAT(b.a.events.take(), ElementsAre("search failed 0"));
}

TEST(ApiAddressBook, SearchFieldFilterSetsOneBitPerFieldAndAllSixOtherwise) {
  struct Case {
    // A plain int, so that values outside the known fields can be passed. The last two rows, 7 and
    // -1, give the full mask.
    int field;
    unsigned bits;
  } cases[] = {{VRQClientAPI::FSAllFields, 63}, {VRQClientAPI::FSNickName, 32}, {VRQClientAPI::FSName, 1},
               {VRQClientAPI::FSFirstName, 8},  {VRQClientAPI::FSLastName, 16}, {VRQClientAPI::FSPhoneNumber, 2},
               {VRQClientAPI::FSSIPAddress, 4}, {7, 63},                        {-1, 63}};
  // The six single bits are 1, 2, 4, 8, 16 and 32, which add up to 63, the mask for a search in
  // all fields. The same mask must land in both matchFields and searchField.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    VRQClientAPI::API__FieldFilter filter;
    filter.field = c.field;
    filter.str = L"ana";
    const Directory::FieldFilter converted = VRQ::ClientAPI::ConvertUtils::convertFieldFilter(filter);
    EXPECT_EQ(c.bits, converted.matchFields);
    EXPECT_EQ(c.bits, converted.searchField);
    EXPECT_EQ(L"ana", converted.searchText);
  }
}

TEST(ApiAddressBook, AChangeRequestSendsOneChangeEventThenTheCommittedEvent) {
  BookFixture b;
  Directory::instance().addContacts({contact(L"old1"), contact(L"old2")});
  b.a.events.take();
  struct Case {
    const char* name;
    std::list<Directory::Contact> added;
    std::list<std::wstring> removed;
    std::list<std::pair<std::wstring, Directory::Contact>> modified;
    Lines events;
  } cases[] = {
      // Three notices of the directory: the removal, the additions, the change.
      {"all three", {contact(L"ana"), contact(L"ben")}, {L"old1"}, {{L"old2", contact(L"old2", false)}},
       {"contacts changed", "contacts committed"}},
      {"removals only", {}, {L"ana"}, {}, {"contacts changed", "contacts committed"}},
      {"nothing", {}, {}, {}, {"contacts committed"}},
  };
  // The rows share one directory and build on each other: the second removes the "ana" that the
  // first one added. Reordering them changes what they test.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.a.api.sendContactChanges(c.added, c.removed, c.modified);
    EXPECT_EQ(c.events, b.a.events.take());
  }
  // After the rows "ben" is left from the first and "ana" is gone through the second, so the
  // requests did change the directory and did not just send events.
  EXPECT_TRUE(Directory::instance().contactExists(L"ben"));
  EXPECT_FALSE(Directory::instance().contactExists(L"ana"));
}

TEST(ApiAddressBook, AGroupRequestSendsTheContactsEventThenTheGroupsEventAndNoCommit) {
  BookFixture b;
  Directory::Contact member = contact(L"ana");
  // The contact is in the group to be renamed, so the rename touches contacts and groups at once.
  // "Other" is both added and removed in the same request.
  member.group = L"Old";
  Directory::instance().addContacts({member});
  b.a.events.take();
  // The rename moves Ana (contacts) and changes the groups.
  b.a.api.sendGroupChanges({L"New", L"Other"}, {L"Other"}, {{L"Old", L"Renamed"}});
  EXPECT_THAT(b.a.events.take(), ElementsAre("contacts changed", "groups changed"));
  EXPECT_EQ(L"Renamed", Directory::instance().getContact(L"ana").group);
}

TEST(ApiAddressBook, AChangeOutsideAnyRequestIsSentAtOnce) {
  BookFixture b;
  Directory::instance().addContacts({contact(L"ana")});
  EXPECT_THAT(b.a.events.take(), ElementsAre("contacts changed"));
  Directory::instance().addGroup(L"Team");
  EXPECT_THAT(b.a.events.take(), ElementsAre("groups changed"));
}

TEST(ApiAddressBook, ADirectoryThatThrowsDuringARequestLeavesLaterChangesReported) {
  BookFixture b;
  Directory::Contact member = contact(L"ben");
  member.group = L"Old";
  Directory::instance().addContacts({contact(L"ana"), member});
  // Registered after the contacts are in and armed later still, so the exception falls inside the
  // API requests and not in the setup.
  Directory::instance().addDirectoryContactsHandler(&b.thrower);
  b.a.events.take();
  b.thrower.armed = true;
  // The removal is outside the guarded step; the groups request has none.
  EXPECT_THROW(b.a.api.sendContactChanges({}, {L"ana"}, {}), std::runtime_error);
  EXPECT_THROW(b.a.api.sendGroupChanges({}, {}, {{L"Old", L"New"}}), std::runtime_error);
  b.thrower.armed = false;
  // Drops whatever the two failed requests sent before the exception; the check below concerns
  // later changes.
  b.a.events.take();
  Directory::instance().addContact(contact(L"cy"));
  Directory::instance().addGroup(L"Later");
  // Events held back during a request must flow again after an exception. If a request left them
  // held, these two changes would bring no lines.
  EXPECT_THAT(b.a.events.take(), ElementsAre("contacts changed", "groups changed"));
}

TEST(ApiAddressBook, TooManyFriendsOrContactsLogsTheErrorAndEndsWithTheCommitAlone) {
  // With room for 0 friends the first buddy is one too many. With room for 1 contact "ana" already
  // fills the book, and "ben" is refused although he is no buddy.
  struct Case {
    int maxContacts;
    int maxFriends;
    bool buddy;
    const char* line;
  } cases[] = {{10, 0, true, "Directory TooManyFriendsException"},
               {1, 10, false, "Directory TooManyContactsException"}};
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.line);
    BookFixture b;
    Directory::instance().addContacts({contact(L"ana")});
    // The limits are set after "ana" is stored, so they meet the request and not the setup.
    Directory::instance().setMaxContacts(c.maxContacts, c.maxFriends);
    b.a.events.take();
    ScopedCapture capture;
    b.a.api.sendContactChanges({contact(L"ben", c.buddy)}, {}, {{L"ana", contact(L"ana2")}});
    // The refused addition changed nothing, so no "contacts changed" comes before the commit.
    EXPECT_THAT(b.a.events.take(), ElementsAre("contacts committed"));
    EXPECT_TRUE(capture.logger().contains(c.line));
    EXPECT_TRUE(Directory::instance().contactExists(L"ana")) << "the modification after the refusal is not made";
  }
}

TEST(ApiAddressBook, WithoutADispatchInterfaceRetrievalAndSearchDoNothing) {
  // No dispatch interface is set here, unlike in BookFixture, so both calls find nobody to answer.
  ApiFixture a;
  ScopedCapture capture("ADVUSERLOG");
  a.api.retrieveAddressBookImpl();
  a.api.searchGlobalAddressBookImpl(VRQClientAPI::API__FieldFilter());
  EXPECT_TRUE(capture.logger().lines().empty()) << "not even a line";
}

}  // namespace
}  // namespace VRQTest
