// The directory controller's command lists, one table per kind of selection,
// and what the actions and toggles do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Controller/BuddyListSamples.h"
#include "Controller/CommandTreeText.h"
#include "Controller/DirectoryControllerFixture.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::CommandNode;
using VRQ::Controller::DirectoryController;
using VRQ::Data::Directory;
using VRQ::Data::ServicePackage;
using VRQ::samples::sampleContact;
using VRQ::samples::setNoPackage;
using VRQ::samples::setSamplePackage;
using VRQTest::Lines;

// The features granted by default. Single tests swap in a smaller package to see which entries and
// actions go away.
const std::uint32_t kAll = ServicePackage::Calls | ServicePackage::InstantMessaging | ServicePackage::SendFile |
                           ServicePackage::Sharing | ServicePackage::Sms;

using VRQ::samples::find;
using VRQ::samples::render;

// Puts three contacts into the shared directory: bob with an address, an e-mail and several
// numbers, ann with an address only, and cid with neither address nor friend status. Most
// expectations rest on these differences.
class DirectoryCommands : public VRQTest::DirectoryControllerFixture {
 protected:
  void SetUp() override {
    Directory& d = Directory::instance();
    // Sets the limits back first, because some tests lower them to 3 contacts or 2 friends on this
    // same directory.
    d.setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
    Directory::Contact bob = VRQ::samples::sampleBob();
    // The ampersand tests the labels: menus take a single & as the mark of a shortcut key, so the
    // commands must show it doubled as "bob && co", while lookups use the plain nickname.
    bob.nickname = L"bob & co";
    d.addContact(bob);
    d.addContact(sampleContact(L"ann", L"sip:ann@example.com"));
    Directory::Contact cid = sampleContact(L"cid", L"");
    cid.buddy = false;
    d.addContact(cid);
    setSamplePackage(kAll);
    // One sender number is enough for sending SMS; with an empty list sendSms only shows a
    // message.
    VRQ::Data::PreferencesManager::instance().getSmsPrefs().setSenderDns({{L"5550999", L"Office"}});
  }
  // Looks the contacts up at the moment of the call and keeps the given order, which decides the
  // order of the recorded actions.
  static DirectoryController::ContactList contacts(std::initializer_list<const wchar_t*> nicknames) {
    DirectoryController::ContactList out;
    for (const wchar_t* n : nicknames) out.push_back(Directory::instance().getContact(n));
    return out;
  }
};

// Each rendered line holds the command number, the label and any state, indented by submenu depth.
// The numbers are not unique: 17 is both Edit and Edit Group, 13 both Import Contacts and Transfer
// Clipboard.
TEST_F(DirectoryCommands, OnePersonalContactInTheContextMenuAndTheTaskList) {
  DirectoryController& c = make(false);
  EXPECT_THAT(
      render(c.getPossibleCommands(contacts({L"bob & co"}), false)),
      ElementsAre("0 Call bob && co", "1 Call bob && co at...", "  2 Work:555-0200", "  3 Home:+1 (555) 0100",
                  "  4 Mobile:555 0300", "  5 Pager:5550400", "7 Send Instant Message", "25 Send SMS at...",
                  "  26 Work:555-0200", "  27 Home:+1 (555) 0100", "  28 Mobile:555 0300", "  29 Pager: 5550400",
                  "14 ----", "15 View Details", "17 Edit", "18 Delete", "16 Friend (checked)",
                  "31 Trusted User (checked)", "6 Email", "14 ----", "9 Send File", "10 Sharing",
                  "  11 Send Web Page...", "  12 Share Whiteboard...", "  13 Transfer Clipboard..."));
  // The task list starts with the three group entries, has no separators and no "Call at" submenu,
  // adds Quick Dial, and lists the sharing entries flat and in reverse order.
  EXPECT_THAT(
      render(c.getPossibleCommands(contacts({L"bob & co"}), true)),
      ElementsAre("14 Add Contact", "17 Edit Group", "13 Import Contacts", "0 Call bob && co", "7 Send Instant Message",
                  "25 Send SMS at...", "  26 Work:555-0200", "  27 Home:+1 (555) 0100", "  28 Mobile:555 0300",
                  "  29 Pager: 5550400", "15 View Details", "17 Edit", "18 Delete", "19 Add to Quick Dial",
                  "16 Friend (checked)", "31 Trusted User (checked)", "6 Email", "9 Send File",
                  "13 Transfer Clipboard...", "12 Share Whiteboard...", "11 Send Web Page..."));
}

TEST_F(DirectoryCommands, SeveralContactsOneWithoutAddressAndTheNewPresenceAlgorithm) {
  setIni("[Presence]\nNewPresenceAlgorithm=true\n");
  // The list state lives in the shared directory and not in the controller, so it is set back to 0
  // at the end. With it, Watch Contact and Add to Favorites take the place of the Friend entry.
  Directory::instance().setListState(1);
  DirectoryController& c = make(false);
  // One contact without an address is enough to turn off messaging, broadcast, files and sharing
  // for the whole selection. Call, SMS and e-mail are not listed for two contacts, while details,
  // editing and deleting stay available.
  EXPECT_THAT(
      render(c.getPossibleCommands(contacts({L"ann", L"cid"}), false)),
      ElementsAre("7 Send Instant Message (off)", "8 Start Broadcast (off)", "14 ----", "15 View Details", "17 Edit",
                  "34 Add to Favorites (off)", "18 Delete", "33 Watch Contact (off)", "31 Trusted User",
                  "9 Send File (off)", "10 Sharing (off) (hidden)", "  11 Send Web Page... (off)",
                  "  12 Share Whiteboard... (off)", "  13 Transfer Clipboard... (off)"));
  Directory::instance().setListState(0);
}

TEST_F(DirectoryCommands, AGlobalEntryEmptySelectionAndNoPackage) {
  setIni("[Client]\nAllowGAB=true\n");
  // The address book has to be known before the controller is made, because the controller reads
  // the groups at that point.
  Directory::instance().onGlobalAddressBooks({L"Company"});
  DirectoryController& c = make(false);
  // Filter 1 selects the global book. Ann then counts as an entry from outside: 17 becomes Add
  // Contact, and Delete, Friend and Trusted User disappear. Her "Call at" entries are listed but
  // off, as she has no numbers.
  c.setGroupFilter(1);
  EXPECT_THAT(render(c.getPossibleCommands(contacts({L"ann"}), false)),
              ElementsAre("0 Call ann", "1 Call ann at...", "  2 Work: (off)", "  3 Home: (off)", "  4 Mobile: (off)",
                          "  5 Pager: (off)", "7 Send Instant Message", "14 ----", "15 View Details", "17 Add Contact",
                          "14 ----", "9 Send File", "10 Sharing", "  11 Send Web Page...", "  12 Share Whiteboard...",
                          "  13 Transfer Clipboard..."));
  // With nothing selected the task list keeps its group entries, but the context menu is empty.
  EXPECT_THAT(render(c.getPossibleCommands({}, true)),
              ElementsAre("14 Add Contact", "17 Edit Group", "13 Import Contacts"));
  EXPECT_THAT(render(c.getPossibleCommands({}, false)), IsEmpty());
  setNoPackage();
  // make destroys the controller it made before, so the reference c must not be used from here on.
  // Without a package only the commands on the stored entry itself remain.
  DirectoryController& bare = make(false);
  EXPECT_THAT(render(bare.getPossibleCommands(contacts({L"ann"}), false)),
              ElementsAre("14 ----", "15 View Details", "17 Edit", "18 Delete", "16 Friend (checked)"));
}

TEST_F(DirectoryCommands, CallAtMenuStoresTheAddressAndItsDestinationOnce) {
  setIni("[Client]\nAllowCallAtFax=true\n");
  DirectoryController& c = make();
  // The number is cleared in a copy, so the directory keeps bob's home number; the menu has to
  // follow the contact it is given.
  Directory::Contact noHome = Directory::instance().getContact(L"bob & co");
  noHome.homePhoneNumber.clear();
  const CommandNode menu = c.getPossibleCallAtCommands({noHome});
  EXPECT_THAT(render(menu), ElementsAre("1 Call sip:bob@example.com", "2 Work:555-0200", "3 Home: (off)",
                                        "4 Mobile:555 0300", "5 Pager:5550400", "30 Fax:555.0500"));
  // Attaching the view may already have produced lines; they are dropped so that the later count
  // covers the two menu actions only.
  listeners.take();
  find(menu, {2}).action();
  // The address is stored as the contact has it, with its hyphen; the digits are not normalised
  // here as they are for a call.
  EXPECT_EQ(L"555-0200", c.getSelectedContactAddress());
  EXPECT_EQ(DirectoryController::CallToBusiness, c.getDestinationType());
  find(menu, {2}).action();
  EXPECT_THAT(listeners.take(), ElementsAre("working contacts")) << "the same address twice: once";
}

TEST_F(DirectoryCommands, CallsGoToTheirDestinationsWithTheirPrecedence) {
  // The package offers precedences 5 and 2. The calls made without choosing one go out with 1, as
  // the first two cases show.
  setSamplePackage(kAll, true, {{5, "Flash"}, {2, "Priority"}}, 5, 1);
  setIni("[Client]\nAllowCallAtFax=true\n");
  DirectoryController& c = make(false);
  // A path gives the command numbers from the top menu down to the entry, so {1, 3} is Home inside
  // "Call at". Numbers lose their separators but keep a leading plus: "+1 (555) 0100" is dialled
  // as +15550100 and "555.0500" as 5550500.
  struct Case {
    std::initializer_list<int> path;
    const char* line;
  } cases[] = {
      {{0}, "call 5550300 at 3 precedence 1"},       // preferred: the mobile, normalised
      {{1, 3}, "call +15550100 at 1 precedence 1"},  // home
      {{1, 30}, "call 5550500 at 5 precedence -1"},  // a fax call goes without precedence
      {{22, 23, 24}, "call 5550300 at 3 precedence 5"},
  };
  const CommandNode menu = c.getPossibleCommands(contacts({L"bob & co"}), false);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    find(menu, k.path).action();
    EXPECT_THAT(services.take(), ElementsAre(k.line));
  }
  c.performAction(DirectoryController::ActionCallAtSipAddress, contacts({L"ann"}));
  EXPECT_THAT(services.take(), IsEmpty()) << "type 1 only with a precedence";
  // Ann has no number, so the call goes to her SIP address at destination 0, and with precedence
  // -1 although the package has precedences.
  c.performAction(DirectoryController::ActionCall, contacts({L"ann"}));
  EXPECT_THAT(services.take(), ElementsAre("call sip:ann@example.com at 0 precedence -1"));
}

TEST_F(DirectoryCommands, DeletionGoesAheadOnlyOnYes) {
  DirectoryController& c = make();
  c.setCurrentWorkingContacts(contacts({L"ann", L"cid"}));
  // Neither 3 nor -1 deletes anything; only 2 does. The action is given an empty list, so the two
  // contacts in the question come from the working contacts set above.
  for (int answer : {3, -1}) {
    services.answer = answer;
    c.performAction(DirectoryController::ActionDelete, {});
    EXPECT_THAT(services.take(), ElementsAre("box DIRECTORY_DELETESELECTEDCONTACTSTITLE "
                                             "DIRECTORY_DELETESELECTEDCONTACTS 2/0"));
    EXPECT_EQ(3, Directory::instance().getNumContacts()) << answer;
  }
  services.answer = 2;
  c.deleteContacts();
  // Three contacts less ann and cid leave bob alone.
  EXPECT_EQ(1, Directory::instance().getNumContacts());
}

TEST_F(DirectoryCommands, DetailsAndEditingStopAtTheFirstWindowThatCannotBeMade) {
  DirectoryController& c = make(false);
  // Only one window can be made: ann's opens as 15000, bob's fails and ends the loop, so cid is
  // never tried.
  services.viewsToCreate = 1;
  c.viewContactsDetails(contacts({L"ann", L"bob & co", L"cid"}));
  EXPECT_THAT(services.take(), ElementsAre("create 5955 ann", "show 15000 0", "create 5955 failed"));
  services.viewsToCreate = 100;
  // The directory already holds three contacts, so a limit of 3 counts as reached. The message
  // appears before any window is created.
  Directory::instance().setMaxContacts(3, 3);
  c.addContact();
  EXPECT_THAT(services.take(),
              ElementsAre("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE You have already exceeded the maximum number (3) "
                          "of address book entries. 0/0"));
}

TEST_F(DirectoryCommands, FriendToggleOnTheWholeSelectionAndBack) {
  DirectoryController& c = make(false);
  c.setCurrentWorkingContacts(contacts({L"ann", L"cid"}));
  // A mixed selection becomes all friends: ann already is one and cid is not, so the toggle
  // switches cid on instead of inverting each contact.
  c.performAction(DirectoryController::ActionToggleFriend, {});
  EXPECT_TRUE(Directory::instance().getContact(L"cid").buddy);
  EXPECT_FALSE(Directory::instance().getContact(L"cid").favorite);
  // Looks the contacts up again, since the first list was made before cid became a friend. Now
  // both are friends, so the same action removes both.
  c.setCurrentWorkingContacts(contacts({L"ann", L"cid"}));
  c.performAction(DirectoryController::ActionToggleFriend, {});
  for (const wchar_t* n : {L"ann", L"cid"}) {
    EXPECT_FALSE(Directory::instance().getContact(n).buddy);
    EXPECT_TRUE(Directory::instance().getContact(n).favorite) << "stays a favourite";
  }
}

TEST_F(DirectoryCommands, TheFriendLimitAndAContactDeletedMeanwhile) {
  DirectoryController& c = make(false);
  Directory::instance().setMaxContacts(10, 2);  // ann and bob are friends already
  // With the limit at 2 and two friends present, cid would be the third, so the user is told and
  // cid stays as he was.
  c.setCurrentWorkingContacts(contacts({L"cid"}));
  c.toggleContacts(DirectoryController::ActionToggleFriend);
  EXPECT_THAT(
      services.take(),
      ElementsAre("box DIRECTORY_TOOMANYFRIENDSTITLE You have exceeded your maximum number of Friends (2) 0/3"));
  EXPECT_FALSE(Directory::instance().getContact(L"cid").buddy);

  c.setCurrentWorkingContacts(contacts({L"ann", L"bob & co"}));
  // Ann is deleted after she became a working contact. Her untrusted entry still makes the
  // selection mixed, so the toggle switches on; bob alone, already trusted, would have been
  // switched off. The missing contact raises no message.
  Directory::instance().deleteContact(L"ann");
  c.toggleContacts(DirectoryController::ActionToggleTrusted);
  EXPECT_THAT(services.take(), IsEmpty());
  EXPECT_TRUE(Directory::instance().getContact(L"bob & co").trusted) << "ann was not trusted: all become";
}

TEST_F(DirectoryCommands, WatchAndFavoritesNeedTheConnectionAndThePresenceLists) {
  DirectoryController& c = make(false);
  c.setCurrentWorkingContacts(contacts({L"cid"}));
  // The connection is checked first: while disconnected the user gets a message, whereas connected
  // but without presence lists the action ends silently.
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  c.toggleContacts(DirectoryController::ActionToggleWatch);
  EXPECT_THAT(services.take(), ElementsAre("box NOT_CONNECTED_MSGBOX_TITLE Please login first and then try this "
                                           "action again. 0/1"));
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  c.toggleContacts(DirectoryController::ActionToggleWatch);
  EXPECT_FALSE(Directory::instance().getContact(L"cid").buddy) << "no presence lists: nothing";
  c.setCurrentWorkingContacts(contacts({L"ann", L"cid"}));
  // Adding to favourites skips contacts who are already friends, so of the two only cid changes.
  c.toggleContacts(DirectoryController::ActionAddToFavorites);
  EXPECT_TRUE(Directory::instance().getContact(L"ann").buddy) << "a friend stays a friend";
  EXPECT_FALSE(Directory::instance().getContact(L"ann").favorite);
  EXPECT_TRUE(Directory::instance().getContact(L"cid").favorite);
}

}  // namespace

namespace {

// The same contacts and set-up under a suite name of their own, for what the actions do rather
// than what the menus list.
class DirectoryActions : public DirectoryCommands {};

TEST_F(DirectoryActions, SessionsEmailsAndWindowsOfTheSelection) {
  DirectoryController& c = make();
  const DirectoryController::ContactList three = contacts({L"ann", L"bob & co", L"cid"});
  struct Case {
    DirectoryController::ActionType type;
    Lines lines;
  } cases[] = {
      {DirectoryController::ActionEmail, {"email bob@example.com"}},
      {DirectoryController::ActionSendIM, {"im sip:ann@example.com", "im sip:bob@example.com", "im "}},
      {DirectoryController::ActionStartBroadcast, {"broadcast 3"}},
      {DirectoryController::ActionSendFile, {"file sip:ann@example.com"}},
      {DirectoryController::ActionSendWebPage, {"web page sip:ann@example.com"}},
      {DirectoryController::ActionEditGroups, {"create 6001", "show 15000 0"}},
      {DirectoryController::ActionImportContacts, {"create 6014", "show 15001 0"}},
      {DirectoryController::ActionEdit,
       {"create 5877 ann", "show 15002 0", "create 5877 bob & co", "show 15003 0", "create 5877 cid", "show 15004 0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    c.performAction(k.type, three);
    EXPECT_EQ(k.lines, services.take());
  }
  // The package changes after the controller was made and still counts, so it is checked when the
  // action runs.
  setSamplePackage(ServicePackage::Calls);
  c.performAction(DirectoryController::ActionSendIM, three);
  EXPECT_THAT(services.take(), IsEmpty()) << "no instant messaging: nothing, and nothing shown";
}

TEST_F(DirectoryActions, DoubleClickFollowsThePreferenceAndThePackage) {
  DirectoryController& c = make(false);
  auto& misc = VRQ::Data::PreferencesManager::instance().getMiscPrefs();
  // Preference 1 sends a message and 0 calls. A call needs the Calls feature; without it the
  // double click falls back to messaging, and with SMS alone it does nothing.
  misc.setDoubleClickAction(1);
  c.activateContact(L"ann");
  EXPECT_THAT(services.take(), ElementsAre("im sip:ann@example.com"));
  misc.setDoubleClickAction(0);
  setSamplePackage(kAll, true, {{5, "Flash"}}, 5, 1);
  c.activateContact(L"bob & co");
  EXPECT_THAT(services.take(), ElementsAre("call 5550300 at 3 precedence 1"));
  setSamplePackage(ServicePackage::InstantMessaging);
  c.activateContact(L"ann");
  EXPECT_THAT(services.take(), ElementsAre("im sip:ann@example.com")) << "no soft phone";
  setSamplePackage(ServicePackage::Sms);
  c.activateContact(L"ann");
  EXPECT_THAT(services.take(), IsEmpty());
}

// While a pick takes them, the contacts activated go to it as the addresses
// they would be called at, whatever the double-click preference, and
// nothing is called or messaged; a pick that answers false is dropped for
// good, and that contact's own action follows.
TEST_F(DirectoryActions, APickTakesTheActivatedContactsUntilItEnds) {
  DirectoryController& c = make(false);
  // Messaging is chosen so that an activation the pick failed to take would show up as an "im"
  // line.
  VRQ::Data::PreferencesManager::instance().getMiscPrefs().setDoubleClickAction(1);
  std::vector<std::wstring> picked;
  bool taking = true;
  c.pickContactsFor([&](const std::wstring& address) {
    if (taking) picked.push_back(address);
    return taking;
  });
  c.activateContact(L"ann");
  c.setCurrentWorkingContacts(contacts({L"bob & co"}));
  // Goes through the working contacts rather than a nickname. Bob is handed over as 5550300, his
  // preferred mobile number after normalising.
  c.activateContacts();
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ann@example.com", L"5550300"}), picked);
  EXPECT_THAT(services.take(), IsEmpty());
  EXPECT_TRUE(c.isPicking());

  taking = false;
  c.activateContact(L"ann");
  EXPECT_THAT(services.take(), ElementsAre("im sip:ann@example.com"));
  EXPECT_FALSE(c.isPicking());
  // Willing again, but too late: the refusal above already removed the function, so the activation
  // sends a message and the list stays at two.
  taking = true;
  c.activateContact(L"ann");
  EXPECT_THAT(services.take(), ElementsAre("im sip:ann@example.com")) << "a pick dropped stays dropped";
  EXPECT_EQ(2u, picked.size());
}

TEST_F(DirectoryActions, SmsInstantPresenceAndAFailedChangeTellTheUser) {
  VRQTest::RecordingDirectoryController& c = make(false);
  VRQ::Data::PreferencesManager::instance().getSmsPrefs().setSenderDns({});
  services.smsWindowsLeft = false;
  c.sendSms(L"5550300");
  EXPECT_THAT(services.take(), ElementsAre("info SMS_WINDOW_TITLE PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG 0/10"));
  // Room for a single hand-over: ann is taken and bob is refused, which leaves cid out as well.
  c.presenceWindowsLeft = 1;
  c.performAction(DirectoryController::ActionGetInstantPresence, contacts({L"ann", L"bob & co", L"cid"}));
  EXPECT_THAT(c.presence, ElementsAre("ann")) << "the first refusal drops the rest";
  // Without a reason the general text is shown; a reason from the server takes its place under the
  // same title.
  c.onAddrBookChangeFailure();
  c.onAddrBookChangeFailure(L"409 Conflict");
  EXPECT_THAT(services.take(), ElementsAre("info DIRECTORY_SYNC_ERROR DIRECTORY_SYNC_ERROR_NOINFO_MSG 0/0",
                                           "info DIRECTORY_SYNC_ERROR 409 Conflict 0/0"));
}

// A package granting one sharing feature offers that entry and no other, in
// the context menu and in the task list alike.
TEST_F(DirectoryCommands, EachSharingEntryFollowsTheBitOfItsOwnFeature) {
  DirectoryController& c = make(false);
  for (const VRQ::samples::SharingBit& sharing : VRQ::samples::kSharingBits) {
    SCOPED_TRACE(sharing.entry);
    // Each pass replaces the package with one single bit, so nothing granted in an earlier pass
    // can add an entry. The same controller serves all passes, which works because the commands
    // are built from the current package.
    setSamplePackage(std::uint32_t{1} << sharing.bit);
    for (bool taskList : {false, true})
      EXPECT_THAT(VRQ::samples::offeredSharing(render(c.getPossibleCommands(contacts({L"bob & co"}), taskList))),
                  ElementsAre(sharing.entry));
  }
}

}  // namespace
