// The call dock skinned from the default theme, docked in a skinned host
// that notes the size changes it is asked for: its creation, the calls
// docked in it, its sizing and its keyboard and tool-tip handling.

#include "CallDockFixture.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ServicePackage.h"

namespace {

TEST_F(CallDockTest, CreationAttachesTheControllerAndSkinningHidesThePickupGroups) {
  open();
  // The cast picks the dock's view base, so that two pointers to the same base are compared.
  EXPECT_EQ(static_cast<VRQ::Controller::CallDockController::ICallDockView*>(dock.get()), controller.view_);
  EXPECT_FALSE(shown(CallDock::Id::callDockPickupGroupListContainer)) << "hidden whatever the skin says";
  EXPECT_TRUE(shown(CallDock::Id::callDockNewCallContainer));
  EXPECT_FALSE(shown(CallDock::Id::callDockActiveCallContainer));
  EXPECT_TRUE(dock->showsStatusInCallList()) << "the default theme shows the status";
  dock->resetProperties();
  EXPECT_FALSE(dock->showsStatusInCallList()) << "a skin reset turns it off until applied again";
  // The controller outlives the dock, so the dock has to take itself out of it when it is
  // destroyed. Otherwise the controller would keep a pointer to a dead view.
  dock.reset();
  EXPECT_EQ(nullptr, controller.view_);
}

TEST_F(CallDockTest, ThePreviewWindowComesAfterCreationInTheDockedSkinModeAndGoesWithTheDock) {
  for (const int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().setSkinMode(mode);
    // The dock is built here by hand, not with open(), so that the moment between its construction
    // and the first run of the message queue can be looked at.
    dock = std::make_unique<CallDock>(&controller, nullptr);
    EXPECT_EQ(Lines{}, views.take()) << "posted: nothing before the window runs its queue";
    VRQ::Skin::SkinManager::instance().skinWindow(dock.get(), CallDock::Id::callDockID);
    VRQTest::pumpUntilIdle();
    // Mode 1 is the docked skin mode. Mode 2 must create no view and leave the video windows
    // unset.
    EXPECT_EQ(mode == 1 ? Lines{"create 6283"} : Lines{}, views.take());
    const VRQ::Net::VideoWindows& windows = dock->videoWindows();
    if (mode == 1) {
      EXPECT_EQ(dock->control(CallDock::Id::callDockVideoImage).GetSafeHwnd(), windows.remote);
      EXPECT_EQ(dock->GetSafeHwnd(), windows.notify);
    } else {
      EXPECT_EQ(nullptr, windows.remote);
      EXPECT_EQ(nullptr, windows.notify);
    }
    dock.reset();
    // Both views are asked to go in either mode, even where none was created, so destroying a view
    // has to cope with one that was never made.
    EXPECT_EQ((Lines{"destroy 6282", "destroy 6283"}), views.take());
  }
}

TEST_F(CallDockTest, DockServerScenarios) {
  // Each scenario runs on a new dock. `rows` is the call list from top to bottom, the newest call
  // first, with " *" after the selected row. `active` is the name of the active call, or "none".
  struct Scenario {
    const char* what;
    std::function<void(CallDockTest&)> steps;
    Lines rows;
    std::string active;
  } scenarios[] = {
      {"two calls, one after the other",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         t.dockCall(L"Bob");
       },
       {"Bob - Ringing *", "Ann - Ringing"}, "Bob"},
      {"a parked call joins while another row is selected",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         TestCall& parked = t.call(L"Pat");
         // Set before docking, because the dock decides on joining whether a call takes the
         // selection. Pat goes to the top like any new call, but Ann stays selected and active.
         parked.parked = true;
         EXPECT_TRUE(t.dock->initiateDocking(0, 0, &parked));
       },
       {"Pat - Ringing", "Ann - Ringing *"}, "Ann"},
      {"the active call undocked",
       [](CallDockTest& t) {
         TestCall& ann = t.dockCall(L"Ann");
         t.dockCall(L"Bob");
         t.dockCall(L"Cid");
         TestCall* cid = t.calls.back().get();
         // Cid is the active call and on top. When he leaves, the selection has to pass to a
         // remaining row, here Bob, the next one below. Cid must also lose his pointer to the
         // dock.
         EXPECT_TRUE(t.dock->initiateUndocking(10, 10, cid));
         EXPECT_TRUE(cid->undocked);
         EXPECT_EQ(nullptr, cid->dock_);
         (void)ann;
       },
       {"Bob - Ringing *", "Ann - Ringing"}, "Bob"},
      {"the last call goes",
       [](CallDockTest& t) {
         TestCall& ann = t.dockCall(L"Ann");
         // With no call left the new-call box has to return and the video area has to have no
         // height.
         t.dock->notifyClientDestroyed(&ann);
         EXPECT_TRUE(t.shown(CallDock::Id::callDockNewCallContainer));
         EXPECT_EQ(0, t.height(CallDock::Id::callDockVideoContainer));
       },
       {}, "none"},
      {"a parked call leaves and comes back when retrieved",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         TestCall& bob = t.dockCall(L"Bob");
         // With `keep` off the next status report takes the call out of the dock. The dock must go
         // on listening to it, since the later report is what brings it back; without the listener
         // a retrieved call would be lost to the list.
         bob.keep = false;
         bob.report(13);
         EXPECT_FALSE(t.dock->isDocked(&bob));
         EXPECT_TRUE(bob.hasDockInfoListener(t.dock.get())) << "still heard";
         bob.report(15);
         EXPECT_TRUE(bob.keepInDock());
       },
       {"Bob - Ringing *", "Ann - Ringing"}, "Bob"},
      {"an ad-hoc pickup call becomes a call row when picked up",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         // An ad-hoc pickup call counts as docked before it has a row in the call list. The status
         // report that follows turns it into an ordinary row, on top and selected.
         TestCall& pick = t.dockCall(L"Pia", 2);
         EXPECT_TRUE(t.dock->isDocked(&pick));
         pick.report(5);
       },
       {"Pia - Ringing *", "Ann - Ringing"}, "Pia"},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    // The scenarios share the fixture, so the dock is made here and the calls and then the dock
    // are taken down at the end of each pass.
    open();
    s.steps(*this);
    // The text is set after the steps, so the rows still show the old one until each call reports
    // again.
    for (const auto& c : calls) c->statusText = L"Ringing";
    // The rows as they read after one more status report each.
    for (const auto& c : calls)
      if (dock->isDocked(c.get())) c->report(c->getCurrentDisplayStatus());
    EXPECT_EQ(s.rows, rows());
    EXPECT_EQ(s.active, active());
    calls.clear();
    dock.reset();
  }
}

TEST_F(CallDockTest, APrecedenceCallRingingBelowALowerOneMovesUpAtItsNextStatus) {
  auto package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Precedence, true);
  VRQ::Net::ServicePackage::MLPPNamespaceConfig space;
  // The two levels have the values 4 and 9, and FLASH with the lower value is the more urgent one.
  // The calls below carry these values in `precedence`.
  space.levels = {{0, 4, "FLASH", true}, {1, 9, "PRIORITY", true}};
  package->addMLPPNamespace(space);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  open();
  // Urgent is docked first and so lies below Held. Its precedence is set after docking, so the
  // move seen later comes from the status report and not from its place on joining.
  TestCall& urgent = call(L"Urgent");
  urgent.givePanel();
  EXPECT_TRUE(dock->initiateDocking(0, 0, &urgent));
  TestCall& held = call(L"Held");
  held.givePanel();
  EXPECT_TRUE(dock->initiateDocking(0, 0, &held));
  held.report(8);
  urgent.precedence = 4;
  urgent.report(3);
  // Urgent moves above Held, yet the star stays with Held: reordering the rows must not change
  // which call is selected.
  EXPECT_EQ((Lines{"Urgent (FLASH)", "Held *"}), rows());
  // A call that does not ring never moves.
  held.precedence = 9;
  held.report(8);
  EXPECT_EQ((Lines{"Urgent (FLASH)", "Held (PRIORITY) *"}), rows());
}

TEST_F(CallDockTest, ADockedCallIsGivenTheDockItAsksThingsOf) {
  open();
  TestCall& ann = dockCall(L"Ann");
  VRQ::UI::ICallDock* asked = ann.dock_;
  // The call knows the dock by its ICallDock interface alone. The checks below go through that
  // pointer to show that a call reaches the dock's active call, video windows, window and dock
  // client that way.
  ASSERT_EQ(static_cast<VRQ::UI::ICallDock*>(dock.get()), asked);
  EXPECT_EQ(static_cast<VRQ::UI::IDockedCall*>(&ann), asked->getActiveDockableCall());
  EXPECT_EQ(&dock->videoWindows(), asked->getVideoWindows());
  EXPECT_EQ(static_cast<CWnd*>(dock.get()), asked->dockWindow());
  EXPECT_EQ(static_cast<IDockClient*>(dock.get()), asked->dockClient());
  // Both values are tried in turn, so the buttons have to follow the argument and cannot pass by
  // merely staying as they were.
  for (const bool multimedia : {false, true}) {
    asked->refreshMultimediaButtons(multimedia);
    EXPECT_EQ(multimedia, dock->control(CallDock::Id::callDockIMButton).IsWindowEnabled() != FALSE);
    EXPECT_EQ(multimedia, dock->control(CallDock::Id::callDockSendFileButton).IsWindowEnabled() != FALSE);
  }
  // Digits left over from earlier use must be gone when the dial pad opens, or they would be mixed
  // with those of the current call.
  dock->control(CallDock::Id::callDockDialPadEdit).SetWindowText(L"123");
  asked->showDialpad();
  EXPECT_TRUE(shown(CallDock::Id::callDockDialPadContainer));
  EXPECT_EQ(0, dock->control(CallDock::Id::callDockDialPadEdit).GetWindowTextLength()) << "a fresh dial pad";
}

TEST_F(CallDockTest, OnlyDockedCallsMayDock) {
  open();
  TestCall& ann = call(L"Ann");
  EXPECT_TRUE(dock->canDock(0, 0, &ann));
  Host other;
  // A pane that is no docked call.
  VRQTest::IdleDockClient pane(L"pane");
  EXPECT_FALSE(dock->canDock(0, 0, &pane));
  EXPECT_FALSE(dock->initiateDocking(0, 0, &pane));
  EXPECT_FALSE(dock->isDocked(&pane));
  EXPECT_TRUE(dock->initiateUndocking(0, 0, &pane)) << "not docked: nothing to do";
}

TEST_F(CallDockTest, TheHostGrowsAndShrinksWithTheCallArea) {
  open();
  // Both heights are read before a call is docked. The host is asked for the difference of the two
  // panels and not for the height of the new one, since one takes the place of the other. The two
  // requests cancel out, which leaves the host at its first height.
  const int newCall = height(CallDock::Id::callDockNewCallContainer);
  const int activeCall = height(CallDock::Id::callDockActiveCallContainer);
  TestCall& ann = dockCall(L"Ann");
  EXPECT_EQ(std::vector<int>{activeCall - newCall}, host->heightChanges);
  dock->updateCallDockSize(CallDock::kActiveCallPanel, true);
  EXPECT_EQ(1u, host->heightChanges.size()) << "the same update twice changes nothing";
  dock->notifyClientDestroyed(&ann);
  EXPECT_EQ((std::vector<int>{activeCall - newCall, newCall - activeCall}), host->heightChanges);
}

TEST_F(CallDockTest, ThePrecedenceRowEnlargesTheDockOnce) {
  open();
  // The row starts out disabled, so the first request to hide it finds nothing to do. Of the two
  // requests to show it just one may reach the host; if both did, hiding the row once would leave
  // the dock too tall.
  dock->control(CallDock::Id::callDockPrecedenceContainer).EnableWindow(FALSE);
  dock->updateCallDockSize(CallDock::kPrecedenceRow, false);
  EXPECT_TRUE(host->heightChanges.empty()) << "already hidden";
  dock->updateCallDockSize(CallDock::kPrecedenceRow, true);
  dock->updateCallDockSize(CallDock::kPrecedenceRow, true);
  ASSERT_EQ(1u, host->heightChanges.size());
  const int row = host->heightChanges[0];
  dock->updateCallDockSize(CallDock::kPrecedenceRow, false);
  EXPECT_EQ((std::vector<int>{row, -row}), host->heightChanges);
}

TEST_F(CallDockTest, WhileThePickupGroupsShowSwitchingPanelsKeepsTheHeight) {
  // Without call pickup the dock closes the pickup groups itself.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::CallPickup, true));
  open();
  dock->updateCallDockSize(CallDock::kPickupGroupPanel, true);
  EXPECT_TRUE(shown(CallDock::Id::callDockPickupGroupListContainer));
  // Opening the pickup groups has changed the height already. That is dropped here, so the check
  // below sees the change of panels alone.
  host->heightChanges.clear();
  dockCall(L"Ann");
  EXPECT_TRUE(host->heightChanges.empty());
  EXPECT_TRUE(shown(CallDock::Id::callDockActiveCallContainer));
}

TEST_F(CallDockTest, AMaximisedHostIsNotAskedToResize) {
  open();
  host->ShowWindow(SW_SHOWMAXIMIZED);
  int x, y, w, before;
  // A maximised window cannot grow, so the difference has to be made up inside it. If the new-call
  // panel were 60 high and the active-call panel 100, the inner container would go from `before`
  // to `before` + 40 with no request to the host.
  host->inner.getBounds(x, y, w, before);
  dockCall(L"Ann");
  EXPECT_TRUE(host->heightChanges.empty());
  int after;
  host->inner.getBounds(x, y, w, after);
  EXPECT_EQ(before + height(CallDock::Id::callDockActiveCallContainer) - height(CallDock::Id::callDockNewCallContainer),
            after)
      << "the dock's own container still follows";
}

TEST_F(CallDockTest, TheSeparatorAndButtonBarStayBelowTheActiveCallAndComeBackWithTheBox) {
  open();
  // Taken with the new-call box in view. The bar has to move by the difference between the two
  // panels, so that it stays clear of the taller call, and to return to exactly this place
  // afterwards.
  const CRect barBefore = place(CallDock::Id::callDockDialPadButton);
  TestCall& ann = dockCall(L"Ann");
  const CRect call = place(CallDock::Id::callDockActiveCallContainer);
  EXPECT_GE(place(CallDock::Id::separator4callDockActiveCallContainer2).top, call.bottom);
  EXPECT_GE(place(CallDock::Id::callDockDialPadButton).top, call.bottom) << "the button bar is not covered by the call";
  EXPECT_EQ(barBefore.top + call.Height() - height(CallDock::Id::callDockNewCallContainer),
            place(CallDock::Id::callDockDialPadButton).top);
  dock->notifyClientDestroyed(&ann);
  EXPECT_EQ(barBefore, place(CallDock::Id::callDockDialPadButton));
}

TEST_F(CallDockTest, AnUndockedDockResizesNothing) {
  // Opened without being docked in the host, so the change of panel has no one to ask for more
  // height.
  open(false);
  dockCall(L"Ann");
  EXPECT_TRUE(host->heightChanges.empty());
}

TEST_F(CallDockTest, TheCallListsScrollBarNarrowsTheSeparatorsUntilItGoes) {
  open();
  // The window rectangle is measured, so a separator that keeps its stored size but is drawn at
  // another width would be noticed.
  auto width = [this](int id) {
    CRect r;
    dock->control(id).GetWindowRect(&r);
    return r.Width();
  };
  const int first = width(CallDock::Id::separator4callDockActiveCallContainer1);
  const int second = width(CallDock::Id::separator4callDockActiveCallContainer2);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // The width that each separator has to give up while the list scrolls.
  const int scrollBar = ::GetSystemMetrics(SM_CYHSCROLL);
  ASSERT_GT(scrollBar, 0);
  // A list two rows high: the fourth call gives it its scroll bar.
  auto& listContainer = dynamic_cast<VRQ::UI::SkinContainer&>(dock->control(CallDock::Id::callDockListContainer));
  int x, y, w, h;
  listContainer.getBounds(x, y, w, h);
  listContainer.setBounds(x, y, w, 40, true);
  std::vector<TestCall*> docked;
  // Six calls are two more than it takes to bring the scroll bar up. The last two are docked while
  // it is there already, so a separator narrowed anew for each call would come out too short.
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cy", L"Dee", L"Eve", L"Flo"}) docked.push_back(&dockCall(name));
  ASSERT_NE(0u, dock->callList().GetStyle() & WS_VSCROLL);
  EXPECT_EQ(first - scrollBar, width(CallDock::Id::separator4callDockActiveCallContainer1))
      << "narrowed once, not again per call";
  EXPECT_EQ(second - scrollBar, width(CallDock::Id::separator4callDockActiveCallContainer2));
  // The calls leave from the last one on until a single row remains and the bar is gone. The
  // separators then have to be back at exactly the widths measured at the start.
  while (docked.size() > 1) {
    dock->notifyClientDestroyed(docked.back());
    docked.pop_back();
  }
  ASSERT_EQ(0u, dock->callList().GetStyle() & WS_VSCROLL);
  EXPECT_EQ(first, width(CallDock::Id::separator4callDockActiveCallContainer1));
  EXPECT_EQ(second, width(CallDock::Id::separator4callDockActiveCallContainer2));
}

TEST_F(CallDockTest, TypedKeysGoToTheBoxTheActiveCallOrTheirDefault) {
  open();
  HWND combo = dock->control(CallDock::Id::callDockDialCombo).GetSafeHwnd();
  // `used` is what PreTranslateMessage answers: true when the dock has dealt with the key, false
  // when the key goes on to its default handling. `box` is the text expected in the new-call box
  // afterwards. A typed character goes there when no call is docked or when new-call mode is on.
  struct Case {
    const char* what;
    UINT message;
    WPARAM key;
    bool callDocked;
    bool newCallMode;
    bool used;
    std::wstring box;
  } cases[] = {
      {"digit, no call", WM_CHAR, L'5', false, false, true, L"5"},
      {"'#', no call", WM_CHAR, L'#', false, false, true, L"#"},
      {"'%' is typed as well", WM_CHAR, L'%', false, false, true, L"%"},
      {"'(' is typed as well", WM_CHAR, L'(', false, false, true, L"("},
      {"space keeps its meaning", WM_CHAR, L' ', false, false, false, L""},
      {"digit while a new call is typed", WM_CHAR, L'7', true, true, true, L"7"},
      {"digit with an active call and no view", WM_CHAR, L'7', true, false, false, L""},
      {"Enter in an empty box", WM_KEYDOWN, VK_RETURN, false, false, false, L""},
      {"Escape restores the box", WM_KEYDOWN, VK_ESCAPE, false, false, true, L""},
      {"Escape's key-up too", WM_KEYUP, VK_ESCAPE, false, false, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Box and calls are reset first, because the dock is the same for all cases and a character
    // left over would spoil the next comparison.
    dock->setNewCallBoxText(L"");
    calls.clear();
    if (c.callDocked) dockCall(L"Ann");
    // Set after docking, so that the mode in force is the one the case asks for, whatever docking
    // a call does to it.
    dock->setNewCallMode(c.newCallMode);
    ::SetFocus(dock->GetSafeHwnd());
    MSG msg{dock->GetSafeHwnd(), c.message, c.key, 0, 0, {0, 0}};
    EXPECT_EQ(c.used, dock->PreTranslateMessage(&msg) != FALSE);
    // Lets messages posted while the key was handled arrive before the box is read.
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(VRQ::toUtf8(c.box), VRQ::toUtf8(dock->getNewCallBoxText()));
    if (c.used && c.message == WM_CHAR) {
      // The focus may lie on the combo itself or on its edit child; both mean that further typing
      // goes into the box.
      EXPECT_TRUE(::GetFocus() == combo || ::IsChild(combo, ::GetFocus()));
    }
    if (c.callDocked) dock->notifyClientDestroyed(calls.back().get());
  }
}

TEST_F(CallDockTest, ASizeRequestWithChangesGoesToTheHost) {
  open();
  VRQ::UI::notifySizeChange limits{};
  limits.header = {dock->GetSafeHwnd(), 1, VRQ::UI::NOTIFY_SIZE_CHANGE};
  // With dy left at zero the record carries a limit but no change of size, so the host must not be
  // asked for anything. The copy below adds 12 to dy, and exactly that has to reach the host.
  limits.dMinHeight = 5;
  dock->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&limits), 0);
  EXPECT_TRUE(host->heightChanges.empty()) << "limits only: the undock frame's";
  VRQ::UI::notifySizeChange grow = limits;
  grow.dy = 12;
  dock->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&grow), 0);
  EXPECT_EQ(std::vector<int>{12}, host->heightChanges);
  dock->SendMessage(VRQ::UI::WM_VRQNOTIFY, 0, 0);  // no record: ignored
}

TEST_F(CallDockTest, ToolTipsAnswerBothRequestKinds) {
  open();
  struct Case {
    int control;
    std::wstring box;
    std::string expected;
  } cases[] = {
      {CallDock::Id::callDockDialButton, L"", ""},
      {CallDock::Id::callDockDialButton, L"555 0100", "Call 555 0100"},
      {CallDock::Id::callDockMoreButton, L"", "More"},
      {CallDock::Id::callDockIMButton, L"ann", "Send an instant message to ann"},
      {CallDock::Id::callDockIMButton, L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    dock->setNewCallBoxText(c.box);
    // With TTF_IDISHWND the idFrom field holds the control's window handle and not its id, so the
    // dock has to find the control from the handle.
    const UINT_PTR tool = reinterpret_cast<UINT_PTR>(dock->control(c.control).GetSafeHwnd());
    NMTTDISPINFOW wide{};
    wide.hdr = {dock->GetSafeHwnd(), tool, TTN_NEEDTEXTW};
    wide.uFlags = TTF_IDISHWND;
    dock->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    // A request left unanswered keeps its null text pointer, which is read here as an empty tip.
    EXPECT_EQ(c.expected, wide.lpszText ? VRQ::toUtf8(wide.lpszText) : "");
    NMTTDISPINFOA narrow{};
    narrow.hdr = {dock->GetSafeHwnd(), tool, TTN_NEEDTEXTA};
    narrow.uFlags = TTF_IDISHWND;
    dock->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow));
    EXPECT_EQ(c.expected, narrow.lpszText ? std::string(narrow.lpszText) : "");
  }
}

TEST_F(CallDockTest, TheEmptyDockIsDrawnAsItsPicture) {
  // Set up before the dock is opened, so the windows are created and drawn with the look of the
  // reference picture.
  VRQTest::ReferenceLook look;
  open(false);
  dock->ShowWindow(SW_SHOWNA);
  dock->getUndockFrame().ShowWindow(SW_SHOWNA);
  dock->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(dock->getUndockFrame().m_hWnd, QUENBY_UICALLDOCK_DATA, "call-dock-empty.png"));
}

// ---- Video ----

// The slide-out as the dock sees it: the room it finds beside the dock and
// what it is asked to do.
class FakeSlideOut : public VRQ::UI::IVideoSlideOut {
 public:
  // A real window stands for the slide-out's picture, so that the tests can compare actual handles
  // and see where the remote video has been sent.
  FakeSlideOut() { image.CreateEx(0, AfxRegisterWndClass(0), L"slide image", WS_POPUP, 0, 0, 32, 24, nullptr, nullptr); }
  ~FakeSlideOut() override { image.DestroyWindow(); }
  // `room` is both the answer and the switch: 0 means no room and leaves the rectangle alone,
  // while 1 and 2 mean room on the left and on the right. The rectangle given is a fixed one, as
  // the journal notes the side but not the place.
  int findDockedRect(RECT& rect) override {
    if (room != 0) rect = RECT{400, 0, 600, 160};
    return room;
  }
  void showAttached(int side, const RECT&) override {
    journal.push_back("attached " + std::to_string(side));
    shown = true;
  }
  void showResizeable() override {
    journal.push_back("resizable");
    shown = true;
  }
  // Hiding with and without a reset is noted differently, so a test can tell which of the two the
  // dock asked for.
  void hide(bool reset) override {
    journal.push_back(reset ? "hide reset" : "hide");
    shown = false;
  }
  void setVideoSize(int width, int height) override {
    journal.push_back("picture " + std::to_string(width) + "x" + std::to_string(height));
  }
  void updateVideoSizeButtonText(const std::wstring& text) override { journal.push_back("text " + VRQ::toUtf8(text)); }
  HWND videoImageWindow() override { return image.GetSafeHwnd(); }
  bool isShown() override { return shown; }
  // Hands out the journal and empties it, so each check sees what has happened since the one
  // before. Calling it without using the result drops the notes made by a test's preparations.
  Lines take() {
    Lines out;
    out.swap(journal);
    return out;
  }

  // There is room on the right unless a test says otherwise, so by default the video is attached
  // beside the dock.
  int room = 2;
  bool shown = false;
  Lines journal;
  CWnd image;
};

class CallDockVideoTest : public CallDockTest {
 public:
  // The order matters: skin mode, default magnification and the creation hook are in place before
  // open(), because the dock reads them and may ask for its views from then on. The value 5 makes
  // attached video the default mode.
  CallDockVideoTest() {
    VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().setSkinMode(1);
    VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::setDefDoubling(5);
    // Plays the part of the code that creates the slide-out: when the dock asks for that view, it
    // is handed the fake one. Requests for other views are left without an answer.
    views.onCreate = [this](unsigned long id) {
      if (id == CallDock::kVideoSlideOutView) dock->setVideoSlideOutWindow(&slideOut);
    };
    open();
  }
  // The setting is static and would carry over into later tests, so it goes back to the value the
  // tests start with.
  ~CallDockVideoTest() override { VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::setDefDoubling(5); }
  // A call in the dock sending and receiving video, shown.
  TestCall& videoCall() {
    TestCall& c = dockCall(L"Ann");
    dock->onVideoStatusChanged(&c, VRQ::Controller::CallController::VS_Direction3);
    return c;
  }
  // The same in a new dock.
  TestCall& freshVideoCall() {
    // The calls are destroyed before the dock they are docked in. The slide-out is the same object
    // in every dock, so `room` and the journal keep their contents; callers set or empty them
    // afterwards.
    calls.clear();
    dock.reset();
    open();
    return videoCall();
  }
  HWND dockImage() { return dock->control(CallDock::Id::callDockVideoImage).GetSafeHwnd(); }
  // A hidden area is closed to zero height, so its height tells whether it is open.
  bool videoAreaShown() { return height(CallDock::Id::callDockVideoContainer) > 0; }
  std::wstring windowText(int id) {
    wchar_t text[64] = L"";
    dock->control(id).GetWindowText(text, 64);
    return text;
  }

  FakeSlideOut slideOut;
};

TEST_F(CallDockVideoTest, TheDirectionOfACallsVideoMakesItTheVideoCallAndItsLayoutWaitsForTheSelection) {
  using CC = VRQ::Controller::CallController;
  // `applied` tells whether the layout takes effect at once. A call that receives video has to be
  // the one shown, or it would take the picture from the call in view. A call that merely sends
  // has no picture to place and need not wait.
  struct Case {
    int status;
    bool onShownCall;
    bool remote, preview, applied;
  } cases[] = {
      {CC::VS_Direction2, true, true, false, true},    // receive only
      {CC::VS_Direction2, false, true, false, false},  // waits for the user to select the call
      {CC::VS_Direction3, true, true, true, true},     // both ways
      {CC::VS_Direction3, false, true, true, false},
      {CC::VS_Direction1, true, false, true, true},    // send only: at once, selected or not
      {CC::VS_Direction1, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + (c.onShownCall ? " shown" : " in the list"));
    calls.clear();
    dock.reset();
    open();
    TestCall& ann = dockCall(L"Ann");
    TestCall& bob = dockCall(L"Bob");
    VRQ::UI::IDockedCall* shownCall = dock->getActiveDockableCall();
    // Bob is docked last and is therefore shown, so shownCall == &ann is false. With onShownCall
    // true the two sides differ and Bob is taken; with onShownCall false they are equal and Ann is
    // taken, the call in the list. Written this way, it also holds if Ann were the one shown.
    TestCall& target = (shownCall == &ann) != c.onShownCall ? bob : ann;
    dock->onVideoStatusChanged(&target, c.status);
    EXPECT_EQ(&target, dock->currentVideoCall());
    const CallDock::VideoWindowsLayout* layout = dock->videoLayout(&target);
    ASSERT_NE(nullptr, layout);
    EXPECT_EQ(c.remote, layout->hasRemote_);
    EXPECT_EQ(c.preview, layout->hasPreview_);
    EXPECT_FALSE(layout->showPreview_);
    EXPECT_EQ(CallDock::VideoAttached, layout->remoteMode_);
    // Sending alone is applied too but has no remote picture, so in that case the call is given no
    // windows and its journal stays empty.
    EXPECT_EQ(c.applied && c.remote, !target.video.empty()) << "the windows are handed over when applied";
  }
}

TEST_F(CallDockVideoTest, TheFiveVideoModesAndTheirFallbacks) {
  // `room` is what the slide-out answers when asked for a place, and `finalMode` is the mode left
  // after the fallbacks. `slideOut` and `call` are the full journals of one setVideoMode(), in
  // order, so an extra step fails the case just as a missing one does.
  struct Case {
    const char* what;
    int mode;
    int room;
    int finalMode;
    Lines slideOut;
    Lines call;
    bool videoArea;
    bool remoteInSlideOut;
  } cases[] = {
      {"attached with room on the right", CallDock::VideoAttached, 2, CallDock::VideoAttached,
       {"hide reset", "attached 2"}, {"windows", "size 1"}, false, true},
      {"attached with room on the left", CallDock::VideoAttached, 1, CallDock::VideoAttached,
       {"hide reset", "attached 1"}, {"windows", "size 1"}, false, true},
      {"attached without room falls back to embedded", CallDock::VideoAttached, 0, CallDock::VideoEmbedded,
       {"hide reset"}, {"windows", "size 1"}, true, false},
      {"embedded moves out as soon as there is room", CallDock::VideoEmbedded, 2, CallDock::VideoAttached,
       {"hide reset", "attached 2"}, {"windows", "size 1"}, false, true},
      {"embedded without room", CallDock::VideoEmbedded, 0, CallDock::VideoEmbedded, {"hide reset"},
       {"windows", "size 1"}, true, false},
      {"resizable", CallDock::VideoResizeble, 0, CallDock::VideoResizeble, {"resizable"}, {"windows", "size 1"},
       false, true},
      {"full screen", CallDock::VideoFullScreen, 2, CallDock::VideoFullScreen, {"hide reset"}, {"size 5"}, false,
       false},
      {"hidden", CallDock::VideoHidden, 2, CallDock::VideoHidden, {"hide reset"}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestCall& ann = freshVideoCall();
    // The slide-out exists from the first layout on.
    slideOut.room = c.room;
    // Docking the call has written to both journals already. They are emptied here, so the
    // comparison covers the change of mode alone.
    slideOut.take();
    ann.video.clear();
    dock->setVideoMode(c.mode);
    EXPECT_EQ(c.finalMode, dock->getVideoMode());
    EXPECT_EQ(c.slideOut, slideOut.take());
    EXPECT_EQ(c.call, ann.video);
    EXPECT_EQ(c.videoArea, videoAreaShown());
    // The picture belongs to the slide-out's window when attached or resizable. In the other modes
    // the dock's own image window has to be named again, or the video would go on into a slide-out
    // that is hidden.
    EXPECT_EQ(c.remoteInSlideOut ? slideOut.videoImageWindow() : dockImage(), dock->videoWindows().remote);
  }
}

TEST_F(CallDockVideoTest, TheDefaultModeFollowsTheConfiguredMagnification) {
  // The values 1, 2 and 4 mean a resizable window, 5 attached and 6 full screen. Another value,
  // such as 3 or 0, gives attached and an error line.
  struct Case {
    int doubling;
    int mode;
    bool logged;
  } cases[] = {{1, CallDock::VideoResizeble, false}, {2, CallDock::VideoResizeble, false},
               {4, CallDock::VideoResizeble, false}, {5, CallDock::VideoAttached, false},
               {6, CallDock::VideoFullScreen, false}, {3, CallDock::VideoAttached, true},
               {0, CallDock::VideoAttached, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doubling);
    VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::setDefDoubling(c.doubling);
    VRQTest::ScopedCapture errors;
    EXPECT_EQ(c.mode, dock->getVideoMode()) << "without a video call";
    EXPECT_EQ(c.mode, CallDock::VideoWindowsLayout().remoteMode_);
    const std::string line = "bad defDoubling in video configuration: " + std::to_string(c.doubling);
    // The setting is read twice here, by getVideoMode() and by the constructor of the new layout.
    // A bad value is reported each time, hence two lines.
    EXPECT_EQ(c.logged ? 2u : 0u, errors.logger().linesWith(line).size()) << "once for each question";
  }
}

TEST_F(CallDockVideoTest, TheSizeMenuLeavesOutTheCurrentModeAndFullScreenWithoutTheCapability) {
  // Attached and embedded lead to the same menu: embedded is what attached becomes without room,
  // so neither offers "Attached".
  struct Case {
    int mode;
    bool capable;
    Lines entries;
  } cases[] = {
      {CallDock::VideoAttached, true, {"Window", "Full screen"}},
      {CallDock::VideoEmbedded, true, {"Window", "Full screen"}},
      {CallDock::VideoResizeble, true, {"Attached", "Full screen"}},
      {CallDock::VideoFullScreen, true, {"Attached", "Window"}},
      {CallDock::VideoHidden, true, {"Attached", "Window", "Full screen"}},
      {CallDock::VideoHidden, false, {"Attached", "Window"}},
      {CallDock::VideoAttached, false, {"Window"}},
  };
  TestCall& ann = videoCall();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.capable ? " capable" : ""));
    VRQ::VideoStreamStatus stream;
    stream.fullScreenCapable = c.capable;
    dock->updateVideoStatus(&ann, VRQ::makeVideoStreamStatus(stream));
    // Embedded video moves out as soon as there is room beside the dock, so that mode lasts only
    // with the room set to 0.
    slideOut.room = c.mode == CallDock::VideoEmbedded ? 0 : 2;
    dock->setVideoMode(c.mode);
    std::vector<unsigned> chosen;
    VRQ::CommandNode menu = dock->videoSizeCommands([&chosen](unsigned index) { chosen.push_back(index); });
    Lines entries;
    for (VRQ::CommandNode& entry : menu.children) {
      entries.push_back(VRQ::toUtf8(entry.text));
      // The callback just collects the index and leaves the mode alone, so running every entry
      // does not disturb the menu being checked. Id and index have to agree even when an entry
      // before them has been left out.
      entry.action();
      EXPECT_EQ(static_cast<unsigned>(entry.id), chosen.back()) << "each entry chooses its display index";
    }
    EXPECT_EQ(c.entries, entries);
  }
}

TEST_F(CallDockVideoTest, SizeButtonsAndTheSizeMenuChooseModes) {
  TestCall& ann = videoCall();
  dock->updateVideoSizeButtonText();
  EXPECT_EQ("Attached", VRQ::toUtf8(windowText(CallDock::Id::callDockVideoSizeButton)));
  EXPECT_EQ(0, dock->videoSizeIndex());
  // The order counts. Index 7 names no mode and follows the choice of hidden, so hidden must still
  // be the mode afterwards.
  const std::pair<unsigned, int> choices[] = {
      {1, CallDock::VideoResizeble}, {2, CallDock::VideoFullScreen}, {0, CallDock::VideoAttached},
      {3, CallDock::VideoHidden},    {7, CallDock::VideoHidden},     // a bad index keeps the mode
  };
  for (const auto& choice : choices) {
    dock->onVideoSizeChanged(choice.first);
    EXPECT_EQ(choice.second, dock->getVideoMode()) << choice.first;
  }
  // Hidden video that is asked for again comes back attached.
  dock->toggleRemoteVideoWindow(true);
  EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
  dock->onVideoSizeChanged(1);
  slideOut.take();
  dock->updateVideoSizeButtonText();
  EXPECT_EQ(1, dock->videoSizeIndex());
  EXPECT_EQ(Lines{"text Window"}, slideOut.take()) << "the slide-out's size button says the same";
  // Sent as the button itself reports a click, so the dock's command handling is covered too.
  dock->SendMessage(WM_COMMAND, MAKEWPARAM(CallDock::Id::callDockVideoHideButton, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dock->control(CallDock::Id::callDockVideoHideButton).GetSafeHwnd()));
  EXPECT_EQ(CallDock::VideoHidden, dock->getVideoMode());
  (void)ann;
}

// The video button's menu: a video call while none is docked, the active
// call's camera by what its call panel offers, the preview while the camera
// runs, and the remote video back while it is hidden.
TEST_F(CallDockVideoTest, TheVideoMenuFollowsTheCameraAndTheRemoteVideo) {
  // Messaging and the other features are left out. The video codecs are what lets the video
  // entries be offered.
  auto package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Calls, true);
  package->setValue(L"VideoCodecs", L"H264");
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  struct Case {
    const char* what;
    bool docked;
    std::string camera;
    int mode;  // -1: the call sends no video
    Lines entries;  // text, "-" when greyed
    int previewButton;
  } cases[] = {
      {"no call, an address typed", false, "", -1, {"Video Call", "Start Camera -", "Camera Preview -"}, -1},
      {"a call whose panel offers no camera", true, "", -1,
       {"Video Call -", "Start Camera -", "Camera Preview -"}, SW_HIDE},
      {"a call whose camera may start", true, "off", -1,
       {"Video Call -", "Start Camera", "Camera Preview -"}, SW_HIDE},
      {"a call whose camera runs", true, "on", -1, {"Video Call -", "Stop Camera", "Camera Preview"}, SW_SHOW},
      {"remote video shown", true, "on", CallDock::VideoAttached,
       {"Video Call -", "Stop Camera", "Camera Preview", "Show Video -"}, SW_SHOW},
      {"remote video hidden", true, "on", CallDock::VideoHidden,
       {"Video Call -", "Stop Camera", "Camera Preview", "Show Video"}, SW_SHOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    dock.reset();
    open();
    dock->setNewCallBoxText(L"ann@example.test");
    TestCall* ann = nullptr;
    if (c.docked) {
      ann = &dockCall(L"Ann");
      ann->canStartCamera = c.camera == "off";
      ann->canStopCamera = c.camera == "on";
      // The address typed above would allow a new video call. It is cleared, so the menu depends
      // on the docked call alone.
      dock->setNewCallBoxText(L"");
      // With mode -1 the call never becomes the video call. The camera entries then show by
      // themselves, without "Show Video".
      if (c.mode >= 0) {
        dock->onVideoStatusChanged(ann, VRQ::Controller::CallController::VS_Direction3);
        dock->setVideoMode(c.mode);
      }
      dock->refreshControls();
      EXPECT_EQ(c.previewButton, ann->previewButton);
      // Drops what docking and the change of mode have written, so the journal holds just what the
      // menu's actions do.
      ann->video.clear();
    }
    VRQ::CommandNode menu = dock->getVideoMenuCommands();
    Lines entries;
    for (const VRQ::CommandNode& entry : menu.children)
      entries.push_back(VRQ::toUtf8(entry.text) + (entry.enabled ? "" : " -"));
    EXPECT_EQ(c.entries, entries);
    // The id of an entry is its place in the menu, greyed entries included.
    for (int id = 0; id < static_cast<int>(menu.children.size()); ++id) EXPECT_EQ(id, menu.children[id].id);
    if (ann == nullptr) continue;
    // Each camera entry acts on the active call; the last brings the video back.
    menu.children[1].action();
    // Entry 3 exists only when the call has video and is usable only while the remote picture is
    // hidden.
    if (c.mode == CallDock::VideoHidden) {
      menu.children[3].action();
      EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
    }
    if (c.camera == "on") {
      menu.children[2].action();
      // The preview needs a layout to switch on. A call whose camera runs but which is not the
      // video call leaves the journal with "stop camera" alone. With a layout, "preview" follows
      // as the last line, also after the windows handed over by bringing the video back.
      EXPECT_EQ(c.mode >= 0, ann->video.size() > 1 && ann->video.back() == "preview");
    }
    // The action is run even where the entry is greyed: with no camera offered the call still gets
    // "start camera". Greying is up to the menu's display and the action itself does not check it.
    EXPECT_EQ(c.camera == "on" ? "stop camera" : "start camera", ann->video.empty() ? "" : ann->video.front());
  }
}

TEST_F(CallDockVideoTest, TheVideoComponentsSizeNotifications) {
  // The old and new sizes are the component's own numbers, as it reports them. In these cases 0 is
  // the client's window, 2 a window of its own and 9 full screen. The dock follows a report when
  // it tells of a change the dock has not made itself; otherwise mode and slide-out stay as they
  // are.
  struct Case {
    const char* what;
    int mode;
    bool slideOutShown;
    WPARAM oldSize;
    LPARAM newSize;
    int finalMode;
    Lines slideOut;
  } cases[] = {
      {"back in the client's window", CallDock::VideoResizeble, false, 2, 0, CallDock::VideoAttached,
       {"hide reset", "attached 2"}},
      {"back while the slide-out shows", CallDock::VideoResizeble, true, 3, 4, CallDock::VideoResizeble, {}},
      {"from full screen back", CallDock::VideoFullScreen, false, 9, 0, CallDock::VideoAttached,
       {"hide reset", "attached 2"}},
      {"to full screen", CallDock::VideoAttached, true, 0, 9, CallDock::VideoFullScreen, {"hide reset"}},
      {"to full screen while there", CallDock::VideoFullScreen, false, 0, 9, CallDock::VideoFullScreen, {}},
      {"to its own window from attached", CallDock::VideoAttached, true, 0, 2, CallDock::VideoResizeble,
       {"hide reset"}},
      {"to its own window from full screen", CallDock::VideoFullScreen, false, 0, 2, CallDock::VideoFullScreen, {}},
      {"an unknown size", CallDock::VideoAttached, true, 0, 7, CallDock::VideoAttached, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestCall& ann = freshVideoCall();
    dock->setVideoMode(c.mode);
    // setVideoMode() has changed this flag through the fake's show and hide, so the state the case
    // wants is set afterwards.
    slideOut.shown = c.slideOutShown;
    slideOut.take();
    ann.video.clear();
    dock->SendMessage(CallDock::WM_VIDRTP_SIZE_CHANGED, c.oldSize, c.newSize);
    EXPECT_EQ(c.finalMode, dock->getVideoMode());
    EXPECT_EQ(c.slideOut, slideOut.take());
    // "size 5" is the dock's request for full screen. The component reports that it is there
    // already, so asking it again would be an answer to its own message.
    EXPECT_TRUE(std::find(ann.video.begin(), ann.video.end(), "size 5") == ann.video.end())
        << "the component's own full screen is not asked for again";
  }
}

TEST_F(CallDockVideoTest, PictureSizesGoToTheSlideOutAndFitThePreviewWindow) {
  // The preview window: a frame around its image, a little larger than it.
  CWnd frame, image;
  // The frame is 100 by 90. The image inside runs from 4 to 96 and from 20 to 86, so it is 92 by
  // 66, and the rest is the frame's edge, which has to keep its size.
  frame.CreateEx(0, AfxRegisterWndClass(0), L"preview", WS_POPUP, 10, 10, 100, 90, nullptr, nullptr);
  image.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(4, 20, 96, 86), &frame, 1);
  struct Preview : VRQ::UI::IPreviewVideo {
    HWND frame, image;
    HWND videoImageWindow() override { return image; }
    HWND window() override { return frame; }
  } preview;
  preview.frame = frame.GetSafeHwnd();
  preview.image = image.GetSafeHwnd();
  dock->setPreviewVideoWindow(&preview);
  EXPECT_EQ(image.GetSafeHwnd(), dock->videoWindows().preview);

  TestCall& ann = videoCall();
  slideOut.take();
  // The first parameter says whose picture it is, 0 for the remote one and 1 for the own one. The
  // second packs the width into its low word and the height into its high word.
  dock->SendMessage(CallDock::WM_VIDRTP_RESOLUTION, 0, MAKELPARAM(320, 240));
  EXPECT_EQ(Lines{"picture 320x240"}, slideOut.take());
  dock->SendMessage(CallDock::WM_VIDRTP_RESOLUTION, 1, MAKELPARAM(176, 144));
  EXPECT_EQ(Lines{}, slideOut.take()) << "the own picture is not the slide-out's";
  EXPECT_EQ(176, dock->previewVideoSize().cx);

  ann.video.clear();
  dock->toggleCameraPreview();
  EXPECT_EQ(Lines{"preview"}, ann.video);
  EXPECT_TRUE(dock->videoLayout(&ann)->showPreview_);
  CRect client, outer;
  image.GetClientRect(&client);
  frame.GetWindowRect(&outer);
  // The image is a child without a layout of its own here: the frame grows
  // by what the picture lacks.
  EXPECT_EQ(CSize(100 + 176 - 92, 90 + 144 - 66), outer.Size());
  dock->toggleCameraPreview();
  EXPECT_FALSE(dock->videoLayout(&ann)->showPreview_);
  // The dock holds a pointer to the local preview, so it is taken back before the windows are
  // destroyed and the object goes out of scope.
  dock->setPreviewVideoWindow(nullptr);
  image.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(CallDockVideoTest, EndedHeldAndUnselectedCallsTakeTheVideoAway) {
  // Without room the video is embedded in the dock, so the height of its area shows whether it is
  // on.
  slideOut.room = 0;
  TestCall& ann = videoCall();
  TestCall& bob = dockCall(L"Bob");
  // Selects a row by its name in the second column, as the place of a call in the list changes
  // when others are docked.
  auto select = [this](const std::string& name) {
    VRQ::UI::SkinGrid& list = dock->callList();
    for (unsigned i = 0; i < list.getItemCount(); ++i) {
      VRQ::UI::SkinGrid::Item* row = list.getItem(static_cast<int>(i));
      if (VRQ::toUtf8(row->getSubItem(1)->getText()) == name) list.setSelected(row);
    }
  };
  select("Ann");
  EXPECT_EQ(&ann, dock->getActiveDockableCall());
  EXPECT_TRUE(videoAreaShown()) << "no room beside the dock: the video shows in it";
  EXPECT_EQ(dockImage(), dock->videoWindows().remote);
  // Selecting a call without video collapses the video and hides the slide-out.
  slideOut.take();
  select("Bob");
  EXPECT_EQ(&bob, dock->getActiveDockableCall());
  EXPECT_FALSE(videoAreaShown());
  EXPECT_EQ(Lines{"hide reset"}, slideOut.take());
  EXPECT_EQ(&ann, dock->currentVideoCall()) << "still the video call";

  // Another call's status changes nothing; the video call held stops its video.
  dock->onCallStatusChanged(&bob, 9);
  EXPECT_TRUE(dock->videoLayout(&ann)->hasRemote_);
  // In these tests status 9 is a held call and 10 an ended one. Holding keeps the call's layout
  // but takes its remote picture away, while ending removes the layout and leaves the dock without
  // a video call.
  dock->onCallStatusChanged(&ann, 9);
  EXPECT_FALSE(dock->videoLayout(&ann)->hasRemote_);
  dock->onCallStatusChanged(&ann, 10);
  EXPECT_EQ(nullptr, dock->currentVideoCall());
  EXPECT_EQ(nullptr, dock->videoLayout(&ann));
  dock->setVideoMode(CallDock::VideoAttached);  // no video call: only logged
  dock->onVideoSizeChanged(1);
  // With no video call there is no layout to store a mode in, so the choice above is lost and the
  // answer is the configured default.
  EXPECT_EQ(CallDock::VideoAttached, dock->getVideoMode());
}

// With no room beside the dock the picture shows in the dock's own area,
// between the call and the tool row: the call keeps its place, the rows
// below move down by the area's height, and the dock grows by as much.
// Every way the video leaves the dock gives that height back, and the area
// shown again takes the same place.
TEST_F(CallDockVideoTest, TheVideoAreaOpensBelowTheCallAndEveryWayOutGivesItsHeightBack) {
  using CC = VRQ::Controller::CallController;
  struct Case {
    const char* what;
    std::function<void(TestCall&)> takeAway;
  } cases[] = {
      {"room beside the dock",
       [this](TestCall&) {
         slideOut.room = 2;
         dock->setVideoMode(CallDock::VideoAttached);
       }},
      {"the area's close button, twice",
       [this](TestCall&) {
         // Closed a second time, the area must not give its height back again. The host would
         // otherwise end up smaller than it was.
         dock->onRemoteVideoCloseButton();
         dock->onRemoteVideoCloseButton();
       }},
      {"full screen", [this](TestCall&) { dock->onVideoSizeChanged(2); }},
      {"the far end stops its video", [this](TestCall& c) { dock->onVideoStatusChanged(&c, CC::VS_Direction0); }},
      {"held", [this](TestCall& c) { dock->onCallStatusChanged(&c, 9); }},
      {"ended", [this](TestCall& c) { dock->onCallStatusChanged(&c, 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    dock.reset();
    open();
    slideOut.room = 0;
    TestCall& ann = dockCall(L"Ann");
    const CRect call = place(CallDock::Id::callDockCallContainer);
    const CRect separator = place(CallDock::Id::separator4callDockActiveCallContainer2);
    const CRect bar = place(CallDock::Id::callDockDialPadButton);
    const CRect client = hostedDock();
    // Docking the call has already changed the height. From here on the list holds the video
    // area's share alone.
    host->heightChanges.clear();

    dock->onVideoStatusChanged(&ann, CC::VS_Direction3);
    ASSERT_EQ(CallDock::VideoEmbedded, dock->getVideoMode());
    const CRect area = place(CallDock::Id::callDockVideoContainer);
    EXPECT_EQ(call, place(CallDock::Id::callDockCallContainer)) << "the call is not covered";
    // The area starts where the call ends and takes the dock's full width. Everything below it has
    // to move down by the area's height, and the host has to be asked for the same amount, or the
    // rows would overlap or be cut off at the bottom.
    EXPECT_EQ(CRect(0, call.bottom, client.Width(), call.bottom + area.Height()), area);
    EXPECT_GT(area.Height(), 0);
    EXPECT_EQ(area, place(CallDock::Id::callDockVideoImage)) << "the picture fills the area";
    EXPECT_EQ(dockImage(), dock->videoWindows().remote);
    EXPECT_EQ(separator + CPoint(0, area.Height()), place(CallDock::Id::separator4callDockActiveCallContainer2));
    EXPECT_EQ(bar + CPoint(0, area.Height()), place(CallDock::Id::callDockDialPadButton));
    EXPECT_EQ(std::vector<int>{area.Height()}, host->heightChanges);
    EXPECT_EQ(client.Height() + area.Height(), hostedDock().Height());

    c.takeAway(ann);
    EXPECT_FALSE(videoAreaShown());
    EXPECT_EQ(separator, place(CallDock::Id::separator4callDockActiveCallContainer2));
    EXPECT_EQ(bar, place(CallDock::Id::callDockDialPadButton));
    EXPECT_EQ((std::vector<int>{area.Height(), -area.Height()}), host->heightChanges);
    EXPECT_EQ(client, hostedDock());

    dock->onVideoStatusChanged(&ann, CC::VS_Direction3);
    slideOut.room = 0;
    // The ways out leave different modes behind, such as hidden or full screen, and one of them
    // has also changed the room. Room and mode are therefore set again here, and the list of
    // changes below proves that the area opens once and not twice.
    dock->setVideoMode(CallDock::VideoEmbedded);
    EXPECT_EQ(area, place(CallDock::Id::callDockVideoContainer));
    EXPECT_EQ(bar + CPoint(0, area.Height()), place(CallDock::Id::callDockDialPadButton));
    EXPECT_EQ((std::vector<int>{area.Height(), -area.Height(), area.Height()}), host->heightChanges);
  }
}

TEST_F(CallDockVideoTest, ACallLeavingTheDockTakesItsLayoutAlong) {
  slideOut.room = 0;
  TestCall& ann = videoCall();
  const int area = height(CallDock::Id::callDockVideoContainer);
  ASSERT_GT(area, 0);
  host->heightChanges.clear();
  EXPECT_TRUE(dock->initiateUndocking(0, 0, &ann));
  EXPECT_EQ(nullptr, dock->currentVideoCall());
  EXPECT_EQ(nullptr, dock->videoLayout(&ann));
  EXPECT_EQ(dockImage(), dock->videoWindows().remote);
  EXPECT_FALSE(videoAreaShown());
  const std::vector<int>& changes = host->heightChanges;
  // Undocking the last call also brings the new-call panel back, which adds a change of its own.
  // So the area's height is looked for among the changes, and the whole list is not compared.
  EXPECT_NE(changes.end(), std::find(changes.begin(), changes.end(), -area)) << "the video area's height given back";
}

}  // namespace

namespace {

// The buttons under the box, usable (shown and enabled) or not, for what
// the service allows, what the box holds, the call shown, new-call mode and
// a conference row selected.
TEST_F(CallDockNewCallTest, TheButtonsFollowTheFeaturesTheBoxAndTheCallShown) {
  // The values are used as indexes into the `features` array below, so the two have to keep the
  // same order.
  enum Features { kMessaging, kSharing, kCallsOnly };
  enum Shown { kNoCall, kCall, kConference };
  // The box counts when no call is shown or a new call is being typed. With a call shown outside
  // new-call mode that call is the partner, so an empty box or a tel URI does not matter. A
  // conference row has no single partner and turns the message and file buttons off.
  struct Case {
    const char* what;
    Features features;
    std::wstring box;
    Shown call;
    bool newCallMode;
    bool multimedia;  // IM and send file
    bool video;
    bool more;
  } cases[] = {
      {"empty box, no call", kMessaging, L"", kNoCall, false, false, false, true},
      {"an address, no call", kMessaging, L"ann@example.test", kNoCall, false, true, true, true},
      {"a tel URI, no call", kMessaging, L"tel:+15550100", kNoCall, false, false, true, true},
      {"a tel URI with the call shown", kMessaging, L"tel:+15550100", kCall, false, true, true, true},
      {"empty box with the call shown", kMessaging, L"", kCall, false, true, true, true},
      {"empty box while a new call is typed", kMessaging, L"", kCall, true, false, false, true},
      {"an address for a new call over a call", kMessaging, L"ann@example.test", kCall, true, true, true, true},
      {"a conference row, an address typed", kMessaging, L"ann@example.test", kConference, false, false, true, true},
      {"a conference row, empty box", kMessaging, L"", kConference, false, false, true, true},
      {"sharing only, nobody to share with", kSharing, L"", kNoCall, false, false, false, false},
      {"sharing only, an address typed", kSharing, L"ann@example.test", kNoCall, false, false, false, true},
      {"sharing only, the call shown", kSharing, L"", kCall, false, false, false, true},
      {"calls only", kCallsOnly, L"ann@example.test", kCall, false, false, false, false},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    using Package = VRQ::Data::ServicePackage;
    const unsigned features[] = {Package::Calls | Package::InstantMessaging | Package::SendFile,
                                 Package::Calls | Package::TransferClipboard, Package::Calls};
    auto package = std::make_shared<Package>(features[c.features], true);
    if (c.features == kMessaging) package->setValue(L"VideoCodecs", L"H264");
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
    calls.clear();
    if (c.call != kNoCall) {
      // The mark is set after docking. Bob, docked next, takes the selection, so that selecting
      // Conf below is a real change and makes the dock look at the call again.
      dockCall(L"Conf").conference = c.call == kConference;
      dockCall(L"Bob");
      dock->callList().setSelected(1);  // the first call, Conf, is the lower row
      ASSERT_EQ(c.call == kConference, dock->isActiveCallConference());
    }
    dock->setNewCallMode(c.newCallMode);
    dock->setNewCallBoxText(c.box);
    dock->refreshControlsAvailability();
    EXPECT_EQ(c.multimedia, usable(CallDock::Id::callDockIMButton));
    EXPECT_EQ(c.multimedia, usable(CallDock::Id::callDockSendFileButton));
    EXPECT_EQ(c.video, usable(CallDock::Id::callDockVideoButton));
    EXPECT_EQ(c.more, usable(CallDock::Id::callDockMoreButton));
    // The dock is kept for all the cases, so it has to let go of each call before calls.clear()
    // destroys them in the next pass.
    for (auto& call : calls) dock->notifyClientDestroyed(call.get());
  }
}

TEST_F(CallDockNewCallTest, TheMoreButtonAndThePickupButtonGoWithoutTheirFeatures) {
  using Package = VRQ::Data::ServicePackage;
  allow(Package::Calls);
  open();
  dock->refreshControlsAvailability();
  EXPECT_TRUE(collapsed(CallDock::Id::callDockMoreButton));
  EXPECT_TRUE(collapsed(CallDock::Id::callDockCallPickupButton));
  EXPECT_TRUE(collapsed(CallDock::Id::callDockIMButton));

  // Text messages are enough to bring the More button back and call pickup returns its own button.
  // The dock has been open all along, so the refresh has to undo the hiding as well as do it.
  allow(Package::Calls | Package::Sms | Package::CallPickup);
  dock->refreshControlsAvailability();
  EXPECT_FALSE(collapsed(CallDock::Id::callDockMoreButton));
  EXPECT_TRUE(enabled(CallDock::Id::callDockMoreButton));
  EXPECT_FALSE(collapsed(CallDock::Id::callDockCallPickupButton));
}

TEST_F(CallDockNewCallTest, DialPadKeysGoToTheBoxOrToTheActiveCall) {
  open();
  dockCall(L"Ann");
  // The offset from the first key gives the key: 1 is "1", 7 is "7" and 11 is "#".
  press(CallDock::kFirstDialPadKey + 1);
  press(CallDock::kFirstDialPadKey + 11);
  EXPECT_EQ("1#", text(CallDock::Id::callDockDialPadEdit));
  EXPECT_EQ("", VRQ::toUtf8(dock->getNewCallBoxText())) << "the keys went to the call";

  // The call is still docked. New-call mode alone turns the keys from the call to the box.
  dock->onNewCall();
  press(CallDock::kFirstDialPadKey + 7);
  EXPECT_EQ("7", VRQ::toUtf8(dock->getNewCallBoxText()));
  dock->notifyClientDestroyed(calls.back().get());
}

TEST_F(CallDockNewCallTest, AComboWithoutWidthLeavesTheBoxToThePlainEdit) {
  open();
  dock->setNewCallBoxText(L"ann");
  EXPECT_EQ("ann", text(CallDock::Id::callDockDialCombo));
  dock->setNewCallBoxText(L"");
  CRect combo;
  // The height is read so that the width alone becomes 0. A combo of no width cannot be typed
  // into, which is how the dock knows to use the plain edit for both reading and writing.
  dock->control(CallDock::Id::callDockDialCombo).GetWindowRect(&combo);
  dock->control(CallDock::Id::callDockDialCombo)
      .SetWindowPos(nullptr, 0, 0, 0, combo.Height(), SWP_NOMOVE | SWP_NOZORDER);
  dock->setNewCallBoxText(L"bob");
  EXPECT_EQ("bob", text(CallDock::Id::callDockDialEdit));
  EXPECT_EQ("", text(CallDock::Id::callDockDialCombo));
  EXPECT_EQ("bob", VRQ::toUtf8(dock->getNewCallBoxText()));
  // Starting a new call empties the box, so the key pressed next stands there alone and is not
  // added to "bob".
  dock->onNewCall();
  press(CallDock::kFirstDialPadKey + 2);
  EXPECT_EQ("2", text(CallDock::Id::callDockDialEdit));
}

TEST_F(CallDockNewCallTest, TheMultimediaAddressIsTheBoxUnlessItIsATelUri) {
  open();
  dock->setNewCallBoxText(L"ann@example.test");
  EXPECT_EQ("ann@example.test", VRQ::toUtf8(dock->getMultimediaAddressForCurrentContact()));
  // A telephone number cannot take a message or a file, so the address comes back empty although
  // the box holds text.
  dock->setNewCallBoxText(L"tel:+15550100");
  EXPECT_EQ("", VRQ::toUtf8(dock->getMultimediaAddressForCurrentContact()));
}

}  // namespace
