// The contact commands of the buddy lists: the tree a selection gets in the
// context menu and the task list, and what each entry does when picked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/BuddyListSamples.h"
#include "Controller/CommandTreeText.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/Lines.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::CommandNode;
using VRQ::Controller::BuddyListServices;
using VRQ::Controller::FriendsOnlineController;
using VRQ::Data::Directory;
using VRQ::Data::ServicePackage;
using VRQ::samples::contactsNamed;
using VRQ::samples::directory;
using VRQ::samples::sampleBob;
using VRQ::samples::sampleContact;
using VRQ::samples::setNoPackage;
using VRQ::samples::setSamplePackage;
using VRQTest::Lines;

const std::uint32_t kAllServices = ServicePackage::Calls | ServicePackage::InstantMessaging | ServicePackage::SendFile |
                                   ServicePackage::Sharing | ServicePackage::Sms;

// The sessions, windows and e-mails the actions ask for, one line each.
class SessionLog : public BuddyListServices {
 public:
  Lines lines;
  unsigned long createView(unsigned long viewId, void* data) override {
    const std::wstring what = viewId == FriendsOnlineController::Id::smsMessageDialogID
                                  ? *static_cast<std::wstring*>(data)
                                  : static_cast<FriendsOnlineController::Contact*>(data)->nickname;
    add("view " + std::to_string(viewId) + " " + VRQ::toUtf8(what));
    return 15000;
  }
  void showView(unsigned long, int) override {}
  bool canOpenMoreSmsWindows() override { return true; }
  int messageBox(VRQ::Controller::IController*, const std::wstring&, const std::wstring&, int, int) override {
    return 2;
  }
  int makePhoneCall(const std::wstring& address, VRQ::Controller::IController*,
                    const VRQ::Net::MlppResourcePriority& priority, int destination) override {
    add("call " + VRQ::toUtf8(address) + " at " + std::to_string(destination) + " precedence " +
        std::to_string(priority.getValue()));
    return 0;
  }
  void makeInstantMessage(const std::wstring& address) override { add("im " + VRQ::toUtf8(address)); }
  void makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses) override {
    add("broadcast" + joined(addresses.begin(), addresses.end()));
  }
  void transferFile(const std::wstring& address) override { add("file " + VRQ::toUtf8(address)); }
  void sendWebPage(const std::wstring& address) override { add("web page " + VRQ::toUtf8(address)); }
  void shareWhiteBoard(const std::wstring& address) override { add("whiteboard " + VRQ::toUtf8(address)); }
  void transferClipboard(const std::wstring& address) override { add("clipboard " + VRQ::toUtf8(address)); }
  void sendEmail(const std::list<std::wstring>& addresses) override {
    add("email" + joined(addresses.begin(), addresses.end()));
  }
  void infoBox(const std::wstring& text, const std::wstring&, int, int) override { add("info " + VRQ::toUtf8(text)); }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }

 private:
  template <class It>
  static std::string joined(It begin, It end) {
    std::string all;
    for (It it = begin; it != end; ++it) all += " " + VRQ::toUtf8(*it);
    return all;
  }
  void add(const std::string& line) { lines.push_back(line); }
};

// The hooks of the favorites panes, and the windows told to rebuild.
class Controller : public FriendsOnlineController, public FriendsOnlineController::IDynamicTaskListUpdate {
 public:
  explicit Controller(VRQ::Controller::BuddyListServices& services)
      : FriendsOnlineController(VRQ::Controller::ClientData::ofRun(), services) {
    dynamicTaskListHandlers_.add(this);
  }
  ~Controller() override { dynamicTaskListHandlers_.remove(this); }
  void deleteContacts(const ContactList& contacts) override { note("delete", contacts); }
  void removeFromFavorites(const ContactList& contacts) override { note("remove from favorites", contacts); }
  void getInstantPresence(const ContactList& contacts) override { note("instant presence", contacts); }
  void dynamicTaskListUpdate() override { log->lines.push_back("task list update"); }
  SessionLog* log = nullptr;

 private:
  void note(const std::string& what, const ContactList& contacts) {
    std::string line = what;
    for (const Contact& c : contacts) line += " " + VRQ::toUtf8(c.nickname);
    log->lines.push_back(line);
  }
};

using VRQ::samples::find;
using VRQ::samples::render;

class FriendsOnlineCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    client_.context.use(log_);
    controller_.log = &log_;
    Directory::Contact ann = sampleContact(L"ann", L"sip:ann@example.com");
    directory().addContact(ann);
    Directory::Contact bob = sampleBob();
    directory().addContact(bob);
    Directory::Contact cid = sampleContact(L"cid & co", L"sip:cid@example.com");
    cid.emailAddress = L"cid@example.com";
    cid.buddy = false;
    directory().addContact(cid);
    directory().addContact(sampleContact(L"dee", L""));
    directory().addContact(sampleContact(L"eve", L"aim:eve"));
    setPackage(kAllServices);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }

  static void setPackage(std::uint32_t features, bool mlpp = false,
                         const std::vector<std::pair<int, std::string>>& levels = {}, int maxPrecedence = 0) {
    setSamplePackage(features, mlpp, levels, maxPrecedence, 1);
  }
  static FriendsOnlineController::ContactList contacts(std::initializer_list<const wchar_t*> nicknames) {
    return contactsNamed(nicknames);
  }
  Lines menu(std::initializer_list<const wchar_t*> nicknames) {
    return render(controller_.getPossibleCommands(contacts(nicknames), false));
  }
  Lines tasks(std::initializer_list<const wchar_t*> nicknames) {
    return render(controller_.getPossibleCommands(contacts(nicknames), true));
  }
  // What picking the entry at `path` asks for.
  Lines pick(std::initializer_list<const wchar_t*> nicknames, std::initializer_list<int> path,
             bool forTaskList = false) {
    const CommandNode tree = controller_.getPossibleCommands(contacts(nicknames), forTaskList);
    find(tree, path).action();
    return log_.take();
  }
  Lines perform(FriendsOnlineController::ActionType type, std::initializer_list<const wchar_t*> nicknames) {
    controller_.performAction(type, contacts(nicknames));
    return log_.take();
  }

  SessionLog log_;
  Controller controller_{log_};
  VRQTest::ClientState client_;
};

TEST_F(FriendsOnlineCommandsTest, OneContactWithEveryServiceInTheContextMenuAndTheTaskList) {
  EXPECT_THAT(menu({L"bob"}), ElementsAre("0 Call bob",                 //
                                          "1 Call bob at...",           //
                                          "  2 Work:555-0200",          //
                                          "  3 Home:+1 (555) 0100",     //
                                          "  4 Mobile:555 0300",        //
                                          "  5 Pager:5550400",          //
                                          "7 Send Instant Message",     //
                                          "23 Send SMS at...",          //
                                          "  24 Work:555-0200",         //
                                          "  25 Home:+1 (555) 0100",    //
                                          "  26 Mobile:555 0300",       //
                                          "  27 Pager: 5550400",        //
                                          "14 ----",                    //
                                          "15 View Details",            //
                                          "16 Friend (checked)",        //
                                          "29 Trusted User (checked)",  //
                                          "17 Edit",                    //
                                          "18 Delete",                  //
                                          "6 Email",                    //
                                          "14 ----",                    //
                                          "9 Send File",                //
                                          "10 Sharing",                 //
                                          "  11 Send Web Page...",      //
                                          "  12 Share Whiteboard...",   //
                                          "  13 Transfer Clipboard..."));
  EXPECT_THAT(tasks({L"bob"}), ElementsAre("0 Call bob",                 //
                                           "7 Send Instant Message",     //
                                           "23 Send SMS at...",          //
                                           "  24 Work:555-0200",         //
                                           "  25 Home:+1 (555) 0100",    //
                                           "  26 Mobile:555 0300",       //
                                           "  27 Pager: 5550400",        //
                                           "15 View Details",            //
                                           "16 Friend (checked)",        //
                                           "29 Trusted User (checked)",  //
                                           "17 Edit",                    //
                                           "18 Delete",                  //
                                           "6 Email",                    //
                                           "9 Send File",                //
                                           "13 Transfer Clipboard...",   //
                                           "12 Share Whiteboard...",     //
                                           "11 Send Web Page...",        //
                                           "19 Add to Quick Dial"));
}

TEST_F(FriendsOnlineCommandsTest, SeveralContactsGetNoSingleContactEntries) {
  EXPECT_THAT(menu({L"ann", L"bob"}), ElementsAre("7 Send Instant Message",  //
                                                  "14 ----",                 //
                                                  "15 View Details",         //
                                                  "16 Friend (checked)",     //
                                                  "29 Trusted User",         //
                                                  "17 Edit",                 //
                                                  "18 Delete",               //
                                                  "6 Email",                 //
                                                  "14 ----",                 //
                                                  "8 Start Broadcast",       //
                                                  "10 Sharing (off)",        //
                                                  "  11 Send Web Page... (off)", "  12 Share Whiteboard... (off)",
                                                  "  13 Transfer Clipboard... (off)"));
  EXPECT_THAT(tasks({L"ann", L"bob"}),
              ElementsAre("7 Send Instant Message", "15 View Details", "16 Friend (checked)", "29 Trusted User",
                          "17 Edit", "18 Delete", "6 Email", "8 Start Broadcast"));
  // Friend is ticked only when all are friends; Email needs one address.
  EXPECT_THAT(tasks({L"ann", L"cid & co"}),
              ElementsAre("7 Send Instant Message", "15 View Details", "16 Friend", "29 Trusted User", "17 Edit",
                          "18 Delete", "6 Email", "8 Start Broadcast"));
  EXPECT_THAT(controller_.getPossibleCommands({}, false).children, IsEmpty());
}

TEST_F(FriendsOnlineCommandsTest, WhatIsLeftWithoutServicesOrSignedOut) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    Lines menu;
  } cases[] = {
      {"no service package (signed out)",
       [] { setNoPackage(); },
       {"14 ----", "15 View Details", "16 Friend (checked)", "17 Edit", "18 Delete", "6 Email"}},
      {"a package without features",
       [] { setPackage(0); },
       {"14 ----", "15 View Details", "16 Friend (checked)", "17 Edit", "18 Delete", "6 Email", "10 Sharing (hidden)",
        "  11 Send Web Page... (hidden)", "  12 Share Whiteboard... (hidden)", "  13 Transfer Clipboard... (hidden)"}},
      {"instant messages only",
       [] { setPackage(ServicePackage::InstantMessaging); },
       {"7 Send Instant Message", "14 ----", "15 View Details", "16 Friend (checked)", "17 Edit", "18 Delete",
        "6 Email", "10 Sharing (hidden)", "  11 Send Web Page... (hidden)", "  12 Share Whiteboard... (hidden)",
        "  13 Transfer Clipboard... (hidden)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    EXPECT_EQ(c.menu, menu({L"bob"}));
  }
}

TEST_F(FriendsOnlineCommandsTest, MissingNumbersGreyTheirEntriesAndTheIniAddsTelvoxFaxAndPresenceEntries) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText(
      "[Client]\nAllowCallAtFax=true\n[Presence]\nNewPresenceAlgorithm=true\nOnDemandPresenceRequest=true\n");
  setPackage(kAllServices | ServicePackage::Presence);
  const Lines ann = menu({L"ann"});
  EXPECT_THAT(std::vector<std::string>(ann.begin(), ann.begin() + 13),
              ElementsAre("0 Call ann", "1 Call ann at...", "  30 Telvox", "  2 Work: (off)", "  3 Home: (off)",
                          "  4 Mobile: (off)", "  5 Pager: (off)", "  28 Fax: (off)", "7 Send Instant Message",
                          "14 ----", "31 Get Instant Presence", "15 View Details", "32 Watch Contact (checked)"));
  EXPECT_EQ("33 Remove from Favorites", ann[15]);  // after Trusted User and Edit
  EXPECT_EQ(L"Fax:555.0500", find(controller_.getPossibleCommands(contacts({L"bob"}), false), {1, 28}).text);
  // No SIP address: Telvox is there, greyed.
  EXPECT_FALSE(find(controller_.getPossibleCommands(contacts({L"dee"}), false), {1, 30}).enabled);

  directory().setListState(2);
  const CommandNode restricted = controller_.getPossibleCommands(contacts({L"ann"}), false);
  EXPECT_FALSE(find(restricted, {32}).enabled);
  EXPECT_FALSE(find(restricted, {33}).enabled);
  setPackage(kAllServices);  // no presence feature
  EXPECT_THROW(find(controller_.getPossibleCommands(contacts({L"ann"}), false), {31}), std::runtime_error);
}

TEST_F(FriendsOnlineCommandsTest, AContactOfAnIMPlugInCanOnlyBeMessaged) {
  VRQ::Data::IMPluginManager::instance().addManagedScheme(L"aim");
  directory().setListState(0);
  Directory::Contact eve = directory().getContact(L"eve");
  eve.mobile = L"5550300";
  eve.emailAddress = L"eve@example.com";
  directory().modifyContacts({{L"eve", eve}});
  EXPECT_THAT(menu({L"eve"}), ElementsAre("0 Call eve (off)",                //
                                          "1 Call eve at...",                //
                                          "  2 Work: (off)",                 //
                                          "  3 Home: (off)",                 //
                                          "  4 Mobile:5550300 (off)",        //
                                          "  5 Pager: (off)",                //
                                          "7 Send Instant Message",          //
                                          "23 Send SMS at...",               //
                                          "  24 Work: (off)",                //
                                          "  25 Home: (off)",                //
                                          "  26 Mobile:5550300",             //
                                          "  27 Pager:  (off)",              //
                                          "14 ----",                         //
                                          "15 View Details (off)",           //
                                          "16 Friend (off) (checked)",       //
                                          "29 Trusted User (off)",           //
                                          "17 Edit (off)",                   //
                                          "18 Delete",                       //
                                          "6 Email",                         //
                                          "14 ----",                         //
                                          "9 Send File (off)",               //
                                          "10 Sharing (off)",                //
                                          "  11 Send Web Page... (off)",     //
                                          "  12 Share Whiteboard... (off)",  //
                                          "  13 Transfer Clipboard... (off)"));
  // One such contact in a selection greys the shared entries of all.
  EXPECT_FALSE(find(controller_.getPossibleCommands(contacts({L"ann", L"eve"}), true), {15}).enabled);
  EXPECT_TRUE(find(controller_.getPossibleCommands(contacts({L"ann", L"eve"}), true), {8}).enabled);
}

TEST_F(FriendsOnlineCommandsTest, AnAmpersandOfANicknameIsDoubledInTheCallLabels) {
  setPackage(kAllServices, true, {{2, "immediate"}}, 2);
  const CommandNode tree = controller_.getPossibleCommands(contacts({L"cid & co"}), false);
  EXPECT_EQ(L"Call cid && co", find(tree, {0}).text);
  EXPECT_EQ(L"Call cid && co at...", find(tree, {1}).text);
  EXPECT_EQ(L"Call cid && co", find(tree, {20, 21, 22}).text);
}

TEST_F(FriendsOnlineCommandsTest, PrecedenceLevelsComeHighestFirstAndOnlyForAUserAboveRoutine) {
  setPackage(kAllServices, true, {{0, "routine"}, {2, "immediate"}, {4, "flash-override"}}, 4);
  const CommandNode tree = controller_.getPossibleCommands(contacts({L"bob"}), false);
  Lines precedence;
  render(find(tree, {20}), "", precedence);
  EXPECT_THAT(precedence,
              ElementsAre("21 flash-override", "  22 Call bob", "  22 Work:555-0200", "  22 Home:+1 (555) 0100",
                          "  22 Mobile:555 0300", "  22 Pager:5550400", "21 immediate", "  22 Call bob",
                          "  22 Work:555-0200", "  22 Home:+1 (555) 0100", "  22 Mobile:555 0300", "  22 Pager:5550400",
                          "21 routine", "  22 Call bob", "  22 Work:555-0200", "  22 Home:+1 (555) 0100",
                          "  22 Mobile:555 0300", "  22 Pager:5550400"));
  EXPECT_EQ(20, tree.children[2].id);  // right after Call at

  setPackage(kAllServices, true, {{0, "routine"}, {2, "immediate"}}, 1);  // configured priority is routine
  EXPECT_THROW(find(controller_.getPossibleCommands(contacts({L"bob"}), false), {20}), std::runtime_error);
  setPackage(kAllServices, false, {{0, "routine"}, {2, "immediate"}}, 4);  // MLPP off
  EXPECT_THROW(find(controller_.getPossibleCommands(contacts({L"bob"}), false), {20}), std::runtime_error);
  EXPECT_THROW(find(controller_.getPossibleCommands(contacts({L"bob"}), true), {1}), std::runtime_error);
}

TEST_F(FriendsOnlineCommandsTest, CallEntriesCallWithTheirDestinationAndPrecedence) {
  setPackage(kAllServices, true, {{2, "immediate"}, {4, "flash-override"}}, 4);
  VRQ::Data::KeswinIni::instance().readKeswinIniText(
      "[Client]\nAllowCallAtFax=true\n[Presence]\nNewPresenceAlgorithm=1\n");
  struct Case {
    std::initializer_list<int> path;
    const char* line;
  } cases[] = {
      {{0}, "call 5550300 at 3 precedence 1"},  // the preferred phone, routine precedence
      {{1, 30}, "call sip:bob@example.com at 0 precedence 1"},
      {{1, 2}, "call 5550200 at 2 precedence 1"},
      {{1, 3}, "call +15550100 at 1 precedence 1"},
      {{1, 4}, "call 5550300 at 3 precedence 1"},
      {{1, 5}, "call 5550400 at 4 precedence 1"},
      {{1, 28}, "call 5550500 at 5 precedence -1"},  // the fax drops the precedence
      {{20, 21, 22}, "call 5550300 at 3 precedence 4"},
  };
  for (const Case& c : cases) EXPECT_THAT(pick({L"bob"}, c.path), ElementsAre(c.line));
}

TEST_F(FriendsOnlineCommandsTest, EntriesActOnTheSelectionTakenWhenTheTreeWasBuilt) {
  EXPECT_THAT(pick({L"bob"}, {7}), ElementsAre("im sip:bob@example.com"));
  VRQ::Data::PreferencesManager::instance().getSmsPrefs().setSenderDns({});
  EXPECT_THAT(pick({L"bob"}, {23, 26}), ElementsAre("info PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG"));
  VRQ::Data::PreferencesManager::instance().getSmsPrefs().setSenderDns({{L"5550999", L"Office"}});
  EXPECT_THAT(pick({L"bob"}, {23, 26}), ElementsAre("view 5806 555 0300"));
  EXPECT_THAT(pick({L"bob"}, {10, 12}), ElementsAre("whiteboard sip:bob@example.com"));
  EXPECT_THAT(pick({L"bob"}, {13}, true), ElementsAre("clipboard sip:bob@example.com"));
  EXPECT_THAT(pick({L"ann", L"bob", L"cid & co"}, {8}),
              ElementsAre("broadcast sip:ann@example.com sip:bob@example.com sip:cid@example.com"));
  EXPECT_THAT(pick({L"ann", L"bob", L"cid & co"}, {6}), ElementsAre("email bob@example.com cid@example.com"));

  // The contact went away after the menu was built: the entry reports it.
  const CommandNode tree = controller_.getPossibleCommands(contacts({L"ann"}), true);
  directory().removeContact(L"ann");
  VRQTest::ScopedCapture capture;
  find(tree, {16}).action();
  EXPECT_THAT(log_.take(), ElementsAre("task list update"));
  EXPECT_TRUE(capture.logger().contains("Could not find contact"));
}

TEST_F(FriendsOnlineCommandsTest, TheDispatcherOfEveryActionType) {
  using F = FriendsOnlineController;
  struct Case {
    F::ActionType type;
    std::initializer_list<const wchar_t*> selection;
    Lines lines;
  } cases[] = {
      {F::ActionCall, {L"bob"}, {"call sip:bob@example.com at 0 precedence -1"}},
      {F::ActionCallAtSipAddress, {L"bob"}, {"call sip:bob@example.com at 0 precedence -1"}},
      {F::ActionCallAtWork, {L"bob", L"ann"}, {"call 5550200 at 2 precedence -1"}},
      {F::ActionCallAtHome, {L"bob"}, {"call +15550100 at 1 precedence -1"}},
      {F::ActionCallAtMobile, {L"bob"}, {"call 5550300 at 3 precedence -1"}},
      {F::ActionCallAtPager, {L"bob"}, {"call 5550400 at 4 precedence -1"}},
      {F::ActionCallAtFax, {L"bob"}, {"call 5550500 at 5 precedence -1"}},
      {F::ActionEmail, {L"ann", L"bob"}, {"email bob@example.com"}},
      {F::ActionSendIM, {L"ann", L"bob"}, {"im sip:ann@example.com", "im sip:bob@example.com"}},
      {F::ActionStartBroadcast, {L"bob", L"ann"}, {"broadcast sip:bob@example.com sip:ann@example.com"}},
      {F::ActionSendFile, {L"bob", L"ann"}, {"file sip:bob@example.com"}},
      {F::ActionSendWebPage, {L"bob"}, {"web page sip:bob@example.com"}},
      {F::ActionShareWhiteboard, {L"bob"}, {"whiteboard sip:bob@example.com"}},
      {F::ActionTransferClipboard, {L"bob"}, {"clipboard sip:bob@example.com"}},
      {F::ActionGetInstantPresence, {L"ann", L"bob"}, {"instant presence ann bob"}},
      {F::ActionViewDetails, {L"ann", L"bob"}, {"view 5955 ann", "view 5955 bob"}},
      {F::ActionEdit, {L"bob"}, {"view 5877 bob", "task list update"}},
      {F::ActionDelete, {L"ann", L"bob"}, {"delete ann bob", "task list update"}},
      {F::ActionRemoveFromFavorites, {L"bob"}, {"remove from favorites bob", "task list update"}},
      {F::ActionToggleFriend, {L"ann"}, {"task list update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.lines, perform(c.type, c.selection));
  }
  EXPECT_FALSE(directory().getContact(L"ann").buddy);

  VRQTest::ScopedCapture capture;
  EXPECT_THAT(perform(static_cast<F::ActionType>(23), {L"ann"}), IsEmpty());
  EXPECT_TRUE(capture.logger().contains("Invalid action type."));
  EXPECT_THAT(perform(F::ActionCall, {}), IsEmpty());
  EXPECT_THAT(perform(F::ActionAddToQuickDial, {}), IsEmpty());
}

TEST_F(FriendsOnlineCommandsTest, MessagesAndCollaborationsNeedTheirServices) {
  using F = FriendsOnlineController;
  setPackage(ServicePackage::Calls);
  for (F::ActionType type : {F::ActionSendIM, F::ActionStartBroadcast, F::ActionSendFile, F::ActionSendWebPage,
                             F::ActionShareWhiteboard, F::ActionTransferClipboard}) {
    EXPECT_THAT(perform(type, {L"bob"}), IsEmpty()) << type;
  }
  setNoPackage();
  EXPECT_THAT(perform(F::ActionSendIM, {L"bob"}), IsEmpty());
  EXPECT_THAT(perform(F::ActionCallAtHome, {L"bob"}), ElementsAre("call +15550100 at 1 precedence -1"));
}

TEST_F(FriendsOnlineCommandsTest, AddToQuickDialKeepsTheNicknameAndThePreferredNumber) {
  VRQ::Data::UserPrefs& prefs = VRQ::Data::PreferencesManager::instance().getUserPrefs();
  const std::size_t before = prefs.getQuickDials().size();
  EXPECT_THAT(pick({L"bob"}, {19}, true), IsEmpty());
  perform(FriendsOnlineController::ActionAddToQuickDial, {L"ann", L"bob"});
  const std::vector<VRQ::Data::UserPrefs::QuickDialContacts> dials = prefs.getQuickDials();
  ASSERT_EQ(before + 2, dials.size());
  EXPECT_EQ(VRQ::Data::UserPrefs::QuickDialContacts(L"bob", L"5550300"), dials[before]);
  // A preferred SIP address is kept as it is, not read as a number.
  EXPECT_EQ(VRQ::Data::UserPrefs::QuickDialContacts(L"ann", L"sip:ann@example.com"), dials[before + 1]);
}

// A package granting one sharing feature offers that entry and no other, in
// the context menu and in the task list alike.
TEST_F(FriendsOnlineCommandsTest, EachSharingEntryFollowsTheBitOfItsOwnFeature) {
  for (const VRQ::samples::SharingBit& sharing : VRQ::samples::kSharingBits) {
    SCOPED_TRACE(sharing.entry);
    setPackage(std::uint32_t{1} << sharing.bit);
    EXPECT_THAT(VRQ::samples::offeredSharing(menu({L"bob"})), ElementsAre(sharing.entry));
    EXPECT_THAT(VRQ::samples::offeredSharing(tasks({L"bob"})), ElementsAre(sharing.entry));
  }
}

}  // namespace
