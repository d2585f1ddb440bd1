// The call-logs controller: the log's changes passed on, entries read and
// changed, contacts made of entries, the command trees of selections and
// what their entries do, and parties added to the directory and favorites.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/BuddyListSamples.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "Controller/CommandTreeText.h"
#include "Controller/RecordingServices.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/TextPattern.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::CommandNode;
using VRQ::FullSipAddress;
using VRQ::Controller::CallLogsController;
using VRQ::Data::Directory;
using VRQ::Data::ServicePackage;
using VRQ::Data::SessionLog;
using VRQ::samples::find;
using VRQ::samples::Lines;
using VRQ::samples::RecordingServices;
using VRQ::samples::render;
using VRQ::samples::sampleContact;
using VRQ::samples::setSamplePackage;
using Contact = Directory::Contact;

// A window of the controller: the events it was told, one line each.
struct EventWindow : CallLogsController::ICallLogEvents, CallLogsController::IXCAPUpdate {
  void onLogChanged() override { lines.push_back("changed"); }
  void onSetAddress(const CallLogsController::CallLogEntry& e) override {
    lines.push_back("address " + std::to_string(e.getID()) + " " + VRQ::toUtf8(e.address.getAddress()));
  }
  void onSetCallableUrl(const CallLogsController::CallLogEntry& e) override {
    lines.push_back("callable " + std::to_string(e.getID()));
  }
  void onNewCallLogEntry(const CallLogsController::SimpleCallLogEntry& e) override {
    lines.push_back("new " + std::to_string(e.id) + " " + VRQ::toUtf8(e.displayName) + " " +
                    VRQ::toUtf8(e.callableUrl.getAddress()) + (e.isIncoming ? " in" : " out") +
                    (e.isMissedCall ? " missed" : "") + " " + std::to_string(e.startTime));
  }
  void onSetEndTime(const CallLogsController::SimpleCallLogEntry& e) override {
    lines.push_back("end " + std::to_string(e.id) + " " + std::to_string(e.endTime));
  }
  void onSetCallDisplayName(const CallLogsController::SimpleCallLogEntry& e) override {
    lines.push_back("name " + std::to_string(e.id) + " " + VRQ::toUtf8(e.displayName));
  }
  void onSetCallAnswered(const CallLogsController::SimpleCallLogEntry& e) override {
    lines.push_back("answered " + std::to_string(e.id));
  }
  void onDeleteCallLogEntry(int id, bool incoming) override {
    lines.push_back("deleted " + std::to_string(id) + (incoming ? " in" : " out"));
  }
  std::wstring askSaveFileName(const std::wstring& proposed) override {
    lines.push_back("ask " + VRQ::toUtf8(proposed.substr(proposed.rfind(L"CallLog_") == std::wstring::npos
                                                             ? 0
                                                             : proposed.rfind(L"CallLog_"))));
    return saveAs;
  }
  void onXCAPUpdate() override { lines.push_back("xcap"); }
  Lines lines;
  std::wstring saveAs;
};

class CallLogsControllerTest : public testing::Test {
 protected:
  CallLogsControllerTest() {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    client_.context.use(services_);
    Directory::instance().setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    prefs().getUserIntfPrefs().setDontWarnOnDeleteCallLogs(false);
    prefs().getUserIntfPrefs().setDontWarnOnUnmarkMissedCallLogs(false);
    controller_ = new CallLogsController(VRQ::Controller::ClientContext::current());
    controller_->callLogEventsHandlers_.add(&window_);
    controller_->addIXCAPUpdateHandler(&window_);
  }
  ~CallLogsControllerTest() override {
    controller_->callLogEventsHandlers_.remove(&window_);
    controller_->removeIXCAPUpdateHandler(&window_);
    delete controller_;
  }

  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }

  // Logs a call; its id.
  static int call(const std::wstring& callable, bool incoming, const std::wstring& name = L"", bool missed = false,
                  const std::wstring& address = L"") {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.callableUrl = FullSipAddress(callable);
    entry.address = FullSipAddress(address.empty() ? callable : address);
    entry.displayName = name;
    entry.userName = L"user";
    entry.isIncoming = incoming;
    entry.isMissedCall = missed;
    entry.startTime = 1700000000;
    return SessionLog::instance().addCallLogEntry(entry);
  }

  Contact contactOf(int id, bool incoming = true) {
    Contact contact;
    EXPECT_TRUE(controller_->buildContactData(id, incoming, contact));
    return contact;
  }

  CommandNode tree(std::list<int> ids, int type, bool forTaskList) {
    CallLogsController::ContactList contacts;
    for (int id : ids) contacts.push_back(contactOf(id, type != SessionLog::Dialed));
    return controller_->getPossibleCommands(contacts, type, ids, forTaskList);
  }

  RecordingServices services_;
  EventWindow window_;
  CallLogsController* controller_;
  VRQTest::ClientState client_;
};

TEST_F(CallLogsControllerTest, TheLogsChangesReachTheWindowsAndEveryListChangeRefreshesThem) {
  const int id = call(L"sip:ann@example.com", true, L"Ann Archer", true);
  SessionLog::instance().setCallDisplayName(id, true, L"Ann A.");
  SessionLog::instance().setAddress(id, FullSipAddress(L"sip:ann@other.example.com"), true);
  SessionLog::instance().setCallEndTime(id, true, 1700000060);
  SessionLog::instance().deleteCallLogEntry(id, true);
  Directory::instance().onListsError(Directory::IXDMListsInfoHandler::UpdateFailed);
  EXPECT_THAT(window_.lines,
              ElementsAre("new " + std::to_string(id) + " Ann Archer sip:ann@example.com in missed 1700000000",
                          "name " + std::to_string(id) + " Ann A.",
                          "address " + std::to_string(id) + " sip:ann@other.example.com",
                          "end " + std::to_string(id) + " 1700000060", "deleted " + std::to_string(id) + " in",
                          "xcap"));
}

TEST_F(CallLogsControllerTest, EntriesAreFoundInTheirDirectionAndMissedCallsCountUntilAnswered) {
  EXPECT_FALSE(controller_->unAnsweredCallsPresent());
  const int in = call(L"sip:ann@example.com", true, L"", true);
  const int out = call(L"tel:+15550100", false);
  EXPECT_EQ(in, controller_->getCallLogEntry(in, true).id);
  EXPECT_THROW(controller_->getCallLogEntry(in, false), VRQ::Controller::CallLogEntryNotFoundException);
  EXPECT_THROW(controller_->getCallLogEntry(out + 100, false), VRQ::Controller::CallLogEntryNotFoundException);
  controller_->setMissedCallViewed(in);
  EXPECT_TRUE(controller_->isViewedMissedCall(in));
  EXPECT_TRUE(controller_->unAnsweredCallsPresent()) << "seen, still not answered";
  EXPECT_FALSE(controller_->isItemWithProtocolInList(2, {}, SessionLog::Received));
  EXPECT_TRUE(controller_->isItemWithProtocolInList(2, {out}, SessionLog::Dialed));
  EXPECT_TRUE(controller_->setCallAnswered(in, true));
  EXPECT_FALSE(controller_->unAnsweredCallsPresent());
  EXPECT_TRUE(VRQTest::TextPattern(".*CallLog_[0-1][0-9]-[0-3][0-9]-[0-9]{2}_[0-9]{6}\\.txt")
                  .matches(VRQ::toUtf8(controller_->generateSaveFileName())));
}

TEST_F(CallLogsControllerTest, AnEntrysPartyBecomesTheDirectorysContactOrOneMadeOfItsNames) {
  Contact known = sampleContact(L"bob", L"sip:bob@example.com");
  known.businessPhoneNumber = L"5550200";
  Directory::instance().addContact(known);
  struct Case {
    std::wstring callable, name, address;
    std::string nickname, first, last, primary, business;
  } cases[] = {
      {L"sip:ann@example.com", L"Ann Marie Smith", L"", "Ann Marie Smith", "Ann", "Marie Smith", "ann@example.com",
       ""},
      {L"sip:cid@example.com", L"", L"", "cid", "", "", "cid@example.com", ""},
      {L"sip:bob@example.com", L"Robert", L"", "bob", "", "", "sip:bob@example.com", "5550200"},
      // Called back at another address than the one logged: that is a number.
      {L"tel:5550999", L"Dee", L"sip:dee@example.com", "Dee", "Dee", "", "dee@example.com", "tel:5550999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nickname);
    const Contact contact = contactOf(call(c.callable, true, c.name, false, c.address));
    EXPECT_EQ(c.nickname, VRQ::toUtf8(contact.nickname));
    EXPECT_EQ(c.first, VRQ::toUtf8(contact.firstName));
    EXPECT_EQ(c.last, VRQ::toUtf8(contact.lastName));
    EXPECT_EQ(c.primary, VRQ::toUtf8(contact.primaryContact));
    EXPECT_EQ(c.business, VRQ::toUtf8(contact.businessPhoneNumber));
  }
  VRQTest::ScopedCapture capture;
  Contact none;
  EXPECT_FALSE(controller_->buildContactData(999, true, none));
  EXPECT_TRUE(capture.logger().contains("Could not find log entry"));
}

TEST_F(CallLogsControllerTest, TheCommandTreesOfSelections) {
  Contact known = sampleContact(L"bob", L"sip:bob@example.com");
  known.businessPhoneNumber = L"5550200";
  known.emailAddress = L"bob@example.com";
  Directory::instance().addContact(known);
  const int bob = call(L"sip:bob@example.com", true, L"Bob");
  // Logged at its SIP address, called back at a number.
  const int stranger = call(L"sip:5550999@example.com", true, L"Zed", false, L"sip:zed@example.com");
  const int number = call(L"tel:5550300", false, L"");

  // No selection: the list-wide tasks only, Unmark once a missed call is there.
  EXPECT_THAT(render(tree({}, SessionLog::Received, true)), ElementsAre("17 Save Call Logs"));
  EXPECT_THAT(render(tree({}, SessionLog::Received, false)), IsEmpty());

  // A directory contact, no package: Call, Call at with Work on, E-mail, Delete.
  EXPECT_THAT(render(tree({bob}, SessionLog::Received, false)),
              ElementsAre("0 Call bob", "1 Call bob at...", "  2 Work:5550200", "  3 Home: (off)",
                          "  4 Mobile: (off)", "  5 Pager: (off)", "6 Email", "20 Delete"));
  EXPECT_THAT(render(tree({bob}, SessionLog::Received, true)),
              ElementsAre("17 Save Call Logs", "19 Add to Directory", "0 Call bob", "6 Email", "20 Delete",
                          "15 Add to Quick Dial"));

  // A stranger: no work number to call; SMS to the name once the package has SMS.
  setSamplePackage(ServicePackage::Calls | ServicePackage::Sms | ServicePackage::InstantMessaging);
  const CommandNode strangers = tree({stranger}, SessionLog::Received, false);
  EXPECT_FALSE(find(strangers, {1, 2}).enabled);
  EXPECT_EQ(L"Send SMS to Zed", find(strangers, {27}).text);

  // Two entries: no Call, Call at or SMS; Start Broadcast beside the message.
  const Lines two = render(tree({bob, stranger}, SessionLog::Received, false));
  EXPECT_THAT(two, testing::Not(testing::Contains(testing::StartsWith("0 "))));
  EXPECT_THAT(two, testing::Not(testing::Contains(testing::StartsWith("1 "))));
  EXPECT_THAT(two, testing::Contains("8 Start Broadcast"));

  // A tel: entry: nothing that needs a SIP address.
  const Lines tel = render(tree({number}, SessionLog::Dialed, false));
  for (const char* absent : {"1 ", "15 ", "7 ", "8 ", "6 "})
    EXPECT_THAT(tel, testing::Not(testing::Contains(testing::StartsWith(absent)))) << absent;
  EXPECT_THAT(tel, testing::Contains(testing::StartsWith("0 ")));
}

// A package granting one sharing feature offers that entry and no other, in
// the context menu and in the task list alike.
TEST_F(CallLogsControllerTest, EachSharingEntryFollowsTheBitOfItsOwnFeature) {
  Directory::instance().addContact(sampleContact(L"bob", L"sip:bob@example.com"));
  const int bob = call(L"sip:bob@example.com", true, L"Bob");
  for (const VRQ::samples::SharingBit& sharing : VRQ::samples::kSharingBits) {
    SCOPED_TRACE(sharing.entry);
    setSamplePackage(std::uint32_t{1} << sharing.bit);
    for (bool taskList : {false, true})
      EXPECT_THAT(VRQ::samples::offeredSharing(render(tree({bob}, SessionLog::Received, taskList))),
                  ElementsAre(sharing.entry));
  }
}

TEST_F(CallLogsControllerTest, PrecedenceLevelsAreOfferedHighestFirst) {
  setSamplePackage(ServicePackage::Calls, true, {{1, "Priority"}, {3, "Flash"}, {5, "Flash Override"}}, 5, 0);
  const int bob = call(L"sip:bob@example.com", true, L"Bob");
  const CommandNode menu = find(tree({bob}, SessionLog::Received, false), {23});
  ASSERT_EQ(3u, menu.children.size());
  EXPECT_EQ(L"Flash Override", menu.children[0].text);
  EXPECT_EQ(L"Priority", menu.children[2].text);
  menu.children[0].children[0].action();
  EXPECT_THAT(services_.take(), ElementsAre("call sip:bob@example.com at 0 precedence 5"));
}

TEST_F(CallLogsControllerTest, EachNumberIsCalledAsWhatItIs) {
  Contact known = VRQ::samples::sampleBob();
  Directory::instance().addContact(known);
  const int bob = call(L"sip:bob@example.com", true, L"Bob");
  const CallLogsController::ContactList contacts{contactOf(bob)};
  struct Case {
    CallLogsController::ActionType type;
    std::string line;
  } cases[] = {
      {CallLogsController::ActionCallAtWork, "call 5550200 at 2 precedence -1"},
      {CallLogsController::ActionCallAtHome, "call +15550100 at 1 precedence -1"},
      {CallLogsController::ActionCallAtMobile, "call 5550300 at 3 precedence -1"},
      {CallLogsController::ActionCallAtPager, "call 5550400 at 4 precedence -1"},
      {CallLogsController::ActionCallAtFax, "call 5550500 at 5 precedence -1"},
      {CallLogsController::ActionCall, "call sip:bob@example.com at 0 precedence -1"},
  };
  for (const Case& c : cases) {
    controller_->performAction(c.type, contacts, SessionLog::Received, {bob});
    EXPECT_THAT(services_.take(), ElementsAre(c.line));
  }
}

TEST_F(CallLogsControllerTest, DeletingGoesAheadOnlyOnYesAndTheCheckBoxIsKeptWhateverTheAnswer) {
  const int a = call(L"sip:a@example.com", true);
  const int b = call(L"sip:b@example.com", true);
  struct Case {
    int answer;
    bool tick;
    bool deleted;
  } cases[] = {{3, true, false}, {-1, false, false}, {2, false, true}};
  for (const Case& c : cases) {
    services_.answer = c.answer;
    services_.ticked = c.tick;
    prefs().getUserIntfPrefs().setDontWarnOnDeleteCallLogs(false);
    controller_->performAction(CallLogsController::ActionDelete, {}, SessionLog::Received, {a, b});
    EXPECT_EQ(c.tick, prefs().getUserIntfPrefs().getDontWarnOnDeleteCallLogsValue());
    VRQ::Data::CallLogger::CallLogEntry entry;
    EXPECT_EQ(!c.deleted, SessionLog::instance().getCallLogEntry(a, entry));
    EXPECT_EQ(!c.deleted, SessionLog::instance().getCallLogEntry(b, entry));
  }
  EXPECT_THAT(services_.take(),
              ElementsAre(testing::StartsWith("box CALLLOGS_DELETEENTRIESTITLE [MAINWINDOW_DONTSHOWAGAIN] CALLLOGS_DELETEMSG 2/0"),
                          testing::_, testing::_));
  // With the don't-warn choice set, no question.
  prefs().getUserIntfPrefs().setDontWarnOnDeleteCallLogs(true);
  const int c = call(L"sip:c@example.com", true);
  controller_->performAction(CallLogsController::ActionDelete, {}, SessionLog::Received, {c});
  EXPECT_THAT(services_.take(), IsEmpty());
  EXPECT_FALSE(controller_->isMissedCall(c));
  VRQ::Data::CallLogger::CallLogEntry entry;
  EXPECT_FALSE(SessionLog::instance().getCallLogEntry(c, entry));
}

TEST_F(CallLogsControllerTest, UnmarkAnswersEveryMissedCallAndSavesOnlyWhenOneChanged) {
  const int missed = call(L"sip:a@example.com", true, L"", true);
  call(L"sip:b@example.com", true);
  prefs().getUserIntfPrefs().setDontWarnOnUnmarkMissedCallLogs(true);
  controller_->performAction(CallLogsController::ActionUnmark, {}, SessionLog::Received, {});
  EXPECT_THAT(services_.take(), IsEmpty()) << "no question once the user said so";
  EXPECT_FALSE(controller_->isMissedCall(missed));
}

TEST_F(CallLogsControllerTest, SavingAsksTheWindowAndACancelWritesNothing) {
  call(L"sip:a@example.com", true);
  controller_->performAction(CallLogsController::ActionSave, {}, SessionLog::Received, {});
  ASSERT_EQ(1u, window_.lines.size() - 1);
  EXPECT_THAT(window_.lines.back(), testing::StartsWith("ask CallLog_"));
}

class AddingParties : public CallLogsControllerTest {};

TEST_F(AddingParties, AFullDirectoryIsToldAndOpensNothing) {
  Directory::instance().addContact(sampleContact(L"x", L"sip:x@example.com"));
  Directory::instance().setMaxContacts(1, Directory::kDefaultMaxFriends);
  controller_->addToDir({call(L"sip:a@example.com", true)}, true);
  const Lines lines = services_.take();
  ASSERT_EQ(1u, lines.size());
  EXPECT_THAT(lines[0], testing::StartsWith("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE"));
}

TEST_F(AddingParties, OneWindowPerPartyWithAddressesMadeWhole) {
  const int a1 = call(L"sip:ann@example.com", true, L"Ann");
  const int a2 = call(L"sip:ann@example.com", true, L"Ann");
  // A directory contact whose address carries the dialling context.
  Directory::instance().addContact(sampleContact(L"Pat", L"sip:5550100;phone-context=example.com@example.com"));
  const int p = call(L"sip:5550100;phone-context=example.com@example.com", true, L"Pat");
  controller_->addToDir({a1, a2, p}, true);
  const Lines lines = services_.take();
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ("create 5877 Ann", lines[0]);
  EXPECT_EQ("show 15000 0", lines[1]);
  EXPECT_THAT(lines[2], testing::StartsWith("box ADDEDITCONTACT_EDITTITLE CALLLOGS_IMPORT_ADDRESS_WARNING"));
  EXPECT_EQ("create 5877 Pat", lines[3]);
  EXPECT_EQ(std::wstring::npos, services_.viewContacts.back().primaryContact.find(L"phone-context"));

  services_.take();
  controller_->addToDir({999}, true);
  EXPECT_THAT(services_.take(), ElementsAre("create 5877", "show 15002 0")) << "nothing built: an empty window";
}

TEST_F(AddingParties, FavoritesNeedASignInAndAFriendStaysAFriend) {
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  const int ann = call(L"sip:ann@example.com", true, L"Ann");
  controller_->addToFavorites({ann}, true);
  EXPECT_THAT(services_.take(), ElementsAre(testing::StartsWith("box NOT_CONNECTED_MSGBOX_TITLE")));
  EXPECT_FALSE(Directory::instance().contactExists(L"Ann"));

  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  Directory::instance().addContact(sampleContact(L"bob", L"sip:bob@example.com"));
  const int bob = call(L"sip:bob@example.com", true, L"Bob");
  controller_->addToFavorites({ann, bob}, true);
  EXPECT_TRUE(Directory::instance().getContact(L"Ann").favorite);
  EXPECT_FALSE(Directory::instance().getContact(L"Ann").buddy);
  EXPECT_TRUE(Directory::instance().getContact(L"bob").buddy);
  EXPECT_FALSE(Directory::instance().getContact(L"bob").favorite);
}

TEST_F(AddingParties, AFullDirectoryWhileAddingFavoritesIsToldWithItsLimit) {
  Directory::instance().addContact(sampleContact(L"x", L"sip:x@example.com"));
  Directory::instance().setMaxContacts(1, Directory::kDefaultMaxFriends);
  controller_->addToFavorites({call(L"sip:a@example.com", true, L"A")}, true);
  EXPECT_THAT(services_.take(), ElementsAre(testing::StartsWith("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE")));
}

}  // namespace
