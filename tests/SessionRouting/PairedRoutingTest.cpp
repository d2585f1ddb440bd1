// The routing of the paired phone's calls (Duoline, DL3, CSTA), of pickup
// offers and of transfer requests, against the simulated service on the
// manual clock: who takes the call, what the far end hears, and every
// handle given back (the simulated network checks that at its end).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RoutingFixture.h"
#include "NewCallCapture.h"
#include "SimulatedNetwork.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

namespace pairedroutingtest {
namespace {

using VRQ::Controller::SessionListenersManager;
using VRQ::Net::INewCallListener;
using VRQTest::EventLine;
using VRQTest::Lines;
using VRQTest::SimulatedNetwork;
using VRQTest::TestCall;
using VRQTest::TestSession;
using VRQTest::TestViews;

std::string callsOf(const std::string& mode) {
  return R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000}],
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol", "mode": ")" +
         mode + R"("}]
  },)";
}

using Capture = VRQTest::NewCallCapture;

// The far end of a Duoline call, as the client's listener would hear it.
class ConvLine : public VRQ::Net::IConvCallEventListener {
 public:
  explicit ConvLine(Lines& journal) : journal_(journal) {}
  void onCallDone() override { journal_.push_back("far done"); }
  void onHangup(int r) override { journal_.push_back("far hangup " + std::to_string(r)); }
  void onCallAnswered() override {}
  void onHoldEvent(bool) override {}
  void onVideoStateChange(int) override {}
  void onVideoSizeChange(int) override {}
  void onVideoDirectionChanged(int) override {}
  void onConvCallPartyChanged(const VRQ::Net::RemotePartyInfo&) override {}
  void onVideoStatusMessage(int) override {}

 private:
  Lines& journal_;
};

std::unique_ptr<TestCall> nopop;
VRQ::Controller::INewCallListener* makeNopop() { return nopop.get(); }

struct World {
  explicit World(const std::string& mode) : s(VRQTest::baseScenario("", callsOf(mode))) {
    VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(false);
    manager.setNetwork(&s.net());
    manager.setViews(&views);
    s.net().setNewCallListener(&capture);
    s.signIn(L"alice", L"secret");
    s.advance(1500);
    details = capture.details;
    if (capture.call != nullptr) s.net().callHandler_RegisterListener(capture.call, &far);
    if (capture.conv != nullptr) s.net().convCall_RegisterListener(capture.conv, &convFar);
  }
  ~World() {
    // Every call ends while its listeners still live.
    s.net().doHangUpEveryone();
    s.advance(0);
    for (auto& session : ownSessions) manager.unregisterListener(session.get());
    manager.setConvergedNopopMaker(nullptr);
    nopop.reset();
    s.net().setNewCallListener(nullptr);
  }
  TestSession& addSession(const std::wstring& address, const std::string& name, bool alive) {
    ownCalls.push_back(std::make_unique<TestCall>(journal, name, manager, s.net()));
    ownCalls.back()->alive = alive;
    ownSessions.push_back(
        std::make_unique<TestSession>(VRQ::Net::RemotePartyInfo(address, L""), ownCalls.back().get()));
    manager.registerListener(ownSessions.back().get());
    return *ownSessions.back();
  }
  Lines route() {
    if (capture.conv != nullptr) manager.onConvergedCall(capture.conv, details);
    else if (mode == "dl3") manager.onDL3Call(capture.call, details);
    else manager.onCSTACall(capture.call, details);
    s.advance(0);
    Lines got = journal;
    journal.clear();
    return got;
  }

  SimulatedNetwork s;
  std::string mode;
  Capture capture;
  Lines journal;
  SessionListenersManager manager;
  TestViews views{journal, manager, s.net()};
  EventLine far{journal, "far"};
  ConvLine convFar{journal};
  INewCallListener::CallDetails details;
  std::vector<std::unique_ptr<TestCall>> ownCalls;
  std::vector<std::unique_ptr<TestSession>> ownSessions;
};

void doNotDisturb(World&) { VRQ::Data::PreferencesManager::instance().getUserSettings().setDoNotDisturb(true); }
void bypass(World&) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nBypassClientDoNotDisturb=1\n");
}
void tenLoggedCalls(World& w) {
  for (int i = 0; i < 10; ++i) w.manager.addLoggedCall();
}

struct Row {
  const char* name;
  const char* mode;
  void (*setup)(World&);
  Lines lines;
};

TEST(PairedCallRouting, ByKind) {
  const std::string duoWindow = "window 0 kind 2 sip:carol@example.test";
  const std::string dl3Window = "window 0 kind 3 sip:carol@example.test";
  const std::string cstaWindow = "window 0 kind 5 sip:carol@example.test";
  const Lines refused = {"far hangup 6", "far done"};
  const Row rows[] = {
      {"a Duoline call opens a Duoline session", "duoline", [](World&) {}, {duoWindow, "new takes duoline call #"}},
      {"a Duoline call goes to the party's idle session", "duoline",
       [](World& w) { w.addSession(L"sip:carol@example.test", "carol", false); }, {"carol takes duoline call #"}},
      {"a Duoline call with ten logged calls", "duoline", tenLoggedCalls, refused},
      {"a Duoline call with ten logged calls, left to the service", "duoline",
       [](World& w) {
         tenLoggedCalls(w);
         bypass(w);
       },
       {duoWindow, "new takes duoline call #"}},
      {"a Duoline call under do-not-disturb", "duoline", doNotDisturb, refused},
      {"a Duoline call at the window limit", "duoline", [](World& w) { w.views.canOpen = false; }, refused},
      {"a Duoline call asking for no window", "duoline",
       [](World& w) {
         w.details.windowless = true;
         // Even an idle session of the party is not looked at.
         w.addSession(L"sip:carol@example.test", "carol", false);
         nopop = std::make_unique<TestCall>(w.journal, "nopop", w.manager, w.s.net());
         w.manager.setConvergedNopopMaker(makeNopop);
       },
       {"nopop takes duoline call #"}},
      {"a Duoline call whose window cannot be made", "duoline", [](World& w) { w.views.failCreate = true; },
       {duoWindow, "far hangup 6", "far done"}},
      {"an incoming DL3 call", "dl3", [](World&) {}, {dl3Window, "new takes dl3 call #"}},
      {"an outgoing DL3 call under do-not-disturb", "dl3",
       [](World& w) {
         doNotDisturb(w);
         w.details.incoming = false;
       },
       refused},
      {"an outgoing emergency DL3 call under do-not-disturb", "dl3",
       [](World& w) {
         doNotDisturb(w);
         w.details.incoming = false;
         w.details.priorityHeader = L"emergency";
       },
       {dl3Window, "new takes dl3 call #"}},
      {"a DL3 call whose window cannot be made", "dl3", [](World& w) { w.views.failCreate = true; },
       {dl3Window, "far hangup 6", "far done"}},
      {"a CSTA call", "csta", [](World&) {}, {cstaWindow, "new takes csta call #"}},
      {"a CSTA call under do-not-disturb rings (the phone decides)", "csta", doNotDisturb,
       {cstaWindow, "new takes csta call #"}},
      {"a window-less CSTA call under do-not-disturb", "csta",
       [](World& w) {
         doNotDisturb(w);
         w.details.windowless = true;
       },
       refused},
  };
  for (const Row& row : rows) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(row.name);
    World w(row.mode);
    w.mode = row.mode;
    ASSERT_TRUE(w.capture.call != nullptr || w.capture.conv != nullptr);
    row.setup(w);
    Lines got = w.route();
    // Every paired call here is logged: its entry id stands as "#".
    for (std::string& line : got) {
      const auto space = line.rfind(' ');
      if (line.find(" takes ") != std::string::npos && std::stoi(line.substr(space + 1)) >= 0)
        line.replace(space + 1, std::string::npos, "#");
    }
    const Lines& want = row.lines;
    EXPECT_EQ(got, want);
  }
}

TEST(PairedCallRouting, CstaPartyFromTheAddressBook) {
  VRQ::Data::Directory::Contact carol;
  carol.nickname = L"Carol Desk";
  carol.primaryContact = L"sip:carol.mm@media.example.test";
  carol.businessPhoneNumber = L"sip:carol@example.test";
  VRQ::Data::Directory::instance().addContact(carol);
  {
    World w("csta");
    w.mode = "csta";
    w.details.remoteParty.setCallableURL(L"sip:carol.mm@media.example.test");
    ASSERT_TRUE(w.details.remoteParty.getToMultimediaURL().empty());
    w.route();
    ASSERT_EQ(w.views.calls.size(), 1u);
    const VRQ::Net::RemotePartyInfo& party = w.views.calls.front()->details.remoteParty;
    EXPECT_EQ(party.getToUserName(), L"carol.mm");
    EXPECT_EQ(party.getToHostName(), L"media.example.test");
  }
  VRQ::Data::Directory::instance().deleteContact(L"Carol Desk");
}

TEST(PairedCallRouting, DirectedPickupOpensAPickupWindow) {
  World w("csta");
  w.mode = "csta";
  w.route();
  for (int adHoc : {int(VRQ::Data::CallPickupEntry::GroupCall), int(VRQ::Data::CallPickupEntry::Directed)}) {
    VRQ::Data::CallPickupEntry entry;
    entry.remoteAddress = L"sip:dave@example.test";
    entry.adHoc = adHoc;
    ASSERT_NE(w.manager.onNewPickupCall(entry), nullptr);
    EXPECT_EQ(w.views.lastParams.pickupKind, adHoc == VRQ::Data::CallPickupEntry::GroupCall ? 1 : 2);
    EXPECT_TRUE(w.views.lastParams.incoming);
  }
}

TEST(PairedCallRouting, DL3CountersNeverFallBelowZero) {
  SessionListenersManager manager;
  manager.removeIncomingDL3Call();
  manager.removeOutgoingDL3Call();
  EXPECT_EQ(manager.incomingDL3CallCount(), 0);
  EXPECT_EQ(manager.outgoingDL3CallCount(), 0);
  manager.addIncomingDL3Call();
  manager.addOutgoingDL3Call();
  manager.addOutgoingDL3Call();
  EXPECT_FALSE(manager.isParkedCallRetrievalPossible());
  manager.removeIncomingDL3Call();
  manager.removeOutgoingDL3Call();
  EXPECT_EQ(manager.incomingDL3CallCount(), 0);
  EXPECT_EQ(manager.outgoingDL3CallCount(), 1);
  EXPECT_TRUE(manager.isParkedCallRetrievalPossible());
}

// Two sessions of carol: the second holds the call the transfer request
// names and answers it; a request for a call no session holds goes to
// carol's first session.
TEST(PairedCallRouting, TransferRequestReachesTheSessionOfItsCall) {
  World w("dl3");
  w.mode = "dl3";
  w.addSession(L"sip:carol@example.test", "first", false);
  w.addSession(L"sip:carol@example.test", "second", true);
  w.ownCalls.back()->call = w.capture.call;
  w.s.net().callHandler_AddRef(w.capture.call);
  w.manager.onTransferRequest(w.capture.call, L"sip:carol@example.test", L"sip:bob@example.test", 7,
                              VRQ::Net::MlppResourcePriority());
  EXPECT_EQ(w.journal, Lines({"second transfer request"}));
  w.journal.clear();
  w.manager.onTransferRequest(nullptr, L"sip:carol@example.test", L"sip:bob@example.test", 8,
                              VRQ::Net::MlppResourcePriority());
  EXPECT_EQ(w.journal, Lines({"first transfer request"}));
  // The call itself ends unrouted.
  w.s.net().dl3call_DoNotDisturb(w.capture.call);
  w.s.net().dl3call_Release(w.capture.call);
  w.s.advance(0);
}

}  // namespace
}  // namespace pairedroutingtest
