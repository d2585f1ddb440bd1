/*
 * Exercises the contact Directory, from its filters, limits, renames and groups to its presence
 * and its store file. The fixture tests start from the same four contacts in a directory that is
 * neither initialised nor given a store, and compare the notifications its handlers noted.
 * Presence enters by address and goes to the contacts at that address, while the service's list
 * enters whole and adds or drops contacts. The store tests open a second Directory on the same
 * file, so what it shows must have been on disk. Once a directory is initialised, the connection
 * state decides whether friends can be made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <kernel/thread.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqmisc/ProfilesManager.h"
#include "KilledWriter.h"
#include "OldProfile.h"

using testing::ElementsAre;
using VRQ::Data::ContactNotFoundException;
using VRQ::Data::Directory;
using VRQ::Data::DirectoryOperationException;
using VRQ::Data::TooManyContactsException;
using VRQ::Net::PresenceStatusInfo;

namespace {

Directory::Contact contact(const std::wstring& nickname, const std::wstring& group = L"", bool buddy = true,
                           bool favorite = false) {
  Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = L"sip:" + nickname + L"@example.com";
  c.group = group;
  c.buddy = buddy;
  c.favorite = favorite;
  return c;
}

// Keeps the order of the list, so the comparisons check the directory's sorting or the order asked
// for as well as the members.
std::vector<std::wstring> nicknames(const Directory::ContactList& contacts) {
  std::vector<std::wstring> out;
  for (const auto& c : contacts) out.push_back(c.nickname);
  return out;
}

// Notes each notification with the thread it came on.
struct Handlers : Directory::IDirectoryContactsHandler, Directory::IDirectoryGroupsHandler {
  // Contact and group notifications go into the same list, so a test sees their order relative to
  // each other, as in "groups" followed by "contacts".
  std::vector<std::string> seen;
  std::vector<std::thread::id> threads;
  void note(const char* what) {
    seen.push_back(what);
    threads.push_back(std::this_thread::get_id());
  }
  void onDirectoryContactsUpdated() override { note("contacts"); }
  void onDirectoryPresenceUpdated() override { note("presence"); }
  void onAddrBookChangeFailure() override { note("failure"); }
  void onDirectoryGroupsUpdated() override { note("groups"); }
};

// Notes the nicknames of each presence notification.
struct PresenceNicknamesTold : Directory::IDirectoryContactsHandler {
  // One inner list for each notification, so two contacts told together differ from two contacts
  // told one after the other.
  std::vector<std::vector<std::wstring>> changed;
  void onDirectoryContactsUpdated() override {}
  void onDirectoryPresenceUpdated() override {}
  void onContactsPresenceUpdated(const std::vector<std::wstring>& nicknames) override { changed.push_back(nicknames); }
  void onAddrBookChangeFailure() override {}
};

class DirectoryContactsTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_.addDirectoryContactsHandler(&handlers_);
    directory_.addDirectoryGroupsHandler(&handlers_);
    // Two friends, ann and cid, and two who are not, bob and dee. Ann and dee share the group
    // Work, cid is alone in Home, and bob has no group but is the one favorite. The counts and
    // limits in the tests below rest on this mix.
    for (const auto& c : {contact(L"ann", L"Work"), contact(L"bob", L"", false, true), contact(L"cid", L"Home"),
                          contact(L"dee", L"Work", false)})
      directory_.addContact(c);
    // Adding the four contacts told the handlers too. Emptying the list lets each test count from
    // nothing; threads is not emptied, so its indexes do not line up with those of seen.
    handlers_.seen.clear();
  }
  void TearDown() override {
    // handlers_ is declared after directory_ and so destroyed before it. It must be out of the
    // directory's lists by then.
    directory_.removeDirectoryContactsHandler(&handlers_);
    directory_.removeDirectoryGroupsHandler(&handlers_);
  }

  Directory directory_;
  Handlers handlers_;
};

TEST_F(DirectoryContactsTest, GroupFiltersChooseTheContacts) {
  // Group names are compared with their case: "Work" gives ann and dee, "work" gives nobody. The
  // results are in nickname order.
  struct Case {
    int type;
    std::wstring group;
    std::vector<std::wstring> expected;
  } cases[] = {
      {Directory::GroupFilter::AllContacts, L"", {L"ann", L"bob", L"cid", L"dee"}},
      {Directory::GroupFilter::Friends, L"", {L"ann", L"cid"}},
      {Directory::GroupFilter::NoGroup, L"", {L"bob"}},
      {Directory::GroupFilter::NamedGroup, L"Work", {L"ann", L"dee"}},
      {Directory::GroupFilter::NamedGroup, L"work", {}},
      {Directory::GroupFilter::Favorites, L"", {L"bob"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.expected, nicknames(directory_.getContacts(Directory::GroupFilter(c.type, c.group))));
  }
  EXPECT_EQ(4, directory_.getNumContacts());
  // No test step added these groups: they exist because contacts name them, and bob's empty group
  // is not listed as one.
  EXPECT_THAT(directory_.getGroups(), ElementsAre(L"Home", L"Work"));
}

TEST_F(DirectoryContactsTest, AMissingNicknameThrowsContactNotFound) {
  EXPECT_EQ(L"sip:ann@example.com", directory_.getContact(L"ann").primaryContact);
  // Nicknames are compared with their case, so "Ann" is a different and missing contact.
  EXPECT_THROW(directory_.getContact(L"Ann"), ContactNotFoundException);
  EXPECT_FALSE(directory_.contactExists(L"zed"));
  EXPECT_THROW(directory_.addContact(contact(L"ann")), DirectoryOperationException);
  // The first limit is for contacts, the second for friends. Four contacts fill the first, while
  // eve would be only the third friend of four, so the contact limit is what refuses her.
  directory_.setMaxContacts(4, 4);
  EXPECT_THROW(directory_.addContact(contact(L"eve")), TooManyContactsException);
  // Two friends of four contacts; one more friend is one too many.
  directory_.setMaxContacts(10, 2);
  EXPECT_THROW(directory_.addContact(contact(L"eve")), VRQ::Data::TooManyFriendsException);
  // With the friend limit reached, a contact who is no friend still fits. Making dee a friend
  // through a modification is held to the same limit as adding one.
  directory_.addContact(contact(L"fay", L"", false));
  Directory::Contact dee = directory_.getContact(L"dee");
  dee.buddy = true;
  EXPECT_THROW(directory_.modifyContact(L"dee", dee), VRQ::Data::TooManyFriendsException);
  // dee is a copy. The refused change must not have touched the directory's own record.
  EXPECT_FALSE(directory_.getContact(L"dee").buddy);
  directory_.setMaxContacts(10, 1);  // already over: unfriending stays possible
  Directory::Contact ann = directory_.getContact(L"ann");
  ann.buddy = false;
  directory_.modifyContact(L"ann", ann);
  EXPECT_FALSE(directory_.getContact(L"ann").buddy);
  // Two changes went through, fay's and ann's, and left one notification each. Nothing may remain
  // after them, since the refused calls must not tell anybody.
  handlers_.seen.erase(handlers_.seen.begin(), handlers_.seen.begin() + 2);  // fay, ann
  EXPECT_TRUE(handlers_.seen.empty());
}

// The batch look-up keeps an index of the nicknames: each change of the
// contacts must reach it, or it hands out a contact that is gone or old.
TEST_F(DirectoryContactsTest, ContactsByNicknameFollowEveryChangeOfTheContacts) {
  const auto found = [this](const std::vector<std::wstring>& asked) {
    return nicknames(directory_.getContacts(asked));
  };
  // The answer follows the order of the question. Unknown names are skipped without an exception,
  // unlike in getContact, and "Ann" does not match "ann".
  EXPECT_EQ(found({L"cid", L"zed", L"ann", L"Ann"}), (std::vector<std::wstring>{L"cid", L"ann"}));
  directory_.addContact(contact(L"eve"));
  EXPECT_EQ(found({L"eve"}), std::vector<std::wstring>{L"eve"}) << "added after the index was made";
  directory_.deleteContacts({L"ann"});
  EXPECT_TRUE(found({L"ann"}).empty());
  Directory::Contact bob = directory_.getContact(L"bob");
  // A rename has to take out the old key and put in the new one. With the old key left behind,
  // asking for both names would return the contact twice or find a stale entry.
  bob.nickname = L"bo";
  bob.city = L"Lyon";
  directory_.modifyContact(L"bob", bob);
  EXPECT_EQ(found({L"bob", L"bo"}), std::vector<std::wstring>{L"bo"});
  EXPECT_EQ(L"Lyon", directory_.getContacts({L"bo"}).front().city);
  // Presence arrives by address, not by nickname, yet the nickname look-up must show it too.
  directory_.onContactPresenceChanged(L"sip:cid@example.com",
                                      PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_));
  EXPECT_EQ(PresenceStatusInfo::Note_Busy_, directory_.getContacts({L"cid"}).front().getSummaryPresNote());
  // The reduced copies follow the same rules as the full ones: zed is skipped and the order asked
  // for is kept. They carry nickname, address and presence, but not bo's city Lyon.
  const Directory::ContactList lean = directory_.getContactsPresence({L"zed", L"cid", L"bo"});
  EXPECT_EQ((std::vector<std::wstring>{L"cid", L"bo"}), nicknames(lean)) << "the same look-up";
  EXPECT_EQ(PresenceStatusInfo::Note_Busy_, lean.front().getSummaryPresNote());
  EXPECT_EQ(directory_.getContact(L"cid").primaryContact, lean.front().primaryContact);
  EXPECT_EQ(L"", lean.back().city) << "what no presence listener reads is left out";
  directory_.clearContacts();
  EXPECT_TRUE(found({L"bo", L"cid", L"eve"}).empty());
}

TEST_F(DirectoryContactsTest, ModifyingIsAllOrNothingAndMayRename) {
  Directory::Contact ann = directory_.getContact(L"ann");
  ann.nickname = L"anna";
  ann.trusted = true;
  Directory::Contact bob = directory_.getContact(L"bob");
  // Allowed without signing in, because this directory was not initialised.
  bob.buddy = true;
  // Each pair holds the nickname the contact has now and the whole record that replaces it. The
  // rename to anna shows why the old name has to travel separately.
  directory_.modifyContacts({{L"ann", ann}, {L"bob", bob}});
  EXPECT_THAT(handlers_.seen, ElementsAre("contacts")) << "one notification for the whole change";
  EXPECT_TRUE(directory_.getContact(L"anna").trusted);
  EXPECT_FALSE(directory_.contactExists(L"ann"));
  EXPECT_TRUE(directory_.getContact(L"bob").buddy);

  // A pair that cannot be applied leaves every contact as it was.
  Directory::Contact cid = directory_.getContact(L"cid");
  // This valid change stands first in both batches below. If the pairs were applied one by one, it
  // would remain after the second pair failed.
  cid.trusted = true;
  Directory::Contact clash = directory_.getContact(L"dee");
  // A rename onto a nickname that another contact holds is refused, as bob would otherwise be
  // overwritten or doubled.
  clash.nickname = L"bob";
  for (const auto& changes : {std::vector<std::pair<std::wstring, Directory::Contact>>{{L"cid", cid}, {L"zed", cid}},
                              std::vector<std::pair<std::wstring, Directory::Contact>>{{L"cid", cid}, {L"dee", clash}}})
    EXPECT_THROW(directory_.modifyContacts(changes), DirectoryOperationException);
  EXPECT_FALSE(directory_.getContact(L"cid").trusted);
  EXPECT_TRUE(directory_.contactExists(L"dee"));
  // The one entry is from the first, successful call. The two refused batches added none.
  EXPECT_EQ(1u, handlers_.seen.size());

  // Folding is kept without a notification.
  directory_.modifyContactCollapsedState(L"cid", true);
  EXPECT_TRUE(directory_.getContact(L"cid").collapsed);
  EXPECT_EQ(1u, handlers_.seen.size());
}

TEST_F(DirectoryContactsTest, DeletingSkipsUnknownNicknamesAndTellsOnce) {
  // The unknown zed does not stop the deletion of cid behind it, and two deleted contacts make one
  // notification.
  directory_.deleteContacts({L"ann", L"zed", L"cid"});
  EXPECT_THAT(nicknames(directory_.getContacts()), ElementsAre(L"bob", L"dee"));
  EXPECT_THAT(handlers_.seen, ElementsAre("contacts"));
  directory_.deleteContacts({L"zed"});
  EXPECT_EQ(1u, handlers_.seen.size()) << "nothing changed, nothing told";
}

TEST_F(DirectoryContactsTest, GroupsAreAddedRenamedAndDeletedWithTheirContacts) {
  EXPECT_TRUE(directory_.addGroup(L"Family"));
  // Work exists through its contacts although nobody added it, so adding it is refused as a
  // duplicate.
  EXPECT_FALSE(directory_.addGroup(L"Work"));
  EXPECT_FALSE(directory_.addGroup(L""));
  EXPECT_TRUE(directory_.renameGroup(L"Work", L"Office"));
  // Renaming onto an existing group is refused, so two groups are not merged by accident.
  EXPECT_FALSE(directory_.renameGroup(L"Office", L"Home"));
  EXPECT_EQ(L"Office", directory_.getContact(L"dee").group);
  EXPECT_TRUE(directory_.deleteGroup(L"Office"));
  // Deleting a group does not delete its contacts. They stay with an empty group.
  EXPECT_TRUE(directory_.getContact(L"ann").group.empty());
  EXPECT_THAT(directory_.getGroups(), ElementsAre(L"Family", L"Home"));
  // Adding Family gives the first "groups". Renaming Work and deleting Office each give "groups"
  // and then "contacts", because the contacts' group field changed as well. The three refused
  // calls leave no trace.
  EXPECT_THAT(handlers_.seen, ElementsAre("groups", "groups", "contacts", "groups", "contacts"));
}

TEST_F(DirectoryContactsTest, PresenceReachesEveryContactOfTheAddressOnce) {
  Directory::Contact twin = contact(L"ann2");
  // The same address as ann's, written differently in scheme and name. Addresses are compared
  // without regard to case, unlike nicknames.
  twin.primaryContact = L"SIP:ANN@example.com";
  directory_.addContact(twin);
  handlers_.seen.clear();

  const PresenceStatusInfo busy(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_);
  directory_.onContactPresenceChanged(L"sip:ann@example.com", busy);
  directory_.onContactPresenceChanged(L"sip:ann@example.com", busy);
  directory_.onContactPresenceChanged(L"sip:nobody@example.com", busy);
  // Three notices, one notification: the first changes both contacts at the address, the second
  // repeats what they show, and the third matches no contact.
  EXPECT_THAT(handlers_.seen, ElementsAre("presence"));
  EXPECT_EQ(PresenceStatusInfo::Connected, directory_.getContact(L"ann").getSummaryPresState());
  EXPECT_EQ(PresenceStatusInfo::Note_Busy_, directory_.getContact(L"ann2").getSummaryPresNote());
  EXPECT_EQ(PresenceStatusInfo::Unknown, directory_.getContact(L"bob").getSummaryPresState());

  // A record handed in does not set presence: the address does.
  Directory::Contact moved = directory_.getContact(L"bob");
  // Bob now shares an address with ann, who is shown as busy. His presence is still Unknown: it is
  // not taken from the record handed in, nor from the other contact at the address.
  moved.primaryContact = L"sip:ANN@example.com";
  moved.summaryPresence = PresenceStatusInfo(PresenceStatusInfo::Active, L"made up");
  directory_.modifyContact(L"bob", moved);
  EXPECT_EQ(L"made up", moved.getSummaryPresNote());
  EXPECT_EQ(PresenceStatusInfo::Unknown, directory_.getContact(L"bob").getSummaryPresState())
      << "the presence store knows nothing of the address in this test";
  Directory::Contact kept = directory_.getContact(L"ann");
  kept.trusted = true;
  // The address stays the same here, so the empty presence in the record must not wipe out the
  // Busy the directory already has.
  kept.summaryPresence = PresenceStatusInfo();
  directory_.modifyContact(L"ann", kept);
  EXPECT_EQ(PresenceStatusInfo::Note_Busy_, directory_.getContact(L"ann").getSummaryPresNote());
  // Drops the two "contacts" entries of the modifications, so that the list again holds just the
  // "presence" from above. The reset then adds the second one.
  handlers_.seen.erase(handlers_.seen.end() - 2, handlers_.seen.end());

  directory_.resetPresence();
  EXPECT_EQ(PresenceStatusInfo::Unknown, directory_.getContact(L"ann").getSummaryPresState());
  EXPECT_THAT(handlers_.seen, ElementsAre("presence", "presence"));
  // threads still holds the entries from SetUp, so the last one is the one to look at.
  EXPECT_EQ(std::this_thread::get_id(), handlers_.threads.back()) << "told on the delivering thread";
}

// Presence finds the contacts at an address as they are now: after a
// contact moves to the address, after one is deleted, after the list is
// emptied and filled again; and it tells which contacts it changed.
TEST_F(DirectoryContactsTest, PresenceFollowsTheAddressesAsContactsChange) {
  // The five expected outcomes are compared at the end, in one list. Busy and Away take turns
  // because a status the contact already shows is not told again, which would hide whether the
  // address was found.
  PresenceNicknamesTold told;
  directory_.addDirectoryContactsHandler(&told);
  const PresenceStatusInfo busy(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_);
  const PresenceStatusInfo away(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Away_);
  directory_.onContactPresenceChanged(L"SIP:Ann@Example.com", busy);
  Directory::Contact moved = directory_.getContact(L"bob");
  moved.primaryContact = L"sip:ann@example.com";
  // From here two contacts are at ann's address, so the next notice names both.
  directory_.modifyContact(L"bob", moved);
  directory_.onContactPresenceChanged(L"sip:ann@example.com", away);
  directory_.deleteContacts({L"ann"});
  directory_.onContactPresenceChanged(L"sip:ann@example.com", busy);
  // Bob's former address. He left it, so this notice finds nobody and adds no entry to the list.
  directory_.onContactPresenceChanged(L"sip:bob@example.com", away);
  directory_.clearContacts();
  // The new ann must be found through a new entry for the address. An index that kept its entries
  // over clearContacts would miss her or point at the old one.
  directory_.addContact(contact(L"ann"));
  directory_.onContactPresenceChanged(L"sip:ann@example.com", away);
  directory_.removeDirectoryContactsHandler(&told);
  EXPECT_EQ(told.changed, (std::vector<std::vector<std::wstring>>{
                              {L"ann"}, {L"ann", L"bob"}, {L"bob"}, {L"ann"}}));
  EXPECT_EQ(PresenceStatusInfo::Note_Away_, directory_.getContact(L"ann").getSummaryPresNote());
}

// The notices of one delivery reach the directory's handlers once, naming
// each contact they changed once (in the order of the notices), and leave
// out what is not news; the contacts show the last notice of their address.
TEST_F(DirectoryContactsTest, ABatchOfNoticesIsToldOnceWithEachChangedContactOnce) {
  PresenceNicknamesTold told;
  Directory::Contact twin = contact(L"ann2");
  twin.primaryContact = L"sip:ANN@example.com";
  directory_.addContact(twin);
  directory_.addDirectoryContactsHandler(&told);
  VRQ::Data::PresenceSubscriptionManager store;
  // The directory listens to a store of its own here, so that a whole delivery passes through it
  // and not single notices. The store is local, so the link is cut before the test ends.
  store.contactPresenceListeners_.add(&directory_);
  const auto notice = [](const std::wstring& address, int state, const std::wstring& note) {
    VRQ::Net::ServicePackages::PresenceChange change;
    change.address = address;
    // The status is set for one device, and the contact's summary is what the assertions read.
    change.devices[0] = PresenceStatusInfo(state, note);
    return change;
  };
  const int connected = PresenceStatusInfo::Connected;
  // Makes cid busy beforehand, so that his notice in the batch below is a repetition. The two
  // lists are then emptied, so this preparation is not counted.
  store.onPresenceChanges({notice(L"sip:cid@example.com", connected, PresenceStatusInfo::Note_Busy_)});
  told.changed.clear();
  handlers_.seen.clear();

  store.onPresenceChanges({notice(L"sip:ann@example.com", connected, PresenceStatusInfo::Note_Busy_),
                           notice(L"sip:nobody@example.com", connected, PresenceStatusInfo::Note_Busy_),
                           notice(L"sip:cid@example.com", connected, PresenceStatusInfo::Note_Busy_),
                           notice(L"sip:bob@example.com", connected, PresenceStatusInfo::Note_Busy_),
                           notice(L"sip:ann@example.com", connected, PresenceStatusInfo::Note_Away_)});
  // Ann has two notices but appears once, at the place of her first, together with ann2 at the
  // same address. Nobody has no contact and cid has no news, so bob comes next.
  EXPECT_EQ(told.changed, (std::vector<std::vector<std::wstring>>{{L"ann", L"ann2", L"bob"}}))
      << "cid's notice repeats what it showed";
  EXPECT_THAT(handlers_.seen, ElementsAre("presence"));
  // The last notice wins: ann was Busy and then Away within the same delivery.
  EXPECT_EQ(PresenceStatusInfo::Note_Away_, directory_.getContact(L"ann").getSummaryPresNote());
  EXPECT_EQ(PresenceStatusInfo::Note_Away_, directory_.getContact(L"ann2").getSummaryPresNote());
  EXPECT_EQ(PresenceStatusInfo::Note_Busy_, directory_.getContact(L"bob").getSummaryPresNote());

  // A delivery with no news tells nobody.
  store.onPresenceChanges({notice(L"sip:bob@example.com", connected, PresenceStatusInfo::Note_Busy_)});
  // Still the one entry of the batch before: no empty list was told.
  EXPECT_EQ(1u, told.changed.size());
  store.contactPresenceListeners_.remove(&directory_);
  directory_.removeDirectoryContactsHandler(&told);
}

TEST_F(DirectoryContactsTest, TheServiceListAddsFriendsAndDropsWhatItNoLongerHolds) {
  using Entry = VRQ::Net::XCAPTypes::ListEntry;
  // Four cases in one list: a known address, a new one with a name, one without a name, and one
  // whose name is taken by then. They give ann unchanged, "Xu Li", "yo" from the address, and "Xu
  // Li (2)".
  directory_.onContactListReceived({Entry{L"sip:ann@example.com", L"Ann A", L""},
                                    Entry{L"sip:xu@example.com", L"Xu Li", L""},
                                    Entry{L"sip:yo@example.com", L"", L""},
                                    Entry{L"sip:other@example.com", L"Xu Li", L""}});
  EXPECT_THAT(handlers_.seen, ElementsAre("contacts"));
  EXPECT_TRUE(directory_.contactExists(L"ann")) << "a known address keeps its contact";
  EXPECT_FALSE(directory_.contactExists(L"Ann A"));
  const Directory::Contact xu = directory_.getContact(L"Xu Li");
  EXPECT_TRUE(xu.buddy);
  // The display name is split at the space into first and last name.
  EXPECT_EQ(L"Xu", xu.firstName);
  EXPECT_EQ(L"Li", xu.lastName);
  EXPECT_EQ(L"sip:other@example.com", directory_.getContact(L"Xu Li (2)").primaryContact);
  EXPECT_EQ(L"sip:yo@example.com", directory_.getContact(L"yo").primaryContact);

  // "yo" and "Xu Li (2)" came from the service and are missing now, so they go. Ann is missing too
  // but was the user's own contact before the first list named her address, so she stays.
  directory_.onContactListReceived({Entry{L"sip:xu@example.com", L"Xu Li", L""}});
  EXPECT_THAT(nicknames(directory_.getContacts()), ElementsAre(L"Xu Li", L"ann", L"bob", L"cid", L"dee"))
      << "the service's contacts it dropped go, the user's own stay";
  EXPECT_THAT(handlers_.seen, ElementsAre("contacts", "contacts"));

  // The address in capitals is the known one. Taken for a new one, it would drop the contact and
  // add another, with a notification.
  directory_.onContactListReceived({Entry{L"sip:XU@example.com", L"Xu Li", L""}});
  EXPECT_THAT(handlers_.seen, ElementsAre("contacts", "contacts")) << "the same list again changes nothing";
}

// The contacts a service list adds are found by their address whatever its
// case, in the list's own delivery and after: an address in capitals and
// one in lower case, looked up while the list is taken in, by its presence,
// and once the index is made again from every contact.
TEST_F(DirectoryContactsTest, ContactsTheServiceListAddsAreFoundByTheirAddressInAnyCase) {
  using Entry = VRQ::Net::XCAPTypes::ListEntry;
  PresenceNicknamesTold told;
  directory_.addDirectoryContactsHandler(&told);
  const PresenceStatusInfo busy(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_);
  directory_.onContactPresenceChanged(L"sip:ann@example.com", busy);  // the index is made
  // Zoe and Zoe Two differ in the case of the address alone. The second entry has to find the
  // contact that the first one added moments before, so each addition must reach the index while
  // the list is still being taken in.
  directory_.onContactListReceived({Entry{L"sip:Zoe@Example.com", L"Zoe", L""},
                                    Entry{L"sip:ZOE@example.com", L"Zoe Two", L""},
                                    Entry{L"sip:yan@example.com", L"Yan", L""}});
  EXPECT_THAT(nicknames(directory_.getContacts()), ElementsAre(L"Yan", L"Zoe", L"ann", L"bob", L"cid", L"dee"))
      << "the second entry's address, in another case, is the first one's";
  directory_.onContactPresenceChanged(L"sip:zoe@example.com", busy);
  directory_.onContactPresenceChanged(L"SIP:YAN@EXAMPLE.COM", busy);
  directory_.deleteContacts({L"dee"});  // the index is made again at the next look-up
  const PresenceStatusInfo away(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Away_);
  // Away and not Busy, because Busy would be no news after the notices above and would leave no
  // entry even if the look-up worked.
  directory_.onContactPresenceChanged(L"sip:ZOE@example.COM", away);
  directory_.onContactPresenceChanged(L"sip:yan@example.com", away);
  directory_.removeDirectoryContactsHandler(&told);
  EXPECT_EQ(told.changed, (std::vector<std::vector<std::wstring>>{{L"ann"}, {L"Zoe"}, {L"Yan"}, {L"Zoe"}, {L"Yan"}}));
  EXPECT_EQ(PresenceStatusInfo::Note_Away_, directory_.getContact(L"Zoe").getSummaryPresNote());
}

TEST(DirectoryStore, ContactsGroupsAndFlagsOutliveTheRunButPresenceDoesNot) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("Directory/Contacts/contacts.db");
  using Entry = VRQ::Net::XCAPTypes::ListEntry;
  {
    Directory first;
    first.useStore(VRQ::fromUtf8(file));
    first.onContactListReceived({Entry{L"sip:xu@example.com", L"Xu Li", L""}});
    // The nickname has a letter outside ASCII and an ampersand, so the way to the file and back
    // has to keep both.
    Directory::Contact mine = contact(L"Zoë & co", L"Work", false, true);
    mine.mobile = L"555 0300";
    mine.preferredPhoneType = Directory::MobilePhone;
    first.addContact(mine);
    first.addGroup(L"Family");
    // Folding tells no handler but is stored all the same.
    first.modifyContactCollapsedState(L"Xu Li", true);
    first.onContactPresenceChanged(L"sip:xu@example.com",
                                   PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_));
  }
  struct stat info {};
  ASSERT_EQ(0, ::stat(file.c_str(), &info));
  // The mask leaves the permission bits. 0600 is reading and writing for the owner and nothing for
  // group or others.
  EXPECT_EQ(0600u, info.st_mode & 0777u) << "the user's alone";

  Directory second;
  // The first directory was destroyed at the end of its block, so all that is seen from here was
  // read from the file.
  second.useStore(VRQ::fromUtf8(file));
  EXPECT_THAT(nicknames(second.getContacts()), ElementsAre(L"Xu Li", L"Zoë & co"));
  const Directory::Contact xu = second.getContact(L"Xu Li");
  EXPECT_TRUE(xu.buddy);
  EXPECT_TRUE(xu.collapsed);
  // The status was Busy when the first run ended. Stored presence would be out of date at the next
  // start, so it begins as Unknown.
  EXPECT_EQ(PresenceStatusInfo::Unknown, xu.getSummaryPresState());
  const Directory::Contact mine = second.getContact(L"Zoë & co");
  EXPECT_EQ(L"555 0300", mine.getPreferredPhone());
  EXPECT_TRUE(mine.favorite);
  // Work comes from a contact and Family from addGroup. An empty group has no contact to bring it
  // back, so it must be stored by itself.
  EXPECT_THAT(second.getGroups(), ElementsAre(L"Family", L"Work"));

  // The service's contacts are still known as the service's.
  second.onContactListReceived({});
  // An empty list drops the service's contacts and leaves the user's own. Without the stored
  // origin, Xu Li would count as the user's own after a restart and stay for good.
  EXPECT_THAT(nicknames(second.getContacts()), ElementsAre(L"Zoë & co"));
}

TEST(DirectoryStore, EveryStoredFieldOutlivesTheRun) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("contacts.db");
  // The text fields get values that differ from one another, apart from nickname and first name,
  // so two columns read in the wrong order show up in the comparison. A new field of Contact
  // belongs here as well.
  Directory::Contact full = contact(L"Ann", L"Work", true, true);
  full.firstName = L"Ann";
  full.lastName = L"Lee";
  full.emailAddress = L"ann@example.com";
  full.businessPhoneNumber = L"1";
  full.homePhoneNumber = L"2";
  full.mobile = L"3";
  full.pager = L"4";
  full.fax = L"5";
  full.extension = L"6";
  full.homeAddress = L"1 High St";
  full.city = L"Ørsted";
  full.state = L"ST";
  full.zip = L"12345";
  full.notes = L"met at the fair";
  full.webAddress = L"https://example.com/ann";
  full.photoURL = L"https://example.com/ann.png";
  full.localPhotoPath = L"/cache/ann.png";
  full.ringSoundPath = L"/sounds/ann.wav";
  full.preferredPhoneType = Directory::PagerPhone;
  full.flagged = true;
  full.trusted = true;
  full.notWatched = true;
  full.collapsed = true;
  full.entryID = L"cn=ann";
  // The largest unsigned 64-bit value, which is beyond the signed integers SQLite stores. The way
  // to the file and back must neither clip it nor turn it into another number.
  full.timestamp = 18446744073709551615ull;
  {
    Directory first;
    first.useStore(VRQ::fromUtf8(file));
    first.addContact(full);
  }
  Directory second;
  second.useStore(VRQ::fromUtf8(file));
  // Compares the whole records, so the test relies on operator== covering the fields set above.
  EXPECT_TRUE(second.getContact(L"Ann") == full);
}

// A contact edit reaches the store whole: a run killed at any moment while
// it saves edit after edit keeps each contact as one edit left it, every
// field of the same edit, never a value cut short or fields of two edits.
TEST(DirectoryStore, AnEditKilledWhileItIsStoredKeepsTheOldContactOrTheNewOneWhole) {
  // Puts the number of the round into several fields, so a record mixed from two edits equals
  // neither. The notes change in length too: round 7 has 207 letters and then "7", round 8 has 208
  // and "8".
  auto edited = [](int round) {
    Directory::Contact c = contact(L"ana");
    const std::wstring n = std::to_wstring(round);
    c.firstName = L"Ana " + n;
    c.emailAddress = L"ana.edwards." + n + L"@example.com";
    c.notes = std::wstring(200 + round % 50, L'x') + n;
    return c;
  };
  // An early, a middle and a late moment, each with a fresh folder, so that one run's file does
  // not affect the next.
  for (const int killAfter : {1, 5, 20}) {
    SCOPED_TRACE(killAfter);
    VRQTest::ScratchFolder folder;
    const std::string file = folder.file("contacts.db");
    {
      Directory first;
      first.useStore(VRQ::fromUtf8(file));
      // Round 0 is stored before the killed writer starts, so there is a contact to modify and an
      // old state to fall back on.
      first.addContact(edited(0));
    }
    std::unique_ptr<Directory> childDirectory;
    std::string error;
    const int reported = VRQTest::killWriterAfter(
        killAfter,
        [&](int round) {
          // Opened on the first round inside the writer, not out here, so that the database
          // connection belongs to the process that writes. SQLite connections must not be carried
          // from one process into another.
          if (!childDirectory) {
            childDirectory = std::make_unique<Directory>();
            childDirectory->useStore(VRQ::fromUtf8(file));
          }
          childDirectory->modifyContact(L"ana", edited(round));
          return 0;
        },
        error);
    // Fewer rounds than asked for would mean that the writer failed by itself, and then the check
    // below would prove nothing.
    ASSERT_GE(reported, killAfter) << error;

    Directory after;
    // Opening the file is part of the test: the store has to recover from a write that was cut
    // off.
    after.useStore(VRQ::fromUtf8(file));
    ASSERT_TRUE(after.contactExists(L"ana"));
    const Directory::Contact kept = after.getContact(L"ana");
    // The edit the child said it had stored, or the one it was storing.
    const bool whole = kept == edited(reported) || kept == edited(reported + 1);
    // With 5 reported, the file may hold edit 5 or edit 6: the kill can come after an edit was
    // committed but before it was reported. Anything else is a lost edit or a broken one.
    EXPECT_TRUE(whole) << VRQ::toUtf8(kept.firstName) << " / " << VRQ::toUtf8(kept.emailAddress) << " after "
                       << reported;
  }
}

// A store written before the contacts had a table of their own.
TEST(DirectoryStore, AStoreOfThePreviousSchemaKeepsItsContacts) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("contacts.db");
  // The older form keeps one row for each field in the prefs table, under "contact:" and the
  // nickname. A contact therefore has to be put together from several rows, and fields without a
  // row stay at their defaults.
  ASSERT_TRUE(
      VRQTest::writeOldProfile(file, 2,
                               "INSERT INTO prefs VALUES ('contact:Zoë', 'primaryContact', 'sip:zoe@example.com');"
                               "INSERT INTO prefs VALUES ('contact:Zoë', 'mobile', '555 0300');"
                               "INSERT INTO prefs VALUES ('contact:Zoë', 'buddy', '1');"
                               "INSERT INTO prefs VALUES ('contact:Zoë', 'preferredPhoneType', '3');"
                               "INSERT INTO prefs VALUES ('contact:Xu', 'primaryContact', 'sip:xu@example.com');"
                               "INSERT INTO prefs VALUES ('contact:Xu', 'fromService', '1');"
                               "INSERT INTO prefs VALUES ('groups', 'Family', '');"));

  Directory directory;
  directory.useStore(VRQ::fromUtf8(file));
  EXPECT_THAT(nicknames(directory.getContacts()), ElementsAre(L"Xu", L"Zoë"));
  const Directory::Contact zoe = directory.getContact(L"Zoë");
  EXPECT_TRUE(zoe.buddy);
  // Type 3 chooses the mobile number, so the stored type must come over as a number along with the
  // number it points to.
  EXPECT_EQ(L"555 0300", zoe.getPreferredPhone());
  EXPECT_THAT(directory.getGroups(), ElementsAre(L"Family"));
  // The old fromService row has to come over too. The empty list then removes Xu and keeps Zoë,
  // who had no such row.
  directory.onContactListReceived({});
  EXPECT_THAT(nicknames(directory.getContacts()), ElementsAre(L"Zoë")) << "Xu was still the service's";

  Directory again;
  // This opening finds a file that was already converted. It must neither convert it a second time
  // nor bring Xu back from the old rows.
  again.useStore(VRQ::fromUtf8(file));
  EXPECT_THAT(nicknames(again.getContacts()), ElementsAre(L"Zoë")) << "kept in the new form";
}

TEST(DirectoryBatch, AddsAllOrNothingWithTheExceptionOfItsCause) {
  using VRQ::Data::ConnectionManager;
  // One value for each kind of exception, and Added when nothing was thrown, so the table can name
  // the expected cause.
  enum Outcome { Added, Operation, SignIn, Contacts, Friends };
  struct Case {
    int maxContacts;
    int maxFriends;
    bool signedIn;
    std::vector<std::pair<std::wstring, bool>> batch;  // nickname, friend
    Outcome outcome;
  };
  // Four contacts are there, ann and cid friends.
  const Case cases[] = {
      {6, 10, true, {{L"eve", false}, {L"fay", false}}, Added},  // up to the limit
      {6, 10, true, {{L"eve", false}, {L"fay", false}, {L"gus", false}}, Contacts},
      {10, 4, true, {{L"eve", true}, {L"fay", true}}, Added},
      {10, 3, true, {{L"eve", true}, {L"fay", true}}, Friends},
      {10, 2, true, {{L"eve", false}}, Added},  // friends at their limit, a plain contact still fits
      {10, 10, false, {{L"eve", true}}, SignIn},
      {10, 10, false, {{L"eve", false}}, Added},
      {5, 10, false, {{L"eve", true}, {L"fay", false}}, SignIn},
      {10, 10, true, {{L"eve", false}, {L"eve", false}}, Operation},
      {10, 10, true, {{L"eve", false}, {L"ann", false}}, Operation},
      {10, 10, true, {{L"", false}}, Operation},
  };
  // Limits count what is there plus the whole batch: with 6 allowed, 4 and 2 fit and a third is
  // refused; with 3 friends allowed, 2 and 2 are too many. In the row with 5 contacts allowed, eve
  // and fay would break the limit as well, but the sign-in is what gets reported. The last three
  // rows are a nickname twice in one batch, one already in the directory, and an empty one.
  for (const Case& c : cases) {
    // The position of the case in the table, from 0, since the cases have no names.
    const std::string label = std::to_string(&c - cases);
    Directory directory;
    directory.initInstance();
    directory.useStore(L"");
    directory.clearContacts();
    // The directory is active by now, so it must be signed in before ann and cid can be added as
    // friends.
    directory.onConnectionStateChanged(ConnectionManager::Connected);
    for (const auto& c0 : {contact(L"ann"), contact(L"bob", L"", false), contact(L"cid"), contact(L"dee", L"", false)})
      directory.addContact(c0);
    // Set after the four contacts are in, so that the limits apply to the batch alone.
    directory.setMaxContacts(c.maxContacts, c.maxFriends);
    // Signing out comes last of the preparations. Earlier it would already refuse ann and cid.
    if (!c.signedIn) directory.onConnectionStateChanged(ConnectionManager::Disconnected);
    Directory::ContactList batch;
    for (const auto& entry : c.batch) batch.push_back(contact(entry.first, L"", entry.second));
    Handlers handlers;
    directory.addDirectoryContactsHandler(&handlers);
    Outcome outcome = Added;
    // Handlers are tried in order, so DirectoryOperationException, the general one, stands last
    // and cannot take the place of a more precise cause.
    try {
      directory.addContacts(batch);
    } catch (const VRQ::Data::SetAsFriendWhenNotLoggedInException&) {
      outcome = SignIn;
    } catch (const TooManyContactsException&) {
      outcome = Contacts;
    } catch (const VRQ::Data::TooManyFriendsException&) {
      outcome = Friends;
    } catch (const DirectoryOperationException&) {
      outcome = Operation;
    }
    directory.removeDirectoryContactsHandler(&handlers);
    EXPECT_EQ(c.outcome, outcome) << label;
    if (outcome == Added) {
      EXPECT_EQ(4 + static_cast<int>(batch.size()), directory.getNumContacts()) << label;
      EXPECT_THAT(handlers.seen, ElementsAre("contacts")) << label << ": told once";
    } else {
      // In several rows a valid contact stands before the one that fails, as eve before the second
      // eve, so a count of 4 shows that the batch was checked before anything was added.
      EXPECT_EQ(4, directory.getNumContacts()) << label << ": nothing added";
      EXPECT_TRUE(handlers.seen.empty()) << label;
    }
    directory.exitInstance();
  }
}

TEST(DirectoryBatch, AFriendIsMadeOnlyWhileSignedInOnceTheDirectoryIsActive) {
  using VRQ::Data::ConnectionManager;
  Directory directory;
  directory.addContact(contact(L"ann"));  // not active: nothing to sign in to
  directory.addContact(contact(L"bob", L"", false));
  directory.initInstance();
  directory.useStore(L"");
  directory.onConnectionStateChanged(ConnectionManager::Disconnected);
  Directory::Contact bob = directory.getContact(L"bob");
  bob.buddy = true;
  // Turning a contact into a friend needs the connection just as adding a friend does.
  EXPECT_THROW(directory.modifyContact(L"bob", bob), VRQ::Data::SetAsFriendWhenNotLoggedInException);
  Directory::Contact ann = directory.getContact(L"ann");
  ann.mobile = L"555";
  directory.modifyContact(L"ann", ann);  // a friend already: other changes pass
  // Ending a friendship while signed out passes. It is becoming a friend that the rule is about,
  // not being one.
  ann.buddy = false;
  directory.modifyContact(L"ann", ann);
  directory.onConnectionStateChanged(ConnectionManager::Connected);
  // The same record as the one refused above. The connection state is all that changed.
  directory.modifyContact(L"bob", bob);
  EXPECT_TRUE(directory.getContact(L"bob").buddy);
  try {
    // Nothing else about this record is wrong, as the line above the try stored it under its
    // nickname a moment ago.
    bob.nickname = L"";
    directory.modifyContact(L"bob", bob);
    ADD_FAILURE() << "an empty nickname";
  } catch (const DirectoryOperationException& error) {
    EXPECT_STRNE("", error.what()) << "the message names its cause";
  }
  directory.exitInstance();
}

TEST(DirectoryBatch, ABatchIsKeptInOneGo) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("contacts.db");
  {
    Directory directory;
    directory.useStore(VRQ::fromUtf8(file));
    directory.addContacts({contact(L"ann"), contact(L"bob", L"Work", false)});
    // Cid is valid and stands before the duplicate ann. If contacts were written one by one, cid
    // would be in the file by the time ann fails.
    EXPECT_THROW(directory.addContacts({contact(L"cid"), contact(L"ann")}), DirectoryOperationException);
  }
  Directory again;
  again.useStore(VRQ::fromUtf8(file));
  // Read by a new directory, so this covers the file and not just the memory of the first one.
  EXPECT_THAT(nicknames(again.getContacts()), ElementsAre(L"ann", L"bob"));
}

TEST(DirectoryStore, ADamagedStoreStartsEmptyAndIsReplaced) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("contacts.db");
  // The stream is a temporary and closes at the end of this statement, so the text is in the file
  // before the directory opens it.
  std::ofstream(file) << "not a database at all, not at all";
  Directory directory;
  directory.useStore(VRQ::fromUtf8(file));
  // The damage is not passed on as an exception. The directory starts without contacts and can be
  // used at once.
  EXPECT_EQ(0, directory.getNumContacts());
  directory.addContact(contact(L"ann"));
  Directory again;
  // Shows that the file itself was replaced: had the first directory gone on in memory alone, ann
  // would be missing here.
  again.useStore(VRQ::fromUtf8(file));
  EXPECT_TRUE(again.contactExists(L"ann"));
}

TEST(DirectoryStore, TheProfileKeepsItsContactsUntilItsPrivateDataIsCleared) {
  VRQTest::ScratchFolder folder;
  VRQ::Data::ProfilesManager& profiles = VRQ::Data::ProfilesManager::instance();
  profiles.setProfilesFolder(VRQ::fromUtf8(folder.path()) + L"/");
  profiles.addProfile(L"Default");
  // Makes Default the current profile, so that the path below lies in the scratch folder. It must
  // be done before initInstance, as no test step names the store to the directory itself.
  profiles.beginProfileChange(L"Default");
  profiles.endProfileChange();
  const std::string store = VRQ::toUtf8(profiles.getCurrentProfileDataPath()) + "Directory/Contacts/contacts.db";
  {
    Directory first;
    // No useStore here: the directory finds its store through the current profile.
    first.initInstance();
    first.addContact(contact(L"ann", L"", false));  // signed out: not a friend
    first.exitInstance();
  }
  struct stat info {};
  // stat returns 0 for a file that exists, so the contact has already created the store.
  EXPECT_EQ(0, ::stat(store.c_str(), &info));

  Directory second;
  Handlers handlers;
  second.addDirectoryContactsHandler(&handlers);
  second.initInstance();
  EXPECT_TRUE(second.contactExists(L"ann"));
  // Drops whatever starting the directory may have told, so that the clearing is counted alone.
  handlers.seen.clear();
  second.clearLocalContacts();
  EXPECT_EQ(0, second.getNumContacts());
  EXPECT_THAT(handlers.seen, ElementsAre("contacts"));
  // The file must go too and not merely lose its rows, so nothing of the contacts is left on disk.
  EXPECT_NE(0, ::stat(store.c_str(), &info)) << "the store is gone";
  second.removeDirectoryContactsHandler(&handlers);
  second.exitInstance();
}

TEST(DirectoryPresenceRefresh, IsDueAtFirstAndAgainAPeriodAfterEachRescheduling) {
  Directory directory;
  // Nothing was scheduled yet, and that counts as due, so the first refresh does not wait for a
  // period.
  EXPECT_TRUE(directory.isPresenceRefreshTimerExpired());
  directory.reschedulePresenceRefreshTimer();
  directory.refreshSubscriptionToLists();
  EXPECT_FALSE(directory.isPresenceRefreshTimerExpired()) << "a minute to wait";
  // The request is counted once. The timer and the request are separate: asking for a refresh does
  // not schedule the next one by itself.
  EXPECT_EQ(1, directory.getRefreshRequests());
  // The new period applies to the time already running, with no new scheduling in between.
  directory.setPresenceRefreshPeriod(0);
  EXPECT_TRUE(directory.isPresenceRefreshTimerExpired()) << "a period of nothing has passed";
}

TEST(DirectoryPresenceRefresh, FallsDueAsTheProgramClockMoves) {
  // From here the clock moves only when told to, so the test can stand exactly at the edge of the
  // period without sleeping.
  win::UseManualClock(5000000);
  Directory directory;
  directory.setPresenceRefreshPeriod(60000);
  directory.reschedulePresenceRefreshTimer();
  win::AdvanceClock(59999);
  EXPECT_FALSE(directory.isPresenceRefreshTimerExpired()) << "a millisecond short of the period";
  // 59999 and 1 make 60000, the whole period. The refresh is due when the period is reached, not
  // one step later.
  win::AdvanceClock(1);
  EXPECT_TRUE(directory.isPresenceRefreshTimerExpired()) << "the period has passed on the clock, not in real time";
  // A new schedule counts from the present moment, so the time that has already passed does not
  // carry over.
  directory.reschedulePresenceRefreshTimer();
  EXPECT_FALSE(directory.isPresenceRefreshTimerExpired());
}

TEST(DirectoryContact, ThePreferredPhoneFollowsItsType) {
  Directory::Contact c;
  c.primaryContact = L"sip:a@b";
  c.homePhoneNumber = L"1";
  c.businessPhoneNumber = L"2";
  c.mobile = L"3";
  c.pager = L"4";
  c.fax = L"5";
  // The index is the type: 0 is the contact's address, then home, business, mobile, pager and fax.
  // Type 6 stands for a number outside the range and gives an empty text, not an error.
  const wchar_t* expected[] = {L"sip:a@b", L"1", L"2", L"3", L"4", L"5", L""};
  for (int type = 0; type <= 6; ++type) {
    c.preferredPhoneType = type;
    EXPECT_EQ(expected[type], c.getPreferredPhone()) << type;
  }
}

TEST(DirectoryContact, AnAddressBookRecordReplacesWhatItDeliversAndKeepsTheClientsOwn) {
  Directory::Contact stored = contact(L"ann", L"Work", true, true);
  stored.localPhotoPath = L"/cache/ann.png";
  stored.ringSoundPath = L"/sounds/ann.wav";
  stored.preferredPhoneType = Directory::MobilePhone;
  stored.trusted = true;
  stored.city = L"Old town";
  stored.summaryPresence = PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_);
  // Leaves city, group, photo path and ring sound unset. The merge has to tell apart which of
  // these the server speaks for: the city is emptied, the others are kept.
  Directory::Contact delivered;
  delivered.nickname = L"ann";
  delivered.primaryContact = L"sip:ann@new.example.com";
  delivered.firstName = L"Ann";
  delivered.mobile = L"555";
  delivered.photoURL = L"https://example.com/ann.png";
  delivered.entryID = L"cn=ann";
  delivered.timestamp = 42;

  // A copy, so that stored is still there to compare with at the end.
  Directory::Contact merged = stored;
  // Takes over the delivered fields in full, empty ones included, so a value deleted on the server
  // disappears here too. What the user set in the client, such as group, flags and ring sound, is
  // left alone.
  merged.assign(delivered);
  EXPECT_EQ(L"sip:ann@new.example.com", merged.primaryContact);
  EXPECT_EQ(L"Ann", merged.firstName);
  EXPECT_EQ(L"555", merged.mobile);
  EXPECT_EQ(L"", merged.city) << "a field the server sends empty is empty";
  // The photo's address comes from the server, while the path of the local copy stays the
  // client's. The two fields must not be treated alike.
  EXPECT_EQ(L"https://example.com/ann.png", merged.photoURL);
  EXPECT_EQ(L"cn=ann", merged.entryID);
  EXPECT_EQ(42u, merged.timestamp);
  EXPECT_EQ(L"/cache/ann.png", merged.localPhotoPath);
  EXPECT_EQ(L"/sounds/ann.wav", merged.ringSoundPath);
  EXPECT_EQ(L"Work", merged.group);
  EXPECT_TRUE(merged.buddy && merged.favorite && merged.trusted);
  EXPECT_EQ(Directory::MobilePhone, merged.preferredPhoneType);
  EXPECT_EQ(stored.summaryPresence, merged.summaryPresence);
}

}  // namespace
