// The directory controller's global address books over the simulated
// service: the size warning, one search at a time, late answers; and the
// photo queue on the manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "Controller/DirectoryControllerFixture.h"
#include "Misc/FileUtils.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/ServerStoreRelay.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::DirectoryController;
using VRQ::Data::Directory;
using VRQTest::Lines;
using VRQTest::RecordingDirectoryController;

// Runs searches in global address books against a simulated service whose answers come only when a
// test asks for them. Two clocks are kept apart: elapse runs the controller's timers, which send
// searches and photo requests, and step moves the service's time and delivers its answers. A test
// can therefore hold a search unanswered while further timers run out. The books take Look-in
// entries 1 to 5 in the order given here, after the Address Book at 0, so Down is entry 5.
const char* const kScenario = R"({"service": {"stepMs": 100, "timeoutMs": 5000, "dnsMs": 10},
  "proxies": [{"address": "10.0.0.1"}], "users": [
    {"name": "alice", "domain": "example.test", "password": "secret", "challenge": 0,
     "globalAddressBooks": {"limit": 200, "books": [
       {"name": "Company", "entries": [
          {"id": "1", "nickname": "zq", "firstName": "Zoe", "lastName": "Quinn", "sipAddress": "sip:zq@corp.test",
           "photoURL": "http://photos.test/zq.png"},
          {"id": "2", "nickname": "yo", "firstName": "Yann", "lastName": "Ott", "sipAddress": "sip:yo@corp.test",
           "photoURL": "http://photos.test/yo.png"},
          {"id": "3", "nickname": "xi", "firstName": "Xia", "lastName": "Ito", "sipAddress": "sip:xi@corp.test",
           "photoURL": "http://photos.test/xi.png"}]},
       {"name": "B99", "generate": {"count": 99, "seed": 1, "domain": "b99.test"}},
       {"name": "B100", "generate": {"count": 100, "seed": 2, "domain": "b100.test"}},
       {"name": "B101", "generate": {"count": 101, "seed": 3, "domain": "b101.test"}},
       {"name": "Down", "down": true}]}}]})";

// The index of the SIP address among the global Search-for entries.
constexpr int kSipField = 4;

// Logs alice in to the simulated service for each test, so that the global books reach the shared
// Directory through the relay, as they would from a server.
class DirectoryGab : public VRQTest::DirectoryControllerFixture {
 protected:
  void SetUp() override {
    auto service = std::make_unique<VRQ::Net::SimulatedService>(VRQ::Net::Scenario::parse(kScenario, "gab.json"),
                                                                VRQ::Net::SimulatedService::ManualClock);
    // The plain pointer is taken before the move below hands the service over. The tests need it
    // to advance the clock, and it is valid only until exit().
    service_ = service.get();
    VRQ::VRQNetworkApi::init(std::move(service));
    net().setCallbackQueue(&queue);
    // The queue and the listener are set before registering, so the books announced after the
    // login find their way to the Directory.
    net().setServerStoreListener(&relay_);
    VRQ::Net::ProxyInfo info;
    info.domain = L"example.test";
    info.sipUserName = L"alice";
    info.password.set(VRQ::SelfCleanWString(L"secret"));
    info.proxyAddress = "10.0.0.1";
    net().registerWithProxy(info);
    step(1000);
    setIni("[Client]\nAllowGAB=true\n");
    // Confirms that the login went through and that all books arrived, the one that is down
    // included. Without them the Look-in indexes used below would be wrong.
    ASSERT_EQ(5, Directory::instance().getNumOfglobalAddressBooks());
  }
  void TearDown() override {
    // Outstanding work is finished and its callbacks run while the relay still listens. Only then
    // is the listener removed and the network ended, and the last run of the queue empties what
    // ending it may have added.
    net().stop(false);
    service_->settle();
    queue.runAll();
    net().setServerStoreListener(nullptr);
    VRQ::VRQNetworkApi::exit();
    queue.runAll();
  }
  VRQ::Net::INetwork& net() { return *VRQ::Net::INetwork::instance(); }
  // The service's time; what it answers runs at once.
  void step(long long ms) {
    service_->advance(ms);
    queue.runAll();
  }
  // Looks in a book with a SIP-address text; the search is due 1.5 s later.
  RecordingDirectoryController& lookIn(int book, const std::wstring& text) {
    // Returns with the search sent but not answered, since only the controller's timers have
    // moved. The recorded lines and shown lists are emptied, so a test sees just what the answer
    // brings after its first step.
    RecordingDirectoryController& c = make();
    c.setGroupFilter(book);
    c.setFieldFilter(kSipField, text);
    elapse(1500, 1);
    listeners.take();
    listeners.shown.clear();
    return c;
  }

  VRQ::Net::SimulatedService* service_ = nullptr;
  VRQ::Data::PresenceAuthorizationManager watchers_;
  VRQ::Data::UserStatusManager self_;
  VRQ::Data::AssistedUsersManager attended_;
  // Declared last because it is built from the three managers above: members are constructed in
  // order of declaration and destroyed in reverse.
  VRQ::Data::ServerStoreRelay relay_{Directory::instance(), watchers_, self_, attended_};
};

TEST_F(DirectoryGab, NinetyNineHundredAndHundredAndOneResults) {
  // The warning starts at exactly 100 results. It does not shorten the list: 100 and 101 entries
  // are still shown in full.
  struct Case {
    int book;
    const wchar_t* domain;
    std::size_t shown;
    bool warned;
  } cases[] = {{2, L"b99.test", 99, false}, {3, L"b100.test", 100, true}, {4, L"b101.test", 101, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    RecordingDirectoryController& controller = lookIn(c.book, c.domain);
    // The request is out, but the service's clock has not moved, so the search must still count as
    // running.
    EXPECT_TRUE(controller.isGabSearchInProgress());
    step(10);
    EXPECT_FALSE(controller.isGabSearchInProgress());
    ASSERT_EQ(1u, listeners.shown.size()) << "only the results";
    EXPECT_EQ(c.shown, listeners.shown.back().size());
    EXPECT_EQ(c.shown, controller.getGabContacts().size());
    const Lines boxes = services.take();
    if (c.warned)
      EXPECT_THAT(boxes, ElementsAre("info DIRECTORY_LOOKIN_GLOBALAB DIRECTORY_SEARCHEXCEEDS_MSG 0/9"));
    else
      EXPECT_THAT(boxes, IsEmpty());
    listeners.shown.clear();
  }
}

TEST_F(DirectoryGab, ASecondSearchWaitsForTheFirstAnswerAndRunsWithTheFilterOfThatMoment) {
  RecordingDirectoryController& c = lookIn(1, L"corp");
  ASSERT_TRUE(c.isGabSearchInProgress());
  // Typed while the first search is unanswered. Its timer runs out at 1500 ms and again at 1750
  // ms, and each time the search is put off by 250 ms because only one may run.
  c.setFieldFilter(kSipField, L"zq@");
  elapse(1500, 1);
  EXPECT_TRUE(c.isSearchScheduled()) << "held back 250 ms";
  elapse(250, 1);
  EXPECT_TRUE(c.isSearchScheduled()) << "and again";
  step(10);  // the first answer: another search waits, so the view keeps what it shows
  // The three "corp" results are stored even though they are not shown, so the stored contacts and
  // the view differ until the waiting search is answered.
  EXPECT_EQ(3u, c.getGabContacts().size());
  EXPECT_TRUE(listeners.shown.empty());
  // With the first answer in, this try goes out. It uses the text "zq@" and leaves the one
  // matching entry.
  elapse(250, 1);
  step(10);
  ASSERT_EQ(1u, listeners.shown.size());
  EXPECT_EQ(L"zq", listeners.shown.back().front().nickname);
  EXPECT_EQ(1u, c.getGabContacts().size());
}

TEST_F(DirectoryGab, ResultsAfterTheUserLeftTheBookAreDropped) {
  RecordingDirectoryController& c = lookIn(1, L"corp");
  // The user goes back to the personal Address Book while the answer is still on its way.
  c.setGroupFilter(0);
  step(10);
  // The flag must fall although the results are dropped, because a search that still counted as
  // running would hold back every later one.
  EXPECT_FALSE(c.isGabSearchInProgress());
  EXPECT_TRUE(c.getGabContacts().empty());
}

TEST_F(DirectoryGab, TheQueueKeepsTheNewestRequestsAndStartsEachASecondLater) {
  RecordingDirectoryController& c = lookIn(1, L"corp");
  step(10);
  // With room for two, the requests zq, yo, yo, xi leave yo and xi: the repeated yo takes no
  // place, and xi pushes out zq, the oldest.
  c.setPictureRequestQueueSize(2);
  c.queuePictureRequest(L"sip:zq@corp.test", L"http://photos.test/zq.png");
  c.queuePictureRequest(L"sip:yo@corp.test", L"http://photos.test/yo.png");
  c.queuePictureRequest(L"sip:yo@corp.test", L"http://photos.test/yo.png");  // waiting already
  c.queuePictureRequest(L"sip:xi@corp.test", L"http://photos.test/xi.png");
  EXPECT_EQ(2u, c.getPictureRequests().size());
  elapse(1000, 2);
  // A recorded fetch is the cache key, "GABDirectory" followed by the SIP address, then the URL.
  // The same key comes back with the finished file and leads to the contact.
  EXPECT_THAT(c.fetches, ElementsAre("GABDirectorysip:yo@corp.test http://photos.test/yo.png",
                                     "GABDirectorysip:xi@corp.test http://photos.test/xi.png"));
  EXPECT_TRUE(c.getPictureRequests().empty());
}

TEST_F(DirectoryGab, APhotoIsTriedAtZeroThreeAndSixSecondsAndAReplacedUrlStartsAgain) {
  RecordingDirectoryController& c = lookIn(1, L"corp");
  step(10);
  c.queuePictureRequest(L"sip:zq@corp.test", L"http://photos.test/zq.png");
  // The first try starts one second after queuing, and the retries follow 3 and 6 seconds after
  // that try.
  elapse(1000, 1);
  elapse(3000, 1);
  elapse(3000, 1);
  EXPECT_EQ(3u, c.fetches.size());
  // After the third try no timer is left, but the record of the download stays. That record is
  // what makes the same URL refused below, while a new URL for the same address starts over.
  EXPECT_EQ(nullptr, c.getPictureDownloads().at(L"sip:zq@corp.test").retryTimer);
  c.queuePictureRequest(L"sip:zq@corp.test", L"http://photos.test/zq.png");
  EXPECT_TRUE(c.getPictureRequests().empty()) << "the same URL is not asked again";
  c.queuePictureRequest(L"sip:zq@corp.test", L"http://photos.test/zq2.png");
  elapse(1000, 1);
  EXPECT_EQ("GABDirectorysip:zq@corp.test http://photos.test/zq2.png", c.fetches.back());
  listeners.take();
  // Photo records are found by SIP address, the contacts by nickname. The arriving file sets the
  // path on zq and removes the record of the download.
  c.onCachedFileUpdated(L"GABDirectorysip:zq@corp.test", L"/cache/zq.png");
  EXPECT_EQ(L"/cache/zq.png", c.getGabContacts().at(L"zq").localPhotoPath);
  EXPECT_TRUE(c.getPictureDownloads().empty());
  EXPECT_THAT(listeners.take(), ElementsAre("photo"));
  // The next results keep the photo of an entry that stays.
  c.setFieldFilter(kSipField, L"zq@");
  // A new search replaces the stored contacts, so the local photo path has to be carried over or
  // the photo would be lost with each search.
  elapse(1500, 1);
  step(10);
  EXPECT_EQ(L"/cache/zq.png", c.getGabContacts().at(L"zq").localPhotoPath);
}

TEST_F(DirectoryGab, AnUnwantedPhotoIsDeletedOnlyInsideTheCache) {
  VRQTest::ScopedQuenbyHome home;
  const std::string cache = home.path() + "/FileCache";
  const std::string outside = home.path() + "/precious.txt";
  ::mkdir(cache.c_str(), 0700);
  // The cache proper is the FileCache folder inside the folder set here, so precious.txt lies next
  // to it and not in it.
  VRQ::Data::FileCacheManager::instance().setCacheFolder(VRQ::fromUtf8(home.path()));
  std::ofstream(cache + "/old.png") << "x";
  std::ofstream(outside) << "x";
  RecordingDirectoryController& c = lookIn(1, L"corp");
  step(10);
  c.queuePictureRequest(L"sip:zq@corp.test", L"http://photos.test/zq.png");
  elapse(1000, 1);
  listeners.take();
  // The key names an address that is not among the results, so nobody wants the photo. The file is
  // deleted only when its path is within the cache, and the listeners are not told in either case.
  c.onCachedFileUpdated(L"GABDirectorysip:nobody@corp.test", VRQ::fromUtf8(outside));
  c.onCachedFileUpdated(L"GABDirectorysip:nobody@corp.test", VRQ::fromUtf8(cache + "/old.png"));
  EXPECT_TRUE(VRQ::fileExists(outside)) << "a notified path is no licence to delete";
  EXPECT_FALSE(VRQ::fileExists(cache + "/old.png"));
  EXPECT_THAT(listeners.take(), IsEmpty());
  // A key without the "GABDirectory" prefix belongs to no contact, yet the listeners still hear of
  // a changed photo.
  c.onCachedFileUpdated(L"skin/logo", L"/somewhere");
  EXPECT_THAT(listeners.take(), ElementsAre("photo"));
  // The file cache manager is shared by the tests, so its folder is put back to empty.
  VRQ::Data::FileCacheManager::instance().setCacheFolder(L"");
}

TEST_F(DirectoryGab, AFailureEmptiesTheViewAndShowsTheServicesTextOnce) {
  RecordingDirectoryController& c = lookIn(5, L"corp");
  step(10);
  // The failure shows one empty list and one message box, and it ends the search so that later
  // ones can run.
  ASSERT_EQ(1u, listeners.shown.size());
  EXPECT_TRUE(listeners.shown.back().empty());
  EXPECT_THAT(services.take(), ElementsAre(testing::StartsWith("info DIRECTORY_LOOKIN_GLOBALAB ")));
  EXPECT_FALSE(c.isGabSearchInProgress());
  // An empty text never goes to the service; offline, nothing is sent either.
  c.setFieldFilter(kSipField, L"   ");
  elapse(1500, 1);
  EXPECT_TRUE(listeners.shown.back().empty());
  EXPECT_FALSE(c.isGabSearchInProgress());
  // Offline, the search ends in the not-connected box and must not leave the search marked as
  // running, since no answer would come to clear it.
  services.connected = false;
  c.setFieldFilter(kSipField, L"corp");
  elapse(1500, 1);
  EXPECT_THAT(services.take(), ElementsAre("not connected box"));
  EXPECT_FALSE(c.isGabSearchInProgress());
}

TEST_F(DirectoryGab, TheAddressBookPhaseOfTheConnectionSearchesAtOnce) {
  RecordingDirectoryController& c = lookIn(1, L"corp");
  step(10);
  // Progress in this phase schedules nothing; only success does. The search then runs from a timer
  // with no delay, not after the usual 1.5 s.
  VRQ::Net::IConnectivityHandler::ConnectionEvent event;
  event.phase = VRQ::Net::IConnectivityHandler::Phase_AddressBook;
  event.status = VRQ::Net::IConnectivityHandler::Status_Progress;
  c.onConnectionEvent(event);
  EXPECT_FALSE(c.isSearchScheduled());
  event.status = VRQ::Net::IConnectivityHandler::Status_Success;
  c.onConnectionEvent(event);
  elapse(0, 1);
  EXPECT_TRUE(c.isGabSearchInProgress());
}

TEST_F(DirectoryGab, AddingAGlobalEntryOpensItFilledInOnlyOnline) {
  setIni("[Client]\nAllowGAB=true\nGabFriendDefault=true\n");
  RecordingDirectoryController& c = lookIn(1, L"zq@");
  step(10);
  c.setCurrentWorkingContacts({c.getGabContacts().at(L"zq")});
  c.addContact();
  EXPECT_THAT(services.take(), ElementsAre("create 5877 zq", "show 15000 0"));
  // The same selection now opens nothing, because a global entry can be added only while
  // connected.
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  c.addContact();
  EXPECT_THAT(services.take(), IsEmpty());
  c.performAction(DirectoryController::ActionDelete, {});
  EXPECT_THAT(services.take(), IsEmpty()) << "a global entry is not deleted, nor asked about";
}

TEST_F(DirectoryGab, GlobalEntriesAddedToFavoritesAreAddedAndAFullDirectoryIsShownWithItsLimit) {
  Directory& directory = Directory::instance();
  RecordingDirectoryController& c = lookIn(1, L"corp");
  step(10);
  c.setCurrentWorkingContacts({c.getGabContacts().at(L"zq"), c.getGabContacts().at(L"yo")});
  // Two entries are selected but only one contact is allowed. Nothing at all is added, not even
  // the one that would fit, and the box names the limit of 1.
  directory.setMaxContacts(1, 10);
  c.performAction(DirectoryController::ActionAddToFavorites, {});
  EXPECT_THAT(services.take(), ElementsAre("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE You have already exceeded the "
                                           "maximum number (1) of address book entries. 0/0"));
  EXPECT_EQ(0, directory.getNumContacts());
  // Puts the shared directory's normal limits back, and the same action then adds both entries.
  // They become favorites without becoming friends.
  directory.setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
  c.performAction(DirectoryController::ActionAddToFavorites, {});
  EXPECT_THAT(services.take(), IsEmpty());
  ASSERT_EQ(2, directory.getNumContacts());
  EXPECT_TRUE(directory.getContact(L"zq").favorite);
  EXPECT_FALSE(directory.getContact(L"zq").buddy);
}

}  // namespace
