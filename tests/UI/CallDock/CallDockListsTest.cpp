// The call dock's lists: the redial lists of the recent calls and the
// keypad keys that walk them, the call list (when it shows, how tall it
// grows, what a double-click does) and a call's precedence name.

#include <functional>

#include "CallDockFixture.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"

namespace {

using VRQ::Data::CallLogger;
using VRQ::Data::SessionLog;

class CallDockListsTest : public CallDockNewCallTest {
 public:

  // A call of the log; an empty callable address leaves the SIP one alone.
  void logCall(bool incoming, const std::wstring& name, const std::wstring& address, const std::wstring& callable) {
    // Adds a finished entry to the shared session log. Calls logged before open() test the first
    // filling of the redial lists, later ones their refilling.
    CallLogger::CallLogEntry entry;
    entry.isIncoming = incoming;
    entry.displayName = name;
    entry.address = VRQ::FullSipAddress(address);
    if (!callable.empty()) entry.callableUrl = VRQ::FullSipAddress(callable);
    // Every entry gets the same time, so the newest-first order that a test expects cannot come
    // from comparing times.
    entry.time = 1700000000;
    entry.startTime = entry.time;
    SessionLog::instance().addCallLogEntry(entry);
  }
  // Reads column 0, the name, from the top row down; the date is in column 1.
  Lines names(bool incoming) {
    Lines out;
    VRQ::UI::SkinGrid& list = dock->redialList(incoming);
    for (unsigned i = 0; i < list.getItemCount(); ++i)
      out.push_back(VRQ::toUtf8(list.getItem(static_cast<int>(i))->getSubItem(0)->getText()));
    return out;
  }
  // Where the redial area is: "closed", "incoming" or "outgoing".
  std::string redialState() {
    if (!dock->isRedialShown()) return "closed";
    const bool incoming = shown(CallDock::Id::callDockRedialIncomingContainer);
    // While the area is open exactly one of the two containers must be shown, and the dock's own
    // answer must agree with it. A mismatch fails the test but still returns a state.
    EXPECT_NE(incoming, shown(CallDock::Id::callDockRedialOutgoingContainer));
    EXPECT_EQ(incoming, dock->isIncomingRedialSelected());
    return incoming ? "incoming" : "outgoing";
  }
  // Takes the list's waiting key presses out of the queue, so a second call finds nothing. It must
  // run before messages are pumped, or the list would already have consumed them.
  bool keyPosted(VRQ::UI::SkinGrid& list, WPARAM key) {
    MSG msg;
    bool found = false;
    while (::PeekMessage(&msg, list.GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
      found = found || msg.wParam == key;
    return found;
  }
  bool collapsedList() { return collapsed(CallDock::Id::callDockListContainer); }
};

TEST_F(CallDockListsTest, TheRedialListsHoldTheNewestCallersAndCallees) {
  logCall(true, L"Ann", L"sip:ann@example.test", L"");
  logCall(false, L"Bob", L"sip:bob@example.test", L"tel:5550100");
  open();
  // Logged with the dock already open, so Cid can get to the top only if the dock follows changes
  // of the log.
  logCall(true, L"Cid", L"sip:cid@example.test", L"");
  EXPECT_EQ((Lines{"Cid", "Ann"}), names(true)) << "newest first, refilled as the log changes";
  EXPECT_EQ((Lines{"Bob"}), names(false));
  EXPECT_FALSE(VRQ::toUtf8(dock->redialList(true).getItem(0)->getSubItem(1)->getText()).empty()) << "the date";
}

TEST_F(CallDockListsTest, TheSmartKeyCyclesIncomingOutgoingClosed) {
  open();
  Lines states;
  // Three presses make the full cycle; the fourth shows that it starts over at the incoming list.
  for (int press = 0; press < 4; ++press) {
    dock->toggleRedialList();
    states.push_back(redialState());
    EXPECT_EQ(dock->isRedialShown(), shown(CallDock::Id::callDockRedialContainer));
  }
  EXPECT_EQ((Lines{"incoming", "outgoing", "closed", "incoming"}), states);
}

TEST_F(CallDockListsTest, UpAndDownOnAnEmptyList) {
  open();
  dock->selectNextRedialEntry();
  EXPECT_EQ("incoming", redialState()) << "Down opens the area";
  EXPECT_FALSE(keyPosted(dock->redialList(true), VK_DOWN)) << "but has no row to go to";
  // Closing the area first makes Up start from the same state as Down did, so it too has to open
  // the incoming list.
  dock->onHideRedial();
  dock->selectPreviousRedialEntry();
  EXPECT_EQ("incoming", redialState());
  EXPECT_TRUE(keyPosted(dock->redialList(true), VK_UP)) << "Up is posted even to an empty list";
}

TEST_F(CallDockListsTest, ASelectedRecentCallFillsTheBoxAndSwitchingListsClearsTheSelection) {
  logCall(true, L"Ann", L"sip:ann@example.test;transport=tcp", L"");
  logCall(false, L"Bob", L"sip:bob@example.test", L"sip:5550100@example.test");
  open();
  dock->onShowRedial();
  EXPECT_FALSE(enabled(CallDock::Id::callDockRedialButton)) << "nothing selected yet";
  VRQ::UI::SkinGrid& incoming = dock->redialList(true);
  // Selecting the row is enough to fill the box; nothing is dialled and no messages are pumped in
  // between.
  incoming.setSelected(0);
  EXPECT_EQ("ann@example.test", VRQ::toUtf8(dock->getNewCallBoxText())) << "no callable address: the SIP one";
  EXPECT_TRUE(enabled(CallDock::Id::callDockRedialButton));

  // Switching lists drops the selection and with it the enabled redial button, yet leaves the box
  // alone, so text the user may still want is not lost.
  dock->onShowOutgoingRedial();
  EXPECT_FALSE(enabled(CallDock::Id::callDockRedialButton));
  EXPECT_EQ(nullptr, dock->redialList(false).getSelectedItem());
  EXPECT_EQ("ann@example.test", VRQ::toUtf8(dock->getNewCallBoxText())) << "the box keeps its text";
  dock->redialList(false).setSelected(0);
  EXPECT_EQ("5550100@example.test", VRQ::toUtf8(dock->getNewCallBoxText())) << "the callable address first";

  dock->onShowIncomingRedial();
  EXPECT_EQ(nullptr, incoming.getSelectedItem());
  EXPECT_FALSE(enabled(CallDock::Id::callDockRedialButton));
}

TEST_F(CallDockListsTest, TheCallListShowsForTwoCallsAndGrowsToFourRows) {
  open();
  const int row = dock->callList().getItemHeight();
  ASSERT_GT(row, 0);
  // One step for each docked call: a single call leaves the list folded, the second opens it at
  // two rows, and the fifth no longer adds height because four rows are the limit.
  struct Step {
    bool collapsed;
    int rows;  // the list's height in rows
  } steps[] = {{true, 0}, {false, 2}, {false, 3}, {false, 4}, {false, 4}};
  std::vector<TestCall*> docked;
  for (const Step& step : steps) {
    // Numbers the step by the call about to be docked, from 1, while the names count from Call0.
    SCOPED_TRACE(docked.size() + 1);
    host->heightChanges.clear();
    docked.push_back(&dockCall(L"Call" + std::to_wstring(docked.size())));
    EXPECT_EQ(step.collapsed, collapsedList());
    if (!step.collapsed) {
      EXPECT_EQ(step.rows * row, height(CallDock::Id::callDockListContainer));
      EXPECT_NE(nullptr, dock->callList().getSelectedItem());
    }
  }
  host->heightChanges.clear();
  // Going from five calls to four changes no height, since the list was already capped at four
  // rows. The next removal goes from four to three, which is why exactly one change of -row is
  // expected for both. The vector is not shortened, so index 3 is still the fourth call.
  dock->notifyClientDestroyed(docked.back());
  dock->notifyClientDestroyed(docked[3]);
  EXPECT_EQ(3 * row, height(CallDock::Id::callDockListContainer)) << "three rows left";
  EXPECT_EQ(std::vector<int>{-row}, host->heightChanges) << "the dock shrank with the list";
}

TEST_F(CallDockListsTest, EachTwoCallCycleGivesTheDockBackWhatTheListTook) {
  open();
  const int row = dock->callList().getItemHeight();
  ASSERT_GT(row, 0);
  // The net height asked of the host since the record was last cleared; growing and shrinking
  // cancel out.
  const auto sum = [this] {
    int total = 0;
    for (int change : host->heightChanges) total += change;
    return total;
  };
  // The list collapses when one call is left and comes back at its old
  // height with the next second call: the dock grows for it each time, and
  // each cycle leaves the dock at the height it started from.
  for (int cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE(cycle);
    host->heightChanges.clear();
    TestCall& first = dockCall(L"First");
    // What the first call took for itself, while the list is still folded. Subtracting it leaves
    // the list's own share: if the sum goes from 100 to 140 with rows of 20, the list took 40.
    const int oneCall = sum();
    TestCall& second = dockCall(L"Second");
    EXPECT_FALSE(collapsedList());
    EXPECT_EQ(2 * row, height(CallDock::Id::callDockListContainer));
    EXPECT_EQ(2 * row, sum() - oneCall) << "the dock grew for the list";
    // Ending the second call folds the list and ending the first empties the dock, so the sum has
    // to come back to 0 before the next cycle.
    dock->notifyClientDestroyed(&second);
    dock->notifyClientDestroyed(&first);
    EXPECT_EQ(0, sum()) << "the dock is back at its height";
  }
}

TEST_F(CallDockListsTest, TheListKeepsItsRoomWhileAControlBelowItIsPressed) {
  // However the press ends, the list folds away only after it, so that the
  // controls below it do not move under the pointer.
  struct Case {
    const char* how;
    std::function<void(HWND)> end;
  } cases[] = {
      {"released over the button", [](HWND button) { ::PostMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(1, 1)); }},
      {"the mouse taken away",
       [](HWND button) {
         ::ReleaseCapture();
         ::PostMessage(button, WM_MOUSEMOVE, 0, 0);
       }},
  };
  open();
  const int row = dock->callList().getItemHeight();
  // Both cases run on the same open dock, so each must end with no call docked, which the last
  // line of the loop sees to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TestCall& first = dockCall(L"First");
    TestCall& second = dockCall(L"Second");
    ASSERT_FALSE(collapsedList());
    // Remembered before the press, as the position that must not change until the press has ended.
    const CRect below = place(CallDock::Id::callDockActiveCallContainer);
    HWND button = dock->control(CallDock::Id::callDockIMButton).GetSafeHwnd();
    ::SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    // The capture proves that the button took the press; without it the rest would test nothing.
    ASSERT_EQ(button, ::GetCapture());
    host->heightChanges.clear();

    dock->notifyClientDestroyed(&second);
    // Pumped so that a fold the dock had merely posted for later would also be caught here.
    VRQTest::pumpUntilIdle();
    EXPECT_FALSE(collapsedList()) << "held while pressed";
    EXPECT_EQ(below, place(CallDock::Id::callDockActiveCallContainer));
    EXPECT_TRUE(host->heightChanges.empty());

    c.end(button);
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(collapsedList());
    // A single change of minus two rows: the room is given back once, and in one step.
    EXPECT_EQ(std::vector<int>{-2 * row}, host->heightChanges) << "the dock gave the list's room back";
    // The container under the list moves up by exactly the height the list had.
    EXPECT_EQ(below.top - 2 * row, place(CallDock::Id::callDockActiveCallContainer).top);
    dock->notifyClientDestroyed(&first);
  }
}

// A ringing call whose panel has an Answer button, noting its clicks.
class AnsweringCall : public TestCall {
 public:
  // The button is a child of the call's own window, so its clicks arrive as WM_COMMAND in the
  // WindowProc below. That window has to exist already when the button is created.
  explicit AnsweringCall(const std::wstring& name) : TestCall(name) {
    answer.Create(L"Answer", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 16), this, kAnswer);
  }
  enum { kAnswer = 5177 };
  CButton answer;
  int answered = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Counts clicks of this button alone; the message still goes on to the base class.
    if (message == WM_COMMAND && LOWORD(wParam) == kAnswer && HIWORD(wParam) == BN_CLICKED) ++answered;
    return TestCall::WindowProc(message, wParam, lParam);
  }
};

TEST_F(CallDockListsTest, AnAnswerPressedAsAnotherCallDocksAnswersTheCallItWasPressedOn) {
  open();
  // Does what dockCall() does, but for an AnsweringCall. The fixture takes ownership, and the
  // reference is taken before the pointer is moved and stays valid until the teardown.
  auto dockAnswering = [this](const std::wstring& name) -> AnsweringCall& {
    auto made = std::make_unique<AnsweringCall>(name);
    AnsweringCall& c = *made;
    calls.push_back(std::move(made));
    EXPECT_TRUE(dock->initiateDocking(0, 0, &c));
    return c;
  };
  AnsweringCall& ben = dockAnswering(L"Ben");
  ASSERT_EQ("Ben", active());
  HWND answer = ben.answer.GetSafeHwnd();
  ::SendMessage(answer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  ASSERT_EQ(answer, ::GetCapture());

  // Docked in the middle of the press. The list and the panel may now disagree: the list selects
  // the new call, while the panel has to stay with Ben until the button is released.
  AnsweringCall& desk = dockAnswering(L"Front desk");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ((Lines{"Front desk *", "Ben"}), rows()) << "the new call still takes the selection";
  EXPECT_EQ("Ben", active()) << "the panel under the pointer stays while pressed";
  EXPECT_TRUE(ben.IsWindowVisible());
  EXPECT_EQ(answer, ::GetCapture()) << "the press goes on";

  ::PostMessage(answer, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
  VRQTest::pumpUntilIdle();
  // The release must still reach Ben's button; had the panel been swapped under the pointer, the
  // click would have been lost or gone to the other call.
  EXPECT_EQ(1, ben.answered);
  EXPECT_EQ(0, desk.answered);
  EXPECT_EQ("Front desk", active()) << "the selected call shows once the press has ended";
  EXPECT_TRUE(desk.IsWindowVisible());
  EXPECT_FALSE(ben.IsWindowVisible());
}

TEST_F(CallDockListsTest, AnEmptyListHidesTheVideoAndLeavesNoActiveCall) {
  open();
  TestCall& ann = dockCall(L"Ann");
  // Shown by force, so that finding it collapsed afterwards proves that the dock put it away.
  dock->control(CallDock::Id::callDockVideoSizeButton).ShowWindow(SW_SHOW);
  dock->notifyClientDestroyed(&ann);
  EXPECT_EQ(nullptr, dock->getActiveDockClient());
  EXPECT_EQ(0, height(CallDock::Id::callDockVideoContainer));
  EXPECT_TRUE(collapsed(CallDock::Id::callDockVideoSizeButton));
}

TEST_F(CallDockListsTest, DoubleClickingAPickupRowPicksUpAndAnyOtherRowTogglesHold) {
  open();
  TestCall& ann = call(L"Ann");
  ann.givePanel();
  ASSERT_TRUE(dock->initiateDocking(0, 0, &ann));
  TestCall& pia = call(L"Pia", 1);
  pia.givePanel();
  pia.state.setPickupEntry(0, L"sip:bob@example.test");
  ASSERT_TRUE(dock->initiateDocking(0, 0, &pia));
  // Imitates the list's own activation message, with the row selected first as a real double-click
  // would leave it. Being sent, it is fully handled on return.
  auto activate = [this](int row) {
    dock->callList().setSelected(row);
    NMITEMACTIVATE note{};
    note.hdr.hwndFrom = dock->callList().GetSafeHwnd();
    note.hdr.idFrom = CallDock::Id::callDockList;
    note.hdr.code = LVN_ITEMACTIVATE;
    note.iItem = row;
    dock->SendMessage(WM_NOTIFY, CallDock::Id::callDockList, reinterpret_cast<LPARAM>(&note));
  };
  activate(1);  // Pia's row, added at the end
  EXPECT_EQ(Lines{"picked up"}, pia.video);
  // Picking up goes through pickUpCall() on the call, not as a command to its panel.
  EXPECT_TRUE(pia.panel->commands.empty());
  activate(0);
  EXPECT_EQ(std::vector<int>{VRQ::Controller::CallDockController::Id::callViewHoldButton}, ann.panel->commands);
  EXPECT_TRUE(ann.video.empty());
  // The pickup type stays 1 and just the controller's flag changes, so it is that flag which turns
  // the row into one that toggles hold.
  pia.state.pickedUp();
  activate(1);
  EXPECT_EQ(std::vector<int>{VRQ::Controller::CallDockController::Id::callViewHoldButton}, pia.panel->commands)
      << "picked up, it is an ordinary call";
}

TEST_F(CallDockListsTest, AConferenceRowCountsOnlyWhileSelected) {
  using Package = VRQ::Data::ServicePackage;
  allow(Package::Calls | Package::InstantMessaging | Package::SendFile);
  open();
  TestCall& conference = dockCall(L"Conf");
  // Set after docking, so the dock has to ask the call for its conference state rather than rely
  // on what it was when it docked.
  conference.conference = true;
  dockCall(L"Bob");
  // New calls go on top, so Bob is in row 0 and the conference in row 1.
  dock->callList().setSelected(1);
  EXPECT_TRUE(dock->isActiveCallConference());
  // An address in the box would otherwise give the IM button somebody to write to.
  dock->setNewCallBoxText(L"ann@example.test");
  dock->refreshControls();
  EXPECT_FALSE(enabled(CallDock::Id::callDockIMButton)) << "no IM into a conference, whatever the box holds";
  dock->callList().setSelected(0);
  EXPECT_FALSE(dock->isActiveCallConference());
  EXPECT_TRUE(enabled(CallDock::Id::callDockIMButton));
}

TEST_F(CallDockListsTest, ThePrecedenceSuffixNamesTheCallsLevel) {
  auto package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Precedence, true);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig space;
  // The second number of a level is the one a call's precedence is matched with: 4 finds FLASH, 2
  // finds a level with an empty name and 7 finds none.
  space.levels = {{0, 4, "FLASH", true}, {1, 2, "", true}};
  package->addMLPPNamespace(space);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  open();
  // The statuses 3, 6, 7, 8 and 9 show the level, while 4 and 10 do not even with a known
  // precedence and a panel.
  struct Case {
    int status;
    int precedence;
    bool panel;
    std::string row;
  } cases[] = {
      {3, 4, true, "Ann (FLASH) *"}, {6, 4, true, "Ann (FLASH) *"}, {7, 4, true, "Ann (FLASH) *"},
      {8, 4, true, "Ann (FLASH) *"}, {9, 4, true, "Ann (FLASH) *"}, {10, 4, true, "Ann *"},
      {4, 4, true, "Ann *"},         {6, -1, true, "Ann *"},
      {6, 2, true, "Ann *"},   // a level without a name
      {6, 7, true, "Ann *"},   // a level the namespace does not know
      {6, 4, false, "Ann *"},  // no call panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.precedence));
    // Frees the call of the pass before, which the dock was already told about at the end of that
    // pass.
    calls.clear();
    TestCall& ann = call(L"Ann");
    if (c.panel) ann.givePanel();
    ASSERT_TRUE(dock->initiateDocking(0, 0, &ann));
    // Has to come before report(), which copies the precedence into the call's controller.
    ann.precedence = c.precedence;
    ann.report(c.status);
    EXPECT_EQ(Lines{c.row}, rows());
    dock->notifyClientDestroyed(&ann);
  }
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Calls, true));
  TestCall& bob = call(L"Bob");
  bob.givePanel();
  ASSERT_TRUE(dock->initiateDocking(0, 0, &bob));
  // The same precedence and status gave the FLASH suffix above, so only the missing feature can
  // account for the plain name.
  bob.precedence = 4;
  bob.report(6);
  EXPECT_EQ(Lines{"Bob *"}, rows()) << "without precedence in the features";
  dock->notifyClientDestroyed(&bob);
}

}  // namespace
