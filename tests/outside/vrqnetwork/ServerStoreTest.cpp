// The scenario's sections on what the service keeps for a user, and what
// the service answers from them through the facade's store listener.
#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/Scenario.h"
#include "vrqmisc/TextMatcher.h"
#include "vrqnetwork/ServerStore.h"
#include "vrqnetwork/ServicePictures.h"

#include <fstream>
#include <set>
#include <sstream>

namespace VRQTest {
namespace {

using VRQ::Net::Scenario;
using VRQ::Net::ScenarioError;
using VRQ::Net::ServerStoreEvent;

// One faulty section and the error it must give. The line counts from the start of the whole
// document, and the message need only be a part of the error's text.
struct BadSection {
  const char* user;  // members added to a user named "a"
  int line;
  const char* message;
};

TEST(ServerStoreScenario, BadSectionsAreRefusedWithTheLineAndTheValueAtFault) {
  const BadSection cases[] = {
      {"\"lists\": {\"friends\": []}", 1, "unknown key \"friends\""},
      {"\"lists\": {\"pending\": [\n{\"name\": \"x\"}]}", 2, "missing \"uri\""},
      {"\"lists\": {\"allowed\": [{\"uri\": \"\"}]}", 1, "an entry needs an address"},
      {"\"lists\": {\"pending\": [{\"uri\": \"u\", \"postponed\": \"no\"}]}", 1, "expected true or false"},
      {"\"listsState\": 4", 1, "/listsState: out of range"},
      {"\"listsState\": [{\"at\": 5, \"state\": 1},\n {\"at\": 2, \"state\": 0}]", 2,
       "/listsState/1/at: steps go forward in time"},
      {"\"listsState\": [{\"at\": 5}]", 1, "a step needs \"at\" and \"state\""},
      {"\"presRules\": {\"global\": {\"allow\": [3]}}", 1, "/presRules/global/allow/0: expected a string"},
      {"\"presRules\": {\"admin\": {\"blockDomains\": [\"x\"]}}", 1, "expected an object"},
      {"\"presRules\": {\"user\": {}}", 1, "unknown key \"user\""},
      {"\"watchRequests\": [{\"uri\": \"sip:x@y\"}]", 1, "missing \"at\""},
      {"\"watchRequests\": [{\"at\": 1, \"uri\": \"\"}]", 1, "a request needs an address"},
      {"\"pendingKeptDays\": 0", 1, "out of range (1 to 3650)"},
      {"\"refuseStores\": {\"error\": 200}", 1, "out of range (300 to 699)"},
      {"\"globalAddressBooks\": {\"books\": [{\"down\": true}]}", 1, "missing \"name\""},
      {"\"globalAddressBooks\": {\"books\": [{\"name\": \"B\"}, {\"name\": \"B\"}]}", 1, "a second book with this name"},
      {"\"globalAddressBooks\": {\"books\": [{\"name\": \"B\",\n \"generate\": {\"count\": 1000000}}]}", 2,
       "/generate/count: out of range"},
      {"\"globalAddressBooks\": {\"books\": [{\"name\": \"B\", \"entries\": [{\"sql\": \"x\"}]}]}", 1,
       "unknown key \"sql\""},
      {"\"globalAddressBooks\": {\"limit\": 0}", 1, "out of range (1 to 10000)"},
      {"\"ownDevices\": [{\"at\": 5}]", 1, "a step needs \"at\" and \"devices\""},
      {"\"ownDevices\": [{\"at\": 1, \"devices\": [{\"device\": 7},\n {\"device\": 7}]}]", 2,
       "a second record for this device"},
      {"\"onDemand\": [{\"uri\": \"u\", \"respond\": 302}]", 1, "200, a refusal from 400 up, or \"none\""},
      {"\"onDemand\": [{\"uri\": \"u\", \"respond\": \"later\"}]", 1, "expected a whole number"},
      {"\"attendedUsers\": [{\"uri\": \"u\", \"calls\": [{\"id\": \"c\", \"remote\": \"r\",\n"
       "\"steps\": [{\"at\": 1, \"state\": \"dancing\"}]}]}]",
       2, "expected \"ringing\", \"talking\", \"held\", \"parked\" or \"ended\""},
      {"\"attendedUsers\": [{\"uri\": \"u\"}, {\"uri\": \"U\"}]", 1, "a second attended user with this address"},
      {"\"attendedUsers\": [{\"uri\": \"u\", \"calls\": [{\"id\": \"c\", \"remote\": \"r\"}]}]", 1,
       "missing \"steps\""},
      {"\"contacts\": [{\"uri\": \"u\", \"presence\": [{\"at\": 0, \"devices\": [{\"state\": 2}]}]}]", 1,
       "missing \"device\""},
  };
  for (const BadSection& c : cases) {
    const std::string text = std::string("{\"users\": [{\"name\": \"a\", ") + c.user + "}]}";
    try {
      Scenario::parse(text, "bad.json");
      // Reached only when parse did not throw, that is, when the bad section was accepted.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.line(), c.line) << text << "\n" << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Hears the store's answers.
struct StoreRecorder : VRQ::Net::IServerStoreListener {
  std::vector<ServerStoreEvent> events;
  void onServerStoreEvent(const ServerStoreEvent& e) override { events.push_back(e); }
  // Searches from the newest event back and gives null when none of that kind came. The pointer
  // leads into the vector, so it must not be used after a further event has been added.
  const ServerStoreEvent* last(ServerStoreEvent::Kind kind) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
};

// The limit of 10000 lies above the 3000 generated entries, so one search can return the whole
// book. Only the first two entries get pictures, numbered from 1 after pictureBase.
const char* const kBook =
    R"("globalAddressBooks": {"limit": 10000, "books": [{"name": "Co",
        "generate": {"count": 3000, "seed": 42, "domain": "co.test", "pictures": 2, "pictureBase": "http://pics/"}}]})";

// Builds a fresh network on each call, so two calls compare two separate generations of the book.
// The result is empty when no answer came or the answer belongs to another search, which the
// caller's size check then catches.
std::vector<VRQ::Net::Opi::Contact> everyEntry() {
  SimulatedNetwork s(baseScenario(kBook));
  StoreRecorder rec;
  s.net().setServerStoreListener(&rec);
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  // An empty search text matches the whole book. The number returned is kept to tell this search's
  // answer from any other.
  const std::uint64_t search = s.net().searchGlobalAddressBook(L"Co", VRQ::Data::SearchAllFields, L"");
  s.advance(100);
  const ServerStoreEvent* answer = rec.last(ServerStoreEvent::GabResults);
  // The recorder is declared after the network and so is destroyed before it; the network must let
  // go of it first. The answer stays valid, as the recorder still holds its events.
  s.net().setServerStoreListener(nullptr);
  if (answer == nullptr || answer->search != search) return {};
  return answer->results;
}

TEST(ServerStoreScenario, TheFuzzSeedWithEverySectionIsAScenario) {
  // The fuzzer starts from it: it must get past the reader.
  const Scenario s = Scenario::load(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/../tests/fuzz/seeds/scenario/store.json"));
  // Asserted before the user is looked at, since the next checks index into the vector.
  ASSERT_EQ(1u, s.users.size());
  EXPECT_NE(nullptr, s.users[0].store);
  EXPECT_EQ(2u, s.users[0].contacts[0].presence[0].devices.size());
}

TEST(ServerStoreScenario, AGeneratedBookIsTheSameEveryTimeWithDistinctAddresses) {
  const std::vector<VRQ::Net::Opi::Contact> first = everyEntry();
  const std::vector<VRQ::Net::Opi::Contact> second = everyEntry();
  ASSERT_EQ(3000u, first.size());
  // Equal sizes are asserted first because the loop uses one index for both books.
  ASSERT_EQ(first.size(), second.size());
  std::set<std::wstring> addresses;
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].sipAddress, second[i].sipAddress);
    EXPECT_EQ(first[i].businessPhone, second[i].businessPhone);
    EXPECT_FALSE(first[i].firstName.empty());
    EXPECT_EQ(0u, first[i].sipAddress.rfind(L"sip:", 0));
    addresses.insert(first[i].sipAddress);
  }
  // A set keeps one copy of equal addresses, so the sizes match only if no two entries share one.
  EXPECT_EQ(first.size(), addresses.size());
  // Entry 0 has picture 1. Entry 2 is the third, past the two pictures the section asks for, and
  // has none.
  EXPECT_EQ(L"http://pics/1.png", first[0].photoURL);
  EXPECT_TRUE(first[2].photoURL.empty());
}

TEST(ServerStoreScenario, WithoutASectionTheServiceSendsNothingNewAndStillAnswersASearch) {
  SimulatedNetwork s(baseScenario());
  StoreRecorder rec;
  s.net().setServerStoreListener(&rec);
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  // The recorder heard nothing during the whole sign-in, so the single event after the search must
  // be its answer.
  EXPECT_TRUE(rec.events.empty());
  s.net().searchGlobalAddressBook(L"", VRQ::Data::SearchAllFields, L"x");
  s.advance(100);
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ(ServerStoreEvent::GabFailure, rec.events[0].kind);
  s.net().setServerStoreListener(nullptr);
  // Nobody to answer: the search is refused at once.
  EXPECT_EQ(0u, s.net().searchGlobalAddressBook(L"", VRQ::Data::SearchAllFields, L"x"));
}

TEST(ServerStoreScenario, TheDemoUserHasListsRulesTwoRequestsToWatchAndACompanyBook) {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  std::ostringstream text;
  text << in.rdbuf();
  // The network takes the scenario as text, not as a path, so the file is read whole beforehand.
  SimulatedNetwork s(text.str());
  StoreRecorder rec;
  s.net().setServerStoreListener(&rec);
  s.signIn(L"demo", L"demo1234", "sip.demo.quenby.test", L"demo.quenby.test");
  s.advance(5000);
  // Looked at 5 seconds in, before the requests to watch are due: the one pending entry comes from
  // the stored list itself.
  EXPECT_EQ(3u, s.service().storedList(VRQ::Net::XCAPTypes::AllowedList).size());
  EXPECT_EQ(1u, s.service().storedList(VRQ::Net::XCAPTypes::PendingList).size());
  ASSERT_NE(nullptr, rec.last(ServerStoreEvent::GabBooks));
  EXPECT_EQ((std::vector<std::wstring>{L"Corvane Staff", L"Partners"}), rec.last(ServerStoreEvent::GabBooks)->books);
  // A little after the sign-in: one request from a contact, one from an
  // address nobody knows.
  s.advance(40000);
  const auto pending = s.service().storedList(VRQ::Net::XCAPTypes::PendingList);
  // The entry from before plus the two requests. They are added at the end, so the new ones stand
  // at 1 and 2.
  ASSERT_EQ(3u, pending.size());
  EXPECT_EQ(L"sip:hugo.schmidt@demo.quenby.test", pending[1].uri);
  EXPECT_EQ(L"sip:pat.nguyen@elsewhere.example", pending[2].uri);
  // The book: thousands generated and a handful written.
  s.net().searchGlobalAddressBook(L"Corvane Staff", VRQ::Data::SearchNickname, L"helpdesk");
  s.advance(100);
  const ServerStoreEvent* found = rec.last(ServerStoreEvent::GabResults);
  // Checked before the size, as last gives null if the search was not answered.
  ASSERT_NE(nullptr, found);
  ASSERT_EQ(1u, found->results.size());
  EXPECT_EQ(L"sip:helpdesk@demo.quenby.test", found->results[0].sipAddress);
  // Further events may move the recorder's storage, so the results are fetched anew with last and
  // the earlier pointer is left alone.
  s.net().searchGlobalAddressBook(L"Corvane Staff", VRQ::Data::SearchAllFields, L"");
  s.advance(100);
  EXPECT_EQ(100u, rec.last(ServerStoreEvent::GabResults)->results.size()) << "the service's limit";
  // The first entries have pictures the service serves itself.
  const std::wstring picture = rec.last(ServerStoreEvent::GabResults)->results[0].photoURL;
  // The folder is set for the whole process and not for this network, so it is cleared again below
  // to keep it from later tests.
  VRQ::Net::servePictures(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/scenarios/pictures"), {L"demo.quenby.test"});
  std::string bytes;
  EXPECT_TRUE(VRQ::Net::readServicePicture(picture, bytes)) << VRQ::toUtf8(picture);
  // Found at position 0 means that the bytes begin with the PNG signature, so a real picture was
  // read and not just some file.
  EXPECT_EQ(0u, bytes.find("\x89PNG"));
  VRQ::Net::servePictures(L"", {});
  s.net().setServerStoreListener(nullptr);
}

}  // namespace
}  // namespace VRQTest
