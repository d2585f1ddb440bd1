// Starting sessions: the checks before a call, where the call goes in each
// Telvox mode (seen at the simulated service), the window limit, the
// dialing prefix, the meet-me target and the queued IM, broadcast and
// collaboration starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CallRecorder.h"
#include "Controller/BuddyListSamples.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/StringUtils.h"
#include "SessionStartRig.h"
#include "SimulatedNetwork.h"
#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "support/CaptureLogger.h"
#include "support/ClientState.h"
#include "support/IdleCallListener.h"
#include "support/ManualActionQueue.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/ServicePackage.h"

namespace startsessiontest::makesessionutilstest {
namespace {

using testing::ElementsAre;

using MakeSessionUtilsTest = SessionStartRig;

TEST_F(MakeSessionUtilsTest, FixContactNameCompletesOnlyABareUser) {
  struct Case {
    const wchar_t* address;
    const wchar_t* fixed;
    bool telLine;
  };
  const Case cases[] = {
      {L"bob", L"bob@example.test", false},
      {L"sip:bob", L"sip:bob@example.test", false},
      {L"bob@other.test", L"bob@other.test", false},
      {L"sip:bob@other.test", L"sip:bob@other.test", false},
      {L"tel:+15550100", L"tel:+15550100", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.address));
    VRQTest::ScopedCapture capture("ERROR");
    EXPECT_EQ(c.fixed, MakeSessionUtils::fixContactName(c.address));
    EXPECT_EQ(c.telLine, capture.logger().contains("Attempted to fix a tel uri: no changes were made"));
  }
}

TEST_F(MakeSessionUtilsTest, FindContactNoTellsWhetherTheTextCanBeCalled) {
  struct Case {
    const wchar_t* input;
    bool connected;
    int result;
  };
  const Case cases[] = {
      {L"555 01-00", true, MakeSessionUtils::ContactCallable},
      {L"sip:bob@example.test", true, MakeSessionUtils::ContactCallable},
      {L"", true, MakeSessionUtils::ContactNotCallable},
      {L"bob <x>", true, MakeSessionUtils::ContactNotCallable},
      {L"555 01-00", false, MakeSessionUtils::ContactNotConnected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.input));
    VRQ::Data::ConnectionManager::instance().setConnectionState(
        c.connected ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
    std::wstring output = L"stale";
    EXPECT_EQ(c.result, MakeSessionUtils::findContactNo(c.input, output));
    EXPECT_EQ(c.input, output);
  }
}

TEST_F(MakeSessionUtilsTest, ACallIsCheckedBeforeAnythingIsPlaced) {
  VRQ::Data::IMPluginManager::instance().addManagedScheme(L"aim");
  EXPECT_EQ(MakeSessionUtils::InvalidAddress, call(L""));
  EXPECT_EQ(MakeSessionUtils::InvalidAddress, call(L"bob <x>"));
  EXPECT_EQ(MakeSessionUtils::HandledByIMPlugin, call(L"aim:ann"));
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  EXPECT_EQ(MakeSessionUtils::NotConnected, call(L"sip:bob@example.test"));
  EXPECT_TRUE(placed().empty());
  EXPECT_TRUE(services.journal.empty());
}

TEST_F(MakeSessionUtilsTest, EachTelvoxModePlacesTheCallItsOwnWay) {
  struct Case {
    int mode;
    bool incomingDL3;
    Lines atService;
    Lines journal;
  };
  const Case cases[] = {
      {0, false, {"call out sip:bob@example.test"}, {}},
      {0, true, {"call out sip:bob@example.test"}, {}},
      {1, false, {}, {"paired sip:bob@example.test 0"}},
      {2, false, {"call out sip:bob@example.test"}, {}},
      {2, true, {}, {"box MAINWINDOW_CLICKTOCALL_ERROR_TITLE CALLVIEW_MULTIPLECLICKTOCALL_MSG"}},
      {3, false, {"csta out sip:bob@example.test"}, {}},
      {4, false, {"call out sip:bob@example.test"}, {}},
      {5, false, {"call out sip:bob@example.test"}, {}},
      {6, false, {"csta out sip:bob@example.test"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.incomingDL3 ? " with an incoming DL3 call" : ""));
    services.mode = c.mode;
    services.journal.clear();
    if (c.incomingDL3) sessions.addIncomingDL3Call();
    EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"bob"));
    if (c.incomingDL3) sessions.removeIncomingDL3Call();
    EXPECT_EQ(c.atService, placed());
    EXPECT_EQ(c.journal, services.journal);
    s.net().doHangUpEveryone();
    s.advance(1000);
    rec.take();
  }
}

// The speed the preferences' connection page stores is the audio quality
// with which the service connects the next call.
TEST_F(MakeSessionUtilsTest, TheStoredConnectionSpeedIsTheQualityOfTheNextCall) {
  const struct {
    VRQ::Data::ConnectionSpeed::Enum speed;
    const char* activated;
  } cases[] = {{VRQ::Data::ConnectionSpeed::High, "activated 0"},
               {VRQ::Data::ConnectionSpeed::Medium, "activated 1"},
               {VRQ::Data::ConnectionSpeed::Low, "activated 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activated);
    prefs().getConnectionPrefs().setConnectionSpeed(c.speed);
    EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"sip:dave@example.test"));
    s.advance(1000);
    const Lines lines = rec.take();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), c.activated)) << ::testing::PrintToString(lines);
    s.net().doHangUpEveryone();
    s.advance(1000);
    rec.take();
  }
  prefs().getConnectionPrefs().setConnectionSpeed(VRQ::Data::ConnectionSpeed::High);
}

TEST_F(MakeSessionUtilsTest, TheCallCarriesTheSubjectAndRemembersIt) {
  EXPECT_EQ(MakeSessionUtils::CallPlaced,
            MakeSessionUtils(services).makePhoneCall(FullSipAddress(L"sip:bob@example.test"), L"Budget", false, false,
                                                     L"", nullptr, VRQ::Net::MlppResourcePriority(), false, 0));
  s.advance(0);
  EXPECT_THAT(placed(), ElementsAre("call out sip:bob@example.test"));
  EXPECT_EQ(L"Budget", rec.lastDetails.subject);
  const std::vector<std::wstring> subjects = MakeSessionUtils::getSubjects();
  EXPECT_NE(subjects.end(), std::find(subjects.begin(), subjects.end(), L"Budget"));
}

TEST_F(MakeSessionUtilsTest, TheWindowLimitStopsACallUnlessTheParty_sSessionIsIdle) {
  services.moreWindows = false;
  EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"sip:bob@example.test"));
  EXPECT_TRUE(placed().empty());
  EXPECT_THAT(services.journal, ElementsAre("box too many windows"));

  // A session of bob open without a call takes the call whatever the limit.
  struct IdleSession : VRQ::Controller::ISessionListener {
    VRQTest::IdleCallListener call;
    VRQ::Net::RemotePartyInfo party{L"sip:bob@example.test", L"Bob"};
    VRQ::Controller::INewCallListener* getNewCallListener() override { return &call; }
    VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
    VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
    VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
    VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
    void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
    void updateCurrentPartyInfo() override {}
    VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party; }
    void stopSession(bool) override {}
  } idle;
  sessions.registerListener(&idle);
  services.journal.clear();
  EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"sip:bob@example.test"));
  EXPECT_THAT(placed(), ElementsAre("call out sip:bob@example.test"));
  EXPECT_TRUE(services.journal.empty());

  // A call the session is busy with leaves the limit in force.
  s.net().doHangUpEveryone();
  s.advance(1000);
  rec.take();
  idle.call.alive = true;
  EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"sip:bob@example.test"));
  EXPECT_TRUE(placed().empty());
  EXPECT_THAT(services.journal, ElementsAre("box too many windows"));
  sessions.unregisterListener(&idle);
}

TEST_F(MakeSessionUtilsTest, TheDialingPrefixIsAskedForOnlyForAPlainNumberOfACallWithAnOwner) {
  prefs().getCallsPrefs().setUseDialingPrefix(true);
  prefs().getCallsPrefs().setDialingPrefix(L"9");
  struct Case {
    const char* name;
    const wchar_t* target;
    VRQ::Controller::IController* parent;
    int dialogResult;
    const wchar_t* choice;
    int result;
    const wchar_t* after;
    bool asked;
  };
  const Case cases[] = {
      {"a chosen prefix", L"5550100", kParent, 1, L"9", 0, L"95550100", true},
      {"a chosen prefix with scheme", L"sip:5550100;phone-context=x", kParent, 1, L"0", 0, L"sip:05550100", true},
      {"the no-prefix entry", L"5550100", kParent, 1, L"None", 0, L"5550100", true},
      {"cancelled", L"5550100", kParent, 2, L"9", 1, L"5550100", true},
      {"a number with +", L"+15550100", kParent, 1, L"9", 0, L"+15550100", false},
      {"not a number", L"sip:bob@example.test", kParent, 1, L"9", 0, L"sip:bob@example.test", false},
      {"no owner", L"5550100", nullptr, 1, L"9", 0, L"5550100", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.journal.clear();
    services.dialogResult = c.dialogResult;
    services.dialogChoice = c.choice;
    std::wstring target = c.target;
    EXPECT_EQ(c.result, MakeSessionUtils(services).applyDialingPrefix(target, c.parent));
    EXPECT_EQ(c.after, target);
    EXPECT_EQ(c.asked ? Lines{"dialog 6377"} : Lines{}, services.journal);
    if (c.asked) {
      EXPECT_EQ(L"9", services.shown.dialingPrefix);
    }
  }
  prefs().getCallsPrefs().setUseDialingPrefix(false);
}

TEST_F(MakeSessionUtilsTest, ACancelledDialingPrefixPlacesNoCall) {
  prefs().getCallsPrefs().setUseDialingPrefix(true);
  services.dialogResult = 2;
  EXPECT_EQ(MakeSessionUtils::Cancelled, call(L"5550100", kParent));
  EXPECT_TRUE(placed().empty());
  services.dialogResult = 1;
  services.dialogChoice = L"9";
  EXPECT_EQ(MakeSessionUtils::CallPlaced, call(L"5550100", kParent));
  ASSERT_EQ(1u, rec.calls.size());
  EXPECT_THAT(placed(), ElementsAre("call out sip:95550100@example.test"));
}

TEST_F(MakeSessionUtilsTest, TheMeetMeTargetIsBuiltFromTheProvisionedNumbersAndThePinStaysOutOfTraces) {
  struct Case {
    const char* name;
    const wchar_t* conference;
    const wchar_t* bridge;
    const wchar_t* pin;
    int result;
    const char* atService;  // null: nothing placed
  };
  const Case cases[] = {
      {"a number and a name", L"5550100,bridge", L"123", L"4321", 0,
       "call out sip:bridge@example.test;accesscode=123;chairpin=4321"},
      {"one number", L"5550100", L"123", L"", 0, "call out sip:5550100@example.test;accesscode=123"},
      {"none", L"", L"12AB", L"", 0, "call out sip:meetme@example.test;accesscode=12AB"},
      {"no access code", L"bridge", L"", L"4321", 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.conference = c.conference;
    services.bridge = c.bridge;
    prefs().getMeetMePrefs().setChairPin(VRQ::SelfCleanWString(c.pin));
    VRQTest::ScopedCapture capture("*");
    EXPECT_EQ(c.result, MakeSessionUtils(services).launchMeetMeConf(nullptr));
    s.advance(0);
    const Lines got = placed();
    if (c.atService == nullptr) {
      EXPECT_TRUE(got.empty());
      EXPECT_TRUE(capture.logger().contains("Could not retrieve meetme access code"));
    } else {
      EXPECT_THAT(got, ElementsAre(c.atService));
      EXPECT_FALSE(capture.logger().linesWith("contact:").empty());
    }
    if (*c.pin != 0) {
      EXPECT_THAT(capture.logger().linesWith(VRQ::toUtf8(c.pin)), testing::IsEmpty());
    }
    s.net().doHangUpEveryone();
    s.advance(1000);
    rec.take();
  }
}

TEST_F(MakeSessionUtilsTest, MessagesAndCollaborationsAreQueuedToTheRoutingAfterTheirChecks) {
  VRQ::Data::IMPluginManager::instance().addManagedScheme(L"aim");
  struct Case {
    const char* name;
    std::function<int(const MakeSessionUtils&, const std::wstring&)> start;
    const wchar_t* target;
    int result;
    const char* queued;  // null: nothing
  };
  const auto im = [](const MakeSessionUtils& starts, const std::wstring& t) {
    return starts.makeInstantMessage(FullSipAddress(t));
  };
  const Case cases[] = {
      {"file", &MakeSessionUtils::transferFile, L"bob", 0, "collab 1 bob@example.test"},
      {"clipboard", &MakeSessionUtils::transferClipboard, L"sip:bob@x.test", 0, "collab 2 sip:bob@x.test"},
      {"whiteboard", &MakeSessionUtils::shareWhiteBoard, L"bob", 0, "collab 3 bob@example.test"},
      {"web page", &MakeSessionUtils::sendWebPage, L"bob", 0, "collab 4 bob@example.test"},
      {"application", &MakeSessionUtils::shareApp, L"bob", 0, "collab 6 bob@example.test"},
      {"invalid", &MakeSessionUtils::shareApp, L"bob <x>", 2, nullptr},
      {"plug-in", &MakeSessionUtils::transferFile, L"aim:ann", 4, nullptr},
      {"im", im, L"bob", 0, "im sip:bob@example.test"},
      {"im invalid", im, L"", 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.journal.clear();
    EXPECT_EQ(c.result, c.start(MakeSessionUtils(services), c.target));
    EXPECT_TRUE(services.journal.empty()) << "runs only after the asking command returned";
    services.queue.runAll();
    EXPECT_EQ(c.queued ? Lines{c.queued} : Lines{}, services.journal);
  }
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  EXPECT_EQ(MakeSessionUtils::NotConnected, MakeSessionUtils(services).transferFile(L"bob"));
  EXPECT_EQ(MakeSessionUtils::NotConnected, MakeSessionUtils(services).makeInstantMessage(FullSipAddress(L"bob")));
  EXPECT_EQ(0u, services.queue.runAll());
}

// The broadcast window as the view manager would make it.
class BroadcastViews : public VRQ::Controller::BuddyListServices {
 public:
  Lines lines;
  unsigned long createView(unsigned long viewId, void* data) override {
    std::string line = "create " + std::to_string(viewId);
    for (const std::wstring& a : *static_cast<std::vector<std::wstring>*>(data)) line += " " + VRQ::toUtf8(a);
    lines.push_back(line);
    return 15001;
  }
  void showView(unsigned long viewId, int state) override {
    lines.push_back("show " + std::to_string(viewId) + " " + std::to_string(state));
  }
};

TEST_F(MakeSessionUtilsTest, ABroadcastOpensOneWindowForItsValidTargets) {
  BroadcastViews views;
  VRQTest::ClientState client;
  client.context.use(views);
  struct Case {
    std::vector<std::wstring> targets;
    Lines lines;
  };
  const Case cases[] = {
      {{L"sip:b@x.test", L"bad <x>", L"a"}, {"create 5305 sip:b@x.test a@example.test", "show 15001 0"}},
      {{L"bad <x>", L""}, {"create 5305", "show 15001 0"}},
  };
  for (const Case& c : cases) {
    views.lines.clear();
    EXPECT_FALSE(MakeSessionUtils(services).makeBroadcastInstantMessage(c.targets, views));
    EXPECT_TRUE(views.lines.empty());
    services.queue.runAll();
    EXPECT_EQ(c.lines, views.lines);
  }
  views.lines.clear();
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  EXPECT_TRUE(MakeSessionUtils(services).makeBroadcastInstantMessage({L"sip:b@x.test"}, views));
  services.queue.runAll();
  EXPECT_TRUE(views.lines.empty());
}

TEST_F(MakeSessionUtilsTest, TheMeetMeNumbersComeWithTheServicePackage) {
  auto package = std::make_shared<VRQ::Net::ServicePackage>();
  package->setEnabledFeatures(VRQ::Data::ServicePackage::Calls | VRQ::Data::ServicePackage::MeetMe);
  package->setMeetMe(L"+15550100,conference", L"4711");
  VRQ::Data::ProvisioningManager::instance().onServicePackageReceived(package);
  services.conference = services.MakeSessionServices::conferenceNumbers();
  services.bridge = services.MakeSessionServices::bridgeNumbers();
  EXPECT_EQ(services.conference, L"+15550100,conference");
  EXPECT_EQ(services.bridge, L"4711");
  EXPECT_EQ(0, MakeSessionUtils(services).launchMeetMeConf(nullptr));
  s.advance(0);
  EXPECT_THAT(placed(), ElementsAre("call out sip:conference@example.test;accesscode=4711"));
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  EXPECT_EQ(services.MakeSessionServices::bridgeNumbers(), L"") << "no package, no bridge";
}

TEST_F(MakeSessionUtilsTest, ADoubleClickedBuddyIsCalledAtTheService) {
  VRQ::Data::Directory::instance().addContact(VRQ::samples::sampleContact(L"ann", L"sip:ann@example.test"));
  VRQ::samples::setSamplePackage(VRQ::Data::ServicePackage::Calls | VRQ::Data::ServicePackage::InstantMessaging);
  prefs().getMiscPrefs().setDoubleClickAction(0);
  VRQ::Controller::FriendsOnlineController buddyList{VRQ::Controller::ClientData::ofRun(),
                                                     VRQ::Controller::ClientContext::current().buddyList()};
  buddyList.activateContact(L"ann");
  s.advance(0);
  EXPECT_THAT(placed(), ElementsAre("call out sip:ann@example.test"));
}

}  // namespace
}  // namespace startsessiontest::makesessionutilstest
