/*
 * Drives the data library's managers through the network library's SimulatedService, which plays a
 * scenario on a manual clock, and checks what a sign-in, passing time and the user's changes leave
 * in them. SetUp() starts the logs, hands the service to VRQNetworkApi and joins it to the
 * managers with connectNetwork(); signIn() then registers the demo user. In these tests advance()
 * moves the clock and runs the queued callbacks on the test's own thread, so results are looked at
 * after it. The managers are shared by the whole process, which is why tests put limits and the
 * like back. A few tests use no service and call a manager directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "Misc/StringUtils.h"
#include "support/ChildTest.h"
#include "support/FileContents.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/SmsManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/VRQDataApi.h"
#include "vrqmisc/SSLEvent.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace networkadapterstest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using namespace VRQ::Data;
using VRQ::Net::PresenceStatusInfo;

// The folder is a string literal from the build, joined to the path by the compiler. A file that
// cannot be opened gives an empty string here and no error at this point.
std::string demoText() {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Hears every list of the managers the network feeds.
struct Listener : VRQ::Net::IConnectivityHandler,
                  IConnectionStatusListener,
                  IServicePackageUpdateHandler,
                  VRQ::Net::IMWIHandler,
                  IContactPresenceListener,
                  IPresenceInfoListener {
  std::vector<std::string> events;
  std::vector<int> states;
  int packages = 0;
  std::vector<bool> mwi;
  // Keeps every status told for an address, in order, so that a test can look for the same one
  // told twice in a row.
  std::map<std::wstring, std::vector<PresenceStatusInfo>> presence;
  std::vector<std::string> troubles;

  void onConnectionEvent(const ConnectionEvent& e) override {
    // Written as phase/status/responseCode, so 2/1/200 is phase 2, status 1 and response code 200.
    events.push_back(std::to_string(e.phase) + "/" + std::to_string(e.status) + "/" + std::to_string(e.responseCode));
  }
  void onFirewallDetectionResult(int) override {}
  void onDisconnect(DisconnectReason reason) override {
    events.push_back(std::string("disconnect ") + VRQ::Net::disconnectReasonName(reason));
  }
  void onProxyReachabilityChanged(bool) override {}
  void onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent*) override {}
  void onSSLClientCertificateRefusedByServer() override {}
  void onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent*) override {}
  void onFIPSModeFailed() override {}
  void onNetworkModeChanged(int, const VRQ::Net::tagModeOptions&) override {}
  void onConnectionStateChanged(int state) override { states.push_back(state); }
  void onServicePackageUpdated() override { ++packages; }
  void onMWI(bool waiting) override { mwi.push_back(waiting); }
  void onContactPresenceChanged(const std::wstring& address, const PresenceStatusInfo& status) override {
    presence[address].push_back(status);
  }
  void onMaxPresenceSubscriptionsReduced() override { troubles.push_back("reduced"); }
  void onInvalidPresenceSubscription(const std::wstring& a) override { troubles.push_back("invalid " + VRQ::toUtf8(a)); }
  void onForbiddenSubscription(const std::wstring& a) override { troubles.push_back("forbidden " + VRQ::toUtf8(a)); }
  void onPresenceSubscriptionLimitExceeded(int limit) override {
    troubles.push_back("limit " + std::to_string(limit));
  }
};

// The data library's managers over the simulated service of the demo
// scenario, on the manual clock; callbacks run on the test's thread. A
// SetUp that stops part way (a scenario that does not read throws) leaves
// TearDown only what it did to undo.
class NetworkAdaptersTest : public testing::Test {
 protected:
  // Virtual so that a derived fixture can give SetUp() another scenario.
  virtual std::string scenarioText() { return demoText(); }

  void SetUp() override {
    LogMessages& logs = LogMessages::instance();
    logs.setLogFolder(VRQ::fromUtf8(folder_.file("Logs")));
    logs.setSupportLogFolder(VRQ::fromUtf8(folder_.file("SupportLogs")));
    ASSERT_TRUE(logs.start());
    // The shared manager may still hold the state an earlier test left. It is set back before
    // listener_ is on the lists, so that states begins empty.
    ConnectionManager::instance().setConnectionState(ConnectionManager::Disconnected);

    // parse() can throw here, when the logs are running but service_ is still null and no network
    // is made. TearDown() tests for exactly that.
    auto service = std::make_unique<VRQ::Net::SimulatedService>(VRQ::Net::Scenario::parse(scenarioText(), "demo.json"),
                                                                VRQ::Net::SimulatedService::ManualClock);
    // Taken before the move below: init() receives the ownership, and this plain pointer is used
    // only until exit().
    service_ = service.get();
    VRQ::VRQNetworkApi::init(std::move(service));
    // Callbacks go into queue_ and run when the test empties it. net() dereferences the instance,
    // so it can be used only after init() has made one.
    net().setCallbackQueue(&queue_);
    VRQ::VRQDataApi::connectNetwork(net());

    ConnectionManager::instance().connectivityHandlers_.add(&listener_);
    ConnectionManager::instance().connectionStatusListeners_.add(&listener_);
    ProvisioningManager::instance().servicePackageUpdateHandlers_.add(&listener_);
    MWIManager::instance().mwiHandlers_.add(&listener_);
    PresenceSubscriptionManager::instance().contactPresenceListeners_.add(&listener_);
    PresenceSubscriptionManager::instance().presenceInfoListeners_.add(&listener_);
  }

  void TearDown() override {
    // The listener goes first: it dies with the fixture while the managers live on, and the events
    // of the shutdown below are not meant for it.
    ConnectionManager::instance().connectivityHandlers_.remove(&listener_);
    ConnectionManager::instance().connectionStatusListeners_.remove(&listener_);
    ProvisioningManager::instance().servicePackageUpdateHandlers_.remove(&listener_);
    MWIManager::instance().mwiHandlers_.remove(&listener_);
    PresenceSubscriptionManager::instance().contactPresenceListeners_.remove(&listener_);
    PresenceSubscriptionManager::instance().presenceInfoListeners_.remove(&listener_);
    if (service_ != nullptr && VRQ::Net::INetwork::instance() != nullptr) {
      // The managers are cut off before the service is stopped. settle() needs the service and so
      // stands before exit(), and the queue is emptied last so that no callback of this test
      // remains in it.
      VRQ::VRQDataApi::disconnectNetwork(net());
      net().stop(false);
      service_->settle();
      VRQ::VRQNetworkApi::exit();
      queue_.runAll();
    }
    // Stands outside the condition because the logs are started before the scenario is parsed, and
    // so run even when no network was made.
    LogMessages::instance().stop(false);
  }

  VRQ::Net::INetwork& net() { return *VRQ::Net::INetwork::instance(); }

  void advance(long long ms) {
    // The service moves first and fills the queue, which is then emptied on this thread. With 0 no
    // time passes and what is waiting is still delivered.
    service_->advance(ms);
    queue_.runAll();
  }

  void signIn(const std::wstring& password = L"demo1234") {
    VRQ::Net::ProxyInfo info;
    info.domain = L"demo.quenby.test";
    info.sipUserName = L"demo";
    info.password.set(VRQ::SelfCleanWString(password.c_str()));
    info.proxyAddress = "sip.demo.quenby.test";
    // Gives ProvisioningManager the same settings the registration uses; the sign-in test reads
    // them back through getProxy().
    ProvisioningManager::instance().setProxy(info);
    net().registerWithProxy(info);
    // Five simulated seconds are enough for the demo sign-in to finish, with the contacts' first
    // presence told as well.
    advance(5000);
  }

  VRQTest::ScratchFolder folder_;
  VRQTest::ManualActionQueue queue_;
  VRQ::Net::SimulatedService* service_ = nullptr;
  Listener listener_;
};

// The fixture over a scenario cut short: its SetUp throws.
class BrokenScenarioAdaptersTest : public NetworkAdaptersTest {
 protected:
  std::string scenarioText() override { return "{\"users\": [ {\"name\": "; }
};

// Run only as the child below.
TEST_F(BrokenScenarioAdaptersTest, DISABLED_ChildStopsInSetUp) { ADD_FAILURE() << "the broken scenario was read"; }

// A scenario that throws in SetUp fails its test with the reason, and the
// program goes on to its end: no crash in TearDown over a network that was
// never made.
TEST(NetworkAdaptersFixture, AScenarioThatThrowsInSetUpFailsTheTestCleanly) {
  // The failure is wanted, so it happens in a child process and does not fail this one. The
  // DISABLED_ prefix keeps that test out of ordinary runs, and the environment variable lets the
  // child run it all the same.
  const VRQTest::ChildEnd end = VRQTest::runChildToEnd("BrokenScenarioAdaptersTest", "DISABLED_ChildStopsInSetUp",
                                                       {"GTEST_ALSO_RUN_DISABLED_TESTS=1"});
  ASSERT_TRUE(end.exited) << "ended by signal " << end.status << "\n" << end.output;
  // A gtest program returns 1 when a test failed, whereas a crash would have ended it by a signal.
  EXPECT_EQ(1, end.status) << end.output;
  const std::string& out = end.output;
  EXPECT_THAT(out, HasSubstr("thrown in SetUp()"));
  EXPECT_THAT(out, Not(HasSubstr("the broken scenario was read")));
  // This line belongs to the summary gtest prints after all tests, so finding it shows that
  // TearDown() was passed too.
  EXPECT_THAT(out, HasSubstr("[  FAILED  ] 1 test"));
}

TEST_F(NetworkAdaptersTest, ASignInFeedsConnectionProvisioningLocationsVoiceMailAndContacts) {
  signIn();

  // The connection: every event passed on, the state told once per change.
  EXPECT_THAT(listener_.events, testing::Contains("2/1/200"));
  EXPECT_TRUE(ConnectionManager::instance().getConnectionStatus());
  EXPECT_THAT(listener_.states, ElementsAre(ConnectionManager::Connecting, ConnectionManager::Connected));

  // The service package, in the data library's terms.
  auto package = ProvisioningManager::instance().getServicePackage();
  ASSERT_NE(nullptr, package);
  EXPECT_TRUE(package->isReceived());
  EXPECT_EQ(0x06F8B3E7u, package->getFeatures());
  EXPECT_EQ(L"*98", package->getValue(L"VoiceMailNumber"));
  EXPECT_EQ(L"H264", package->getValue(L"VideoCodecs"));
  EXPECT_EQ(1, listener_.packages);
  // The name the service knows the user by replaces the one sign-in cleared.
  EXPECT_EQ(L"Dana Demo", PreferencesManager::instance().getUserPrefs().getDisplayName());
  VRQ::Net::ProxyInfo proxy;
  ASSERT_TRUE(ProvisioningManager::instance().getProxy(proxy));
  EXPECT_EQ("sip.demo.quenby.test", proxy.proxyAddress);

  // The service's locations are the active domain's cached ones.
  const VRQ::Net::Opi::LocationInfo locations =
      PreferencesManager::instance().getNetworkPrefs().getActiveCachedLocationInfo();
  ASSERT_EQ(4u, locations.size());
  ASSERT_NE(nullptr, locations.find(2));
  EXPECT_EQ("Floor 1", locations.find(2)->name);
  // The parent is kept along with the name, so the tree of locations survives the way from the
  // service into the preferences.
  EXPECT_EQ(1u, locations.find(2)->parentId);

  // The voice-mail notice reaches the message-waiting manager, once.
  EXPECT_TRUE(MWIManager::instance().isMessageWaiting());
  EXPECT_THAT(listener_.mwi, ElementsAre(true));
  // The same state once more is not passed on, and the list still holds a single true.
  MWIManager::instance().onMWI(true);
  EXPECT_THAT(listener_.mwi, ElementsAre(true));

  // The contacts' presence.
  EXPECT_EQ(12u, listener_.presence.size());
  PresenceStatusInfo ana;
  ASSERT_TRUE(PresenceSubscriptionManager::instance().getPresence(L"sip:ana.ribeiro@demo.quenby.test", ana));
  EXPECT_EQ(PresenceStatusInfo::Note_Available_, ana.getNote());

  // The SIP messages are in the profile's SIP log, the password is not.
  LogMessages::instance().stop(false);
  // The log is read after stop(), and start() at the end of the test begins a run again so that
  // TearDown() has one to stop.
  const std::string sipLog = VRQTest::fileContents(folder_.file("Logs/") + LogMessages::kSipLogName);
  // Finding the registration shows that messages were logged at all, which gives the absent
  // password its meaning.
  EXPECT_THAT(sipLog, HasSubstr("REGISTER"));
  EXPECT_THAT(sipLog, Not(HasSubstr("demo1234")));
  ASSERT_TRUE(LogMessages::instance().start());
}

TEST_F(NetworkAdaptersTest, ContactsPresenceIsToldOnlyWhenItChangesAsTimeGoesOn) {
  signIn();
  // The size is copied, as the list itself grows while time goes on.
  const std::size_t before = listener_.presence[L"sip:ana.ribeiro@demo.quenby.test"].size();
  advance(10 * 60 * 1000);
  // A reference into a std::map stays valid when other addresses are added.
  const auto& ana = listener_.presence[L"sip:ana.ribeiro@demo.quenby.test"];
  EXPECT_GT(ana.size(), before);
  // Compares neighbours only: a status may come back later, but not directly after itself.
  for (const auto& entry : listener_.presence)
    for (std::size_t i = 1; i < entry.second.size(); ++i)
      EXPECT_NE(entry.second[i - 1], entry.second[i]) << VRQ::toUtf8(entry.first) << " told twice the same";
  PresenceStatusInfo last;
  ASSERT_TRUE(PresenceSubscriptionManager::instance().getPresence(L"sip:ana.ribeiro@demo.quenby.test", last));
  // The manager's own record and the last thing its listeners heard must agree.
  EXPECT_EQ(ana.back(), last);
}

struct DirectoryPresence : Directory::IDirectoryContactsHandler {
  int contacts = 0;
  int presence = 0;
  std::set<std::thread::id> threads;
  void onDirectoryContactsUpdated() override {
    ++contacts;
    threads.insert(std::this_thread::get_id());
  }
  void onDirectoryPresenceUpdated() override {
    ++presence;
    threads.insert(std::this_thread::get_id());
  }
  void onAddrBookChangeFailure() override {}
};

TEST_F(NetworkAdaptersTest, TheServiceContactsAreTheDirectoryFriendsWithTheirChangingPresence) {
  Directory& directory = Directory::instance();
  DirectoryPresence told;
  // Added before the sign-in so that it hears the list arrive.
  directory.addDirectoryContactsHandler(&told);
  signIn();

  const Directory::ContactList friends =
      directory.getContacts(Directory::GroupFilter(Directory::GroupFilter::Friends, L""));
  ASSERT_EQ(12u, friends.size());
  // One notice for the whole list of 12 contacts, not one for each.
  EXPECT_EQ(1, told.contacts);
  const Directory::Contact ana = directory.getContact(L"Ana Ribeiro");
  EXPECT_EQ(L"sip:ana.ribeiro@demo.quenby.test", ana.primaryContact);
  EXPECT_EQ(PresenceStatusInfo::Connected, ana.getSummaryPresState());
  EXPECT_EQ(PresenceStatusInfo::Note_Available_, ana.getSummaryPresNote());
  EXPECT_TRUE(directory.contactExists(L"Chloé Martin"));

  // Ana is on the phone a minute and a half in.
  const int before = told.presence;
  // signIn() has already moved the clock by 5 seconds, so this brings it to 100.
  advance(95 * 1000);
  EXPECT_GT(told.presence, before);
  EXPECT_EQ(PresenceStatusInfo::Note_OnThePhone_, directory.getContact(L"Ana Ribeiro").getSummaryPresNote());

  // Signed out, nobody's presence is known; a second sign-in brings the
  // same list, nothing new, and the presence afresh.
  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(5000);
  EXPECT_EQ(PresenceStatusInfo::Unknown, directory.getContact(L"Ana Ribeiro").getSummaryPresState());
  signIn();
  EXPECT_EQ(12, directory.getNumContacts());
  EXPECT_EQ(PresenceStatusInfo::Note_Available_, directory.getContact(L"Ana Ribeiro").getSummaryPresNote());
  // Only the thread that runs the callback queue (the UI thread) was told.
  EXPECT_EQ(std::set<std::thread::id>{std::this_thread::get_id()}, told.threads);
  directory.removeDirectoryContactsHandler(&told);
}

// The service keeps what the user changes in the list: a deleted contact
// stays deleted and a contact no longer a friend stays the user's own, at
// the next sign-in and in a profile that starts from the service's list.
TEST_F(NetworkAdaptersTest, ADeletedContactAndOneNoLongerAFriendHoldAtTheNextSignIns) {
  Directory& directory = Directory::instance();
  signIn();
  ASSERT_EQ(12, directory.getNumContacts());
  directory.deleteContact(L"Ana Ribeiro");
  // A copy: changing buddy has no effect on the directory until modifyContact() hands it back.
  Directory::Contact chloe = directory.getContact(L"Chloé Martin");
  chloe.buddy = false;
  directory.modifyContact(L"Chloé Martin", chloe);
  // The clock stands still, but the queue is run, so nothing of the two edits is waiting there
  // when the user signs out.
  advance(0);

  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(5000);
  signIn();
  EXPECT_FALSE(directory.contactExists(L"Ana Ribeiro"));
  ASSERT_TRUE(directory.contactExists(L"Chloé Martin"));
  EXPECT_FALSE(directory.getContact(L"Chloé Martin").buddy);
  // 12 less the deleted one. The contact that is no longer a friend still counts, as the user's
  // own.
  EXPECT_EQ(11, directory.getNumContacts());

  // A profile without contacts of its own gets the service's list as changed.
  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(5000);
  directory.clearContacts();
  signIn();
  // The service's 12 less both changed contacts. The one that was only the user's own went with
  // clearContacts(), and the service no longer offers it as a friend.
  EXPECT_EQ(10, directory.getNumContacts());
  EXPECT_FALSE(directory.contactExists(L"Ana Ribeiro"));
  EXPECT_FALSE(directory.contactExists(L"Chloé Martin"));
}

TEST_F(NetworkAdaptersTest, SubscriptionsReportUnknownAddressesAndTheLimit) {
  signIn();
  PresenceSubscriptionManager& subscriptions = PresenceSubscriptionManager::instance();
  EXPECT_TRUE(subscriptions.subscribe(L"sip:guest@demo.quenby.test"));
  EXPECT_FALSE(subscriptions.subscribe(L"sip:guest@demo.quenby.test"));  // already held
  // True says only that the request was taken. That the address is unknown comes back after the
  // clock has moved, as an invalid notice, and the entry is dropped again.
  EXPECT_TRUE(subscriptions.subscribe(L"sip:nobody@demo.quenby.test"));
  advance(1000);
  PresenceStatusInfo guest;
  ASSERT_TRUE(subscriptions.getPresence(L"sip:guest@demo.quenby.test", guest));
  EXPECT_EQ(PresenceStatusInfo::Unavailable, guest.getPresenceState());
  EXPECT_THAT(listener_.troubles, ElementsAre("invalid sip:nobody@demo.quenby.test"));
  // Only the guest is left; the presence of the 12 contacts does not count among these
  // subscriptions.
  EXPECT_EQ(1u, subscriptions.getSubscriptionCount());

  // Lowering the limit below what is held is told as reduced. The next subscribe() is then refused
  // at once and reports the limit of 0, without any time passing.
  subscriptions.setMaxSubscriptions(0);
  EXPECT_FALSE(subscriptions.subscribe(L"sip:other@demo.quenby.test"));
  EXPECT_THAT(listener_.troubles,
              ElementsAre("invalid sip:nobody@demo.quenby.test", "reduced", "limit 0"));
  // The limit lives in the shared manager, so it goes back to the default for the tests that
  // follow.
  subscriptions.setMaxSubscriptions(PresenceSubscriptionManager::kDefaultMaxSubscriptions);
  subscriptions.unsubscribe(L"sip:guest@demo.quenby.test");
  EXPECT_FALSE(subscriptions.isSubscribed(L"sip:guest@demo.quenby.test"));
}

TEST_F(NetworkAdaptersTest, SigningOutDisconnectsAndAWrongPasswordNeverConnects) {
  signIn();
  net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  advance(5000);
  EXPECT_FALSE(ConnectionManager::instance().getConnectionStatus());
  EXPECT_EQ(ConnectionManager::Disconnected, listener_.states.back());

  // Forgets the first sign-in, whose Connected would otherwise be found by the last check.
  listener_.states.clear();
  signIn(L"wrong");
  EXPECT_FALSE(ConnectionManager::instance().getConnectionStatus());
  // Looks at the whole history and not just the final state, so even a brief Connected would fail
  // the test.
  EXPECT_THAT(listener_.states, testing::Not(testing::Contains(ConnectionManager::Connected)));
}

struct PermanentAnswers : VRQ::Net::IXCAPPermPresenceListener {
  std::vector<int> codes;
  void onXCAPPermPresenceResponce(int code, int) override { codes.push_back(code); }
};

TEST_F(NetworkAdaptersTest, TheOwnPresenceIsPublishedThroughTheLibrary) {
  signIn();
  PermanentAnswers answers;
  net().setXCAPPermPresenceListener(&answers);
  PresenceStatusInfo busy(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_);
  busy.setPermanent(true);  // a permanent state is stored on the server, which answers
  UserStatusManager::instance().setSelfPresence(busy);
  advance(1000);
  // One answer for one stored state. The count stays at 1 after the second call, which shows that
  // the equal state never went out.
  EXPECT_EQ(1u, answers.codes.size());
  UserStatusManager::instance().setSelfPresence(busy);  // equal: nothing published
  advance(1000);
  EXPECT_EQ(1u, answers.codes.size());
  // answers is local, so the network must not keep its address beyond the test.
  net().setXCAPPermPresenceListener(nullptr);
  // The own status is held by a shared manager; a default one takes the place of the permanent
  // busy.
  UserStatusManager::instance().setSelfPresence(PresenceStatusInfo());
}

TEST(ConnectionManagerAlone, RefusesTlsQuestionsNobodyListensTo) {
  ConnectionManager manager;
  VRQ::SSLCertificateAlertEvent alert(3);
  manager.onSSLCertificateAlert(&alert);
  // Each event is woken exactly once although no handler is on the list, so whoever waits on it
  // can go on, and the certificate question ends as a refusal.
  EXPECT_EQ(1, alert.wakeCount());
  EXPECT_EQ(VRQ::SSLCertificateAlertEvent::kRefuse, alert.reason);
  VRQ::SSLClientCertRequestEvent request;
  manager.onSSLClientCertRequired(&request);
  EXPECT_EQ(1, request.wakeCount());
}

TEST(CachedLocations, RoundTripThroughSaveWithAwkwardNames) {
  VRQTest::ScratchFolder folder;
  const std::wstring path = VRQ::fromUtf8(folder.file("Profiles/me/Data"));
  VRQ::Net::Opi::LocationInfo locations;
  // A real tab and a backslash followed by the letter n. The next name has a real newline, so a
  // saved form that escapes newlines must keep the two apart.
  locations.addLocation(1, VRQ::Net::Opi::LocationInfo::kNoParent, "Head\toffice\\n");
  locations.addLocation(2, 1, "Floor\n1");
  // This id is above 2147483647, the largest signed 32-bit number, so it survives only where ids
  // are kept unsigned. The empty name has to come back as well.
  locations.addLocation(4000000000u, 1, "");
  {
    // This manager is gone before the next one loads the path, so the comparison is with what was
    // written to disk.
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
    prefs.getNetworkPrefs().setActiveCachedLocationInfo(locations);
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  PreferencesManager next;
  ASSERT_TRUE(next.loadPrefs(path, false)) << next.getLastError();
  EXPECT_EQ(locations, next.getNetworkPrefs().getActiveCachedLocationInfo());
}

// The directory holds what its own limits allow unless the service package
// says otherwise; a package that says nothing leaves them.
TEST(ServicePackageLimits, APackageMaySetTheDirectorysContactLimits) {
  Directory& directory = Directory::instance();
  // Begins from the defaults whatever earlier tests left in the shared directory.
  directory.setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
  ProvisioningManager::instance().onServicePackageReceived(std::make_shared<VRQ::Net::ServicePackage>());
  EXPECT_EQ(Directory::kDefaultMaxContacts, directory.getMaxContacts());
  EXPECT_EQ(Directory::kDefaultMaxFriends, directory.getMaxFriends());
  auto large = std::make_shared<VRQ::Net::ServicePackage>();
  // A 0 stands for a limit the package does not set: contacts go to 5000 while the limit for
  // friends stays at its default.
  large->setContactLimits(5000, 0);
  ProvisioningManager::instance().onServicePackageReceived(large);
  EXPECT_EQ(5000, directory.getMaxContacts());
  EXPECT_EQ(Directory::kDefaultMaxFriends, directory.getMaxFriends());
  directory.setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
}

// The service's voice-mail access number reaches a user without one of their
// own, and never overwrites the user's.
TEST(ServicePackageVoiceMail, TheServicesNumberIsTheUsersUntilTheyGiveTheirOwn) {
  VoiceMailPrefs& voiceMail = PreferencesManager::instance().getVoiceMailPrefs();
  // The three cases are no own number, where the offered one is taken; an own number, which stays;
  // and neither, which leaves the field empty.
  const struct {
    std::wstring own, offered, expected;
  } cases[] = {{L"", L"*98", L"*98"}, {L"5550", L"*98", L"5550"}, {L"", L"", L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.own + L" / " + c.offered));
    // Set afresh each time, because a number the previous package brought could otherwise pass for
    // the user's own.
    voiceMail.setPhoneNumber(c.own);
    auto package = std::make_shared<VRQ::Net::ServicePackage>();
    package->setVoiceMailNumber(c.offered);
    ProvisioningManager::instance().onServicePackageReceived(package);
    EXPECT_EQ(c.expected, voiceMail.getPhoneNumber());
  }
  voiceMail.setPhoneNumber(L"");
}

// The SMS window's requests: the SMS manager hands them to the network
// library, whose service answers each after a delay for the demo user's
// sender number, and rejects others with its text.
struct SmsWindow : ISmsEventHandler {
  void handleResponse(const SmsSubmitResponse& r) override {
    // Written as id, status and details with spaces between, so an answer without details ends in
    // a space, as the accepted one below does.
    answers.push_back(std::to_string(r.requestId) + " " + std::to_string(r.status) + " " + VRQ::toUtf8(r.details));
  }
  std::vector<std::string> answers;
};

TEST_F(NetworkAdaptersTest, SmsRequestsAreAnsweredByTheServiceAndGoToTheirWindow) {
  SmsManager& sms = SmsManager::instance();
  // Needed before the answers come, as SmsManager drops responses while its listeners are off.
  sms.enableListeners(true);
  signIn();
  SmsWindow window, closed;
  long accepted = -1, rejected = -1, dropped = -1;
  EXPECT_TRUE(sms.sendSms(L"Running late", L"+15550100", L"+15550111;+15550122", accepted, &window));
  // The sender number is not the demo user's, yet sendSms() returns true: the refusal comes later,
  // as an answer with status 403.
  EXPECT_TRUE(sms.sendSms(L"Running late", L"+15550199", L"+15550111", rejected, &window));
  EXPECT_TRUE(sms.sendSms(L"Never mind", L"+15550100", L"+15550111", dropped, &closed));
  // Taken off by request id before the answer is due, as when a window closes early. That answer
  // then reaches neither closed nor window.
  sms.removeSmsEventListener(&closed, dropped);
  // An empty text is refused at once by the return value, and no answer follows: window hears of
  // two requests only.
  EXPECT_FALSE(sms.sendSms(L"", L"+15550100", L"+15550111", dropped, &window));
  // The service answers 1500 ms after the request: at 1499 there is nothing yet, and one
  // millisecond more brings both answers in the order of sending.
  advance(1499);
  EXPECT_TRUE(window.answers.empty());
  advance(1);
  EXPECT_THAT(window.answers, ElementsAre(std::to_string(accepted) + " 1000 ",
                                          std::to_string(rejected) + " 403 Sender number +15550199 is not allowed"));
  EXPECT_TRUE(closed.answers.empty());
}

}  // namespace
}  // namespace networkadapterstest
