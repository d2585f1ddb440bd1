// The dial fields' drop list over the call log, the quick dials and search
// results: which entries it offers in which order, with which rows, and
// what choosing one puts into the field.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/Contacts/ContactDropListBox.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/PreTranslatedKeys.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQTest {
namespace {

using VRQ::Data::CallLogger;
using VRQ::Data::Directory;
using VRQ::Data::SessionLog;
using VRQ::UI::ContactDropListBox;
using Box = ContactDropListBox;

const int kFieldId = 6303;

// A visible top-level window, so that the field in it can really drop its list and take clicks. In
// the fixture it is declared before the field and therefore outlives it.
struct Parent : CWnd {
  Parent() {
    CreateEx(0, nullptr, L"dial", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 400, 300, nullptr, nullptr);
  }
  ~Parent() override { DestroyWindow(); }
};

// One entry as the test reads it: the field's text, then each row's text
// and image.
struct Entry {
  std::wstring text;
  std::vector<std::pair<std::wstring, int>> rows;
  // Lets EXPECT_EQ compare whole vectors of entries. Together with the stream operator, a failure
  // prints the texts and image numbers of both sides.
  bool operator==(const Entry& o) const { return text == o.text && rows == o.rows; }
};
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  out << VRQ::toUtf8(e.text) << " {";
  for (const auto& r : e.rows) out << VRQ::toUtf8(r.first) << "/" << r.second << " ";
  return out << "}";
}

// First and last name stay empty, which is why the search results show such a contact by its
// nickname or address.
Directory::Contact person(const std::wstring& nickname, const std::wstring& address) {
  Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  return c;
}

// The call log and the quick dials are shared by the whole process. Both are emptied before and
// after each test, so no test sees the entries of another.
class DropListTest : public ::testing::Test {
 protected:
  DropListTest() {
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    SessionLog::instance().attach(nullptr);
    quickDials({});
  }
  ~DropListTest() override {
    field_.DestroyWindow();
    SessionLog::instance().attach(nullptr);
    quickDials({});
    pumpUntilIdle();
  }

  // Follows the order of a skin: create, place, set properties, then doneSkinning. A negative
  // maximum leaves the property unset so that the field's own default applies, and a width of 0
  // gives the field that must stay unfilled.
  void make(int maxItems = 10, int width = 220) {
    field_.create(&parent_, kFieldId);
    field_.setBounds(10, 10, width, 22);
    if (maxItems >= 0) field_.setProperty(L"maxitems", std::to_wstring(maxItems));
    field_.doneSkinning();
    pumpUntilIdle();
  }

  // Every entry has the same start time, so "newest" in these tests means logged last and cannot
  // come from comparing times.
  static void call(const std::wstring& address, bool received) {
    CallLogger::CallLogEntry entry;
    entry.address = VRQ::FullSipAddress(address);
    entry.isIncoming = received;
    entry.startTime = 1000;
    SessionLog::instance().addCallLogEntry(entry);
  }
  // Each call is logged after the one before it, so the last is the newest.
  static void calls(const wchar_t* prefix, int count, bool received) {
    // The number is part of the user name: a count of 10 with the prefix "out" logs out0 to out9,
    // and out9 is the newest.
    for (int i = 0; i < count; ++i) call(prefix + std::to_wstring(i) + L"@one.example", received);
  }
  static void quickDials(const std::map<std::wstring, std::wstring>& map) {
    VRQ::Data::PreferencesManager::instance().getQuickDialPrefs().setQuickDialMap(map);
  }

  // Copies the field's groups into plain entries holding only texts and images. The alternate,
  // bold, selectable and indent values are left out, so tests of those read getGroups themselves.
  std::vector<Entry> entries() {
    std::vector<Entry> out;
    for (const auto& group : field_.getGroups()) {
      Entry e{group.text, {}};
      for (const auto& row : group.items) e.rows.push_back({row.text, row.imageIndex});
      out.push_back(e);
    }
    return out;
  }
  std::vector<std::wstring> texts() {
    std::vector<std::wstring> out;
    for (const auto& group : field_.getGroups()) out.push_back(group.text);
    return out;
  }

  Parent parent_;
  ContactDropListBox field_;
};

TEST_F(DropListTest, TheRecentCallsAreSplitByTheFieldsMaximum) {
  struct Case {
    const char* what;
    int maxItems;
    int dialled;
    int received;
    int shownDialled;
    int shownReceived;
  };
  // The numbers fit one rule: half the maximum, rounded down, is the most received calls shown,
  // and the dialled ones get twice that half less the received shown. With 10 and 3 received that
  // is 10 - 3 = 7 dialled; with 7 the half is 3, so 6 are shown in all.
  const Case cases[] = {
      {"3 received leave room for 7 dialled", 10, 10, 3, 7, 3},
      {"10 received keep 5 dialled, the received fill up", 10, 10, 10, 5, 5},
      {"few of both: all of them", 10, 2, 2, 2, 2},
      {"no maximum from the skin counts as 10", -1, 10, 1, 9, 1},
      {"an odd maximum is halved down", 7, 10, 0, 6, 0},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty log and a newly created field. Otherwise the calls of earlier
    // cases would add up and the third case could not expect just 2 and 2.
    SessionLog::instance().attach(nullptr);
    field_.DestroyWindow();
    make(c.maxItems);
    calls(L"out", c.dialled, false);
    calls(L"in", c.received, true);
    field_.updateNewCallList(false);
    int dialled = 0, received = 0;
    for (const Entry& e : entries()) {
      // A recent call has a single row. This is an assertion and not an expectation because the
      // next line reads that row's image, and whatever is not dialled there counts as received.
      ASSERT_EQ(1u, e.rows.size()) << c.what;
      (e.rows[0].second == Box::IMAGE_DIALLED ? dialled : received)++;
    }
    EXPECT_EQ(c.shownDialled, dialled) << c.what;
    EXPECT_EQ(c.shownReceived, received) << c.what;
  }
}

TEST_F(DropListTest, DialledComeFirstNewestFirstAndRowsAlternate) {
  make();
  call(L"sip:ann@one.example", false);
  call(L"sip:bob@one.example", false);
  call(L"sip:cid@one.example", true);
  field_.updateNewCallList(false);
  // cid was logged last but is a received call, so it follows both dialled ones. The host is
  // dropped from the texts because no other host shares these user parts.
  const std::vector<Entry> expected = {{L"sip:bob", {{L"sip:bob", Box::IMAGE_DIALLED}}},
                                       {L"sip:ann", {{L"sip:ann", Box::IMAGE_DIALLED}}},
                                       {L"sip:cid", {{L"sip:cid", Box::IMAGE_RECEIVED}}}};
  EXPECT_EQ(expected, entries());
  std::vector<bool> alternate;
  for (const auto& group : field_.getGroups()) alternate.push_back(group.items[0].alternate);
  EXPECT_EQ((std::vector<bool>{false, true, false}), alternate);
}

TEST_F(DropListTest, AUserPartSharedByTwoHostsKeepsBothFullAddresses) {
  make();
  call(L"ann@one.example", false);
  call(L"ann@two.example", false);
  call(L"bob@one.example", false);
  call(L"bob@one.example", true);
  field_.updateNewCallList(false);
  // ann exists on two hosts, so both entries keep the host to stay distinguishable. bob is one
  // address called in both directions, so the short form stands for it twice, once among the
  // dialled and once among the received.
  EXPECT_EQ((std::vector<std::wstring>{L"bob", L"ann@two.example", L"ann@one.example", L"bob"}), texts())
      << "one address dialled and received is listed twice by its user part";
  // Both entries read "bob", so only the images tell the dialled one from the received one.
  EXPECT_EQ(Box::IMAGE_DIALLED, entries()[0].rows[0].second);
  EXPECT_EQ(Box::IMAGE_RECEIVED, entries()[3].rows[0].second);
}

TEST_F(DropListTest, AMeetMeCallShowsItsLabelButPutsItsAddressIntoTheField) {
  make();
  call(L"sip:accesscode=1234@meet.example", false);
  field_.updateNewCallList(false);
  ASSERT_EQ(1u, entries().size());
  EXPECT_EQ(L"Meetme Conference", entries()[0].rows[0].first);
  EXPECT_EQ(L"sip:accesscode=1234@meet.example", entries()[0].text) << "the label cannot be dialled";

  // Chosen from the open list, the field gets the address.
  field_.ShowDropDown(TRUE);
  // Lets the opened list be shown and laid out before its first row's rectangle is read.
  pumpUntilIdle();
  COMBOBOXINFO info = {};
  // Windows requires the structure's size to be filled in before the call, or the call fails and
  // hwndList is of no use.
  info.cbSize = sizeof info;
  field_.GetComboBoxInfo(&info);
  RECT first;
  ::SendMessage(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  clickAt(info.hwndList, POINT{first.left + 10, first.top + 3});
  // Through the pre-translation chain, as the application's loop hands clicks on.
  pumpTranslated();
  wchar_t text[128] = {};
  field_.GetWindowText(text, 128);
  EXPECT_STREQ(L"sip:accesscode=1234@meet.example", text);
}

TEST_F(DropListTest, QuickDialsComeFirstAndCutTheRecentCalls) {
  make();
  calls(L"out", 10, false);
  quickDials({{L"pizza", L"555 0101"}, {L"Boss", L"555 0102"}, {L"doctor", L"555 0103"}});
  field_.updateNewCallList(true);
  // 3 quick dials and 10 calls would make 13 entries. With the maximum of 10 the quick dials all
  // stay and only 7 calls follow them.
  const std::vector<std::wstring> all = texts();
  ASSERT_EQ(10u, all.size()) << "the maximum cuts the recent calls";
  EXPECT_EQ((std::vector<std::wstring>{L"Quick Dial: Boss", L"Quick Dial: doctor", L"Quick Dial: pizza"}),
            std::vector<std::wstring>(all.begin(), all.begin() + 3))
      << "in key order, by character code";
  EXPECT_EQ(Box::IMAGE_DIALLED, entries()[0].rows[0].second);
  EXPECT_EQ(L"out9", all[3]) << "the newest call after the quick dials";

  // The quick dials are still stored; only the argument leaves them out.
  field_.updateNewCallList(false);
  EXPECT_EQ(L"out9", texts()[0]) << "without quick dials where the host asks for none";
}

// A fill starts by removing the entries, each of which shrinks the list.
TEST_F(DropListTest, EveryFillLeavesRoomForAllItsEntries) {
  make();
  calls(L"out", 4, false);
  // The dropped rectangle includes the closed field, so the field's height is taken off before
  // comparing. The heights are asked for entry by entry, because an entry of two rows is taller
  // than one of a single row.
  auto fits = [this] {
    RECT dropped, field;
    field_.GetDroppedControlRect(&dropped);
    field_.GetWindowRect(&field);
    int rows = 0;
    for (int i = 0; i < field_.GetCount(); ++i) rows += static_cast<int>(field_.SendMessage(CB_GETITEMHEIGHT, i));
    return (dropped.bottom - dropped.top) - (field.bottom - field.top) >= rows;
  };
  field_.updateNewCallList(false);
  EXPECT_TRUE(fits());
  field_.updateNewCallList(false);
  EXPECT_TRUE(fits()) << "the second fill";
  // The field needs some text here: with an empty one updateContactsList would show the recent
  // calls and not the results.
  field_.SetWindowText(L"an");
  std::vector<Directory::ContactList> lists = {{person(L"ann", L"sip:ann@one.example"), person(L"andy", L"andy@one")}};
  field_.updateContactsList(lists, true, false);
  EXPECT_TRUE(fits()) << "search results of two rows each";
}

TEST_F(DropListTest, AFieldOfNoWidthIsNotFilled) {
  // Both sources are open to the field, a logged call and the request for quick dials, so only its
  // width of 0 can keep it empty.
  make(10, 0);
  call(L"ann@one.example", false);
  field_.updateNewCallList(true);
  EXPECT_TRUE(entries().empty());
}

TEST_F(DropListTest, SearchResultsAsTheListsGiveThem) {
  make();
  field_.SetWindowText(L"an");
  Directory::Contact ann = person(L"ann", L"sip:ann@one.example");
  ann.firstName = L"Ann";
  ann.lastName = L"Lee";
  ann.summaryPresence = VRQ::Net::PresenceStatusInfo(2, L"");
  // Has two numbers and no address. Only the mobile number becomes an entry, and the pager number
  // is not listed.
  Directory::Contact phoneOnly = person(L"hans", L"");
  phoneOnly.mobile = L"+1 555 0199";
  phoneOnly.pager = L"+1 555 0198";
  Directory::Contact nothing = person(L"nobody", L"");
  Directory::Contact logged = person(L"anders", L"anders@one.example");
  Directory::Contact other = person(L"Andy", L"andrew@two.example");
  std::vector<Directory::ContactList> lists = {{ann, phoneOnly, nothing}, {logged, other}, {}};
  field_.updateContactsList(lists, true, false);

  // A contact of the first list gives two rows, the name with its presence and the address with
  // its kind. One of the second list gives a single row with the dialled picture, where Andy is
  // added in brackets but anders, already the address's user part, is not.
  const std::vector<Entry> expected = {
      {L"sip:ann@one.example",
       {{L"Ann Lee", Box::IMAGE_PRESENCE_CONNECTED}, {L"sip:ann@one.example (SIP)", Box::IMAGE_SIP}}},
      {L"+1 555 0199", {{L"hans", Box::IMAGE_PRESENCE_UNKNOWN}, {L"+1 555 0199 (Mobile)", Box::IMAGE_MOBILE}}},
      {L"anders@one.example", {{L"anders@one.example", Box::IMAGE_DIALLED}}},
      {L"andrew@two.example", {{L"andrew@two.example (Andy)", Box::IMAGE_DIALLED}}},
  };
  EXPECT_EQ(expected, entries()) << "a contact with neither address nor number yields nothing";
  EXPECT_TRUE(field_.SendMessage(CB_GETDROPPEDSTATE, 0, 0)) << "results open the list";
  const auto& nameRow = field_.getGroups()[0].items[0];
  EXPECT_TRUE(nameRow.bold);
  // The name row is only a heading; the row with the address or number is the one to choose.
  EXPECT_FALSE(nameRow.selectable);
  EXPECT_EQ(10, field_.getGroups()[0].items[1].indent);
  EXPECT_EQ(0, nameRow.indent) << "room for the presence picture";

  // The second argument turns presence off: the name row then gets the no-presence picture, and
  // its indent goes from 0 to -20 to take up the space.
  field_.updateContactsList(lists, false, false);
  EXPECT_EQ(Box::IMAGE_NO_PRESENCE, field_.getGroups()[0].items[0].imageIndex);
  EXPECT_EQ(-20, field_.getGroups()[0].items[0].indent) << "the name starts at the row's edge";
}

TEST_F(DropListTest, QuickDialMatchesInTheCallViewComeInReverseOrder) {
  make();
  field_.SetWindowText(L"b");
  // The fourth list holds the quick dial matches. Its last contact, bank, comes out first, ahead
  // of boss and of the first list's result, and the entries show the number, not the nickname.
  std::vector<Directory::ContactList> lists = {
      {person(L"bea", L"sip:bea@one.example")}, {}, {}, {person(L"boss", L"555 0102"), person(L"bank", L"555 0109")}};
  field_.updateContactsList(lists, true, true);
  EXPECT_EQ((std::vector<std::wstring>{L"Quick Dial: 555 0109", L"Quick Dial: 555 0102", L"sip:bea@one.example"}),
            texts());
  field_.updateContactsList(lists, true, false);
  EXPECT_EQ((std::vector<std::wstring>{L"sip:bea@one.example"}), texts()) << "the call dock offers no quick dials";
}

TEST_F(DropListTest, AnEmptySearchOrFieldShowsTheRecentCallsWithoutOpening) {
  make();
  call(L"ann@one.example", false);
  field_.SetWindowText(L"zz");
  std::vector<Directory::ContactList> lists = {{}, {}, {}};
  // The field has text but no list has a match, so the recent calls stand in for the results, and
  // the list stays closed.
  field_.updateContactsList(lists, true, false);
  EXPECT_EQ((std::vector<std::wstring>{L"ann"}), texts());
  EXPECT_FALSE(field_.SendMessage(CB_GETDROPPEDSTATE, 0, 0));

  field_.SetWindowText(L"");
  lists = {{person(L"bea", L"sip:bea@one.example")}};
  // This time there is a match, yet the empty field outweighs it.
  field_.updateContactsList(lists, true, false);
  EXPECT_EQ((std::vector<std::wstring>{L"ann"}), texts()) << "an empty field shows the default list";
}

TEST_F(DropListTest, PresencePicturesByStateAndNote) {
  using P = VRQ::Net::PresenceStatusInfo;
  struct Case {
    int state;
    std::wstring note;
    int image;
  };
  // The on-the-phone note decides the picture in both state 2 and state 3. Without a note, 2 gives
  // connected and 3 available, while 0 and 5 have no picture of their own and give unknown.
  const Case cases[] = {
      {1, L"", Box::IMAGE_PRESENCE_UNAVAILABLE},    {2, P::Note_OnThePhone_, Box::IMAGE_PRESENCE_ON_PHONE},
      {2, L"", Box::IMAGE_PRESENCE_CONNECTED},      {2, P::Note_Available_, Box::IMAGE_PRESENCE_CONNECTED},
      {2, P::Note_Away_, Box::IMAGE_PRESENCE_AWAY}, {3, P::Note_OnThePhone_, Box::IMAGE_PRESENCE_ON_PHONE},
      {3, L"", Box::IMAGE_PRESENCE_AVAILABLE},      {7, L"", Box::IMAGE_PRESENCE_AWAY},
      {0, L"", Box::IMAGE_PRESENCE_UNKNOWN},        {5, L"", Box::IMAGE_PRESENCE_UNKNOWN}};
  for (const Case& c : cases)
    EXPECT_EQ(c.image, Box::presenceImage(c.state, c.note)) << c.state << " " << VRQ::toUtf8(c.note);
}

TEST_F(DropListTest, PresenceIsShownWithThePresenceFeatureOrTheOldPresence) {
  using VRQ::Data::ServicePackage;
  auto& provisioning = VRQ::Data::ProvisioningManager::instance();
  provisioning.setServicePackage(std::make_shared<ServicePackage>(ServicePackage::Calls, true));
  // The answer comes from the feature bits passed in and from the stored package: the same bits
  // give false here and true once a package with the old presence is set.
  EXPECT_FALSE(Box::presenceShown(ServicePackage::Calls));
  EXPECT_TRUE(Box::presenceShown(ServicePackage::Calls | ServicePackage::Presence));
  auto old = std::make_shared<ServicePackage>(ServicePackage::Calls, true);
  old->setHaveOldPresence(true);
  provisioning.setServicePackage(old);
  EXPECT_TRUE(Box::presenceShown(ServicePackage::Calls));
  // The package is shared by the whole process, so it is taken away again for the tests that
  // follow.
  provisioning.setServicePackage(nullptr);
}

TEST_F(DropListTest, TheArrowsNeverStepThroughAClosedList) {
  make();
  call(L"ann@one.example", false);
  field_.updateNewCallList(false);
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  field_.GetComboBoxInfo(&info);
  ::SetFocus(info.hwndItem);
  // Hands the key straight to the pre-translation step. A true result means the field consumed it,
  // so that in the application the combo box would never see it and could not step its selection.
  auto key = [&](WPARAM vk) {
    MSG msg = {info.hwndItem, WM_KEYDOWN, vk, 0, 0, {0, 0}};
    return field_.PreTranslateMessage(&msg);
  };
  EXPECT_TRUE(key(VK_UP));
  EXPECT_TRUE(key(VK_DOWN)) << "consumed";
  EXPECT_FALSE(field_.SendMessage(CB_GETDROPPEDSTATE, 0, 0)) << "an empty field does not open";
  field_.SetWindowText(L"a");
  EXPECT_TRUE(key(VK_DOWN));
  EXPECT_TRUE(field_.SendMessage(CB_GETDROPPEDSTATE, 0, 0));
  key(VK_ESCAPE);
  EXPECT_FALSE(field_.SendMessage(CB_GETDROPPEDSTATE, 0, 0));
  // -1 is the combo box's value for no selection.
  EXPECT_EQ(-1, field_.GetCurSel()) << "no entry was stepped to";
}

}  // namespace
}  // namespace VRQTest
