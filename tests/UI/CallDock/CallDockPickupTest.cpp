// The call dock's pickup lists: what the pickup button makes of the box
// (a group, its number or alias, part of group names, a user), the group
// list, the pickup call list that stands in for the call list, and the
// time-out of a directed or targeted list on the manual clock.

#include "CallDockFixture.h"

#include <functional>

#include "Controller/Contacts/BuddyListServices.h"
#include "support/ClientState.h"
#include "support/ManualTimerClock.h"
#include "support/OneCallSession.h"
#include "vrqdata/CallPickupManager.h"

namespace {

using VRQ::Data::CallPickupManager;
using VRQ::Data::PickupGroupInfo;

// Stands in for the service that shows message boxes: it shows nothing and keeps each box as
// "title: text", so a test can compare exactly what the user would have been told. The lines pile
// up until a test clears them, which a test that goes through several cases has to do itself.
class RecordingBoxes : public VRQ::Controller::BuddyListServices {
 public:
  void infoBox(const std::wstring& text, const std::wstring& title, int, int) override {
    lines.push_back(VRQ::toUtf8(title) + ": " + VRQ::toUtf8(text));
  }
  Lines lines;
};

class CallDockPickupTest : public CallDockNewCallTest {
 public:
  // The pickup manager is reached through instance(), so its request sender and its groups are set
  // anew for each test. The sender captures this fixture, answers true as if the request had gone
  // out, and notes it as "directed <target>" or "targeted <target>".
  CallDockPickupTest() {
    client_.context.use(boxes);
    CallPickupManager& manager = CallPickupManager::instance();
    manager.initInstance();
    manager.setRequestSender([this](const std::wstring& target, bool directed) {
      requests.push_back(std::string(directed ? "directed " : "targeted ") + VRQ::toUtf8(target));
      return true;
    });
    // The three groups differ on purpose. Sales is the active one and the one with an alias. The
    // name "sales" is also the start of "salesnorth", so the tests can tell an exact match (one
    // group) from a partial one (several), and "support" shares neither.
    manager.setPickupGroups({group(L"sales", L"Sales team", L"5000", true, {L"shop"}),
                             group(L"support", L"Support desk", L"5001", false, {}),
                             group(L"salesnorth", L"Sales north", L"5002", false, {})});
  }
  // The calls go while the dock still exists, then the dock, and last whatever both have left on
  // the queue is run. This has to happen in the destructor's body: the members below, among them
  // the clock and the recording boxes, are still alive here and are destroyed after it.
  ~CallDockPickupTest() override {
    calls.clear();
    dock.reset();
    queue.runAll();
  }
  static PickupGroupInfo group(const wchar_t* name, const wchar_t* text, const wchar_t* number, bool active,
                               std::vector<std::wstring> aliases) {
    PickupGroupInfo info;
    info.name = name;
    info.displayText = text;
    info.dirNumber = number;
    info.aliases = std::move(aliases);
    info.active = active;
    return info;
  }
  // The pickup kinds the service grants; `all` adds messages, files and video.
  void grant(bool group, bool directed, bool targeted, bool all = false) {
    using Package = VRQ::Data::ServicePackage;
    // Without `all` the package holds calls and pickup alone, so what a test sees comes from the
    // three pickup values and not from messaging or file transfer.
    const unsigned others = all ? Package::InstantMessaging | Package::SendFile : 0u;
    auto package = std::make_shared<Package>(Package::Calls | Package::CallPickup | others, true);
    package->setValue(L"GroupPickup", group ? L"1" : L"0");
    package->setValue(L"DirectedPickup", directed ? L"1" : L"0");
    package->setValue(L"TargetedPickup", targeted ? L"1" : L"0");
    if (all) package->setValue(L"VideoCodecs", L"H264");
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  }
  // A docked call offered for pickup, ringing for `callee` (in `group`):
  // type 1 a group call (with a call-list row), 2 an ad-hoc one.
  TestCall& pickupCall(const std::wstring& name, int type, const std::wstring& callee,
                       const std::wstring& group = std::wstring()) {
    // The reference stays good while further calls are added, because `calls` owns each call
    // through a pointer. It ends with calls.clear(). The pickup entry is set before docking, so
    // the dock finds an offer with its callee and group from the start.
    TestCall& c = call(name, type);
    c.givePanel();
    c.state.setPickupEntry(type == 2 ? 1 : 0, callee, group);
    EXPECT_TRUE(dock->initiateDocking(0, 0, &c));
    return c;
  }
  // Goes through the box and a real press of the button, so the reading of the typed text is
  // tested together with the button's command.
  void pickup(const std::wstring& typed) {
    dock->setNewCallBoxText(typed);
    press(CallDock::Id::callDockCallPickupButton);
  }
  // The pickup call list's rows: image and text.
  Lines pickupRows() {
    // Each row reads "<image index> <text>". In these tests the image tells how the call came into
    // the list: 0 for a group's call, 1 for a directed listing and 2 for a targeted one.
    Lines out;
    VRQ::UI::SkinGrid& list = dock->adHocPickupCallList();
    for (unsigned i = 0; i < list.getItemCount(); ++i) {
      VRQ::UI::SkinGrid::Item* row = list.getItem(static_cast<int>(i));
      out.push_back(std::to_string(row->getSubItem(0)->getImageIndex()) + " " +
                    VRQ::toUtf8(row->getSubItem(1)->getText()));
    }
    return out;
  }
  // The image shows the group's state and the selection together: 0 inactive, 1 active, and 2 more
  // when the row is selected. The active sales group therefore reads "1 Sales team", and "3 Sales
  // team" once selected.
  Lines groupRows() {
    Lines out;
    VRQ::UI::SkinGrid& list = dock->pickupGroupList();
    for (unsigned i = 0; i < list.getItemCount(); ++i) {
      VRQ::UI::SkinGrid::Item* row = list.getItem(static_cast<int>(i));
      out.push_back(std::to_string(row->getSubItem(0)->getImageIndex()) + " " +
                    VRQ::toUtf8(row->getSubItem(1)->getText()));
    }
    return out;
  }
  // Selects the row and then sends the notification that a list control sends its parent when a
  // row is activated. SendMessage returns after the dock has handled it, so the caller can check
  // the result at once.
  void activateGroupRow(int row) {
    dock->pickupGroupList().setSelected(row);
    NMITEMACTIVATE note{};
    note.hdr.hwndFrom = dock->pickupGroupList().GetSafeHwnd();
    note.hdr.idFrom = CallDock::Id::callDockPickupGroupList;
    note.hdr.code = LVN_ITEMACTIVATE;
    note.iItem = row;
    dock->SendMessage(WM_NOTIFY, CallDock::Id::callDockPickupGroupList, reinterpret_cast<LPARAM>(&note));
  }
  // Moves the clock by whole seconds; `timers` that fall due are waited for
  // on the UI thread's queue and run.
  void advanceSeconds(int seconds, std::size_t timers) {
    // Time moves only through this clock. With `timers` 0 nothing is waited for, which suits a
    // step that must not reach the time-out. With 1 the wait makes sure that the due timer has
    // reached the queue before the queue is run; otherwise runAll() could find it still empty.
    clock.advance(ACE_Time_Value(seconds));
    if (timers > 0) {
      // A failed ASSERT leaves this helper and not the test, which goes on with the queue not yet
      // run.
      ASSERT_TRUE(queue.waitForFunctors(timers));
    }
    queue.runAll();
  }
  // The directed answer for `user`, with the dock's pickup call already
  // docked as the controller's session would have it.
  void directedAnswer(const std::wstring& user) {
    // The command comes first and the listing second, as an answer follows its request. The
    // listing carries no entries of its own, so what the dock shows comes from the calls already
    // docked. These must therefore be docked before this is called.
    controller.onDirectedPickupCommand(user);
    CallPickupManager::instance().onAdHocPickupInfo({}, user, true);
  }

  VRQTest::ManualTimerClock clock;
  // Declared before client_, whose context is given it in the constructor. Members are destroyed
  // in reverse order, so it outlives that context.
  RecordingBoxes boxes;
  Lines requests;
  VRQTest::ClientState client_;
};

TEST_F(CallDockPickupTest, AGroupsNameNumberOrAliasListsItsCallsWithoutTheGroupList) {
  grant(true, true, true);
  open();
  // The same group by its name, its number, its alias and a SIP address whose user part is the
  // alias. Each has to lead to the sales calls and leave Dan, who rings for support, out.
  for (const wchar_t* typed : {L"sales", L"5000", L"shop", L"sip:shop@example.test"}) {
    SCOPED_TRACE(VRQ::toUtf8(typed));
    calls.clear();
    pickupCall(L"Carol", 1, L"sip:sales@example.test");
    pickupCall(L"Dan", 1, L"sip:support@example.test");
    pickup(typed);
    EXPECT_EQ(Lines{"0 Carol"}, pickupRows());
    EXPECT_EQ(1, dock->callListMode());
    EXPECT_FALSE(shown(CallDock::Id::callDockPickupGroupListContainer));
    EXPECT_FALSE(dock->pickupListTimerPending()) << "a group list does not age";
    // Each pass ends with the call list back in view and the dock told of every call, because the
    // next pass starts by destroying them all.
    dock->onBacktoMainCallListButton();
    for (auto& c : calls) dock->notifyClientDestroyed(c.get());
  }
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(boxes.lines.empty());
}

// A group's call rings for one of its members, not for the group.
TEST_F(CallDockPickupTest, AGroupListsTheCallsRingingForItsMembers) {
  grant(true, true, true);
  open();
  // Carol rings for erin but her entry names sales. Eve has no group in her entry but rings for
  // the address of sales itself. Dan belongs to support and must not appear.
  pickupCall(L"Carol", 1, L"sip:erin@example.test", L"sales");
  pickupCall(L"Dan", 1, L"sip:fred@example.test", L"support");
  pickupCall(L"Eve", 1, L"sip:sales@example.test");
  pickup(L"sales");
  EXPECT_EQ((Lines{"0 Carol", "0 Eve"}), pickupRows()) << "by its entry's group, or announced for the group";
  EXPECT_TRUE(boxes.lines.empty());
  dock->onBacktoMainCallListButton();
}

TEST_F(CallDockPickupTest, WhatTheButtonDoesWithTheRightsGranted) {
  // An empty `request` or `box` means that none may appear, so each case also proves that a
  // request goes out without an error box and the other way round. "5000" must leave as "directed
  // sales": the number is turned into the group's name. The targeted right does not help a group,
  // and the group and directed rights do not help a text that names no group.
  struct Case {
    const char* what;
    const wchar_t* typed;
    bool group, directed, targeted;
    std::string request;
    std::string box;
  } cases[] = {
      {"an inactive group, directed pickup", L"support", true, true, false, "directed support", ""},
      {"an active group without group pickup", L"5000", false, true, false, "directed sales", ""},
      {"a group without rights", L"support", true, false, true, "",
       "CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE: You do not have permission to pickup call for support."},
      {"no group: a targeted request", L"dan@example.test", false, false, true, "targeted dan@example.test", ""},
      {"no group and no targeted pickup", L"dan", true, true, false, "",
       "CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE: You do not have permission to pickup call for dan."},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    requests.clear();
    boxes.lines.clear();
    // The dock is open already when the rights change, so each press has to go by the package in
    // force at that moment.
    grant(c.group, c.directed, c.targeted);
    pickup(c.typed);
    EXPECT_EQ(c.request.empty() ? Lines{} : Lines{c.request}, requests);
    EXPECT_EQ(c.box.empty() ? Lines{} : Lines{c.box}, boxes.lines);
    // The service turns the request down, so the next one may go out.
    if (!requests.empty()) CallPickupManager::instance().onAdHocPickupFailure(L"refused");
  }
}

TEST_F(CallDockPickupTest, PartOfSeveralGroupNamesListsThemAndActivationFollowsTheGroupsState) {
  grant(true, true, false);
  open();
  pickupCall(L"Carol", 1, L"sip:sales@example.test");
  // "ALE" occurs in "sales" and "salesnorth" but not in "support". Two groups match, so the dock
  // has to ask which one is meant instead of listing calls straight away.
  pickup(L"ALE");
  EXPECT_EQ((Lines{"1 Sales team", "0 Sales north"}), groupRows()) << "in the manager's order, case ignored";
  EXPECT_TRUE(shown(CallDock::Id::callDockPickupGroupListContainer));

  dock->pickupGroupList().setSelected(1);
  EXPECT_EQ((Lines{"1 Sales team", "2 Sales north"}), groupRows()) << "the selected row's picture";
  dock->pickupGroupList().setSelected(0);
  EXPECT_EQ((Lines{"3 Sales team", "0 Sales north"}), groupRows());

  // Both rows are activated in turn because the group's state decides. The inactive group sends a
  // request and keeps the list open for another choice, while the active one has its calls at hand
  // and shows them in the list's place.
  activateGroupRow(1);
  EXPECT_EQ(Lines{"directed salesnorth"}, requests) << "an inactive group: a directed request";
  EXPECT_TRUE(shown(CallDock::Id::callDockPickupGroupListContainer));

  activateGroupRow(0);
  EXPECT_FALSE(shown(CallDock::Id::callDockPickupGroupListContainer)) << "an active group closes the list";
  EXPECT_TRUE(groupRows().empty());
  EXPECT_EQ(Lines{"0 Carol"}, pickupRows());
}

TEST_F(CallDockPickupTest, ADirectedListingWithNoCallShowsTheEmptyBoxAndSchedulesNothing) {
  grant(true, true, true);
  open();
  // An ordinary call is docked so that the dock is not empty. It is not offered for pickup and
  // must not count as a result. The box names "dan", the user part of the address, and not the
  // whole address.
  TestCall& ann = dockCall(L"Ann");
  (void)ann;
  directedAnswer(L"sip:dan@example.test");
  EXPECT_EQ(Lines{"CALLPICKUP_INFO_OBSOLETE_TITLE: There are no incoming calls for dan"}, boxes.lines);
  EXPECT_EQ(0, dock->callListMode()) << "the view stays";
  EXPECT_FALSE(dock->pickupListTimerPending());
}

TEST_F(CallDockPickupTest, TheTimeOutRemovesOnlyTheAdHocCalls) {
  grant(true, true, true);
  open();
  dockCall(L"Ann");
  pickupCall(L"Carol", 1, L"sip:sales@example.test");
  TestCall& dan = pickupCall(L"Dan", 2, L"sip:dan@example.test");
  directedAnswer(L"dan");
  EXPECT_EQ(Lines{"1 Dan"}, pickupRows());
  EXPECT_TRUE(dock->pickupListTimerPending());

  // A group listing meanwhile leaves the time-out in place; when it comes,
  // the group's list stays.
  pickup(L"sales");
  EXPECT_EQ(Lines{"0 Carol"}, pickupRows());
  // The time-out is thirty seconds. After 29 nothing is due, so no timer is waited for; the next
  // second brings one.
  advanceSeconds(29, 0);
  EXPECT_TRUE(dock->pickupListTimerPending());
  advanceSeconds(1, 1);
  EXPECT_FALSE(dock->pickupListTimerPending());
  EXPECT_EQ(Lines{"0 Carol"}, pickupRows());
  EXPECT_EQ(1, dock->callListMode());
  EXPECT_TRUE(boxes.lines.empty());

  // An ad-hoc list that ages out goes with a warning; the call list returns.
  dock->onBacktoMainCallListButton();
  // Dan can be listed again because the first time-out took him off the list but left his call
  // docked. This listing starts a time-out of its own, so the full thirty seconds have to pass
  // again.
  directedAnswer(L"dan");
  EXPECT_EQ(Lines{"1 Dan"}, pickupRows());
  advanceSeconds(30, 1);
  queue.runAll();  // the warning, queued once more
  EXPECT_TRUE(pickupRows().empty());
  EXPECT_EQ(0, dock->callListMode());
  ASSERT_EQ(1u, boxes.lines.size());
  // Position 0 means that the line begins with this text; what follows it is left unchecked.
  EXPECT_EQ(0u, boxes.lines[0].find("CALLPICKUP_INFO_OBSOLETE_TITLE: Directed Pickup or Targeted Pickup")) << boxes.lines[0];
  EXPECT_TRUE(dock->isDocked(&dan)) << "the controller closes its own sessions; this one was never its";
}

TEST_F(CallDockPickupTest, ANewAdHocListingReplacesThePendingTimeOut) {
  grant(true, true, true);
  open();
  pickupCall(L"Dan", 2, L"sip:dan@example.test");
  pickupCall(L"Eve", 2, L"sip:eve@example.test");
  directedAnswer(L"dan");
  // Dan's time-out would fall due at second 30. Eve's listing at second 20 replaces it with one
  // due at second 50. At second 40 her row must still be there, which fails if the old time-out is
  // still running, and at second 50 it goes.
  advanceSeconds(20, 0);
  controller.onTargetPickupCommand(L"eve");
  CallPickupManager::instance().onAdHocPickupInfo({}, L"eve", false);
  EXPECT_EQ(Lines{"2 Eve"}, pickupRows()) << "a targeted listing";
  advanceSeconds(20, 0);
  EXPECT_EQ(Lines{"2 Eve"}, pickupRows()) << "the first time-out was cancelled";
  advanceSeconds(10, 1);
  EXPECT_TRUE(pickupRows().empty());
}

TEST_F(CallDockPickupTest, ThePickupListButtonAndDoubleClickOnAPickupRow) {
  grant(true, true, true);
  open();
  dockCall(L"Ann");
  TestCall& dan = pickupCall(L"Dan", 2, L"sip:dan@example.test");
  directedAnswer(L"dan");
  dock->onBacktoMainCallListButton();
  EXPECT_TRUE(enabled(CallDock::Id::callDockDisplayPickupListButton)) << "the offered calls are one press away";
  press(CallDock::Id::callDockDisplayPickupListButton);
  EXPECT_EQ(1, dock->callListMode());
  EXPECT_FALSE(enabled(CallDock::Id::callDockDisplayPickupListButton));

  // The record is zeroed and iItem is not set, so it names row 0, which is Dan. The same record is
  // sent twice: while the call is offered, and after it has been picked up, when a second pickup
  // must not go out.
  NMITEMACTIVATE note{};
  note.hdr.hwndFrom = dock->adHocPickupCallList().GetSafeHwnd();
  note.hdr.idFrom = CallDock::Id::callDockAdHocPickupCallList;
  note.hdr.code = LVN_ITEMACTIVATE;
  dock->SendMessage(WM_NOTIFY, CallDock::Id::callDockAdHocPickupCallList, reinterpret_cast<LPARAM>(&note));
  EXPECT_EQ(Lines{"picked up"}, dan.video);
  dan.state.pickedUp();
  dock->SendMessage(WM_NOTIFY, CallDock::Id::callDockAdHocPickupCallList, reinterpret_cast<LPARAM>(&note));
  EXPECT_EQ(Lines{"picked up"}, dan.video) << "no longer offered: nothing happens";
  EXPECT_TRUE(dan.panel->commands.empty()) << "and no hold from this list";
}

// Rows the program selects in the pickup list (a listing coming in, a
// pickup call leaving) leave the keyboard where the person has it: in the
// dial box, or on a button being pressed, whose press the keyboard's going
// would cancel.
TEST_F(CallDockPickupTest, ARowTheProgramSelectsLeavesTheKeyboardWhereItIs) {
  grant(true, true, true);
  open();
  struct Case {
    const char* what;
    std::function<void(TestCall& first)> select;
  } cases[] = {
      {"a listing comes in", [this](TestCall&) { directedAnswer(L"dan"); }},
      {"a pickup call leaves", [this](TestCall& first) { dock->notifyClientDestroyed(&first); }},
  };
  // Both ways of selecting a row are tried with a button held down and with the dial box in use,
  // since a change of focus harms each differently: it ends the press, or it takes the keyboard
  // from the person typing.
  for (const Case& c : cases) {
    for (const bool pressing : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (pressing ? ", a button pressed" : ", typing in the dial box"));
      calls.clear();
      TestCall& first = pickupCall(L"Dan", 2, L"sip:dan@example.test");
      // Eve rings for dan as well. When the first call leaves, a row remains that the program can
      // select, and without it the second case would test nothing.
      pickupCall(L"Eve", 2, L"sip:dan@example.test");
      directedAnswer(L"dan");
      ASSERT_EQ((Lines{"1 Dan", "1 Eve"}), pickupRows());
      ASSERT_EQ(1, dock->callListMode());
      // The combo may hand the focus on to its edit child, so the window that really has it is
      // read back and compared later.
      dock->control(CallDock::Id::callDockDialCombo).SetFocus();
      const HWND typing = ::GetFocus();
      ASSERT_NE(nullptr, typing);
      HWND button = dock->control(CallDock::Id::callDockCallPickupButton).GetSafeHwnd();
      if (pressing) {
        ::SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        ASSERT_EQ(button, ::GetCapture());
      }

      c.select(first);
      VRQTest::pumpUntilIdle();
      EXPECT_NE(nullptr, dock->adHocPickupCallList().getSelectedItem()) << "a row is selected";
      // A pressed button holds the mouse capture until it is let go or loses the focus, so the
      // capture shows whether the press survived. It is then released without a button-up message,
      // which ends the press without a click, so no pickup command runs in the middle of the test.
      if (pressing) {
        EXPECT_EQ(button, ::GetCapture()) << "the press goes on";
        ::ReleaseCapture();
        ::PostMessage(button, WM_MOUSEMOVE, 0, 0);
        VRQTest::pumpUntilIdle();
      } else {
        EXPECT_EQ(typing, ::GetFocus()) << "the dial box keeps the keyboard";
      }
      dock->onBacktoMainCallListButton();
      // In one of the cases the first call has been reported as gone already, so the calls still
      // docked are the ones to report here.
      for (auto& call : calls)
        if (dock->isDocked(call.get())) dock->notifyClientDestroyed(call.get());
    }
  }
}

// With every right granted the tool row shows all its buttons side by side;
// a button hidden gives its room to the ones after it.
TEST_F(CallDockPickupTest, TheToolRowHoldsEveryButtonAndClosesUpOverHiddenOnes) {
  grant(true, true, true, /*all=*/true);
  open();
  // The button that shows the pickup list is usable while there are offers and their list is not
  // in view. Hence an offer is docked and listed, and the call list is then brought back before
  // the row is measured.
  dock->refreshControlsAvailability();
  dockCall(L"Ann");
  pickupCall(L"Dan", 2, L"sip:dan@example.test");
  directedAnswer(L"dan");
  dock->onBacktoMainCallListButton();
  ASSERT_TRUE(enabled(CallDock::Id::callDockDisplayPickupListButton));

  // The ids stand in their order from left to right, because the loop compares each button with
  // the one before it.
  const int row[] = {CallDock::Id::callDockDialPadButton,
                     CallDock::Id::callDockIMButton,
                     CallDock::Id::callDockSendFileButton,
                     CallDock::Id::callDockCallPickupButton,
                     CallDock::Id::callDockDisplayPickupListButton,
                     CallDock::Id::callDockVideoButton,
                     CallDock::Id::callDockMoreButton};
  auto bounds = [this](int id) {
    CRect r;
    dock->control(id).GetWindowRect(&r);
    return r;
  };
  CRect parent;
  dock->control(CallDock::Id::callDockMoreButton).GetParent()->GetWindowRect(&parent);
  for (std::size_t i = 0; i < std::size(row); ++i) {
    const CRect r = bounds(row[i]);
    SCOPED_TRACE(row[i]);
    EXPECT_TRUE(shown(row[i]));
    EXPECT_GT(r.Width(), 0) << "room for the button";
    EXPECT_GE(r.left, parent.left);
    EXPECT_LE(r.right, parent.right);
    if (i > 0) {
      EXPECT_LE(bounds(row[i - 1]).right, r.left) << "no button over the one before";
    }
  }

  // The calls to pick up shown, their button goes and the video button
  // moves up to the pickup button.
  press(CallDock::Id::callDockDisplayPickupListButton);
  EXPECT_TRUE(collapsed(CallDock::Id::callDockDisplayPickupListButton));
  // The video button now begins 4 pixels after the pickup button, so the hidden button's room and
  // its gap are both used up.
  EXPECT_EQ(bounds(CallDock::Id::callDockCallPickupButton).right + 4, bounds(CallDock::Id::callDockVideoButton).left);
  EXPECT_LE(bounds(CallDock::Id::callDockVideoButton).right, bounds(CallDock::Id::callDockMoreButton).left);
}

TEST_F(CallDockPickupTest, LosingThePickupRightEmptiesAndClosesTheGroupList) {
  grant(true, true, true);
  open();
  pickup(L"sales");  // no call yet: the empty box
  boxes.lines.clear();
  // "s" is part of all three names, so the group list opens; "sales" above names one group exactly
  // and does not open it.
  pickup(L"s");
  ASSERT_FALSE(groupRows().empty());
  EXPECT_TRUE(shown(CallDock::Id::callDockPickupGroupListContainer));
  allow(VRQ::Data::ServicePackage::Calls);
  dock->refreshControlsAvailability();
  EXPECT_TRUE(groupRows().empty());
  EXPECT_FALSE(shown(CallDock::Id::callDockPickupGroupListContainer));
  EXPECT_TRUE(collapsed(CallDock::Id::callDockCallPickupButton));
}

// Outside the docked skin mode a pickup offer rings in a session window of its
// own, whose call controller holds the offer.
class OfferCall : public VRQ::Controller::CallController {
 public:
  // Marks the call as a pickup offer from the start; the controller gets neither of its two
  // constructor arguments.
  OfferCall() : CallController(nullptr, nullptr) { callInfo_.pickupCall = true; }
};

TEST_F(CallDockPickupTest, AGroupCallNoLongerOfferedEndsItsSessionWindow) {
  grant(true, false, false);
  VRQTest::OneCallSession<OfferCall> window(VRQ::Controller::SessionListenersManager::instance());
  // Starts from the dock's own session functions and replaces `create` alone, so the other steps,
  // stopping among them, remain those the dock uses.
  VRQ::Controller::CallDockController::PickupSessions sessions = VRQ::UI::dockPickupSessions();
  sessions.create = [&window](const VRQ::Data::CallPickupEntry&) { return &window; };
  controller.setPickupSessions(sessions);
  VRQ::Data::CallPickupEntry entry;
  entry.calleeAddress = L"sip:bob@example.test";
  entry.remoteAddress = L"sip:carol@example.test";
  entry.dialogId = L"d1";
  entry.groupName = L"sales";
  // Each list given to the manager is the full set of current offers. An entry missing from the
  // next one, as in the empty list below, counts as no longer offered, and its window must be
  // stopped exactly once.
  CallPickupManager::instance().setGroupPickupCalls({entry});
  EXPECT_EQ(0, window.stops);
  // Picked up elsewhere: the offer must not ring on in its window.
  CallPickupManager::instance().setGroupPickupCalls({});
  EXPECT_EQ(1, window.stops);
}

}  // namespace
