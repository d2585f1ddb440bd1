// The call dock's new-call box as the user meets it: typing into the combo
// (the drop list emptied, the caret where the user left it, the contacts
// found half a second later), clearing it (the recent calls again), Enter
// and the keypad's Answer key dialling through the controller, a key of the
// docked call's own dial pad echoed once, and the address the IM and
// send-file buttons act on.

#include "CallDockFixture.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controls/SkinNotify.h"
#include "support/ClientState.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/NewCallParams.h"

namespace {

using Package = VRQ::Data::ServicePackage;

// The calls the session utilities were asked to place.
class PlacedCalls : public VRQ::Controller::MakeSessionServices {
 public:
  explicit PlacedCalls(VRQ::ActionQueue* queue) : queue_(queue) {}
  void newCall(const VRQ::Net::NewCallParams& p) override {
    lines.push_back("call " + VRQ::toUtf8(p.target) + (p.video ? " video" : ""));
  }
  VRQ::ActionQueue* mainQueue() override { return queue_; }
  VRQ::Controller::SessionListenersManager& sessions() override { return routing_; }
  bool canOpenMoreWindows(int) override { return true; }
  Lines lines;

 private:
  VRQ::ActionQueue* queue_;
  VRQ::Controller::SessionListenersManager routing_;
};

// The sessions the dock's IM and send-file buttons started.
class StartedSessions : public VRQ::Controller::BuddyListServices {
 public:
  void makeInstantMessage(const std::wstring& address) override { lines.push_back("im " + VRQ::toUtf8(address)); }
  void transferFile(const std::wstring& address) override { lines.push_back("file " + VRQ::toUtf8(address)); }
  Lines lines;
};

// A docked call whose call panel tells the dock of each dial-pad key, as a
// call view does, including the keys the dock itself forwards to it.
class PadCall : public TestCall {
 public:
  explicit PadCall(HWND dock) : TestCall(L"Ann"), dock_(dock) {}
  // A key pressed on the call's own dial pad.
  void pressOwnKey(int key) {
    keys.push_back(key);
    VRQ::UI::notifyDialPadButton note{};
    VRQ::UI::initNotifyHeader(note.header, GetSafeHwnd(), 0, VRQ::UI::NOTIFY_DIALPAD_BUTTON);
    note.buttonId = key;
    ::SendMessage(dock_, VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&note), 0);
  }
  std::vector<int> keys;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && lParam == 0) {
      pressOwnKey(LOWORD(wParam));
      return 0;
    }
    return TestCall::WindowProc(message, wParam, lParam);
  }

 private:
  HWND dock_;
};

class CallDockBoxTest : public CallDockNewCallTest {
 public:
  CallDockBoxTest() : placed(&queue) {
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    VRQ::Data::PreferencesManager::instance().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    client_.context.use(placed);
    client_.context.use(started);
    allow(Package::Calls | Package::InstantMessaging | Package::SendFile);
  }
  ~CallDockBoxTest() override {
    calls.clear();
    dock.reset();
    host.reset();
    VRQTest::pumpUntilIdle();
  }
  HWND field() { return ::GetWindow(dock->control(CallDock::Id::callDockDialCombo).GetSafeHwnd(), GW_CHILD); }
  void type(const std::wstring& text) {
    for (const wchar_t ch : text) ::SendMessage(field(), WM_CHAR, ch, 0);
  }
  // The caret (or selection) of the combo's field.
  std::pair<DWORD, DWORD> caret() {
    DWORD start = 0, end = 0;
    dock->control(CallDock::Id::callDockDialCombo)
        .SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  void putCaret(int at) {
    dock->control(CallDock::Id::callDockDialCombo).SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(at, at));
  }
  // The drop list's entries by the text each puts into the box.
  Lines dropList() {
    Lines out;
    auto& combo = dynamic_cast<VRQ::UI::SkinComboBox&>(dock->control(CallDock::Id::callDockDialCombo));
    for (const auto& entry : combo.getGroups()) out.push_back(VRQ::toUtf8(entry.text));
    return out;
  }
  bool enter() {
    MSG msg{field(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    const bool used = dock->PreTranslateMessage(&msg) != FALSE;
    queue.runAll();
    return used;
  }
  Lines takePlaced() {
    queue.runAll();
    Lines out;
    out.swap(placed.lines);
    return out;
  }

  VRQTest::ManualTimerClock clock;
  PlacedCalls placed;
  StartedSessions started;
};

TEST_F(CallDockBoxTest, TypingKeepsTheCaretAndSearchesClearingOffersTheRecentCallsAgain) {
  VRQ::Data::CallLogger::CallLogEntry bob;
  bob.displayName = L"Bob Ray";
  bob.address = VRQ::FullSipAddress(L"bob@example.test");
  bob.time = bob.startTime = 1700000000;
  VRQ::Data::SessionLog::instance().addCallLogEntry(bob);
  VRQ::Data::Directory::Contact ann;
  ann.nickname = L"ann";
  ann.firstName = L"Ann";
  ann.primaryContact = L"sip:ann@example.test";
  VRQ::Data::Directory::instance().addContact(ann);
  open();
  dock->control(CallDock::Id::callDockDialCombo).SetFocus();
  const Lines recent = dropList();
  ASSERT_EQ(Lines{"bob"}, recent) << "the recent call before anything is typed";

  type(L"nn");
  putCaret(0);
  type(L"a");
  EXPECT_EQ("ann", text(CallDock::Id::callDockDialCombo));
  EXPECT_EQ((std::pair<DWORD, DWORD>{1, 1}), caret()) << "the caret stays where the user typed";
  EXPECT_TRUE(dropList().empty()) << "the list waits for the search";

  ACE_Time_Value half;
  half.msec(500);
  clock.advance(half);
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(Lines{"sip:ann@example.test"}, dropList()) << "the contact found";
  EXPECT_EQ("ann", text(CallDock::Id::callDockDialCombo));

  // Emptied by the user, the box offers the recent calls again.
  ::SendMessage(field(), EM_SETSEL, 0, -1);
  type(L"\b");
  EXPECT_EQ("", text(CallDock::Id::callDockDialCombo));
  EXPECT_EQ(recent, dropList());

  // Emptied while its search waits: the search for the old text is dropped.
  type(L"ann");
  ::SendMessage(field(), EM_SETSEL, 0, -1);
  type(L"\b");
  clock.advance(half);
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(recent, dropList()) << "nothing found for a text no longer there";
}

TEST_F(CallDockBoxTest, EnterAndTheAnswerKeyDialTheBoxAndAnEmptyBoxDialsNothing) {
  open();
  dock->control(CallDock::Id::callDockDialCombo).SetFocus();
  EXPECT_FALSE(enter()) << "Enter in an empty box keeps its meaning";
  dock->dialActiveNumber();
  press(CallDock::Id::callDockDialButton);
  EXPECT_EQ(Lines{}, takePlaced());
  EXPECT_EQ(0u, queue.runAll()) << "no box either";

  dock->onNewCall();
  type(L"ann@example.test");
  EXPECT_TRUE(enter());
  EXPECT_EQ(Lines{"call sip:ann@example.test"}, takePlaced());
  EXPECT_FALSE(dock->isNewCallMode()) << "the call placed, the box is no longer for a new call";

  dock->setNewCallBoxText(L"bob@example.test");
  dock->dialActiveNumber();
  EXPECT_EQ(Lines{"call sip:bob@example.test"}, takePlaced());
}

TEST_F(CallDockBoxTest, AKeyOfTheCallsOwnPadShowsOnceInTheDocksEcho) {
  open();
  calls.push_back(std::make_unique<PadCall>(dock->GetSafeHwnd()));
  auto& ann = static_cast<PadCall&>(*calls.back());
  ASSERT_TRUE(dock->initiateDocking(0, 0, &ann));

  press(CallDock::kFirstDialPadKey + 5);  // the dock's pad: forwarded to the call, which tells the dock
  EXPECT_EQ(std::vector<int>{CallDock::kFirstDialPadKey + 5}, ann.keys);
  EXPECT_EQ("5", text(CallDock::Id::callDockDialPadEdit));

  ann.pressOwnKey(CallDock::kFirstDialPadKey + 11);  // the call's own pad
  EXPECT_EQ("5#", text(CallDock::Id::callDockDialPadEdit));
  EXPECT_EQ("", VRQ::toUtf8(dock->getNewCallBoxText())) << "the keys went to the call, not to the box";
  EXPECT_EQ(2u, ann.keys.size()) << "nothing sent back to the call";

  ann.pressOwnKey(CallDock::kFirstDialPadKey + 12);  // no such key
  ann.pressOwnKey(CallDock::kFirstDialPadKey - 1);
  EXPECT_EQ("5#", text(CallDock::Id::callDockDialPadEdit));

  dock->onNewCall();
  press(CallDock::kFirstDialPadKey + 7);
  EXPECT_EQ("7", VRQ::toUtf8(dock->getNewCallBoxText())) << "a new call: the dock's keys go to the box";
  EXPECT_EQ(4u, ann.keys.size()) << "and not to the call";
  dock->notifyClientDestroyed(&ann);
}

TEST_F(CallDockBoxTest, TheAddressOfTheIMAndSendFileButtons) {
  using Party = VRQ::Net::RemotePartyInfo;
  struct Case {
    const char* what;
    bool call;         // a docked call shown
    bool newCallMode;  // the box is open for a new call
    const wchar_t* box;
    const wchar_t* party;
    bool pstn;
    const wchar_t* callable;
    bool fallback;  // the client ini's callable-address fallback
    std::string address;
  } cases[] = {
      {"an address typed", false, false, L"ann@example.test", L"", false, L"", false, "ann@example.test"},
      {"a tel URI typed", false, false, L"tel:+15550100", L"", false, L"", true, ""},
      {"an empty box", false, false, L"", L"", false, L"", true, ""},
      {"the call's SIP party", true, false, L"tel:+15550100", L"sip:ann@example.test", false, L"", false,
       "sip:ann@example.test"},
      {"a PSTN party, no fallback", true, false, L"", L"sip:+15550100@example.test", true, L"5550100@example.test",
       false, ""},
      {"a PSTN party with the fallback", true, false, L"", L"sip:+15550100@example.test", true,
       L"5550100@example.test", true, "sip:5550100@example.test"},
      {"a party reached by tel, no fallback", true, false, L"", L"tel:+15550101", false, L"", false, ""},
      {"a new call over the docked one", true, true, L"bob@example.test", L"sip:ann@example.test", false, L"", false,
       "bob@example.test"},
      {"a tel URI for a new call over the docked one", true, true, L"tel:+15550100", L"sip:ann@example.test", false,
       L"", true, ""},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VRQ::Data::KeswinIni::instance().readKeswinIniText(c.fallback ? "[Client]\nCallableUrlFallback=1\n"
                                                                  : "[Client]\nCallableUrlFallback=0\n");
    calls.clear();
    if (c.call) {
      TestCall& ann = dockCall(L"Ann");
      ann.state.party = Party(c.party, L"Ann");
      if (c.pstn) ann.state.party.setPartyId(Party::PstnParty);
      ann.state.party.setCallableURL(c.callable);
    }
    dock->setNewCallMode(c.newCallMode);
    dock->setNewCallBoxText(c.box);
    EXPECT_EQ(c.address, VRQ::toUtf8(dock->getMultimediaAddressForCurrentContact()));
    started.lines.clear();
    press(CallDock::Id::callDockIMButton);
    press(CallDock::Id::callDockSendFileButton);
    EXPECT_EQ(c.address.empty() ? Lines{} : (Lines{"im " + c.address, "file " + c.address}), started.lines);
    if (c.call) dock->notifyClientDestroyed(calls.back().get());
  }
}

}  // namespace
