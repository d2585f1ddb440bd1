// The contact commands as the directory, the buddy list and the call logs
// offer them for the same contact: what each entry does from each of them,
// side by side, so that a difference between the lists is one that is meant.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Controller/BuddyListSamples.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "Controller/CommandTreeText.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/DirectoryControllerFixture.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/UserPrefs.h"

namespace {

using testing::ElementsAre;
using VRQ::CommandNode;
using VRQ::FullSipAddress;
using VRQ::Controller::CallLogsController;
using VRQ::Controller::DirectoryController;
using VRQ::Controller::FriendsOnlineController;
using VRQ::Data::Directory;
using VRQ::Data::ServicePackage;
using VRQ::Data::SessionLog;
using VRQ::samples::find;
using VRQTest::Lines;

// Enables every service the tables use, so that a missing entry points to the list that builds it
// and not to the package.
const std::uint32_t kEveryService = ServicePackage::Calls | ServicePackage::InstantMessaging | ServicePackage::SendFile |
                           ServicePackage::Sharing | ServicePackage::Sms;

// The values index kSourceNames, the paths and lines of each case and the quick dial ids, so a
// change of order here has to be made in all of them.
enum SourceIndex { FromDirectory, FromBuddyList, FromCallLogs };
const char* const kSourceNames[] = {"directory", "buddy list", "call logs"};

// Puts the three controllers over the same two contacts and has their requests recorded in one
// place, services, so that a command can be picked from any list and compared by the line it
// leaves.
class ContactCommandsTest : public VRQTest::DirectoryControllerFixture {
 protected:
  // Contacts, package and settings are put in place before the directory and call-logs controllers
  // are created.
  void SetUp() override {
    Directory& d = Directory::instance();
    d.addContact(VRQ::samples::sampleBob());
    d.addContact(VRQ::samples::sampleContact(L"ann", L"sip:ann@example.com"));
    // MLPP on, the user above routine: the default priority is the routine 1.
    VRQ::samples::setSamplePackage(kEveryService, true, {{5, "Flash"}}, 5, 1);
    setIni("[Client]\nAllowCallAtFax=true\n[Presence]\nNewPresenceAlgorithm=true\nUsePresenceLists=true\n");
    VRQ::Data::PreferencesManager::instance().getSmsPrefs().setSenderDns({{L"5550999", L"Office"}});
    // A plain pointer to the controller that make returns by reference; callLogs_ in contrast is
    // owned by this class.
    directory_ = &make(false);
    callLogs_ = std::make_unique<CallLogsController>(VRQ::Controller::ClientContext::current());
  }
  void TearDown() override {
    // Destroys the call-logs controller while the rest of the fixture, which it was created on,
    // still exists.
    callLogs_.reset();
  }

  // A received call of each contact, as the call-logs window selects it.
  int logged(const std::wstring& nickname) {
    // The entry takes the contact's primary address for both of its addresses, which is why a
    // plain call from the call logs goes to bob's SIP address and not to his mobile number. Each
    // call adds a further entry to the session log and returns its id.
    const Directory::Contact contact = Directory::instance().getContact(nickname);
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.callableUrl = FullSipAddress(contact.primaryContact);
    entry.address = entry.callableUrl;
    entry.displayName = nickname;
    entry.userName = L"user";
    entry.isIncoming = true;
    entry.startTime = 1700000000;
    return SessionLog::instance().addCallLogEntry(entry);
  }

  // Builds the command tree that one list offers for the named contacts. The directory and the
  // buddy list take the contacts directly; the call logs leave the switch, because they need
  // logged calls and contacts rebuilt from them.
  CommandNode tree(SourceIndex source, std::initializer_list<const wchar_t*> nicknames, bool forTaskList) {
    const Directory::ContactList contacts = VRQ::samples::contactsNamed(nicknames);
    switch (source) {
      case FromDirectory:
        return directory_->getPossibleCommands(contacts, forTaskList);
      case FromBuddyList:
        return buddyList_.getPossibleCommands(contacts, forTaskList);
      case FromCallLogs:
        break;
    }
    std::list<int> ids;
    CallLogsController::ContactList made;
    for (const wchar_t* nickname : nicknames) {
      // The ids and the rebuilt contacts are filled in step, so that both lists have the same
      // order and length.
      ids.push_back(logged(nickname));
      Directory::Contact contact;
      // EXPECT and not ASSERT, because an ASSERT can only return from a function without a result.
      EXPECT_TRUE(callLogs_->buildContactData(ids.back(), true, contact));
      made.push_back(contact);
    }
    return callLogs_->getPossibleCommands(made, SessionLog::Received, ids, forTaskList);
  }

  // What picking the entry at the path asks of the rest of the client.
  Lines pick(SourceIndex source, std::initializer_list<const wchar_t*> nicknames, std::initializer_list<int> path,
             bool forTaskList = false) {
    const CommandNode root = tree(source, nicknames, forTaskList);
    // Drops whatever was recorded up to here, including while the tree was built, so that the
    // lines returned come from the action alone.
    services.take();
    find(root, path).action();
    return services.take();
  }

  // Null until SetUp has run.
  DirectoryController* directory_ = nullptr;
  FriendsOnlineController buddyList_{VRQ::Controller::ClientData::ofRun(), services};
  std::unique_ptr<CallLogsController> callLogs_;
};

// Compares each command across the lists. The ids along a path belong to the list: the SIP address
// entry is 32 in the directory, 30 in the buddy list and 33 in the call logs, although the same
// call results.
TEST_F(ContactCommandsTest, EachCommandFromEachList) {
  using Path = std::initializer_list<int>;
  // Both arrays are read by SourceIndex. In a call line the number after "at" is the kind of
  // address: 0 SIP, 1 home, 2 work, 3 mobile, 4 pager, 5 fax. The plain call from the call logs
  // thus pairs the SIP address with kind 3. The precedence is the default 1 unless a level is
  // picked, as in the row that ends in 5, or the call goes to the fax, which gets -1.
  struct Case {
    const char* command;
    std::array<Path, 3> paths;  // directory, buddy list, call logs
    std::array<const char*, 3> lines;
  } cases[] = {
      // The call logs call the logged address, at the contact's preferred kind.
      {"call",
       {Path{0}, Path{0}, Path{0}},
       {"call 5550300 at 3 precedence 1", "call 5550300 at 3 precedence 1",
        "call sip:bob@example.com at 3 precedence 1"}},
      {"call at the SIP address",
       {Path{1, 32}, Path{1, 30}, Path{1, 33}},
       {"call sip:bob@example.com at 0 precedence 1", "call sip:bob@example.com at 0 precedence 1",
        "call sip:bob@example.com at 0 precedence 1"}},
      {"call at work",
       {Path{1, 2}, Path{1, 2}, Path{1, 2}},
       {"call 5550200 at 2 precedence 1", "call 5550200 at 2 precedence 1", "call 5550200 at 2 precedence 1"}},
      {"call at home",
       {Path{1, 3}, Path{1, 3}, Path{1, 3}},
       {"call +15550100 at 1 precedence 1", "call +15550100 at 1 precedence 1", "call +15550100 at 1 precedence 1"}},
      {"call at the mobile",
       {Path{1, 4}, Path{1, 4}, Path{1, 4}},
       {"call 5550300 at 3 precedence 1", "call 5550300 at 3 precedence 1", "call 5550300 at 3 precedence 1"}},
      {"call at the pager",
       {Path{1, 5}, Path{1, 5}, Path{1, 5}},
       {"call 5550400 at 4 precedence 1", "call 5550400 at 4 precedence 1", "call 5550400 at 4 precedence 1"}},
      {"call at the fax, never with a precedence",
       {Path{1, 30}, Path{1, 28}, Path{1, 31}},
       {"call 5550500 at 5 precedence -1", "call 5550500 at 5 precedence -1", "call 5550500 at 5 precedence -1"}},
      {"a call under a precedence level",
       {Path{22, 23, 24}, Path{20, 21, 22}, Path{23, 24, 25}},
       {"call 5550300 at 3 precedence 5", "call 5550300 at 3 precedence 5",
        "call sip:bob@example.com at 3 precedence 5"}},
      {"instant message",
       {Path{7}, Path{7}, Path{7}},
       {"im sip:bob@example.com", "im sip:bob@example.com", "im sip:bob@example.com"}},
      {"e-mail",
       {Path{6}, Path{6}, Path{6}},
       {"email bob@example.com", "email bob@example.com", "email bob@example.com"}},
      {"send file",
       {Path{9}, Path{9}, Path{9}},
       {"file sip:bob@example.com", "file sip:bob@example.com", "file sip:bob@example.com"}},
      {"send web page",
       {Path{10, 11}, Path{10, 11}, Path{10, 11}},
       {"web page sip:bob@example.com", "web page sip:bob@example.com", "web page sip:bob@example.com"}},
      {"share whiteboard",
       {Path{10, 12}, Path{10, 12}, Path{10, 12}},
       {"whiteboard sip:bob@example.com", "whiteboard sip:bob@example.com", "whiteboard sip:bob@example.com"}},
      {"transfer clipboard",
       {Path{10, 13}, Path{10, 13}, Path{10, 13}},
       {"clipboard sip:bob@example.com", "clipboard sip:bob@example.com", "clipboard sip:bob@example.com"}},
      {"SMS at the mobile",
       {Path{25, 28}, Path{23, 26}, Path{26, 29}},
       {"create 5806 555 0300", "create 5806 555 0300", "create 5806 555 0300"}},
  };
  for (const Case& c : cases) {
    for (SourceIndex source : {FromDirectory, FromBuddyList, FromCallLogs}) {
      SCOPED_TRACE(std::string(c.command) + " from the " + kSourceNames[source]);
      const Lines lines = pick(source, {L"bob"}, c.paths[source]);
      // Stops the test before front() is called on an empty list.
      ASSERT_FALSE(lines.empty());
      // Only the first recorded line is compared; an action may leave more.
      EXPECT_EQ(c.lines[source], lines.front());
    }
  }
}

// With two contacts selected the entries differ in how they spread: a broadcast is one request for
// both, an instant message is one request for each in the order selected, and an e-mail is one
// request that carries the first contact's address.
TEST_F(ContactCommandsTest, SeveralContactsFromEachList) {
  for (SourceIndex source : {FromDirectory, FromBuddyList, FromCallLogs}) {
    SCOPED_TRACE(kSourceNames[source]);
    EXPECT_THAT(pick(source, {L"bob", L"ann"}, {8}), ElementsAre("broadcast 2"));
    EXPECT_THAT(pick(source, {L"bob", L"ann"}, {7}), ElementsAre("im sip:bob@example.com", "im sip:ann@example.com"));
    EXPECT_THAT(pick(source, {L"bob", L"ann"}, {6}), ElementsAre("email bob@example.com"));
  }
}

TEST_F(ContactCommandsTest, AQuickDialKeepsAPreferredSipAddressFromEveryList) {
  VRQ::Data::UserPrefs& prefs = VRQ::Data::PreferencesManager::instance().getUserPrefs();
  // Indexed by SourceIndex. These ids are looked up in the task-list form of the tree, hence the
  // true passed to pick below.
  const int quickDialIds[] = {19, 19, 15};
  for (SourceIndex source : {FromDirectory, FromBuddyList, FromCallLogs}) {
    SCOPED_TRACE(kSourceNames[source]);
    // Ann's quick dial must keep her SIP address, while bob's takes his mobile number.
    for (const auto& expected : {VRQ::Data::UserPrefs::QuickDialContacts(L"ann", L"sip:ann@example.com"),
                                 VRQ::Data::UserPrefs::QuickDialContacts(L"bob", L"5550300")}) {
      // The quick dials pile up over the whole test, two for each list, so the check is for one
      // more than before and looks at the last.
      const std::size_t before = prefs.getQuickDials().size();
      // The recorded lines are ignored here, because the effect to check is in the preferences.
      pick(source, {expected.name.c_str()}, {quickDialIds[source]}, true);
      // Also makes sure that there is an entry for back() to read.
      ASSERT_EQ(before + 1, prefs.getQuickDials().size());
      EXPECT_EQ(expected, prefs.getQuickDials().back());
    }
  }
}

}  // namespace
