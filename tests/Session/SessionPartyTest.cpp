// The session's remote party: the network's reports merged or replacing,
// the match in the address book, the party's presence from a buddy, the
// subscriptions and an on-demand query, and the contact of its photo.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "Controller/Context/ClientContext.h"
#include "vrqdata/AdhocPresenceManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

namespace {

using testing::ElementsAre;
using VRQ::Controller::InSessionController;
using VRQ::Data::Directory;
using VRQ::Net::RemotePartyInfo;
using VRQTest::Lines;
using VRQTest::SessionRig;

// The display name stays empty, so a name that shows up later must come from somewhere other than
// the report.
RemotePartyInfo party(const std::wstring& address, const std::wstring& picture = L"") {
  RemotePartyInfo p(address, L"");
  p.setPictureUrl(picture);
  return p;
}

// Only the nickname and the address are filled in; tests that need a photo or a buddy set those
// fields themselves.
Directory::Contact contact(const std::wstring& nickname, const std::wstring& address) {
  Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  return c;
}

// A report about the same party is merged, one about another party replaces it. The picture tells
// the two apart: the party starts with one, and the rows that change something report none, so an
// empty picture afterwards means a replacement.
TEST(SessionParty, ReportsMergeIntoOrReplaceTheParty) {
  struct Case {
    const char* name;
    int kind;
    RemotePartyInfo reported;
    bool replaced;
    Lines lines;
  };
  // The redirect keeps Bob's address, so it is the redirected flag and not a new address that
  // makes this report replace the party.
  RemotePartyInfo redirected = party(L"sip:bob@example.test");
  redirected.setToMultimediaURL(L"sip:desk@example.test");
  redirected.setToRedirected(true);
  // On the paired phone (kind 2) a different address still merges. In the last row the ini's
  // replacement turns +4420 into 004420, so the two spellings count as one party and the picture
  // stays.
  const Case cases[] = {
      {"the same data", 0, party(L"sip:bob@example.test", L"http://pics/bob.png"), false, {"party", "redraw"}},
      {"another party", 0, party(L"sip:erin@example.test"), true, {"collapse off", "party"}},
      {"another party on the paired phone", 2, party(L"sip:erin@example.test"), false, {"collapse off", "party"}},
      {"a redirect", 0, redirected, true, {"collapse off", "party"}},
      {"the plus sign's replacement", 0, party(L"sip:004420@example.test"), false, {"collapse off", "party"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    // Read after the Runtime has made the managers new, and before the session exists, so that the
    // session finds these settings from its start.
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nPlusPrefixReplacement=00\nUseLocalDirectory=0\n");
    SessionRig rig;
    // The parameters are filled by hand because the rig's open is given just a kind and an
    // address, and this test needs a party with a picture.
    VRQ::Controller::SessionViewParams params;
    params.kind = c.kind;
    params.remoteParty = party(std::string(c.name) == "the plus sign's replacement" ? L"sip:+4420@example.test"
                                                                                    : L"sip:bob@example.test",
                               L"http://pics/bob.png");
    params.reportedParty = params.remoteParty;
    auto* session = new InSessionController(VRQ::Controller::ClientContext::current(), params);
    // The test itself does not delete the session; it hands it to the rig as soon as it is built.
    rig.adopt(session);
    rig.take();
    session->updateRemotePartyInfo(c.reported);
    EXPECT_EQ(c.lines, rig.take());
    const RemotePartyInfo now = session->getRemotePartyInfo();
    // A replaced party drops what the report does not carry; a merged one keeps it.
    EXPECT_EQ(c.replaced ? L"" : L"http://pics/bob.png", now.getPictureUrl());
    // Calls to a redirected party go to the address in the multimedia URL, not to the one the
    // party is known by.
    if (c.reported.isToRedirected()) {
      EXPECT_EQ(L"sip:desk@example.test", now.getCallableURL());
    }
  }
}

// The book's nickname becomes both the nickname and the raw display name. Its photo fills in for a
// missing picture, but takes the place of a reported one only when the local directory is in use.
TEST(SessionParty, TheAddressBookNamesTheParty) {
  struct Case {
    const char* name;
    Directory::Contact contact;
    std::wstring reportedPicture;
    bool localDirectory;
    std::wstring shownName;
    std::wstring picture;
  };
  Directory::Contact named = contact(L"Bobby", L"sip:bob@example.test");
  named.photoURL = L"http://book/bob.png";
  const Case cases[] = {
      {"nickname, no picture", named, L"", false, L"Bobby", L"http://book/bob.png"},
      {"picture kept without the local directory", named, L"http://net/bob.png", false, L"Bobby",
       L"http://net/bob.png"},
      {"picture replaced with the local directory", named, L"http://net/bob.png", true, L"Bobby",
       L"http://book/bob.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    VRQ::Data::KeswinIni::instance().readKeswinIniText(c.localDirectory ? "[Client]\nUseLocalDirectory=1\n"
                                                                         : "[Client]\nUseLocalDirectory=0\n");
    // The contact is in the book before the session opens, so the match below comes from the
    // report and not from a change of the book.
    Directory::instance().addContact(c.contact);
    SessionRig rig;
    // Opened for Carol, who is not in the book, so that the report about Bob is what brings the
    // match.
    InSessionController& session = rig.open(0, L"sip:carol@example.test");
    session.updateRemotePartyInfo(party(L"sip:bob@example.test", c.reportedPicture));
    const RemotePartyInfo now = session.getRemotePartyInfo();
    EXPECT_EQ(c.shownName, now.getNickname());
    EXPECT_EQ(c.shownName, now.getRawDisplayName());
    EXPECT_EQ(c.picture, now.getPictureUrl());
    EXPECT_EQ(c.contact, session.getMatchedContact());
  }
}

// The session follows the book after it has opened: a contact added for its party gives the party
// a name and tells the window, with no new report from the network.
TEST(SessionParty, AChangedAddressBookIsLookedUpAgain) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  Directory::instance().addContact(contact(L"Bobby", L"sip:bob@example.test"));
  EXPECT_EQ(L"Bobby", session.getRemotePartyInfo().getNickname());
  EXPECT_EQ(L"Bobby", session.getMatchedContact().nickname);
  EXPECT_THAT(rig.take(), testing::Contains("party"));
  // An unrelated change is no news to the session.
  Directory::instance().addContact(contact(L"Zed", L"sip:zed@example.test"));
  EXPECT_TRUE(rig.with("party").empty());
}

// The sources are tried by what the book knows of the party: a buddy's own presence, then the
// subscriptions for a plain contact, and an on-demand query for a party that is not in the book.
TEST(SessionParty, PresenceFromABuddyTheSubscriptionsOrTheQuery) {
  // The network's scripted answer for Dave; its state 3 and note Busy are what the last part reads
  // back.
  SessionRig rig("\"onDemand\": [{\"uri\": \"sip:dave@example.test\", \"devices\": [{\"device\": 5, \"state\": 3, "
                 "\"note\": \"Busy\"}]}]");
  auto& subscriptions = VRQ::Data::PresenceSubscriptionManager::instance();
  // The managers are shared instances that are given pointers into this rig's network. The test
  // takes them back at its end, while the rig still exists.
  rig.s.net().setPresenceChangeHandler(&subscriptions);
  rig.s.net().setPresenceNotifyHandler(&subscriptions);
  VRQ::Data::AdhocPresenceManager::instance().setNetwork(&rig.s.net());

  // A buddy: its own presence.
  Directory::Contact bob = contact(L"Bob", L"sip:bob@example.test");
  bob.buddy = true;
  bob.summaryPresence = VRQ::Net::PresenceStatusInfo(VRQ::Net::PresenceStatusInfo::Active, L"At my desk");
  Directory::instance().addContact(bob);
  Directory::instance().onContactPresenceChanged(
      L"sip:bob@example.test", VRQ::Net::PresenceStatusInfo(VRQ::Net::PresenceStatusInfo::Active, L"At my desk"));
  InSessionController& withBob = rig.open(0, L"sip:bob@example.test");
  // These three are reused by every part below. The contact flag is true after Bob and Erin, so
  // finding it false for Dave proves that the call writes it in both cases.
  int state = -1;
  std::wstring note;
  bool isContact = false;
  EXPECT_TRUE(withBob.getRemotePartyPresence(state, note, &isContact));
  EXPECT_TRUE(isContact);
  EXPECT_EQ(L"At my desk", note);

  // A contact that is no buddy: what the subscriptions know.
  Directory::instance().addContact(contact(L"Erin", L"sip:erin@example.test"));
  VRQ::Net::ServicePackages::PresenceChange erin;
  erin.address = L"sip:erin@example.test";
  erin.devices[VRQ::AggregatedDevice] = VRQ::Net::PresenceStatusInfo(VRQ::Net::PresenceStatusInfo::Active, L"Around");
  // The change is handed straight to the subscriptions, under the aggregated device, without
  // passing through the network.
  subscriptions.onPresenceChange(erin);
  InSessionController& withErin = rig.open(0, L"sip:erin@example.test");
  EXPECT_TRUE(withErin.getRemotePartyPresence(state, note, &isContact));
  EXPECT_TRUE(isContact);
  EXPECT_EQ(L"Around", note);
  // Idle shows that the presence came from the subscriptions and that no query was started for a
  // known contact.
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::Idle, withErin.getState());

  // No contact: an on-demand query, whose answer redraws the party. The
  // service answers such queries once the user's lists are in.
  rig.run(1000);
  InSessionController& withDave = rig.open(0, L"sip:dave@example.test");
  rig.take();
  // Unlike the other two sources, this one has to be asked; the answer arrives during the 100 ms
  // that follow.
  withDave.onRequestPresence();
  rig.run(100);
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::PresenceReceived, withDave.getState());
  EXPECT_THAT(rig.take(), testing::Contains("party"));
  EXPECT_TRUE(withDave.getRemotePartyPresence(state, note, &isContact));
  EXPECT_FALSE(isContact);
  EXPECT_EQ(L"Busy", note);
  EXPECT_EQ(3, state);

  // The party replaced: the query ends.
  withDave.updateRemotePartyInfo(party(L"sip:frank@example.test"));
  EXPECT_FALSE(withDave.isActive());

  VRQ::Data::AdhocPresenceManager::instance().setNetwork(nullptr);
  rig.s.net().setPresenceChangeHandler(nullptr);
  rig.s.net().setPresenceNotifyHandler(nullptr);
}

// The scripted refusal, SIP's 403, puts the query in its failed state and brings up one message
// box.
TEST(SessionParty, AFailedQueryTellsTheUser) {
  SessionRig rig("\"onDemand\": [{\"uri\": \"sip:dave@example.test\", \"respond\": 403}]");
  auto& subscriptions = VRQ::Data::PresenceSubscriptionManager::instance();
  rig.s.net().setPresenceChangeHandler(&subscriptions);
  rig.s.net().setPresenceNotifyHandler(&subscriptions);
  VRQ::Data::AdhocPresenceManager::instance().setNetwork(&rig.s.net());
  InSessionController& session = rig.open(0, L"sip:dave@example.test");
  session.onRequestPresence();
  rig.run(100);
  EXPECT_EQ(VRQ::Controller::AdhocPresenceQuery::SubscriptionFailed, session.getState());
  EXPECT_THAT(rig.with("box"), ElementsAre("box INSESSIONWINDOW_CANNOTSUBSCRIBE MAINWINDOW_TITLE type 0"));
  VRQ::Data::AdhocPresenceManager::instance().setNetwork(nullptr);
  rig.s.net().setPresenceChangeHandler(nullptr);
  rig.s.net().setPresenceNotifyHandler(nullptr);
}

// The contact window opens already filled in: the address loses its sip: prefix and the display
// name is split into first and last name. "Bob Smith" gives Bob and Smith; a single word becomes
// the first name and leaves the last one empty.
TEST(SessionParty, ThePhotoOpensTheContactWindow) {
  struct Case {
    const char* name;
    std::wstring address;
    std::wstring display;
    bool warned;
    std::wstring primary;
    std::wstring first;
    std::wstring last;
    std::wstring business;
  };
  const Case cases[] = {
      {"a SIP party", L"sip:bob@example.test", L"Bob Smith", false, L"bob@example.test", L"Bob", L"Smith", L"bob"},
      {"one word", L"sip:bob@example.test", L"Bob", false, L"bob@example.test", L"Bob", L"", L"bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SessionRig rig;
    VRQ::Controller::SessionViewParams params;
    params.remoteParty = RemotePartyInfo(c.address, c.display);
    params.reportedParty = params.remoteParty;
    auto* session = new InSessionController(VRQ::Controller::ClientContext::current(), params);
    rig.adopt(session);
    rig.take();
    session->onContactPhotoClicked();
    // Filtering with "with" leaves the log in place, so the three checks here read the same lines.
    EXPECT_EQ(c.warned ? 1u : 0u, rig.with("box CALLLOGS_IMPORT_ADDRESS_WARNING ADDEDITCONTACT_ADDTITLE").size());
    EXPECT_THAT(rig.with("create view"), ElementsAre("create view 5877"));
    EXPECT_THAT(rig.with("show view"), ElementsAre("show view 900 0"));
    EXPECT_EQ(c.primary, rig.boxes.lastContact.primaryContact);
    EXPECT_EQ(c.first, rig.boxes.lastContact.firstName);
    EXPECT_EQ(c.last, rig.boxes.lastContact.lastName);
  }
}

// The failure is set before the click: the session still tries to create the view, and must then
// skip showing a window that does not exist.
TEST(SessionParty, AContactWindowThatCannotOpenIsNotShown) {
  SessionRig rig;
  rig.boxes.failViews = true;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  session.onContactPhotoClicked();
  EXPECT_THAT(rig.with("create view"), ElementsAre("create view 5877"));
  EXPECT_TRUE(rig.with("show view").empty());
}

}  // namespace
