// The directory controller's filters and selection: the Look-in list and its
// kinds, the Search-for list and the automatic field choice, the delayed
// search on the manual clock, the dock's button states.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Controller/BuddyListSamples.h"
#include "Controller/DirectoryControllerFixture.h"

namespace {

using testing::ElementsAre;
using VRQ::Controller::DirectoryController;
using VRQ::Data::Directory;
using VRQ::samples::sampleContact;
using VRQTest::Lines;

// Drives one directory controller over a small known directory and checks what it tells its
// listeners. SetUp fills the shared Directory with ann in group Team, bob who is no friend, and an
// empty group Zoo, so the expected entries and indexes follow from those three. A test changes a
// filter or the selection, moves the manual clock with elapse, and compares the recorded lines in
// order. Calls to take() between steps drop the lines of the step before, so each comparison
// covers only its own step.
class DirectoryFilters : public VRQTest::DirectoryControllerFixture {
 protected:
  void SetUp() override {
    Directory& d = Directory::instance();
    Directory::Contact ann = sampleContact(L"ann", L"sip:ann@example.com");
    ann.group = L"Team";
    ann.firstName = L"Ann";
    d.addContact(ann);
    Directory::Contact bob = VRQ::samples::sampleBob();
    bob.buddy = false;
    d.addContact(bob);
    d.addGroup(L"Zoo");
  }
};

// The global books stand between the Address Book and Friends entries, so each additional book
// moves all later indexes up by one. In the first case the book is announced but AllowGAB=false
// keeps it out of the list.
TEST_F(DirectoryFilters, LookInEntriesAndTheirKindsWithNoneOneAndTwoGlobalBooks) {
  struct Case {
    const char* ini;
    std::vector<std::wstring> books;
    const char* names;
    std::vector<int> kinds;
  } cases[] = {
      {"[Client]\nAllowGAB=false\n",
       {L"Company"},
       "Address Book|Friends|Group:<none>|Group:Team|Group:Zoo",
       {0, 2, 3, 4, 4}},
      {"[Client]\nAllowGAB=true\n",
       {L"Company"},
       "Address Book|Company|Friends|Group:<none>|Group:Team|Group:Zoo",
       {0, 1, 2, 3, 4, 4}},
      {"[Client]\nAllowGAB=true\n",
       {L"Company", L"Partners"},
       "Address Book|Company|Partners|Friends|Group:<none>|Group:Team|Group:Zoo",
       {0, 1, 1, 2, 3, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    setIni(c.ini);
    Directory::instance().onGlobalAddressBooks(c.books);
    DirectoryController& controller = make(false);
    EXPECT_EQ(c.names, VRQTest::joinNames(controller.getGroupFilterStrings()));
    for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(c.kinds[i], controller.getGroupFilter(int(i))) << i;
    // The first user group is chosen by name; the last entry is the last group.
    const int firstGroup = int(c.kinds.size()) - 2;
    controller.setGroupFilter(firstGroup);
    EXPECT_EQ(Directory::GroupFilter::NamedGroup, controller.getGroupFilterValue().groupType);
    EXPECT_EQ(L"Team", controller.getGroupFilterValue().groupName);
    controller.setGroupFilter(firstGroup - 1);
    EXPECT_EQ(Directory::GroupFilter::NoGroup, controller.getGroupFilterValue().groupType);
    controller.setGroupFilter(firstGroup - 2);
    EXPECT_EQ(Directory::GroupFilter::Friends, controller.getGroupFilterValue().groupType);
  }
}

TEST_F(DirectoryFilters, AStaleUserGroupIndexReadsNoName) {
  DirectoryController& controller = make(false);
  // Index 40 lies far past the end of the list. It still counts as a user group, because those
  // come last, but the name must read as empty instead of reaching beyond the group names.
  controller.setGroupFilter(40);
  EXPECT_EQ(Directory::GroupFilter::NamedGroup, controller.getGroupFilterValue().groupType);
  EXPECT_EQ(L"", controller.getGroupFilterValue().groupName);
}

TEST_F(DirectoryFilters, AutomaticFieldChoiceFromTheText) {
  // These are bits, so a text can match several fields: name | sip is 5 and phone | sip is 6. They
  // belong to matchFields and are unrelated to the searchField values such as 63.
  const unsigned name = 1, phone = 2, sip = 4;
  // A space rules out a SIP address, so "555 0100" is only a phone number while "5550100" may be
  // either. An @ leaves only SIP, and "a b@c" with both a space and an @ fits nothing, hence 0.
  struct Case {
    const wchar_t* text;
    unsigned fields;
  } cases[] = {
      {L"zoe@corp.test", sip}, {L"555 0100", phone},      {L"Ann Smith", name},
      {L"ann", name | sip},    {L"5550100", phone | sip}, {L"a b@c", 0},
  };
  DirectoryController& controller = make(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.text));
    // Index -1 asks for the automatic choice. It sets only the fields to match; the selected
    // Search-for entry stays at index 0.
    controller.setFieldFilter(-1, c.text);
    EXPECT_EQ(c.fields, controller.getFieldFilterValue().matchFields);
    EXPECT_EQ(63u, controller.getFieldFilterValue().searchField) << "the Search-for entry stays";
    EXPECT_EQ(0, controller.getFieldFilterIndex());
  }
}

// The changes come at 0, 500 and 1000 ms, so the one search is due at 2500 ms. Nothing may run up
// to 2499 ms, which also shows that the first change's search, due at 1500 ms, was replaced and
// not merely added to.
TEST_F(DirectoryFilters, ThreeChangesHalfASecondApartGiveOneSearchOneAndAHalfSecondsAfterTheLast) {
  DirectoryController& controller = make();
  elapse(1500, 1);  // the attachment's own search
  listeners.take();
  controller.setFieldFilter(0, L"a");
  elapse(500, 0);
  controller.setFieldFilter(0, L"an");
  elapse(500, 0);
  controller.setFieldFilter(0, L"ann");
  elapse(1499, 0);
  EXPECT_TRUE(listeners.take().empty());
  EXPECT_TRUE(controller.isSearchScheduled());
  elapse(1, 1);
  EXPECT_THAT(listeners.take(), ElementsAre("contacts 1"));
  EXPECT_EQ(L"ann", listeners.shown.back().front().nickname);
  EXPECT_FALSE(controller.isSearchScheduled());
}

TEST_F(DirectoryFilters, TheSameEntryAndTextDoNotRescheduleAndLeadingSpacesGo) {
  DirectoryController& controller = make(false);
  // Only the leading spaces are removed. The trailing one stays, since a user may be in the middle
  // of typing a second word.
  controller.setFieldFilter(0, L"  ann ");
  EXPECT_EQ(L"ann ", controller.getFieldFilterValue().searchText);
  elapse(1500, 1);
  // This equals the stored text after trimming, so no search is scheduled. The text of spaces
  // below trims to an empty string, which differs from "ann " and does schedule one.
  controller.setFieldFilter(0, L"ann ");
  EXPECT_FALSE(controller.isSearchScheduled());
  controller.setFieldFilter(0, L"   ");
  EXPECT_EQ(L"", controller.getFieldFilterValue().searchText);
  EXPECT_TRUE(controller.isSearchScheduled());
}

TEST_F(DirectoryFilters, SwitchingToAGlobalBookEmptiesTheViewAndKeepsAFieldBothListsHave) {
  setIni("[Client]\nAllowGAB=true\n");
  Directory::instance().onGlobalAddressBooks({L"Company"});
  DirectoryController& controller = make();
  EXPECT_THAT(listeners.take(),
              ElementsAre("look in Address Book|Company|Friends|Group:<none>|Group:Team|Group:Zoo @0", "columns 0",
                          "search for All Fields|Nickname|First Name|Last Name|Phone Number|SIP Address @0"));
  // Last Name is entry 3 of the personal list but entry 2 of the global one, which has no All
  // Fields and Nickname but starts with Name. The field itself, value 16, is kept and the index
  // follows it.
  controller.setFieldFilter(3, L"x");  // last name
  controller.setGroupFilter(1);
  // The view is emptied before the columns change, so personal contacts are never shown under the
  // columns of a global book.
  EXPECT_THAT(listeners.take(),
              ElementsAre("contacts 0", "columns 1", "search for Name|First Name|Last Name|Phone Number|SIP Address @2",
                          "delete off"));
  EXPECT_EQ(16u, controller.getFieldFilterValue().searchField);
  // Back, then a field only personal contacts have: the first entry.
  controller.setGroupFilter(0);
  listeners.take();
  // Nickname is missing from the global list, so the selection falls back to its first entry,
  // Name, with value 1.
  controller.setFieldFilter(1, L"x");  // nickname
  controller.setGroupFilter(1);
  EXPECT_THAT(listeners.take(),
              ElementsAre("contacts 0", "columns 1", "search for Name|First Name|Last Name|Phone Number|SIP Address @0",
                          "delete off"));
  EXPECT_EQ(1u, controller.getFieldFilterValue().searchField);
}

TEST_F(DirectoryFilters, ASkinThatDisablesAllLeavesFiveEntriesNicknameFirst) {
  DirectoryController& controller = make(false);
  // Disabling "all" removes the All Fields entry, not every entry. The list is set up again by the
  // next call, and its new first entry, Nickname with value 32, becomes the selected field.
  controller.setDisabledSearchItems({L"all"});
  controller.setPabFieldFilters();
  EXPECT_EQ("Nickname|First Name|Last Name|Phone Number|SIP Address",
            VRQTest::joinNames(controller.getFieldFilterStrings()));
  EXPECT_EQ(32u, controller.getFieldFilterValue().searchField);
  controller.resetDisabledSearchItems();
  EXPECT_TRUE(controller.isSearchFieldEnabled(63));
}

TEST_F(DirectoryFilters, TheSelectionSetsTheDockButtonsAndTellsTheDialogOnce) {
  setIni("[Client]\nAllowGAB=true\n");
  Directory::instance().onGlobalAddressBooks({L"Company"});
  DirectoryController& controller = make();
  listeners.take();
  controller.setCurrentWorkingContacts({Directory::instance().getContact(L"bob")});
  EXPECT_THAT(listeners.take(), ElementsAre("working contacts", "delete on", "edit on", "activate on", "email on"));
  EXPECT_EQ(L"555 0300", controller.getSelectedContactAddress()) << "bob prefers his mobile";
  controller.setCurrentWorkingContacts({});
  EXPECT_THAT(listeners.take(), ElementsAre("working contacts", "delete off", "edit off", "activate off", "email off"));
  // Entry 1 is the Company book. With it selected, choosing bob reports only the email button;
  // delete, edit and activate send no line.
  controller.setGroupFilter(1);
  listeners.take();
  controller.setCurrentWorkingContacts({Directory::instance().getContact(L"bob")});
  EXPECT_THAT(listeners.take(), ElementsAre("working contacts", "email on")) << "the address did not change";
}

TEST_F(DirectoryFilters, RemovingTheSelectedLastGroupMovesTheSelectionToTheNewLast) {
  DirectoryController& controller = make();
  // Zoo is the last of five entries, so deleting it leaves index 4 without an entry. The selection
  // moves to 3, Team, and the listeners get the new list and index in one line.
  controller.setGroupFilter(4);  // Zoo
  listeners.take();
  Directory::instance().deleteGroup(L"Zoo");
  EXPECT_EQ(3, controller.getGroupFilterIndex());
  EXPECT_THAT(listeners.take(), ElementsAre("look in Address Book|Friends|Group:<none>|Group:Team @3"));
}

TEST_F(DirectoryFilters, ReattachingKeepsTheSelectionAndSearchesLater) {
  DirectoryController& controller = make();
  controller.setGroupFilter(1);
  // Entry 2 is First Name. The lower-case text must still find ann, whose first name is stored as
  // "Ann".
  controller.setFieldFilter(2, L"ann");
  elapse(1500, 1);
  detach();
  listeners.take();
  attach(controller);
  EXPECT_THAT(listeners.take(),
              ElementsAre("look in Address Book|Friends|Group:<none>|Group:Team|Group:Zoo @1", "columns 2",
                          "search for All Fields|Nickname|First Name|Last Name|Phone Number|SIP Address @2"));
  // Attaching reports the kept lists and selection at once, but the contacts come only from a
  // search 1.5 s later.
  elapse(1500, 1);
  EXPECT_THAT(listeners.take(), ElementsAre("contacts 1")) << "ann, a friend by her first name";
}

}  // namespace
