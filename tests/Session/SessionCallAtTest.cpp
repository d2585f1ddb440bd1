// Calling the session's party: the call-at menu of a contact, its entries'
// calls, and the click to call placed at the simulated service.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "vrqnetwork/NewCallParams.h"
#include "Misc/StringUtils.h"
#include "SessionFixture.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqdata/ServicePackage.h"
#include "Controller/Calls/CallStatus.h"
#include "support/ClientState.h"
#include "Misc/Runtime.h"

namespace {

using testing::ElementsAre;
using VRQ::Controller::InSessionController;
using VRQ::Controller::MakeSessionUtils;
using VRQ::Data::Directory;
using VRQTest::Lines;
using VRQTest::SessionRig;

// Writes the calls the session-making utilities place.
class Starter : public VRQ::Controller::MakeSessionServices {
 public:
  Starter(Lines& journal, VRQ::Controller::SessionListenersManager& sessions)
      : journal_(journal), sessions_(sessions) {}
  void newCall(const VRQ::Net::NewCallParams& p) override {
    // One line per call, so a test can compare target, subject, precedence and destination at
    // once. A call without a priority is written as -1, which keeps it apart from a real
    // precedence 0. The leading word "start" lets the tests tell these calls from the "place"
    // lines of calls placed at the service.
    journal_.push_back("start " + VRQ::toUtf8(p.target) + " subject '" + VRQ::toUtf8(p.subject) + "' precedence " +
                       std::to_string(p.priority.hasPriority() ? p.priority.getValue() : -1) + " destination " +
                       std::to_string(p.destinationType));
  }
  VRQ::Controller::SessionListenersManager& sessions() override { return sessions_; }
  // With room for another window each time, no call in these tests is held back for want of one.
  bool canOpenMoreWindows(int) override { return true; }
  int telvoxMode() override { return 0; }

 private:
  Lines& journal_;
  VRQ::Controller::SessionListenersManager& sessions_;
};

// Connected, with a server domain, a voice-mail number and the test's
// session starter.
struct CallWorld {
  // The order of the members matters: the starter is built from the rig's journal and manager, so
  // the rig comes first. The client state is declared last and so is destroyed first, while the
  // starter its context was given still exists.
  SessionRig rig;
  Starter starter{rig.journal, rig.manager};
  CallWorld() {
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    prefs().getVoiceMailPrefs().setPhoneNumber(L"8000");
    client_.context.use(starter);
  }
  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }
  VRQTest::ClientState client_;
};

// The number is written with spaces and a plus sign on purpose, so that a call to it shows the
// normalising. The other phone fields stay unset, which is what leaves their menu entries
// disabled.
Directory::Contact mobileOnly() {
  Directory::Contact c;
  c.nickname = L"Ann";
  c.primaryContact = L"sip:ann@example.test";
  c.mobile = L"+44 7700 900123";
  return c;
}

struct Entry {
  int id;
  std::string text;
  bool enabled;
};

// Flattens the menu depth first, each entry followed by its own children, so a list index follows
// the order on screen. It goes two levels deep, which covers the call-at submenu; anything nested
// further would not be listed.
std::vector<Entry> entries(const VRQ::CommandNode& menu) {
  std::vector<Entry> out;
  for (const VRQ::CommandNode& child : menu.children) {
    out.push_back({child.id, VRQ::toUtf8(child.text), child.enabled});
    for (const VRQ::CommandNode& grandChild : child.children)
      out.push_back({grandChild.id, VRQ::toUtf8(grandChild.text), grandChild.enabled});
  }
  return out;
}

// Puts id, text and state of each entry into one string, such as "2 Work: off; ", so that a single
// comparison covers the order and the count as well.
std::string show(const std::vector<Entry>& list) {
  std::string s;
  for (const Entry& e : list) s += std::to_string(e.id) + " " + e.text + (e.enabled ? " on; " : " off; ");
  return s;
}

TEST(SessionCallAt, TheMenuOfAContactWithOneNumber) {
  CallWorld w;
  // The texts are replaced before the menu is built, so the expected string below depends on the
  // contact and not on the language resources. The name takes the place of %s, and a number is
  // appended to its label.
  w.rig.services.textOverride = {{L"CONTEXTMENU_CALL", L"Call %s"},
                                 {L"CONTEXTMENU_CALLAT", L"Call %s at..."},
                                 {L"CONTEXTMENU_CALLATWORK", L"Work:"},
                                 {L"CONTEXTMENU_CALLATHOME", L"Home:"},
                                 {L"CONTEXTMENU_CALLATMOBILE", L"Mobile:"},
                                 {L"CONTEXTMENU_CALLATPAGER", L"Pager:"}};
  InSessionController& session = w.rig.open(0, L"sip:ann@example.test");
  const VRQ::CommandNode menu = session.getPossibleCallAtCommands(mobileOnly());
  EXPECT_EQ("0 Call Ann on; 1 Call Ann at... on; 2 Work: off; 3 Home: off; 4 Mobile:+44 7700 900123 on; 5 Pager: off; ",
            show(entries(menu)));
  // The mobile entry calls the normalised number as a mobile phone.
  w.rig.take();
  menu.children[1].children[2].action();
  EXPECT_THAT(w.rig.with("start"), ElementsAre("start sip:+447700900123@example.test subject '' precedence -1 destination 3"));
}

TEST(SessionCallAt, AContactOfAnIMPlugInCannotBeCalled) {
  CallWorld w;
  // Once the scheme belongs to a plug-in, a primary contact using it disables the calls of the
  // whole contact, even though a mobile and a business number are filled in.
  VRQ::Data::IMPluginManager::instance().addManagedScheme(L"xmpp");
  InSessionController& session = w.rig.open(0, L"sip:ann@example.test");
  Directory::Contact c = mobileOnly();
  c.primaryContact = L"xmpp:ann@im.test";
  c.businessPhoneNumber = L"1234";
  const std::vector<Entry> list = entries(session.getPossibleCallAtCommands(c));
  ASSERT_EQ(6u, list.size());
  // The submenu itself, id 1, stays enabled so it can still be opened; the direct call and the
  // four numbers under it are off.
  for (const Entry& e : list) EXPECT_EQ(e.id == 1, e.enabled) << e.id;
}

TEST(SessionCallAt, EveryEntryCarriesTheRoutinePrecedenceOfAnMlppPackage) {
  for (bool mlpp : {true, false}) {
    // Declared ahead of the CallWorld so that it is also destroyed after it: the world sets up
    // managers that must exist for as long as it does.
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(mlpp ? "MLPP" : "no MLPP");
    CallWorld w;
    auto package = std::make_shared<VRQ::Data::ServicePackage>();
    VRQ::Net::ServicePackage::MLPPUserConfig config;
    // Both rows carry the same value 4 and differ in the enabled flag alone. The row without MLPP
    // therefore proves that the value is ignored, and its calls go out with -1.
    config.maxRoutineValue = 4;
    package->setMLPPUserConfig(config);
    package->setMLPPEnabled(mlpp);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
    InSessionController& session = w.rig.open(0, L"sip:ann@example.test");
    Directory::Contact c = mobileOnly();
    // With the mobile number already there, all four number entries are enabled. Together with the
    // first entry that makes the five calls counted below; an entry that placed nothing would show
    // up as a smaller count.
    c.businessPhoneNumber = c.homePhoneNumber = c.pager = L"555";
    const VRQ::CommandNode menu = session.getPossibleCallAtCommands(c);
    w.rig.take();
    menu.children[0].action();
    for (const VRQ::CommandNode& entry : menu.children[1].children) entry.action();
    const std::string precedence = mlpp ? "precedence 4" : "precedence -1";
    const Lines started = w.rig.with("start");
    ASSERT_EQ(5u, started.size());
    for (const std::string& line : started) EXPECT_NE(std::string::npos, line.find(precedence)) << line;
  }
}

TEST(SessionCallAt, ThePreferredPhoneDecidesTheFirstEntry) {
  struct Case {
    int preferred;
    const char* started;
  };
  // The destination in the line follows the chosen number: 2 for business, 1 for home, 0 for the
  // SIP address. The 9 matches no phone type used here and falls back to the SIP address, so an
  // unknown stored preference still yields a call.
  const Case cases[] = {
      {Directory::BusinessPhone, "start sip:5550100@example.test subject '' precedence -1 destination 2"},
      {Directory::HomePhone, "start sip:5550199@example.test subject '' precedence -1 destination 1"},
      {Directory::SipAddress, "start sip:ann@example.test subject '' precedence -1 destination 0"},
      {9, "start sip:ann@example.test subject '' precedence -1 destination 0"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.preferred);
    CallWorld w;
    InSessionController& session = w.rig.open(0, L"sip:ann@example.test");
    Directory::Contact contact = mobileOnly();
    // The dash here and the space in the home number are both dropped on the way out: 555-0100 is
    // called as 5550100.
    contact.businessPhoneNumber = L"555-0100";
    contact.homePhoneNumber = L"555 0199";
    contact.preferredPhoneType = c.preferred;
    const VRQ::CommandNode menu = session.getPossibleCallAtCommands(contact);
    w.rig.take();
    menu.children[0].action();
    EXPECT_THAT(w.rig.with("start"), ElementsAre(c.started));
  }
}

TEST(SessionCallAt, AnEntrysRefusedCallShowsItsBox) {
  CallWorld w;
  InSessionController& session = w.rig.open(0, L"sip:ann@example.test");
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  // Three calls that must not start. The first meets a lost connection, the second has no usable
  // address, and the third names a destination outside the known ones. The connection is restored
  // after the first, or the second would show the same box again. The third is silent, so two
  // boxes are expected for three calls.
  session.makeCall(mobileOnly(), InSessionController::DestSipAddress, VRQ::Net::MlppResourcePriority(-1));
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  Directory::Contact nowhere = mobileOnly();
  nowhere.primaryContact = L"";
  session.makeCall(nowhere, InSessionController::DestSipAddress, VRQ::Net::MlppResourcePriority(-1));
  session.makeCall(mobileOnly(), static_cast<InSessionController::CallDestination>(7),
                   VRQ::Net::MlppResourcePriority(-1));
  EXPECT_THAT(w.rig.with("box"), ElementsAre("box not connected", "box invalid address"));
  EXPECT_TRUE(w.rig.with("start").empty());
}

// The click to call, placed at the simulated service: the network reports
// the new call back through routing to this very session.
TEST(SessionCallAt, ClickToCallReachesTheServiceAndComesBackToTheSession) {
  CallWorld w;
  InSessionController& session = w.rig.open(0, L"sip:bob@example.test");
  w.rig.take();
  // This overload calls the session's own party and places the call at the service itself, hence a
  // "place" line and no "start" line.
  session.makeCall(L"Budget", VRQ::Net::MlppResourcePriority(-1));
  EXPECT_THAT(w.rig.with("place"),
              ElementsAre("place sip:bob@example.test scheme 0 subject 'Budget' precedence -1 destination 0 auto-hold"));
  // The service reports the new call on its clock, so the status and the subject reach the session
  // once time has run. The longer run further down gives bob time to answer.
  w.rig.run(100);
  EXPECT_THAT(w.rig.with("status"), testing::Contains("status <INSESSION_STATUS_CALLING>"));
  EXPECT_THAT(w.rig.with("subject"), ElementsAre("subject Budget"));
  w.rig.run(1500);
  EXPECT_EQ(VRQ::Controller::CS_Active, session.getCallController()->getCallStatus());
}

TEST(SessionCallAt, ClickToCallTargets) {
  struct Case {
    const char* name;
    int kind;
    int skin;
    bool preferredBusiness;
    std::wstring callable;
    const char* line;  // "start ..." through the utilities, "place ..." in full
  };
  // Each row is called with subject Hi and precedence 3, so the line shows what the road taken
  // keeps. A docked session goes through the utilities and loses both; voice mail keeps the
  // precedence but drops the subject; the other rows keep both. The preferred business number
  // gives destination 2 when placed directly and 0 when docked.
  const Case cases[] = {
      {"docked: neither subject nor precedence", 0, 1, false, L"",
       "start sip:bob@example.test subject '' precedence -1 destination 0"},
      {"docked with a preferred number", 0, 1, true, L"", "start sip:5550100@example.test subject '' precedence -1 destination 0"},
      {"voice mail", 1, 0, false, L"",
       "place 8000@example.test scheme 0 subject '' precedence 3 destination 0 voice mail auto-hold"},
      {"the callable URL", 0, 0, false, L"sip:bob.desk@example.test",
       "place sip:bob.desk@example.test scheme 0 subject 'Hi' precedence 3 destination 0 auto-hold"},
      {"a preferred business number", 0, 0, true, L"",
       "place 5550100@example.test scheme 0 subject 'Hi' precedence 3 destination 2 auto-hold"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    CallWorld w;
    if (c.preferredBusiness) {
      Directory::Contact bob;
      bob.nickname = L"Bob";
      bob.primaryContact = L"sip:bob@example.test";
      bob.businessPhoneNumber = L"555-0100";
      bob.preferredPhoneType = Directory::BusinessPhone;
      Directory::instance().addContact(bob);
    }
    w.rig.services.skin = c.skin;
    // The parameters are filled by hand because the callable URL has to be in them before the
    // controller is built. It is set before the copy, so the remote and the reported party both
    // carry it.
    VRQ::Controller::SessionViewParams params;
    params.kind = c.kind;
    params.remoteParty = VRQ::Net::RemotePartyInfo(L"sip:bob@example.test", L"Bob");
    params.remoteParty.setCallableURL(c.callable);
    params.reportedParty = params.remoteParty;
    auto* session = new InSessionController(VRQ::Controller::ClientContext::current(), params);
    w.rig.adopt(session);
    w.rig.take();
    session->makeCall(L"Hi", VRQ::Net::MlppResourcePriority(3));
    // Both kinds of line are joined into one list and exactly one is expected, so a call that went
    // out by both roads, or by the wrong one, fails the row.
    Lines calls = w.rig.with("start");
    for (const std::string& line : w.rig.with("place")) calls.push_back(line);
    EXPECT_THAT(calls, ElementsAre(c.line));
  }
}

// The click to call tells the user why a call could not be placed, as the
// menu's entries do.
TEST(SessionCallAt, ClickToCallShowsTheBoxOfARefusedCall) {
  struct Case {
    int result;
    Lines boxes;
  };
  const Case cases[] = {
      {MakeSessionUtils::NotConnected, {"box not connected"}},
      {MakeSessionUtils::InvalidAddress, {"box invalid address"}},
      {MakeSessionUtils::CallPlaced, {}},
      {MakeSessionUtils::Cancelled, {}},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.result);
    CallWorld w;
    // The simulated service still writes its "place" line whatever result it is told to give, so
    // the count of one below shows that the call was tried and that the box comes from the answer.
    // A cancelled call shows no box, just as a placed one does.
    w.rig.services.placeResult = c.result;
    InSessionController& session = w.rig.open(0, L"sip:bob@example.test");
    w.rig.take();
    session.makeCall(L"", VRQ::Net::MlppResourcePriority(-1));
    EXPECT_EQ(1u, w.rig.with("place").size());
    EXPECT_EQ(c.boxes, w.rig.with("box"));
  }
}

TEST(SessionCallAt, ClickToCallWithoutConnectionOrCallControllerPlacesNothing) {
  CallWorld w;
  InSessionController& session = w.rig.open(0, L"sip:bob@example.test");
  // Here the session learns of the lost connection before placing anything: the box is the sole
  // line in the journal.
  w.rig.boxes.connected = false;
  w.rig.take();
  session.makeCall(L"", VRQ::Net::MlppResourcePriority(-1));
  EXPECT_THAT(w.rig.take(), ElementsAre("box not connected"));
  w.rig.boxes.connected = true;
  // The maker is shared by all sessions and is needed when a paired session is built, so it is
  // cleared before the open. The session then has no call controller, and its click to call does
  // nothing, not even show a box. The connection was restored first so that it cannot be the
  // cause.
  InSessionController::setPairedCallMaker(nullptr);
  InSessionController& none = w.rig.open(2, L"sip:erin@example.test");
  w.rig.take();
  none.makeCall(L"", VRQ::Net::MlppResourcePriority(-1));
  EXPECT_TRUE(w.rig.take().empty());
}

}  // namespace
