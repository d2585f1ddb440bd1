// Presence of the user and of the contacts, do-not-disturb, message waiting
// and the API's presence subscriptions, against the demo service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ApiFixture.h"
#include "support/CaptureLogger.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQTest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Data::Directory;
using VRQ::Net::PresenceStatusInfo;

Directory::Contact contact(const std::wstring& nickname, const std::wstring& address, bool buddy) {
  Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  c.buddy = buddy;
  return c;
}

// What a directory handler hears of presence, as the buddy list would.
struct PresenceHeard : Directory::IDirectoryContactsHandler {
  void onDirectoryContactsUpdated() override {}
  void onDirectoryPresenceUpdated() override {}
  void onContactsPresenceUpdated(const std::vector<std::wstring>& nicknames) override {
    for (const std::wstring& n : nicknames) lines.push_back(VRQ::toUtf8(n));
  }
  void onAddrBookChangeFailure() override {}
  Lines lines;
};

// The demo user signed in, the data library hearing the service's presence,
// and a directory of three contacts of which Ana and Chloé are buddies.
struct PresenceFixture {
  PresenceFixture() {
    a.f.net->setPresenceChangeHandler(&VRQ::Data::PresenceSubscriptionManager::instance());
    VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
    prefs.getUserPrefs().setSipUserName(L"demo");
    prefs.enableListeners(true);
    a.startSignedIn();
    // The sign-in took the own presence the profile kept: one of the
    // fixture's own, so that every test's change is news.
    VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(2, L"Fixture"));
    Directory& directory = Directory::instance();
    directory.clearContacts();
    directory.addContacts({contact(L"Ana", L"sip:ana.ribeiro@demo.quenby.test", true),
                           contact(L"Ben", L"sip:ben.okafor@demo.quenby.test", false),
                           contact(L"Chloe", L"sip:chloe.martin@demo.quenby.test", true)});
    a.api.setEventDispatchIF(&a.events);
    a.events.take();
  }
  ~PresenceFixture() {
    a.api.setEventDispatchIF(nullptr);
    a.f.net->setPresenceChangeHandler(nullptr);
  }
  // The own address as the events name it.
  std::string self() const {
    return VRQ::toUtf8(VRQ::Data::PreferencesManager::instance().getUserSipAddress());
  }
  ApiFixture a;
};

TEST(ApiPresence, ReportsTheOwnPresenceFirstThenTheBuddiesInDirectoryOrder) {
  PresenceFixture p;
  VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(2, L"Out to lunch"));
  p.a.events.take();
  p.a.api.requestPresenceReportsImpl();
  const Lines lines = p.a.events.take();
  ASSERT_EQ(3u, lines.size()) << testing::PrintToString(lines);
  EXPECT_EQ("presence " + p.self() + " 2 Out to lunch", lines[0]);
  EXPECT_THAT(lines[1], testing::StartsWith("presence sip:ana.ribeiro@demo.quenby.test "));
  EXPECT_THAT(lines[2], testing::StartsWith("presence sip:chloe.martin@demo.quenby.test "));
}

TEST(ApiPresence, PresenceChangesOfTheUserAndOfAContactEachSendOneEvent) {
  PresenceFixture p;
  VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(1, L"Gone home"));
  // The presence preferences' own event may come too: only the parties' count.
  Lines parties;
  for (const std::string& l : p.a.events.take())
    if (l.rfind("presence sip:", 0) == 0) parties.push_back(l);
  EXPECT_THAT(parties, ElementsAre("presence " + p.self() + " 1 Gone home"));
  // Ana is "On the Phone" from 90 s into the demo.
  p.a.advance(91000);
  const Lines lines = p.a.events.take();
  EXPECT_THAT(lines, testing::Contains("presence sip:ana.ribeiro@demo.quenby.test 2 On the Phone"));
  int anas = 0;
  for (const std::string& l : lines) anas += l.rfind("presence sip:ana.ribeiro@demo.quenby.test 2 On the Phone", 0) == 0;
  EXPECT_EQ(1, anas) << "one event for the change";
}

TEST(ApiPresence, APresenceRecordWithoutAnAggregateSendsNothingAfterTheAssertionLine) {
  PresenceFixture p;
  ScopedCapture capture;
  VRQ::Data::SimpleMultiPresenceInfo deskPhoneOnly;
  deskPhoneOnly.set(VRQ::DeskPhoneDevice, VRQ::Data::SimplePresenceInfo{2, L"Available"});
  p.a.api.onPresenceChange(L"sip:ana.ribeiro@demo.quenby.test", deskPhoneOnly);
  EXPECT_THAT(p.a.events.take(), IsEmpty());
  EXPECT_TRUE(capture.logger().contains("presence container does not have an aggregated presence"));
}

TEST(ApiPresence, SetPresenceGivesTheFriendItsAggregatedPresenceAndAnInvalidStateBecomesUnknown) {
  struct Case {
    int apiState;
    int stored;
    bool asserted;
  } cases[] = {{VRQClientAPI::PSConnected, 2, false},
               {VRQClientAPI::PSForbidden, 5, false},
               {VRQClientAPI::PSPending, 0, true},
               {VRQClientAPI::PSCantDetermine, 0, true}};
  PresenceFixture p;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apiState);
    ScopedCapture capture;
    PresenceHeard heard;
    Directory::instance().addDirectoryContactsHandler(&heard);
    VRQClientAPI::API__PresenceStatusInfo info;
    info.presenceState = c.apiState;
    info.presenceNote = L"In a meeting " + std::to_wstring(c.apiState);
    VRQClientAPI::API__Contact apiContact;
    apiContact.nickname = L"ignored";
    apiContact.primaryContact = L"sip:chloe.martin@demo.quenby.test";
    p.a.api.setPresenceImpl(info, apiContact);
    Directory::instance().removeDirectoryContactsHandler(&heard);
    const Directory::Contact chloe = Directory::instance().getContact(L"Chloe");
    EXPECT_EQ(c.stored, chloe.getSummaryPresState());
    EXPECT_EQ(info.presenceNote, chloe.getSummaryPresNote());
    const VRQ::Data::SimplePresenceInfo* aggregated = chloe.multiPresence.getDevicePresence(VRQ::AggregatedDevice);
    ASSERT_NE(nullptr, aggregated);
    EXPECT_EQ(c.stored, aggregated->presenceState);
    EXPECT_EQ(1, chloe.multiPresence.getNumberOfRecords()) << "no other device";
    EXPECT_THAT(heard.lines, ElementsAre("Chloe")) << "the buddy list hears of it";
    EXPECT_EQ(c.asserted, capture.logger().contains("Invalid presence state provided."));
    EXPECT_THAT(p.a.events.take(), IsEmpty()) << "no event of its own";
  }
}

TEST(ApiPresence, DoNotDisturbComesFromTheCallFeatureListenerAndTheStatusesAnswerAtOnce) {
  PresenceFixture p;
  VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(false);
  p.a.events.take();
  p.a.api.setDoNotDisturbImpl(true);
  EXPECT_THAT(p.a.events.take(), ElementsAre("dnd 1")) << "the listener's event alone";
  p.a.api.setDoNotDisturbImpl(true);
  EXPECT_THAT(p.a.events.take(), ElementsAre("dnd 1")) << "no change: the operation answers with the same event";
  p.a.api.getDndStatusImpl();
  EXPECT_THAT(p.a.events.take(), ElementsAre("dnd 1"));
  p.a.api.getMwiStatusImpl();
  EXPECT_THAT(p.a.events.take(), ElementsAre(VRQ::Data::MWIManager::instance().isMessageWaiting() ? "mwi 1" : "mwi 0"));
}

TEST(ApiPresence, TheServicesMessageWaitingNoticeSendsTheEvent) {
  ApiFixture a;
  a.api.setEventDispatchIF(&a.events);
  a.startSignedIn();
  a.advance(3000);  // the demo's notice comes 4 s into the session
  const auto notices = a.events.eventsOf<VRQClientAPI::API__MWIEvent>();
  ASSERT_EQ(1u, notices.size());
  EXPECT_TRUE(notices.front().messageWaiting);
}

// The manager's batch depth as each event is dispatched; throws on demand.
struct BatchWatch : VRQ::ClientAPI::IEventDispatchIF {
  void dispatchEvent(const VRQClientAPI::API__Event& event) override {
    depths.push_back(VRQ::Data::PresenceSubscriptionManager::instance().getBatchDepth());
    recorded.dispatchEvent(event);
    if (fail) throw std::runtime_error("dispatch failed");
  }
  std::vector<int> depths;
  bool fail = false;
  RecordingDispatch recorded;
};

TEST(ApiPresence, SubscriptionListIsReportedSortedOnceAndKeptInRequestOrderInsideOneBatch) {
  ApiFixture a;
  BatchWatch watch;
  a.api.setEventDispatchIF(&watch);
  VRQ::Data::PresenceSubscriptionManager& manager = VRQ::Data::PresenceSubscriptionManager::instance();
  a.api.modifyPresenceSubscriptionListImpl({L"b", L"a", L"b"});
  EXPECT_THAT(watch.recorded.take(), ElementsAre("subscriptions a b"));
  std::vector<std::wstring> kept;
  for (const auto& s : a.api.pendingPresenceSubscriptions()) {
    kept.push_back(s.getSIPAddress());
    EXPECT_TRUE(s.isSubscribe());
  }
  EXPECT_THAT(kept, ElementsAre(L"b", L"a", L"b"));
  EXPECT_THAT(watch.depths, ElementsAre(1)) << "reported inside the batch";
  EXPECT_EQ(0, manager.getBatchDepth()) << "and the batch ended";
  a.api.retrievePresenceSubscriptionListImpl();
  EXPECT_THAT(watch.recorded.take(), ElementsAre("subscriptions a b"));

  a.api.modifyPresenceSubscriptionListImpl({});
  EXPECT_THAT(watch.recorded.take(), ElementsAre("subscriptions"));
  EXPECT_TRUE(a.api.pendingPresenceSubscriptions().empty());

  // A throw inside the batch leaves it ended all the same.
  watch.fail = true;
  EXPECT_THROW(a.api.modifyPresenceSubscriptionListImpl({L"c"}), std::runtime_error);
  EXPECT_EQ(0, manager.getBatchDepth());
  a.api.setEventDispatchIF(nullptr);
}

TEST(ApiPresence, EnablingTheFriendsSubscriptionReachesTheDirectory) {
  ApiFixture a;
  Directory& directory = Directory::instance();
  const bool before = directory.isFriendsPresenceSubscriptionEnabled();
  a.api.enableFriendsPresenceSubscriptionImpl(false);
  EXPECT_FALSE(directory.isFriendsPresenceSubscriptionEnabled());
  a.api.enableFriendsPresenceSubscriptionImpl(true);
  EXPECT_TRUE(directory.isFriendsPresenceSubscriptionEnabled());
  directory.enableFriendsPresenceSubscription(before);
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

TEST(ApiPresence, TheOwnAddressIsTheIdentityElseTheSipUserAtTheActiveDomain) {
  struct Case {
    const wchar_t* identity;
    const wchar_t* user;
    const wchar_t* address;
  } cases[] = {{L"sip:boss@corp.test", L"demo", L"sip:boss@corp.test"},
               {L"boss@corp.test", L"demo", L"sip:boss@corp.test"},
               {L"", L"demo", L"sip:demo@demo.quenby.test"},
               {L"", L"demo@other.test", L"sip:demo@other.test"},
               {L"", L"", L""}};
  ApiFixture a;  // its active entry is at demo.quenby.test
  VRQ::Data::UserPrefs& user = a.f.prefs().getUserPrefs();
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.address));
    user.setPreferredIdentity(c.identity);
    user.setSipUserName(c.user);
    EXPECT_EQ(c.address, a.f.prefs().getUserSipAddress());
  }
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

// The server's stop takes the object out of every list of these groups: no
// change of theirs reaches it afterwards.
TEST(ApiPresence, AfterTheDispatchInterfaceIsGoneNoListenerOfPresenceBookOrLogReports) {
  PresenceFixture p;
  p.a.api.setEventDispatchIF(nullptr);
  VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(1, L"Away for good"));
  VRQ::Data::UserSettings& settings = VRQ::Data::PreferencesManager::instance().getUserSettings();
  settings.setDoNotDisturb(!settings.getDoNotDisturb());
  const bool waiting = VRQ::Data::MWIManager::instance().isMessageWaiting();
  VRQ::Data::MWIManager::instance().onMWI(!waiting);
  Directory::instance().addContact(contact(L"Dan", L"sip:dan@demo.quenby.test", false));
  Directory::instance().addGroup(L"Late");
  VRQ::Data::CallLogger::CallLogEntry entry;
  entry.address = VRQ::FullSipAddress(L"sip:dan@demo.quenby.test");
  VRQ::Data::SessionLog::instance().addCallLogEntry(entry);
  VRQ::Data::SessionLog::instance().deleteCallLogEntry(entry.id, false);
  VRQ::Data::SessionLog::instance().addCollabLogEntry({L"sip:dan@demo.quenby.test", L"Dan"});
  p.a.advance(91000);  // Ana's presence changes meanwhile
  EXPECT_THAT(p.a.events.take(), IsEmpty());
  VRQ::Data::MWIManager::instance().onMWI(waiting);
  Directory::instance().deleteGroup(L"Late");
}

}  // namespace
}  // namespace VRQTest
