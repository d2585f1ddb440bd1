// What the service keeps for the user, as the data library sees it: the
// XCAP lists and their state, presence rules, requests to watch, the watcher
// lists and the global address books, over the simulated service on the
// manual clock, with the callbacks on the test's thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Misc/StringUtils.h"
#include "support/ManualActionQueue.h"
#include "support/TextPattern.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ServerStoreRelay.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/SecureWString.h"
#include "vrqmisc/TextMatcher.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/Listeners.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace serverliststest {
namespace {

using testing::ElementsAre;
using VRQ::Data::Directory;
using VRQ::Data::PresenceAuthorizationManager;
using VRQ::Net::PresenceStatusInfo;
using VRQ::Net::XCAPTypes::ListEntry;
namespace WatcherList = VRQ::Net::WatcherList;

// One signed-in user shared by most tests. The "at" values are milliseconds on the service's own
// timeline, which signIn() leaves about 500 in, so a request to watch at 1000 is still to come
// when signIn() returns and arrives in the next advance(1000). The entries lean on each other:
// boss, for example, is allowed by the user's rule and blocked by the administrator's, and
// changing one entry moves expected orders and counts in several tests.
const char* const kUser = R"(
    {"name": "alice", "domain": "example.test", "password": "secret", "challenge": 0,
     "contacts": [{"uri": "sip:carol@example.test", "name": "Carol",
                   "presence": [{"at": 0, "devices": [{"device": 6, "state": 2, "note": "Available"},
                                                      {"device": 7, "state": 3, "note": "On the phone"}]}]}],
     "ownDevices": [{"at": 500, "devices": [{"device": 7, "state": 2, "note": "Mobile"}, {"device": 8, "state": 1}]}],
     "attendedUsers": [
       {"uri": "sip:boss@example.test", "name": "The Boss", "order": 2, "presence": {"state": 2, "note": "Available"},
        "calls": [{"id": "c1", "remote": "sip:client@outside.example", "remoteName": "A Client",
                   "picture": "http://pics.example/client.png",
                   "steps": [{"at": 1000, "state": "ringing"}, {"at": 2000, "state": "talking"},
                             {"at": 3000, "state": "held"}, {"at": 4000, "state": "parked"},
                             {"at": 9000, "state": "ended"}]}]},
       {"uri": "sip:chief@example.test", "order": 1}],
     "onDemand": [
       {"uri": "sip:ok@example.test", "devices": [{"device": 5, "state": 2, "note": "Here"}, {"device": 8, "state": 2}]},
       {"uri": "sip:no@example.test", "respond": 403},
       {"uri": "sip:who@example.test", "respond": 404},
       {"uri": "sip:silent@example.test", "respond": "none"}],
     "lists": {
       "favorites": [{"uri": "sip:carol@example.test", "name": "Carol"}],
       "allowed": [{"uri": "sip:carol@example.test", "name": "Carol"}],
       "blocked": [{"uri": "sip:mallory@example.test", "name": "<b>Mallory</b>"}],
       "pending": [{"uri": "sip:old@example.test", "requestTime": "2011-03-05T10:20:30+02:00"},
                   {"uri": "sip:odd@example.test", "name": "<i>Odd</i>", "requestTime": "yesterday"}]},
     "listsState": [{"at": 0, "state": 0}, {"at": 8000, "state": 2}, {"at": 9000, "state": 0}],
     "presRules": {
       "global": {"allow": ["boss@example.test"], "blockDomains": {"spam.test": ["sip:friend@spam.test"]}},
       "admin": {"block": ["sip:boss@example.test", "sip:eve@example.test"]}},
     "watchRequests": [
       {"at": 1000, "uri": "sip:dave@example.test", "name": "Dave"},
       {"at": 1000, "uri": "sip:boss@example.test"},
       {"at": 1000, "uri": "sip:eve@example.test"},
       {"at": 1000, "uri": "sip:x@spam.test"},
       {"at": 1000, "uri": "sip:friend@spam.test"}],
     "pendingKeptDays": 2,
     "globalAddressBooks": {"books": [
       {"name": "Company", "generate": {"count": 5000, "seed": 7, "domain": "corp.test"},
        "entries": [{"id": "w1", "firstName": "Zéphyrine", "lastName": "Quartermaine", "nickname": "zq",
                     "sipAddress": "sip:zoe.q@corp.test", "mobilePhone": "+44 20 7946 0991"}]},
       {"name": "Partners", "down": true}]}
    })";

// The user is pasted in as text, so it has to be one complete JSON object without a trailing
// comma; the closing brackets added here end the users array and the root. Tests that need more at
// the root insert it in front of the "users" key of the finished string.
std::string scenario(const std::string& user = kUser) {
  return std::string(R"({"service": {"stepMs": 100, "timeoutMs": 5000, "dnsMs": 10},
  "proxies": [{"address": "10.0.0.1"}], "users": [)") + user + "]}";
}

// One object listens on all five interfaces and writes to a single log, so the tests can check the
// order of callbacks across the lists, the rules and the watcher lists, not just within each of
// them.
struct Recorder : Directory::IXDMListsInfoHandler,
                  Directory::IPresRulesHandler,
                  Directory::IDirectoryContactsHandler,
                  Directory::IGabSearchResultHandler,
                  PresenceAuthorizationManager::IHandler {
  std::vector<std::string> lines;
  std::vector<Directory::ContactList> results;
  std::vector<std::wstring> failures;

  void onPresenceListUpdated() override { lines.push_back("presence"); }
  void onFavoritesListUpdated() override { lines.push_back("favorites"); }
  void onAllowedListUpdated() override { lines.push_back("allowed"); }
  void onBlockedListUpdated() override { lines.push_back("blocked"); }
  void onPendingListUpdated() override { lines.push_back("pending"); }
  void onListsError(ErrorType error) override { lines.push_back("error " + std::to_string(error)); }
  void onPresRulesUpdated() override { lines.push_back("rules"); }
  // Contact and presence updates leave no line, as the exact sequences the tests expect do not
  // count them.
  void onDirectoryContactsUpdated() override {}
  void onDirectoryPresenceUpdated() override {}
  void onAddrBookChangeFailure() override { lines.push_back("change failed"); }
  // Each answer adds one element, even when it found nothing. So results.size() counts answers and
  // results[0].size() counts the contacts in the first one.
  void onGabSearchResults(const std::list<Directory::Contact>& contacts) override {
    results.emplace_back(contacts.begin(), contacts.end());
  }
  void onGabSearchFailure(const std::wstring& reason) override { failures.push_back(reason); }
  void onWatcherListDirty(int id) override { lines.push_back("dirty " + std::to_string(id)); }
  void onWatcherListChanged(int id) override { lines.push_back("changed " + std::to_string(id)); }
  void onNewPendingWatchers() override { lines.push_back("new pending"); }
  void onWatcherListUpdateFailure(int id) override { lines.push_back("update failed " + std::to_string(id)); }
  void onWatcherListRetrievalFailure(int id) override { lines.push_back("retrieval failed " + std::to_string(id)); }
  void onPresenceWatchFeatureChanged(bool on) override { lines.push_back(on ? "watch on" : "watch off"); }

  // Swapping empties the log as it is read, so each take() returns just what was heard since the
  // previous one. Tests also call it without using the result, to drop lines that belong to their
  // preparation.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

// Keeps the order and any duplicates of the list, so ElementsAre on the result checks the order of
// entries as well as their presence.
std::vector<std::wstring> uris(const std::vector<ListEntry>& list) {
  std::vector<std::wstring> out;
  for (const ListEntry& e : list) out.push_back(e.uri);
  return out;
}

std::vector<std::wstring> uris(const PresenceAuthorizationManager::WatcherList& list) {
  std::vector<std::wstring> out;
  for (const auto& w : list) out.push_back(w.uri);
  return out;
}

class ServerLists : public testing::Test {
 protected:
  // Everything is registered before any sign-in, so the recorder also hears the first copies the
  // service sends. A test that needs other data passes a whole scenario text, not just a user.
  void start(const std::string& text = scenario()) {
    auto service = std::make_unique<VRQ::Net::SimulatedService>(VRQ::Net::Scenario::parse(text, "lists.json"),
                                                                VRQ::Net::SimulatedService::ManualClock);
    // The plain pointer is taken before the service is moved into the library, which owns it from
    // then on. The tests use it to drive the clock and to look at the service's side.
    service_ = service.get();
    VRQ::VRQNetworkApi::init(std::move(service));
    // Callbacks wait in this queue until runAll() runs them, so nothing reaches the recorder
    // between two calls of advance() unless it is called directly.
    net().setCallbackQueue(&queue_);
    net().setServerStoreListener(&relay_);
    watchers_.setNetwork(&net());
    directory_.addXDMListsInfoHandler(&rec_);
    directory_.addPresRulesHandler(&rec_);
    directory_.addDirectoryContactsHandler(&rec_);
    watchers_.handlers_.add(&rec_);
  }

  // The recorder is taken off first, so stopping the network adds nothing to it. Stopping,
  // settling and running the queue come before the handle counts, because work still under way
  // would make the counts too early. A test that never called start() has a null service_ and
  // nothing to take down.
  void TearDown() override {
    if (service_ == nullptr) return;
    directory_.removeXDMListsInfoHandler(&rec_);
    directory_.removePresRulesHandler(&rec_);
    directory_.removeDirectoryContactsHandler(&rec_);
    watchers_.handlers_.remove(&rec_);
    net().stop(false);
    service_->settle();
    queue_.runAll();
    // Every handle the library gave out came back.
    EXPECT_EQ(net().handles().liveCount(), 0u);
    EXPECT_EQ(net().handles().addRefs(), net().handles().releases());
    net().setServerStoreListener(nullptr);
    VRQ::VRQNetworkApi::exit();
    queue_.runAll();
  }

  VRQ::Net::INetwork& net() { return *VRQ::Net::INetwork::instance(); }

  // Moving the clock lets the service act; running the queue then delivers what it posted. With 0
  // no time passes, but work already due is done and its callbacks run, which is enough for a
  // store to be answered.
  void advance(long long ms) {
    service_->advance(ms);
    queue_.runAll();
  }

  // The domain, name, password and proxy have to match the scenario. The fixed 1000 ms covers the
  // registration and the first copies of the lists, and every later advance in the tests is
  // counted from that point.
  void signIn() {
    VRQ::Net::ProxyInfo info;
    info.domain = L"example.test";
    info.sipUserName = L"alice";
    info.password.set(VRQ::SelfCleanWString(L"secret"));
    info.proxyAddress = "10.0.0.1";
    net().registerWithProxy(info);
    advance(1000);
  }

  // The directory's copies are the service's lists.
  void expectCopiesAreTheServices() {
    // These compare whole lists, so a different length or order fails as well as a different
    // entry.
    EXPECT_EQ(directory_.getPresenceList(), service_->storedList(Directory::PresenceList));
    EXPECT_EQ(directory_.getFavoritesList(), service_->storedList(Directory::FavoritesList));
    EXPECT_EQ(directory_.getAllowedList(), service_->storedList(Directory::AllowedList));
    EXPECT_EQ(directory_.getBlockedList(), service_->storedList(Directory::BlockedList));
    EXPECT_EQ(directory_.getPendingList(), service_->storedList(Directory::PendingList));
  }

  VRQTest::ManualActionQueue queue_;
  // Not owned. Null means start() has not run, which TearDown() relies on.
  VRQ::Net::SimulatedService* service_ = nullptr;
  Directory directory_;
  PresenceAuthorizationManager watchers_;
  VRQ::Data::UserStatusManager self_;
  VRQ::Data::AssistedUsersManager attended_;
  // The relay holds references to the four objects above it. Declared after them, it is built last
  // and destroyed first of these, so its references stay valid for its whole life; keep that
  // order.
  VRQ::Data::ServerStoreRelay relay_{directory_, watchers_, self_, attended_};
  Recorder rec_;
};

TEST_F(ServerLists, TheListsArriveInSlotOrderAndEveryChangeLeavesTheCopiesEqualToTheServices) {
  start();
  signIn();
  // First the five lists, then the rules and the watch feature, then one change for each watcher
  // list. Id 3 is the pending list, which is why "new pending" follows "changed 3" and comes
  // before "changed 4".
  EXPECT_THAT(rec_.take(), ElementsAre("presence", "favorites", "allowed", "blocked", "pending", "rules", "watch on",
                                       "changed 0", "changed 1", "changed 2", "changed 3", "new pending", "changed 4"));
  expectCopiesAreTheServices();
  // Outside input passes through unchanged: odd names and stamps included.
  EXPECT_EQ(L"<b>Mallory</b>", directory_.getBlockedList()[0].displayName);
  EXPECT_EQ(L"yesterday", directory_.getPendingList()[1].requestTime);
  // The text of a pending entry holds its postponed mark as a word. The scenario gives no mark for
  // this entry, and it arrives as "false".
  EXPECT_EQ(L"false", directory_.getPendingList()[0].text);

  // The address is matched without regard to case, since the stored entry is all lower case. The
  // second call returns false because the first has already taken the entry out.
  EXPECT_TRUE(directory_.removeContactFromAllowedList(L"SIP:Carol@example.test"));
  EXPECT_FALSE(directory_.removeContactFromAllowedList(L"sip:carol@example.test"));
  EXPECT_TRUE(directory_.addContactToBlockedList(L"sip:carol@example.test"));
  // The edits so far are in the directory's copies; the synch calls send each changed list to the
  // service, one call per list.
  directory_.synchAllowedList();
  directory_.synchBlockedList();
  advance(0);
  expectCopiesAreTheServices();
  EXPECT_TRUE(service_->storedList(Directory::AllowedList).empty());
  // An added contact goes to the end of the list, behind the entry the scenario put there.
  EXPECT_THAT(uris(service_->storedList(Directory::BlockedList)),
              ElementsAre(L"sip:mallory@example.test", L"sip:carol@example.test"));

  // Fetching every list again must bring back what was just stored, so a copy that matched only
  // because of the local edit would show here.
  directory_.refreshAllLists();
  advance(0);
  expectCopiesAreTheServices();
}

TEST_F(ServerLists, TheListStateChangesAtItsTimesAndAStoreItForbidsIsRefusedAndUndone) {
  start();
  signIn();
  EXPECT_EQ(0, directory_.getListState());
  // From about 500 on the timeline this reaches 8500: past the change to state 2 at 8000 and short
  // of the change back at 9000. The advance(1000) at the end of the test reaches 9500 and passes
  // that one too.
  advance(8000);  // the store's timeline starts half a second after the sign-in
  EXPECT_EQ(2, directory_.getListState());
  rec_.take();
  // The edit itself succeeds even in this state. The refusal comes once the list is sent.
  ASSERT_TRUE(directory_.removeContactFromAllowedList(L"sip:carol@example.test"));
  directory_.synchAllowedList();
  advance(0);
  // The user hears of the failure and the copy is the service's again.
  EXPECT_THAT(rec_.take(), ElementsAre("change failed", "error 503", "allowed"));
  expectCopiesAreTheServices();
  EXPECT_THAT(uris(directory_.getAllowedList()), testing::Contains(L"sip:carol@example.test"));
  advance(1000);
  EXPECT_EQ(0, directory_.getListState());
}

TEST_F(ServerLists, ARefusedStoreTakesTheXcapRoadAndTheNextStoreHolds) {
  std::string user = kUser;
  // The last closing brace is the one that ends the user object, so the text lands just inside it,
  // and its leading comma makes it one more key. With "times" at 1 the first store is refused with
  // 409 and the second is accepted.
  user.insert(user.rfind('}'), R"(, "refuseStores": {"times": 1, "error": 409})");
  start(scenario(user));
  signIn();
  rec_.take();
  ASSERT_TRUE(directory_.addContactToAllowedList(L"sip:dave@example.test"));
  directory_.synchAllowedList();
  advance(0);
  EXPECT_THAT(rec_.take(), ElementsAre("change failed", "error 409", "allowed"));
  // No XCAP listener is set in this test, so nobody answers the request and its handle stays live.
  // TearDown() still expects a count of zero, so stopping the network has to release it.
  EXPECT_EQ(1u, net().handles().liveCount()) << "the XCAP request waits for the user";
  // The refusal put the service's list back in the copy, which dropped dave. He has to be added
  // again before the next synch, or the same old list would be sent.
  ASSERT_TRUE(directory_.addContactToAllowedList(L"sip:dave@example.test"));
  directory_.synchAllowedList();
  advance(0);
  EXPECT_THAT(uris(service_->storedList(Directory::AllowedList)),
              ElementsAre(L"sip:carol@example.test", L"sip:dave@example.test"));
  expectCopiesAreTheServices();
}

// The user's answer to the XCAP error road, as the main window gives it.
struct XcapAnswer : VRQ::Net::IXCAPUIListener {
  // One entry for each time the user is asked, in order. The test answers each request once, and
  // after the last answer no handle is left.
  std::vector<VRQ::Net::XCAPRequestHandler*> asked;
  void onInternetErrorDlg(const XCAPDetails& details) override { asked.push_back(details.requestHandler); }
};

TEST_F(ServerLists, ARefusedStoreRetriedOnTheXcapRoadIsStoredAndOneRefusedAgainAsksAgain) {
  std::string user = kUser;
  user.insert(user.rfind('}'), R"(, "refuseStores": {"times": 2, "error": 409})");
  start(scenario(user));
  XcapAnswer answer;
  net().setXCAPUIListener(&answer);
  signIn();
  rec_.take();
  ASSERT_TRUE(directory_.addContactToAllowedList(L"sip:dave@example.test"));
  directory_.synchAllowedList();
  advance(0);
  // This has to stop the test on failure, because the next step uses asked[0].
  ASSERT_EQ(1u, answer.asked.size());
  // Refused a second time: the road asks again, and nothing is stored.
  net().xcapRequestHandler_retryRequest(answer.asked[0]);
  advance(0);
  ASSERT_EQ(2u, answer.asked.size());
  // (The copy is the service's already: the second refusal changes no list.)
  EXPECT_THAT(rec_.take(), ElementsAre("change failed", "error 409", "allowed", "change failed", "error 409"));
  EXPECT_THAT(uris(service_->storedList(Directory::AllowedList)), ElementsAre(L"sip:carol@example.test"));
  // The next retry goes through: the list the user made is the service's.
  net().xcapRequestHandler_retryRequest(answer.asked[1]);
  advance(0);
  EXPECT_EQ(2u, answer.asked.size());
  // The directory's copy lost dave at the first refusal and nobody added him again, so he can come
  // only from the list kept with the retried request. The two refusals are used up by now, and the
  // third attempt is stored.
  EXPECT_THAT(uris(service_->storedList(Directory::AllowedList)),
              ElementsAre(L"sip:carol@example.test", L"sip:dave@example.test"));
  expectCopiesAreTheServices();
  EXPECT_EQ(0u, net().handles().liveCount());
  // The answer object lives on the test's stack and is gone before TearDown() stops the network,
  // so it has to be unset here.
  net().setXCAPUIListener(nullptr);
}

// Both managers report into one log, so the test can check how parking and pickup events follow
// each other.
struct VacancyRecorder : VRQ::Data::ParkingLotManager::IParkingLotManagerEventListener,
                         VRQ::Data::CallPickupManager::GroupCallPickupEventListener {
  std::vector<std::string> lines;
  void onGlobalVacancyUpdated(bool vacant) override { lines.push_back(vacant ? "vacant" : "parked"); }
  void onGroupCallPickupInfoUpdated() override { lines.push_back("pickup"); }
};

TEST_F(ServerLists, TheParkLotsAndPickupGroupsOfTheServiceReachTheirManagers) {
  VRQ::Data::ParkingLotManager lots;
  VRQ::Data::CallPickupManager pickup;
  pickup.initInstance();
  VacancyRecorder heard;
  lots.parkingLotManagerEventListeners_.add(&heard);
  pickup.addActiveGroupListener(&heard);
  // Set before start(), so that the groups that come with the sign-in already reach the managers.
  relay_.setCallManagers(&lots, &pickup);
  std::string text = scenario();
  // The search includes both quotes, so it finds the root key "users" and not a longer key that
  // ends alike. The inserted text ends in a comma and becomes a key beside it, since the calls
  // belong to the service and not to a user.
  text.insert(text.find(R"("users")"), R"("calls": {
      "pickupGroups": [{"name": "sales", "displayText": "Sales", "dirNumber": "4100", "aliases": ["shop"]}],
      "pickups": [{"callId": "p1", "from": "sip:frank@example.test", "name": "Frank", "at": 1000, "group": "sales",
                   "callee": "sip:sam@example.test", "pickedElsewhereAfter": 2000}],
      "parked": [{"at": 1000, "from": "sip:zed@example.test", "token": "501", "retrievedElsewhereAfter": 3000}]},
    )");
  start(text);
  signIn();
  ASSERT_EQ(1u, pickup.getAllGroupInfo().size());
  EXPECT_EQ(L"4100", pickup.getAllGroupInfo()[0].dirNumber);
  std::wstring group;
  // The alias in the scenario is "shop"; it is found without regard to case.
  EXPECT_TRUE(pickup.getGroupNameByAlias(L"SHOP", group));
  EXPECT_TRUE(lots.areAllParkingLotsVacant());
  advance(1000);
  EXPECT_FALSE(lots.areAllParkingLotsVacant());
  ASSERT_EQ(1u, pickup.getGroupPickupCalls().size());
  const VRQ::Data::CallPickupEntry call = pickup.getGroupPickupCalls()[0];
  EXPECT_EQ(L"sip:frank@example.test", call.remoteAddress);
  EXPECT_EQ(L"Frank", call.displayName);
  EXPECT_EQ(L"sip:sam@example.test", call.calleeAddress);
  EXPECT_EQ(L"sales", call.groupName);
  // The call rings at 1000 and is taken 2000 later, at 3000, which falls in this advance. The
  // parked call leaves 3000 after its own 1000, at 4000, and so is still there until the next
  // advance.
  advance(2000);  // picked up elsewhere
  EXPECT_TRUE(pickup.getGroupPickupCalls().empty());
  advance(1000);  // retrieved elsewhere
  EXPECT_TRUE(lots.areAllParkingLotsVacant());
  // The first "pickup" is the group information of the sign-in, the second the ringing call. Then
  // come the parked call, the pickup elsewhere and the retrieval. There is no "vacant" at the
  // start, as vacancy is told only when it changes.
  EXPECT_THAT(heard.lines, ElementsAre("pickup", "pickup", "parked", "pickup", "vacant"));
  // Both managers and the recorder are locals and die before TearDown() runs the last callbacks.
  // The relay outlives them, so it must let go of its pointers here.
  relay_.setCallManagers(nullptr, nullptr);
  lots.parkingLotManagerEventListeners_.remove(&heard);
  pickup.removeActiveGroupListener(&heard);
}

// What the pickup manager's ad-hoc listeners hear, as lines.
struct AdHocPickupHeard : VRQ::Data::CallPickupManager::AdHocPickupCallEventListener {
  std::vector<std::string> lines;
  // A line reads kind, target, then each call as its id and its ad-hoc number: "targeted 4200:
  // p1/2" is call p1 for a targeted request. The number is 1 in the answers to directed requests
  // and 2 for the targeted one.
  void onAdHocCallPickupInfoAvailable(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                      const std::wstring& target, bool directed) override {
    std::string line = (directed ? "directed " : "targeted ") + VRQ::toUtf8(target) + ":";
    for (const auto& e : entries) line += " " + VRQ::toUtf8(e.callId) + "/" + std::to_string(e.adHoc);
    lines.push_back(line);
  }
  void onAdHocCallPickupFailure(int code, bool directed, const std::wstring& text) override {
    lines.push_back("failed " + std::to_string(code) + (directed ? " directed " : " targeted ") + VRQ::toUtf8(text));
  }
};

TEST_F(ServerLists, DirectedAndTargetedPickupRequestsGoToTheServiceWhichAnswersWithTheCallsRingingThere) {
  VRQ::Data::CallPickupManager pickup;
  pickup.initInstance();
  AdHocPickupHeard heard;
  pickup.addAdHocListener(&heard);
  relay_.setCallManagers(nullptr, &pickup);
  std::string text = scenario();
  // Call p1 belongs to a group that is not active and p2 to no group, so neither is offered as a
  // group pickup. They can be reached only by asking for them.
  text.insert(text.find(R"("users")"), R"("calls": {
      "pickupGroups": [{"name": "night", "dirNumber": "4200", "active": false}],
      "pickups": [{"callId": "p1", "from": "sip:frank@example.test", "at": 1000, "group": "night",
                   "callee": "sip:sam@example.test"},
                  {"callId": "p2", "from": "sip:gina@example.test", "at": 1000, "callee": "sip:kim@example.test"}]},
    )");
  start(text);
  // Returning true tells the manager that the request is on its way; the calls come later through
  // the relay. The function captures the fixture and uses the network, so it is taken out again at
  // the end of the test.
  pickup.setRequestSender([this](const std::wstring& target, bool directed) {
    net().requestAdHocPickup(target, directed);
    return true;
  });
  signIn();
  advance(1000);
  EXPECT_TRUE(pickup.getGroupPickupCalls().empty()) << "the group is not active";
  ASSERT_TRUE(pickup.requestDirectedPickup(L"sip:kim@example.test"));
  // The request for kim has no answer yet, so this one is turned down on the spot. After the next
  // advance delivers the answer, the same request is accepted.
  EXPECT_FALSE(pickup.requestTargetedPickup(L"4200")) << "one request at a time";
  advance(1000);
  ASSERT_TRUE(pickup.requestTargetedPickup(L"4200"));
  advance(1000);
  ASSERT_TRUE(pickup.requestDirectedPickup(L"night"));
  advance(1000);
  // The directed request for kim finds p2 by its callee. The number 4200 and the name "night" both
  // lead to the same group, so both find p1. A failure would have added a line of its own.
  EXPECT_THAT(heard.lines, ElementsAre("directed sip:kim@example.test: p2/1", "targeted 4200: p1/2",
                                       "directed night: p1/1"));
  pickup.setRequestSender(nullptr);
  relay_.setCallManagers(nullptr, nullptr);
  pickup.removeAdhocListener(&heard);
}

TEST_F(ServerLists, PresenceRulesDecideFirstAndTheRestAsksTheUser) {
  start();
  signIn();
  EXPECT_EQ(1u, directory_.getGlobalPresRules().allowedIdentities.size());
  EXPECT_EQ(2u, directory_.getAdminPresRules().blockedIdentities.size());
  advance(1000);  // the requests to watch
  // For each party, the list it must be on after its request, and the state it then sees of the
  // user. An allowed party sees Unknown here, because this test publishes no presence.
  struct Case {
    const wchar_t* party;
    int list;
    int seen;
  } cases[] = {
      {L"sip:boss@example.test", Directory::AllowedList, PresenceStatusInfo::Unknown},  // the user's rule wins
      {L"sip:eve@example.test", Directory::BlockedList, PresenceStatusInfo::Forbidden},
      {L"sip:x@spam.test", Directory::BlockedList, PresenceStatusInfo::Forbidden},
      {L"sip:friend@spam.test", Directory::PendingList, PresenceStatusInfo::Pending},  // excepted from its domain's
      {L"sip:dave@example.test", Directory::PendingList, PresenceStatusInfo::Pending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.party));
    const std::vector<std::wstring> list = uris(service_->storedList(c.list));
    EXPECT_NE(std::find(list.begin(), list.end(), c.party), list.end());
    EXPECT_EQ(c.seen, service_->presenceSeenBy(c.party).getPresenceState());
  }
  expectCopiesAreTheServices();
}

TEST_F(ServerLists, ARequestToWatchIsPendingWithItsStampAndThePartysViewFollowsEachAnswer) {
  start();
  signIn();
  // Published before anyone asks, so that there is a note for dave to see once he is allowed.
  // Until then he sees just that his request is pending.
  net().publishPresence(PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_));
  advance(1000);
  const std::wstring dave = L"sip:dave@example.test";
  // A copy is taken so that both iterators of the search, and the one it returns, belong to the
  // same vector and stay valid for the checks below.
  const std::vector<ListEntry> pending = directory_.getPendingList();
  auto it = std::find_if(pending.begin(), pending.end(), [&](const ListEntry& e) { return e.uri == dave; });
  ASSERT_NE(it, pending.end());
  EXPECT_EQ(L"Dave", it->displayName);
  EXPECT_EQ(L"false", it->text);
  // The stamp the service gives a request is checked by its form: date, T, time to the second and
  // a closing Z. Stamps written in the scenario are passed on as they are and need not have this
  // form.
  EXPECT_TRUE(VRQTest::TextPattern(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)").matches(VRQ::toUtf8(it->requestTime)))
      << VRQ::toUtf8(it->requestTime);
  // The newest request is the one the previous pending list did not hold.
  EXPECT_THAT(uris(directory_.getOldPendingList()),
              ElementsAre(L"sip:old@example.test", L"sip:odd@example.test", dave));
  EXPECT_THAT(uris(directory_.getPendingList()),
              ElementsAre(L"sip:old@example.test", L"sip:odd@example.test", dave, L"sip:friend@spam.test"));
  EXPECT_EQ(PresenceStatusInfo::Pending, service_->presenceSeenBy(dave).getPresenceState());

  // Postponed: still pending, marked.
  ASSERT_TRUE(directory_.modifyContactInPendingList(dave, true));
  directory_.synchPendingList();
  advance(0);
  for (const ListEntry& e : service_->storedList(Directory::PendingList)) {
    if (e.uri == dave) {
      EXPECT_EQ(L"true", e.text);
    }
  }

  // Allowed: dave sees the user's presence. The lists the service sends
  // back are the ones edited here, and still tell the windows of the answer.
  rec_.take();
  directory_.removeContactFromPendingList(dave);
  directory_.addContactToAllowedList(dave);
  // Both edits are made before either list is sent. The service then has dave off the pending list
  // and on the allowed list by the end of one advance.
  directory_.synchAllowedList();
  directory_.synchPendingList();
  advance(0);
  // Both updates must be heard, in either order; lines from the watcher lists may stand between
  // them.
  EXPECT_THAT(rec_.take(), testing::IsSupersetOf({"allowed", "pending"}));
  EXPECT_EQ(PresenceStatusInfo::Note_Busy_, service_->presenceSeenBy(dave).getNote());
  EXPECT_THAT(uris(watchers_.getWatcherList(WatcherList::ACTIVE)), testing::Contains(dave));

  // Blocked: no longer, and no longer watching.
  directory_.removeContactFromAllowedList(dave);
  directory_.addContactToBlockedList(dave);
  directory_.synchAllowedList();
  directory_.synchBlockedList();
  advance(0);
  // Blocking replaces the view dave had a moment ago: the busy note is followed by Forbidden,
  // without a new request from him.
  EXPECT_EQ(PresenceStatusInfo::Forbidden, service_->presenceSeenBy(dave).getPresenceState());
  EXPECT_THAT(uris(watchers_.getWatcherList(WatcherList::ACTIVE)), testing::Not(testing::Contains(dave)));
  expectCopiesAreTheServices();
}

TEST_F(ServerLists, AnUnansweredRequestAgesOutAfterTheDaysTheServiceKeepsIt) {
  start();
  signIn();
  advance(1000);
  const std::wstring friendly = L"sip:friend@spam.test";
  EXPECT_THAT(uris(directory_.getPendingList()), testing::Contains(friendly));
  // Asked well within the last second; kept two days, not less.
  advance(2LL * 24 * 3600 * 1000 - 1000);
  EXPECT_THAT(uris(directory_.getPendingList()), testing::Contains(friendly));
  // The request arrives about 500 ms before the first advance ends. Two days are 172,800,000 ms;
  // after the long advance it is about 172,799,500 old and still kept, and this last second takes
  // it to about 172,800,500, past the limit.
  advance(1000);
  EXPECT_THAT(uris(directory_.getPendingList()), testing::Not(testing::Contains(friendly)));
  EXPECT_EQ(PresenceStatusInfo::Unknown, service_->presenceSeenBy(friendly).getPresenceState());
  // Those that were pending before the sign-in stay.
  EXPECT_THAT(uris(directory_.getPendingList()), testing::Contains(L"sip:old@example.test"));
  expectCopiesAreTheServices();
}

TEST_F(ServerLists, WatcherListsMoveThroughTheServiceWithTheirStatesAndHandlerOrder) {
  start();
  EXPECT_EQ(PresenceAuthorizationManager::WatcherList::NotRetrieved, watchers_.getWatcherListState(WatcherList::PENDING));
  signIn();
  advance(1000);
  rec_.take();
  // The ids run from 0 up to but not including LAST, so this covers every watcher list. After the
  // sign-in none of them is still waiting for its first copy.
  for (int id = 0; id < WatcherList::LAST; ++id)
    EXPECT_EQ(PresenceAuthorizationManager::WatcherList::Current, watchers_.getWatcherListState(id)) << id;
  // LAST is no list of its own. Asking for it gives NotRetrieved, as for a list that never came.
  EXPECT_EQ(PresenceAuthorizationManager::WatcherList::NotRetrieved, watchers_.getWatcherListState(WatcherList::LAST));

  watchers_.refreshWatcherList(WatcherList::BANNED);
  // The state changes during the call itself, before the service has answered, and the list counts
  // as dirty until the new copy arrives.
  EXPECT_EQ(PresenceAuthorizationManager::WatcherList::Retrieving, watchers_.getWatcherListState(WatcherList::BANNED));
  EXPECT_FALSE(watchers_.assertWatcherListNotDirty(WatcherList::BANNED));
  advance(10);
  EXPECT_THAT(rec_.take(), ElementsAre("dirty 1", "changed 1"));
  EXPECT_TRUE(watchers_.assertWatcherListNotDirty(WatcherList::BANNED));

  const std::wstring dave = L"sip:dave@example.test";
  // A move touches two lists, so the source goes to Updating at once and the target must not be
  // relied on either until the answer.
  watchers_.moveWatchers(WatcherList::PENDING, WatcherList::ALLOWED, {dave});
  EXPECT_EQ(PresenceAuthorizationManager::WatcherList::Updating, watchers_.getWatcherListState(WatcherList::PENDING));
  EXPECT_FALSE(watchers_.assertWatcherListNotDirty(WatcherList::ALLOWED));
  advance(10);
  // The directory's copies follow first, source before target. Then the watcher lists change in
  // the same order, 3 for pending and 0 for allowed, and last the active list, 4, because dave is
  // now watching.
  EXPECT_THAT(rec_.take(), ElementsAre("pending", "allowed", "changed 3", "changed 0", "changed 4"));
  EXPECT_THAT(uris(watchers_.getWatcherList(WatcherList::ALLOWED)), testing::Contains(dave));
  EXPECT_THAT(uris(watchers_.getWatcherList(WatcherList::ACTIVE)), testing::Contains(dave));
  EXPECT_EQ(PresenceStatusInfo::Unknown, service_->presenceSeenBy(dave).getPresenceState())
      << "the user published nothing yet";

  // A party on the offline list is not refused; it is shown a user who is offline. Banning, the
  // next move, is what ends the watching.
  watchers_.moveWatchers(WatcherList::ALLOWED, WatcherList::OFFLINE, {dave});
  advance(10);
  EXPECT_EQ(PresenceStatusInfo::Note_Offline_, service_->presenceSeenBy(dave).getNote());
  watchers_.moveWatchers(WatcherList::OFFLINE, WatcherList::BANNED, {dave});
  advance(10);
  EXPECT_THAT(uris(watchers_.getWatcherList(WatcherList::ACTIVE)), testing::Not(testing::Contains(dave)));
  EXPECT_THAT(uris(watchers_.getWatcherList(WatcherList::BANNED)), testing::Contains(dave));
  rec_.take();

  // The active list is the service's to keep: no move goes there.
  watchers_.moveWatchers(WatcherList::BANNED, WatcherList::ACTIVE, {dave});
  advance(10);
  // One failure, told with the id of the source list; the target gets no line.
  EXPECT_THAT(rec_.take(), ElementsAre("update failed 1"));
  // A refused move must not leave its source marked as updating, or the list could not be used
  // again.
  EXPECT_TRUE(watchers_.assertWatcherListNotDirty(WatcherList::BANNED));
  expectCopiesAreTheServices();
}

TEST_F(ServerLists, WatcherMovesFailWhileTheListsCannotBeChanged) {
  start();
  signIn();
  advance(8000);
  ASSERT_EQ(2, directory_.getListState());
  rec_.take();
  watchers_.moveWatchers(WatcherList::PENDING, WatcherList::ALLOWED, {L"sip:dave@example.test"});
  advance(10);
  // In state 2 the move fails without touching the directory, so, unlike a refused store, there is
  // no update that puts a list back. Dave's list returns to Current at once.
  EXPECT_THAT(rec_.take(), ElementsAre("update failed 3"));
  EXPECT_EQ(PresenceAuthorizationManager::WatcherList::Current, watchers_.getWatcherListState(WatcherList::PENDING));
}

TEST_F(ServerLists, FavouritesAndFriendsInXcapModeAreWhatTheNextSignInReceives) {
  start();
  // Switched on before the sign-in, so the whole session runs in this mode.
  directory_.setXCAPMode(true);
  signIn();
  Directory::Contact erin;
  erin.nickname = L"erin";
  erin.primaryContact = L"sip:erin@example.test";
  erin.favorite = true;
  erin.buddy = true;
  directory_.addContact(erin);
  advance(0);
  // Carol was a favourite in the scenario and is gone now: the stored list ends up with just the
  // favourites among the directory's own contacts. The same holds for the presence list, which
  // takes the contacts marked as buddies.
  EXPECT_THAT(uris(service_->storedList(Directory::FavoritesList)), ElementsAre(L"sip:erin@example.test"));
  // A friend is watched: the service's presence list, the directory's copy.
  EXPECT_THAT(uris(directory_.getPresenceList()), ElementsAre(L"sip:erin@example.test"));
  expectCopiesAreTheServices();
  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(1000);
  Directory::Contact changed = directory_.getContact(L"erin");
  // The change is made to a copy of the contact and handed back with modifyContact(). Nothing
  // reaches the service while signed out, so its stored list still has erin as a favourite.
  changed.favorite = false;
  directory_.modifyContact(L"erin", changed);  // signed out: stays local
  signIn();
  // The sign-in overwrites the local change. An edit made while signed out therefore does not last
  // once the service's favourites arrive.
  EXPECT_TRUE(directory_.getContact(L"erin").favorite) << "the service's favourites came back";
  expectCopiesAreTheServices();
}

TEST_F(ServerLists, EachListsFirstCopyOfASessionIsNewsEvenWhenEmptySoTheFirstRequestIsNotTakenForIt) {
  // Nothing waits at the sign-in; a request comes a while after it.
  start(scenario(R"({"name": "alice", "domain": "example.test", "password": "secret", "challenge": 0,
                     "watchRequests": [{"at": 3000, "uri": "sip:dave@example.test", "name": "Dave"}]})"));
  // Counts the lines that are exactly "pending", so "new pending" is not among them. It empties
  // the log too, so each call covers just the time since the one before.
  const auto pendingUpdates = [this] {
    const std::vector<std::string> lines = rec_.take();
    return std::count(lines.begin(), lines.end(), "pending");
  };
  signIn();
  EXPECT_EQ(1, pendingUpdates()) << "the empty pending list of the sign-in";
  EXPECT_TRUE(directory_.getPendingList().empty());
  // The request is scripted at 3000; from about 500 this advance reaches 3500.
  advance(3000);
  EXPECT_EQ(1, pendingUpdates()) << "the request, as an update of its own";
  EXPECT_THAT(uris(directory_.getPendingList()), ElementsAre(L"sip:dave@example.test"));
  // The empty copy of the sign-in counts as the previous list. That makes dave a new request,
  // instead of part of what was there from the start.
  EXPECT_TRUE(directory_.getOldPendingList().empty());
  directory_.refreshAllLists();
  advance(0);
  EXPECT_EQ(0, pendingUpdates()) << "the same copy again in the same session";

  // The next session's first copy is news again, though it holds the same.
  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(1000);
  // This fixture has no connection manager that would tell the directory, so the test does. The
  // call ends the directory's session, so that the next copy counts as a first one again.
  directory_.onConnectionStateChanged(VRQ::Data::ConnectionManager::Disconnected);
  rec_.take();
  signIn();
  EXPECT_EQ(1, pendingUpdates());
  EXPECT_THAT(uris(directory_.getPendingList()), ElementsAre(L"sip:dave@example.test"));
}

// The client API sets the user's presence through the network library: the
// service has it published, and the client takes it as the user's own, as
// if the user had chosen it (the status manager's handlers hear it once).
struct OwnPresenceHeard : VRQ::Data::UserStatusManager::IDataPresenceChangeHandler {
  std::vector<std::string> lines;
  // A line is the state's number and the note, such as "3 In a meeting".
  void onUpdatePresence(const VRQ::Net::PresenceStatusInfo& s) override {
    lines.push_back(std::to_string(s.getPresenceState()) + " " + VRQ::toUtf8(s.getNote()));
  }
  void onStatusAdded(const std::wstring&, const std::wstring&) override {}
  void onStatusRemoved(const std::wstring&) override {}
};

TEST_F(ServerLists, APresenceSetThroughTheNetworkIsPublishedAndTakenAsTheUsersOwn) {
  start();
  signIn();
  OwnPresenceHeard heard;
  self_.dataPresenceChangeHandlers_.add(&heard);
  net().setSelfPresence(3, L"In a meeting", 20);
  advance(0);
  // Exactly one line: publishing the presence and taking it as the user's own must not reach the
  // handlers as two changes.
  EXPECT_THAT(heard.lines, ElementsAre("3 In a meeting"));
  EXPECT_EQ(3, self_.getMyStatus().getPresenceState());
  EXPECT_EQ(L"In a meeting", self_.getMyStatus().getNote());
  EXPECT_EQ(3, service_->publishedPresence().getPresenceState());
  EXPECT_EQ(L"In a meeting", service_->publishedPresence().getNote());
  self_.dataPresenceChangeHandlers_.remove(&heard);
}

// ---- Presence per device ----

struct PresenceListener : VRQ::Data::IPresenceInfoListener, VRQ::Data::UserStatusManager::ISelfMultiPresenceHandler {
  std::vector<std::string> lines;
  void onMaxPresenceSubscriptionsReduced() override {}
  void onInvalidPresenceSubscription(const std::wstring& a) override { lines.push_back("invalid " + VRQ::toUtf8(a)); }
  void onForbiddenSubscription(const std::wstring& a) override { lines.push_back("forbidden " + VRQ::toUtf8(a)); }
  void onPresenceSubscriptionLimitExceeded(int) override {}
  void onSelfMultiPresenceChanged() override { lines.push_back("self"); }
};

class DevicePresence : public ServerLists {
 protected:
  // Presence goes from the network to the subscription manager and from there to the directory.
  // Carol is added before the sign-in, so her presence has a contact to land on when it arrives.
  // Signing in is left to each test.
  void SetUp() override {
    start();
    net().setPresenceChangeHandler(&subscriptions_);
    net().setPresenceNotifyHandler(&subscriptions_);
    subscriptions_.contactPresenceListeners_.add(&directory_);
    subscriptions_.presenceInfoListeners_.add(&listener_);
    self_.selfMultiPresenceHandlers_.add(&listener_);
    Directory::Contact carol;
    carol.nickname = L"carol";
    carol.primaryContact = L"sip:carol@example.test";
    directory_.addContact(carol);
  }
  // The links are cut before the fixture's own TearDown() stops the network and runs the remaining
  // callbacks. The subscription manager and the listener belong to this class and are destroyed
  // before the directory and the network objects of the base.
  void TearDown() override {
    net().setPresenceChangeHandler(nullptr);
    net().setPresenceNotifyHandler(nullptr);
    subscriptions_.contactPresenceListeners_.remove(&directory_);
    subscriptions_.presenceInfoListeners_.remove(&listener_);
    self_.selfMultiPresenceHandlers_.remove(&listener_);
    ServerLists::TearDown();
  }
  VRQ::Data::PresenceSubscriptionManager subscriptions_;
  PresenceListener listener_;
};

TEST_F(DevicePresence, AContactsDevicesAndTheirAggregateReachTheDirectory) {
  signIn();
  const VRQ::Data::SimpleMultiPresenceInfo carol = directory_.getContact(L"carol").multiPresence;
  // The scenario reports two devices for carol; the third record is the aggregate made from them,
  // as no aggregate was reported.
  EXPECT_EQ(3, carol.getNumberOfRecords());
  ASSERT_NE(nullptr, carol.getDevicePresence(VRQ::MobileDevice));
  EXPECT_EQ(L"On the phone", carol.getDevicePresence(VRQ::MobileDevice)->note);
  ASSERT_NE(nullptr, carol.getDevicePresence(VRQ::AggregatedDevice));
  // One device is available and the other is on the phone. The aggregate is Active, so the
  // available device decides.
  EXPECT_EQ(PresenceStatusInfo::Active, carol.getDevicePresence(VRQ::AggregatedDevice)->presenceState);
  // A device that was never reported gives a null pointer, not an empty record, so callers have to
  // check before they read it.
  EXPECT_EQ(nullptr, carol.getDevicePresence(VRQ::DeskPhoneDevice));
  EXPECT_EQ(PresenceStatusInfo::Active, directory_.getContact(L"carol").getSummaryPresState());
}

// A lost subscription leaves a summary alone: the devices last reported
// stay known, and an address never reported has a summary but no devices.
TEST(PresenceStore, ALostSubscriptionChangesTheSummaryAndKeepsTheDevices) {
  VRQ::Data::PresenceSubscriptionManager store;
  VRQ::Net::ServicePackages::PresenceChange change;
  change.address = L"sip:carol@example.test";
  change.devices[VRQ::MobileDevice] = PresenceStatusInfo(PresenceStatusInfo::Active, L"Out");
  store.onPresenceChange(change);
  store.onPresenceInfoLoss(L"sip:carol@example.test");
  store.onPresenceInfoLoss(L"sip:dave@example.test");
  PresenceStatusInfo summary;
  VRQ::Data::SimpleMultiPresenceInfo devices;
  ASSERT_TRUE(store.getPresence(L"sip:carol@example.test", summary));
  EXPECT_EQ(PresenceStatusInfo::CantDetermine, summary.getPresenceState());
  ASSERT_TRUE(store.getMultiPresence(L"sip:carol@example.test", devices));
  ASSERT_NE(nullptr, devices.getDevicePresence(VRQ::MobileDevice));
  EXPECT_EQ(L"Out", devices.getDevicePresence(VRQ::MobileDevice)->note);
  ASSERT_TRUE(store.getPresence(L"sip:dave@example.test", summary));
  EXPECT_EQ(PresenceStatusInfo::CantDetermine, summary.getPresenceState());
  EXPECT_FALSE(store.getMultiPresence(L"sip:dave@example.test", devices));
  // Erin was neither reported nor lost, so there is no summary for her at all. That differs from
  // dave, whose lost subscription left one saying the state cannot be determined.
  EXPECT_FALSE(store.getPresence(L"sip:erin@example.test", summary));
  // Forgetting drops both the summaries and the devices, unlike a loss, which keeps the devices.
  store.forgetPresence();
  EXPECT_FALSE(store.getPresence(L"sip:carol@example.test", summary));
  EXPECT_FALSE(store.getMultiPresence(L"sip:carol@example.test", devices));
}

TEST_F(DevicePresence, TheUsersOwnDevicesAreTheServicesWithThisClientAsTheSoftphone) {
  signIn();
  // The service's report on the user's other devices is scripted at 500 and has not come in yet;
  // the next advance brings it.
  EXPECT_EQ(2, self_.getSelfMultiPresence().getNumberOfRecords()) << "this client and the aggregate";
  advance(1000);
  EXPECT_THAT(listener_.lines, ElementsAre("self"));
  self_.setSelfPresence(PresenceStatusInfo(PresenceStatusInfo::Active, PresenceStatusInfo::Note_Available_));
  const VRQ::Data::SimpleMultiPresenceInfo& mine = self_.getSelfMultiPresence();
  // Mobile and desk phone from the service, this client as the softphone, and the aggregate.
  // Setting the user's own presence changes the softphone record and leaves the notes of the other
  // devices alone.
  EXPECT_EQ(4, mine.getNumberOfRecords());
  EXPECT_EQ(L"Mobile", mine.getDevicePresence(VRQ::MobileDevice)->note);
  EXPECT_EQ(PresenceStatusInfo::Unavailable, mine.getDevicePresence(VRQ::DeskPhoneDevice)->presenceState);
  EXPECT_EQ(PresenceStatusInfo::Note_Available_, mine.getDevicePresence(VRQ::SoftphoneDevice)->note);
  EXPECT_EQ(PresenceStatusInfo::Active, mine.getDevicePresence(VRQ::AggregatedDevice)->presenceState);
  EXPECT_THAT(listener_.lines, ElementsAre("self", "self"));
}

TEST_F(DevicePresence, OnDemandSubscriptionsAreAnsweredRefusedUnknownOrLeftUnanswered) {
  signIn();
  advance(1000);
  // Drops the "self" line that the report on the user's own devices left during the advance
  // before.
  listener_.lines.clear();
  // Each call returns true, even for the parties that will refuse or are unknown: it says that the
  // request was made, and the outcome comes later through the listener.
  for (const wchar_t* party :
       {L"sip:ok@example.test", L"sip:no@example.test", L"sip:who@example.test", L"sip:silent@example.test"})
    EXPECT_TRUE(subscriptions_.subscribe(party));
  advance(100);
  // An answer of 403 is told as forbidden and 404 as invalid, in the order asked. The accepted
  // party and the silent one leave no line.
  EXPECT_THAT(listener_.lines, ElementsAre("forbidden sip:no@example.test", "invalid sip:who@example.test"));
  VRQ::Data::SimpleMultiPresenceInfo ok;
  ASSERT_TRUE(subscriptions_.getMultiPresence(L"sip:ok@example.test", ok));
  // Here the aggregate is the one the service reported, with its note, and the summary below takes
  // the same note.
  EXPECT_EQ(L"Here", ok.getDevicePresence(VRQ::AggregatedDevice)->note);
  EXPECT_NE(nullptr, ok.getDevicePresence(VRQ::DeskPhoneDevice));
  PresenceStatusInfo summary;
  ASSERT_TRUE(subscriptions_.getPresence(L"sip:ok@example.test", summary));
  EXPECT_EQ(L"Here", summary.getNote());
  // No answer at all: still waiting, long after any answer would have come.
  advance(60000);
  // The 60 seconds are far beyond the scenario's timeout of 5000 ms, yet silence does not end a
  // subscription. It stays without any presence, while a refused one is removed.
  EXPECT_TRUE(subscriptions_.isSubscribed(L"sip:silent@example.test"));
  EXPECT_FALSE(subscriptions_.getPresence(L"sip:silent@example.test", summary));
  EXPECT_FALSE(subscriptions_.isSubscribed(L"sip:no@example.test"));
}

// ---- Attended users ----

struct AttendedListener : VRQ::Data::IAssistedUserEventListener {
  std::vector<std::string> lines;
  void onNewAssistedUser(const VRQ::Data::AssistedUserInfo* u) override { lines.push_back("new " + VRQ::toUtf8(u->getAddress())); }
  void onRemoveAssistedUser(const VRQ::Data::AssistedUserInfo* u) override {
    lines.push_back("removed " + VRQ::toUtf8(u->getAddress()));
  }
  // Adds the kind and state of every event the user still has, such as "dialog:2". A user without
  // calls gives the address alone.
  void onChangeAsssistedUser(const VRQ::Data::AssistedUserInfo* u) override {
    std::string line = "changed " + VRQ::toUtf8(u->getAddress());
    for (const auto* e : u->getUserEvents()) line += " " + e->getKind() + ":" + std::to_string(e->getState());
    lines.push_back(line);
  }
  void onAssistedUserEventHandlerChanged(const VRQ::Data::AssistedUserEventHandler* h) override {
    lines.push_back(h->isDefaultRouteEnabled() ? "route on" : "route off");
  }
};

TEST_F(ServerLists, AnAttendedUsersCallsComeInOrderAndAParkedCallIsRetrieved) {
  using Event = VRQ::Data::AssistedUserInfo::UserEvent;
  start();
  AttendedListener listener;
  attended_.assistedUserEventListeners_.add(&listener);
  signIn();
  // The users come in the order of the scenario, not by their ordering number: boss has number 2
  // and chief number 1. Whoever shows them has to sort by that number.
  EXPECT_THAT(listener.lines, ElementsAre("new sip:boss@example.test", "new sip:chief@example.test"));
  const std::list<const VRQ::Data::AssistedUserInfo*> users = attended_.getAssistedUsersList();
  ASSERT_EQ(2u, users.size());
  const VRQ::Data::AssistedUserInfo* boss = users.front();
  EXPECT_EQ(2, boss->getOrderingNumber());
  EXPECT_EQ(L"Available", boss->getPresenceNote());
  // Looking a user up by id returns the same object as the list, so the pointer kept here goes on
  // showing the user's later events.
  EXPECT_EQ(boss, attended_.getAssistedUserInfo(boss->getId()));

  listener.lines.clear();
  advance(1000);
  ASSERT_EQ(1u, boss->getUserEvents().size());
  const Event* ringing = boss->getUserEvents()[0];
  // The pointer to the id is kept and compared as such later on: while the call rings, is talking
  // or is held, its event keeps this very id.
  const Event::ID* dialog = ringing->getId();
  EXPECT_EQ("dialog", ringing->getKind());
  EXPECT_EQ(L"A Client", ringing->getRemoteDisplayName());
  EXPECT_EQ(L"http://pics.example/client.png", ringing->getRemotePictureURL());
  EXPECT_GT(ringing->getStartTime().sec(), 0);
  // Goes from about 1500 to 3500 on the timeline and so passes talking at 2000 and held at 3000.
  // The next advance passes parked at 4000.
  advance(2000);
  EXPECT_EQ(dialog, boss->getUserEvents()[0]->getId()) << "the same call keeps its event";
  advance(1000);
  const Event* parked = boss->getUserEvents().at(0);
  // Parking ends the dialog event and starts one of another kind with its own id, so code that
  // follows a call by its event id loses it here.
  EXPECT_NE(dialog, parked->getId());
  // One line per step: ringing is 2, talking 1, held 3 and parked 4.
  EXPECT_THAT(listener.lines, ElementsAre("changed sip:boss@example.test dialog:2", "changed sip:boss@example.test dialog:1",
                                          "changed sip:boss@example.test dialog:3",
                                          "changed sip:boss@example.test parking:4"));
  const auto* parking = dynamic_cast<const VRQ::Data::AssistedUserInfo::ParkingUserEvent*>(parked);
  ASSERT_NE(nullptr, parking);
  EXPECT_EQ(L"sip:client@outside.example", parking->getParkedCallInfo().remoteAddress);

  VRQ::Net::NewCallParams params;
  // Set to something other than the plain request, so the check below can show that the parameters
  // travel with the retrieval.
  params.callerIdBlocked = true;
  net().retrieveCallWithInfo(parking->getParkedCallInfo(), params);
  advance(0);
  EXPECT_TRUE(boss->getUserEvents().empty());
  // The token is the one the service made when it parked call c1, with the call's id in it.
  EXPECT_EQ(L"park-c1", net().values().retrievedCallToken);
  EXPECT_TRUE(net().values().retrievedCallParams.callerIdBlocked);

  // The route, switched by the service.
  VRQ::Data::AssistedUserEventHandler* route = attended_.getAssistedUserEventHandler(boss->getId());
  ASSERT_NE(nullptr, route);
  EXPECT_FALSE(route->isDefaultRouteEnabled());
  listener.lines.clear();
  route->toggleRoute();
  advance(0);
  EXPECT_TRUE(route->isDefaultRouteEnabled());
  // The user's own change comes before that of the route handler. No event follows the address,
  // because the retrieved call is gone.
  EXPECT_THAT(listener.lines, ElementsAre("changed sip:boss@example.test", "route on"));
  // The scripted end of a call that is gone already changes nothing.
  listener.lines.clear();
  // Passes the scripted end at 9000: from about 4500 this goes to 14500.
  advance(10000);
  EXPECT_TRUE(listener.lines.empty());
  attended_.assistedUserEventListeners_.remove(&listener);
}

// ---- Global address books ----

class GlobalSearch : public ServerLists {
 protected:
  // Searching needs a signed-in user. The recorder is added here because start() does not register
  // it for search results.
  void SetUp() override {
    start();
    directory_.addGabSearchResultHandler(&rec_);
    signIn();
  }
  void TearDown() override {
    directory_.removeGabSearchResultHandler(&rec_);
    ServerLists::TearDown();
  }
  // Runs one search to its answer and checks that there was exactly one, result or failure. A
  // failure returns an empty list, just like a search without matches, so tests that care look at
  // rec_.failures, which holds only this search's failures.
  Directory::ContactList search(unsigned fields, const std::wstring& text) {
    rec_.results.clear();
    rec_.failures.clear();
    directory_.searchGlobalAddressBook(Directory::FieldFilter(fields, text), &rec_);
    EXPECT_TRUE(rec_.results.empty()) << "answered later, not during the call";
    advance(10);
    EXPECT_EQ(1u, rec_.results.size() + rec_.failures.size());
    return rec_.results.empty() ? Directory::ContactList() : rec_.results.front();
  }
};

TEST_F(GlobalSearch, EachFieldFindsTheWrittenEntryAsARecordOfTheDirectory) {
  // A book that is down is still listed and counted; the failure shows when it is searched.
  EXPECT_THAT(directory_.getGlobalAddressBookList(), ElementsAre(L"Company", L"Partners"));
  EXPECT_EQ(2, directory_.getNumOfglobalAddressBooks());
  using VRQ::Data::SearchField;
  // Besides covering each field, the texts show how matching works: case and accents do not count,
  // several words may each match the start of a name, and a phone number is found although its
  // parts are separated differently.
  struct Case {
    unsigned fields;
    const wchar_t* text;
  } cases[] = {
      {VRQ::Data::SearchName, L"zephyrine quarter"}, {VRQ::Data::SearchFirstName, L"ZEPHYRINE"},
      {VRQ::Data::SearchLastName, L"quartermaine"},   {VRQ::Data::SearchNickname, L"zq"},
      {VRQ::Data::SearchSipAddress, L"sip:zoe.q@"},   {VRQ::Data::SearchPhone, L"7946-0991"},
      {VRQ::Data::SearchAllFields, L"Quartermaine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.text));
    const Directory::ContactList found = search(c.fields, c.text);
    // Exactly one match among the 5000 generated entries and the one written out, so the text must
    // not match a generated entry by chance.
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(L"sip:zoe.q@corp.test", found.front().primaryContact);
    EXPECT_EQ(L"w1", found.front().entryID);
    EXPECT_EQ(L"+44 20 7946 0991", found.front().mobile);
  }
  // A field not chosen finds nothing; query-language text is only text.
  EXPECT_TRUE(search(VRQ::Data::SearchNickname, L"Quartermaine").empty());
  EXPECT_TRUE(search(VRQ::Data::SearchAllFields, L"' OR 1=1 --").empty());
}

TEST_F(GlobalSearch, AtMostTheServicesLimitAndOneAnswerPerSearchAlsoWhenTwoOverlap) {
  // An empty text matches every entry, so the 5001 entries of the book are cut to 100.
  EXPECT_EQ(100u, search(VRQ::Data::SearchAllFields, L"").size());
  // Two searches before either is answered: each gets its own one answer.
  Recorder second;
  rec_.results.clear();
  directory_.searchGlobalAddressBook(Directory::FieldFilter(VRQ::Data::SearchNickname, L"zq"), &rec_);
  directory_.searchGlobalAddressBook(Directory::FieldFilter(VRQ::Data::SearchSipAddress, L"corp.test"), &second);
  advance(10);
  // The answers are there after the first 10 ms; the extra second would bring a repeated answer,
  // if there were one, before the counts are checked.
  advance(1000);
  ASSERT_EQ(1u, rec_.results.size());
  ASSERT_EQ(1u, second.results.size());
  // The two searches find different numbers, 1 and 100, so the sizes show that neither handler got
  // the other's answer.
  EXPECT_EQ(1u, rec_.results[0].size());
  EXPECT_EQ(100u, second.results[0].size());
}

TEST_F(GlobalSearch, ABookThatIsDownAndASearchWithoutTheServiceFailOnce) {
  directory_.setCurrentGlobalAddressBook(L"Partners");
  EXPECT_TRUE(search(VRQ::Data::SearchAllFields, L"a").empty());
  EXPECT_EQ(1u, rec_.failures.size());
  // Back to the book that works, so the next failure can come only from being signed out.
  directory_.setCurrentGlobalAddressBook(L"Company");
  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(1000);
  EXPECT_TRUE(search(VRQ::Data::SearchAllFields, L"a").empty());
  EXPECT_EQ(1u, rec_.failures.size());
}

TEST_F(GlobalSearch, AHandlerRemovedBeforeItsAnswerHearsNothing) {
  Recorder gone;
  directory_.addGabSearchResultHandler(&gone);
  // The text would find an entry, so without the removal there would be an answer to hear. After
  // it, neither a result nor a failure may reach the handler, which lets its owner destroy it
  // while a search is still open.
  directory_.searchGlobalAddressBook(Directory::FieldFilter(VRQ::Data::SearchAllFields, L"zq"), &gone);
  directory_.removeGabSearchResultHandler(&gone);
  advance(1000);
  EXPECT_TRUE(gone.results.empty());
  EXPECT_TRUE(gone.failures.empty());
}

}  // namespace
}  // namespace serverliststest
